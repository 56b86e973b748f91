// SPDX-License-Identifier: GPL-3.0-or-later
// Every file quillmark-ppd writes goes through the one safe replace: an output that is a symbolic
// link is written to the file it names and stays a link, and a read-only output is replaced only
// with --force, also when the tool runs as root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolTestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

const std::string kPanel = QM_SOURCE_DIR "/data/panels/10in-1U-12port.ppd";
const std::string kDescription = QM_SOURCE_DIR "/data/panels/10in-1U-12port.panel";

class ToolWriters : public test::tool::TToolTest {
 protected:
  ToolWriters() : TToolTest("writers") {}

  void SetUp() override {
    TToolTest::SetUp();
    WriteFile(Dir / "labels.csv", "row,port,text\n1,1,Uplink\n");
    const TRun Made = Run("fill " + kPanel + " labels.csv doc.ppf");
    ASSERT_EQ(Made.Status, 0) << Made.Err;
    fs::create_directory(Dir / "real");
  }
};

// Each writer, as the command before --force and the files after it, and how its output begins.
struct TWriter {
  const char* Name;
  std::string Command, Files, Output, Start;
};

const TWriter kWriters[] = {
    {"panel definition", "", kDescription + " ", "out.ppd", std::string("\0\0\0\0", 4)},
    {"fill", "fill --new", kPanel + " labels.csv ", "out.ppf", "H"},  // "old" is no document
    {"labels", "labels", "doc.ppf ", "out.csv", "\xEF\xBB\xBFrow,port"},
    {"export PDF", "export", "doc.ppf ", "out.pdf", "%PDF-"},
    {"export PNG", "export", "doc.ppf --dpi 10 ", "out.png", "\x89PNG"},
};

TEST_F(ToolWriters, WriteThroughALinkAndKeepIt) {
  for (const TWriter& W : kWriters) {
    SCOPED_TRACE(W.Name);
    const fs::path Target = Dir / "real" / W.Output;
    WriteFile(Target, "old");
    fs::create_symlink(fs::path("real") / W.Output, Dir / W.Output);
    const TRun R = Run(W.Command + " " + W.Files + W.Output);
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_TRUE(fs::is_symlink(Dir / W.Output));
    EXPECT_EQ(ReadFile(Target).rfind(W.Start, 0), 0u) << "the linked file holds the output";
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "real"), {}), 1) << "no stray file";
    fs::remove(Dir / W.Output);
    fs::remove(Target);
  }
}

TEST_F(ToolWriters, LeaveAReadOnlyOutputUnlessForced) {
  for (const TWriter& W : kWriters) {
    SCOPED_TRACE(W.Name);
    const fs::path Output = Dir / W.Output;
    WriteFile(Output, "old");
    fs::permissions(Output, fs::perms(0444));
    const TRun Refused = Run(W.Command + " " + W.Files + W.Output);
    EXPECT_EQ(Refused.Status, 1);
    // The last line: Qt may say something of its own before it.
    const std::string Said = W.Output + ": is read-only; --force replaces it\n";
    EXPECT_TRUE(Refused.Err.size() >= Said.size() &&
                Refused.Err.compare(Refused.Err.size() - Said.size(), Said.size(), Said) == 0)
        << Refused.Err;
    EXPECT_EQ(ReadFile(Output), "old");

    const TRun Forced = Run(W.Command + " --force " + W.Files + W.Output);
    EXPECT_EQ(Forced.Status, 0) << Forced.Err;
    EXPECT_EQ(ReadFile(Output).rfind(W.Start, 0), 0u);
    EXPECT_EQ(fs::status(Output).permissions(), fs::perms(0444)) << "still read-only";
  }
}

}  // namespace
}  // namespace qm
