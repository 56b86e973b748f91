// SPDX-License-Identifier: GPL-3.0-or-later
// The quillmark-ppd command: its command line, messages, exit codes and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ToolTestSupport.h"
#include "formats/PanelDescription.h"

namespace {

namespace fs = std::filesystem;

using qm::test::tool::ReadFile;
using qm::test::tool::TRun;
using qm::test::tool::WriteFile;

// Runs the quillmark-ppd command with a string of arguments and compares its exit status, its two
// output streams and its files with what is expected. Where a definition is written, the expected
// bytes come from ParsePanelDescription and EncodePanelDefinition called in the test, so command
// and library have to agree. The tests expect status 0 for success, 1 for a description or output
// that cannot be used and 2 for a misused command line. Dir is the test's own folder, and relative
// names given to Run are found there.
class PpdTool : public qm::test::tool::TToolTest {
 protected:
  PpdTool() : TToolTest("ppdtool") {}
};

// The outline is given as top, left, bottom, right, so 44.45 is the height and 254 the width. With
// the radius the ports span 36.25 to 217.75, within the label strip from 34 to 220.
const char* const kPanel =
    "# 10-inch panel\n"
    "outline 0 0 44.45 254\n"
    "radius 5.5\n"
    "column-grid 41.75 15.5 12\n"
    "port-rows 27.5\n"
    "label 34 186 8\n"
    "label-rows 7\n";

TEST_F(PpdTool, HelpIsTheManualOfTheDescriptionFormat) {
  for (const char* Option : {"--help", "-h"}) {
    const TRun R = Run(Option);
    EXPECT_EQ(R.Status, 0) << Option;
    EXPECT_EQ(R.Err, "") << Option;
    // A heading must fill its line. The newline put before the output lets the heading on the very
    // first line match as well.
    for (const char* Section : {"NAME", "SYNOPSIS", "OPTIONS", "DESCRIPTION FORMAT", "CHECKS",
                                "OUTPUT", "EXIT STATUS", "EXAMPLE"})
      EXPECT_NE(("\n" + R.Out).find("\n" + std::string(Section) + "\n"), std::string::npos)
          << Section;
    // The four leading spaces tie the match to the indented statement, so a mention in running
    // text does not count.
    for (const char* Statement : {"outline TOP LEFT BOTTOM RIGHT", "radius R", "columns X1 X2",
                                  "column-grid FIRST PITCH COUNT", "port-rows Y1 Y2",
                                  "label LEFT WIDTH HEIGHT", "label-rows T1 T2"})
      EXPECT_NE(R.Out.find("    " + std::string(Statement)), std::string::npos) << Statement;
  }
}

// The example in the help must be a working description that makes the bundled panel it names,
// of the size it states.
TEST_F(PpdTool, HelpExampleMakesTheBundledPanel) {
  const std::string Help = Run("--help").Out;
  // The search starts at the heading, so indented lines of earlier sections do not get into the
  // example.
  const size_t Start = Help.find("\nEXAMPLE\n");
  ASSERT_NE(Start, std::string::npos);
  std::istringstream Lines(Help.substr(Start));
  std::string Example, Line;
  // Lines indented by eight spaces or more are the example; the first eight are cut off, and lines
  // indented less are passed over.
  while (std::getline(Lines, Line))
    if (Line.rfind("        ", 0) == 0) Example += Line.substr(8) + "\n";
  std::smatch Size;
  // Size refers to characters inside Help and does not copy them, so Help has to be a named string
  // that outlives its use below.
  ASSERT_TRUE(std::regex_search(Help, Size, std::regex("= (\\d+) bytes")));

  std::istringstream In(Example);
  const std::string Bytes = qm::EncodePanelDefinition(qm::ParsePanelDescription(In));
  EXPECT_EQ(Bytes.size(), std::stoul(Size[1]));
  EXPECT_EQ(Bytes, ReadFile(QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd"));
}

TEST_F(PpdTool, VersionNamesTheTool) {
  const TRun R = Run("--version");
  EXPECT_EQ(R.Status, 0);
  // regex_match must cover the whole output and the dot does not match a newline, so this also
  // proves that a single line is printed.
  EXPECT_TRUE(std::regex_match(R.Out, std::regex("quillmark-ppd [0-9]+\\.[0-9]+.*\n"))) << R.Out;
}

TEST_F(PpdTool, WritesTheDefinitionOfTheDescription) {
  WriteFile(Dir / "panel.txt", kPanel);
  const TRun R = Run((Dir / "panel.txt").string() + " " + (Dir / "panel.ppd").string());
  EXPECT_EQ(R.Status, 0) << R.Err;
  // Success is silent on both streams; joining them checks both at once.
  EXPECT_EQ(R.Out + R.Err, "");
  std::istringstream In(kPanel);
  EXPECT_EQ(ReadFile(Dir / "panel.ppd"), qm::EncodePanelDefinition(qm::ParsePanelDescription(In)));
}

TEST_F(PpdTool, CheckWritesNothing) {
  WriteFile(Dir / "panel.txt", kPanel);
  const TRun R = Run("--check " + (Dir / "panel.txt").string());
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out + R.Err, "");
  std::set<std::string> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
    Files.insert(Entry.path().filename().string());
  // The files stdout and stderr lie in the folder after a run, so they belong to the expected set;
  // a .ppd or a leftover temporary file would make it differ.
  EXPECT_EQ(Files, (std::set<std::string>{"panel.txt", "stdout", "stderr"}));
}

TEST_F(PpdTool, FaultNamesFileAndLineAndKeepsTheOldOutput) {
  const fs::path Description = Dir / "bad.panel", Output = Dir / "bad.ppd";
  // The faulty statement is the third line, which the message must give as ":3:".
  WriteFile(Description, "outline 0 0 44.45 254\nradius 5.5\nports 12\n");
  WriteFile(Output, "old");
  for (const std::string Args : {"", "--check "}) {
    // With --check the output is left off the command line, yet the old file must survive in both
    // passes.
    const TRun R = Run(Args + Description.string() + " " + (Args.empty() ? Output.string() : ""));
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Err, Description.string() + ":3: unknown statement 'ports'\n");
    EXPECT_EQ(ReadFile(Output), "old");
  }
}

TEST_F(PpdTool, UnreadableDescription) {
  const TRun R = Run((Dir / "missing.panel").string() + " " + (Dir / "out.ppd").string());
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err,
            (Dir / "missing.panel").string() + ": cannot be read: No such file or directory\n");
  EXPECT_FALSE(fs::exists(Dir / "out.ppd"));
}

TEST_F(PpdTool, UnwritableOutput) {
  WriteFile(Dir / "panel.txt", kPanel);
  // The description is good here, so the missing parent folder is the only cause of the failure.
  const fs::path Output = Dir / "no-such-folder" / "panel.ppd";
  const TRun R = Run((Dir / "panel.txt").string() + " " + Output.string());
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, Output.string() + ": cannot be written: No such file or directory\n");

  // A failure at the very end (the name is taken by a folder) leaves what is there as it was,
  // and no temporary file behind.
  fs::create_directories(Dir / "taken.ppd" / "inside");
  const TRun Taken = Run((Dir / "panel.txt").string() + " " + (Dir / "taken.ppd").string());
  EXPECT_EQ(Taken.Status, 1);
  EXPECT_TRUE(fs::exists(Dir / "taken.ppd" / "inside"));
  // rfind with position 0 tests for a prefix: a result of 0 would mean a leftover temporary file.
  for (const auto& Entry : fs::directory_iterator(Dir))
    EXPECT_NE(Entry.path().filename().string().rfind(".quillmark-", 0), 0u) << Entry.path();
}

// Written whole or not at all: an existing definition is replaced only by a complete new one,
// also under the longest name the file system allows.
TEST_F(PpdTool, ReplacesAnExistingDefinitionWhole) {
  WriteFile(Dir / "panel.txt", kPanel);
  // 251 letters and ".ppd" make 255 characters, the usual limit for a file name. A temporary name
  // formed by adding to the target's name would be too long and the write would fail.
  const std::string Longest = std::string(251, 'p') + ".ppd";
  WriteFile(Dir / Longest, "old");
  const TRun R = Run((Dir / "panel.txt").string() + " " + (Dir / Longest).string());
  EXPECT_EQ(R.Status, 0) << R.Err;
  std::istringstream In(kPanel);
  EXPECT_EQ(ReadFile(Dir / Longest), qm::EncodePanelDefinition(qm::ParsePanelDescription(In)));
}

TEST_F(PpdTool, DoubleDashEndsTheOptions) {
  WriteFile(Dir / "-odd.panel", kPanel);
  // Without "--" the leading dash makes the names options, so this is misuse, status 2, and not an
  // unreadable file.
  EXPECT_EQ(Run("-odd.panel -odd.ppd").Status, 2);
  const TRun R = Run("-- -odd.panel -odd.ppd");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(fs::exists(Dir / "-odd.ppd"));
}

TEST_F(PpdTool, MisuseOfTheCommandLineShowsTheUsage) {
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {
      {"", "a DESCRIPTION and an OUTPUT.ppd are needed"},
      {"panel.txt", "a DESCRIPTION and an OUTPUT.ppd are needed"},
      {"a.txt b.ppd c.ppd", "a DESCRIPTION and an OUTPUT.ppd are needed"},
      {"--check", "--check takes one DESCRIPTION"},
      {"--check a.txt b.ppd", "--check takes one DESCRIPTION"},
      {"--output a.txt b.ppd", "unknown option '--output'"},
  };
  // The message must come first in the error stream and the usage directly after it, with nothing
  // on standard output.
  for (const auto& C : Cases) {
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 2) << C.Args;
    EXPECT_EQ(R.Out, "") << C.Args;
    EXPECT_EQ(R.Err.rfind("quillmark-ppd: " + std::string(C.Message) + "\nUsage: ", 0), 0u)
        << C.Args << "\n"
        << R.Err;
  }
}

}  // namespace
