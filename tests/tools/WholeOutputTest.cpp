// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd writes every file whole or not at all, and only where it should: never over a
// document, a panel definition or what is not a regular file, never half a file on a full disk,
// several files all or none; it reads pipes and standard input to their end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "cli/LabelTool.h"
#include "cli/ToolDocument.h"
#include "model/PatchModel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

const std::string kPanel = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";

class WholeOutput : public test::tool::TToolTest {
 protected:
  WholeOutput() : TToolTest("wholeoutput") {}

  // A document with a text at each of the panel's ports, named Name in the test's folder.
  void MakeDocument(const std::string& Name, const std::string& Panel = kPanel) const {
    test::TNewDocument D(Panel);
    ASSERT_TRUE(D.Loaded);
    for (size_t Row = 0; Row < D.Panel.LabelRows.size(); ++Row)
      for (size_t Port = 0; Port < D.Panel.PortColumns.size(); ++Port) {
        D.Model.AddTextFigure(D.Panel.PortColumns[Port],
                              D.Panel.LabelRows[Row] + D.Panel.LabelHeight / 2);
        D.Model.TextFigures.back()->Line1 = "P" + std::to_string(Port + 1);
        D.Model.TextFigures.back()->Height = 5;
      }
    D.Model.SaveToFile((Dir / Name).string());
  }
  // Every name in the folder but the run's own output files, hidden ones included.
  std::vector<std::string> Listing() const {
    std::vector<std::string> Names;
    for (const fs::directory_entry& E : fs::directory_iterator(Dir)) {
      const std::string Name = E.path().filename().string();
      if (Name != "stdout" && Name != "stderr" && Name != "runtime") Names.push_back(Name);
    }
    std::sort(Names.begin(), Names.end());
    return Names;
  }
};

// An output that names an input, a document or a panel definition is refused before anything is
// read or written: the forgotten output of "export rack/*.ppf" among them.
TEST_F(WholeOutput, NeverWritesOverADocumentOrPanelDefinition) {
  MakeDocument("a.ppf");
  MakeDocument("b.ppf");
  fs::copy_file(kPanel, Dir / "panel.ppd");
  fs::create_symlink("a.ppf", Dir / "link.pdf");
  const std::string A = ReadFile(Dir / "a.ppf"), B = ReadFile(Dir / "b.ppf");
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {
      {"export a.ppf b.ppf",
       "'b.ppf' would be written over; the output must be a .pdf, .svg or "
       ".png, not a document or panel definition"},
      {"export a.ppf a.ppf", "'a.ppf' would be written over"},
      {"export a.ppf B.PPF", "'B.PPF' would be written over"},
      {"export a.ppf panel.ppd", "'panel.ppd' would be written over"},
      {"export a.ppf link.pdf", "the output 'link.pdf' is the input 'a.ppf'"},
      {"export a.ppf ''", "the output file name is empty"},
      {"labels a.ppf b.ppf", "'b.ppf' would be written over; the output must be a .csv"},
      {"labels a.ppf link.pdf", "the output 'link.pdf' is the input 'a.ppf'"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 2);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    EXPECT_EQ(ReadFile(Dir / "a.ppf"), A);
    EXPECT_EQ(ReadFile(Dir / "b.ppf"), B);
  }
  EXPECT_TRUE(fs::is_symlink(Dir / "link.pdf"));
}

// Only a regular file is replaced: a pipe, a device or a folder as the output is named and left.
TEST_F(WholeOutput, AnOutputThatIsNotAFileIsRefused) {
  MakeDocument("d.ppf");
  ASSERT_EQ(mkfifo((Dir / "pipe.pdf").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", Dir / "nul");
  const struct {
    const char* Output;
    const char* Message;
  } Cases[] = {
      {"pipe.pdf", "pipe.pdf: cannot be written: It is not a regular file.\n"},
      {"nul", "nul: cannot be written: It is not a regular file.\n"},
      {".", ".: cannot be written: Is a directory\n"},
  };
  const auto Before = Listing();
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Output);
    const TRun R = Run(std::string("export d.ppf ") + C.Output);
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Err, C.Message);
    EXPECT_EQ(Listing(), Before);
  }
  EXPECT_TRUE(fs::is_fifo(Dir / "pipe.pdf"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A file-size limit is a write error like a full disk: the tool says so and exits 1, and the old
// file stays whole, for the PDF, SVG, PNG, the document and the sheet.
TEST_F(WholeOutput, AFullDiskKeepsTheOldFile) {
  MakeDocument("d.ppf");
  MakeDocument("small.ppf", QM_SOURCE_DIR "/data/panels/10in-1U-12port.ppd");  // one page
  WriteFile(Dir / "labels.csv", "row,port,text\n1,1,a\n1,2,b\n");
  std::string Sheet = "row,port,text\n";
  for (int Port = 1; Port <= 24; ++Port)
    for (int Row = 1; Row <= 2; ++Row)
      Sheet += std::to_string(Row) + "," + std::to_string(Port) + ",A label of some length\n";
  WriteFile(Dir / "many.csv", Sheet);
  const struct {
    const char* Args;
    const char* Output;
  } Cases[] = {
      {"export d.ppf out.pdf", "out.pdf"},
      {"export small.ppf out.svg", "out.svg"},
      {"export small.ppf out.png", "out.png"},
      {"fill --new " QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd many.csv out.ppf", "out.ppf"},
      {"labels d.ppf out.csv", "out.csv"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    WriteFile(Dir / C.Output, "old");
    const auto Before = Listing();
    // A limit of one block: every output here is larger.
    const TRun R = Run(C.Args, "ulimit -f 1;");
    EXPECT_EQ(R.Status, 1) << R.Err;
    EXPECT_EQ(R.Err.rfind(std::string(C.Output) + ": ", 0), 0u) << R.Err;
    EXPECT_EQ(ReadFile(Dir / C.Output), "old");
    EXPECT_EQ(Listing(), Before) << "nothing left beside it";
    // Without the limit, the same command writes it.
    EXPECT_EQ(Run(C.Args).Status, 0);
    EXPECT_NE(ReadFile(Dir / C.Output), "old");
  }
}

// Documents and sheets from a pipe or standard input are read to their end; a document read
// from standard input whose panel definition is missing names it, since no question can be
// asked.
TEST_F(WholeOutput, ReadsPipesAndStandardInput) {
  MakeDocument("d.ppf");
  WriteFile(Dir / "labels.csv", "row,port,text\n1,1,a\n1,2,b\n");
  const struct {
    const char* Args;
    const char* Shell;
  } Reads[] = {{"lint - < d.ppf", ""},
               {"lint /dev/stdin < d.ppf", ""},
               {"lint -", "cat d.ppf |"},
               {"lint /dev/fd/3 3< d.ppf", ""},
               {"export - out.pdf", "cat d.ppf |"}};
  for (const auto& C : Reads) {
    SCOPED_TRACE(C.Args);
    const TRun R = Run(C.Args, C.Shell);
    EXPECT_EQ(R.Status, 0) << R.Err;
  }
  EXPECT_EQ(ReadFile(Dir / "out.pdf").rfind("%PDF-", 0), 0u);
  const TRun Filled = Run("fill " + kPanel + " - filled.ppf < labels.csv");
  EXPECT_EQ(Filled.Status, 0) << Filled.Err;
  EXPECT_EQ(Run("labels filled.ppf").Out.substr(0, 3), "\xEF\xBB\xBF");

  // The document names a panel definition that is gone.
  fs::copy_file(kPanel, Dir / "gone.ppd");
  test::TNewDocument Moved((Dir / "gone.ppd").string());
  Moved.Model.SaveToFile((Dir / "lost.ppf").string());
  fs::remove(Dir / "gone.ppd");
  const TRun Lost = Run("lint - < lost.ppf");
  EXPECT_EQ(Lost.Status, 1);
  EXPECT_NE(Lost.Err.find("\"gone.ppd\""), std::string::npos) << Lost.Err;
}

// rack writes all its documents or none: a file that cannot take its name (here one too long for
// the file system) leaves every earlier one as it was, and the message names that file.
TEST_F(WholeOutput, RackIsAllOrNothing) {
  const std::string Long(300, 'x');
  WriteFile(Dir / "ports.csv",
            "Name,Device,Label\nPort 1,a,A\nPort 1,b,B\nPort 1," + Long + ",L\nPort 2,zz,Z\n");
  fs::create_directory(Dir / "out");
  WriteFile(Dir / "out" / "a.ppf", "old a");
  const TRun R = Run("rack --new ports.csv --panel " + kPanel + " --out out");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "out/" + Long + ".ppf: cannot be written: File name too long\n");
  EXPECT_EQ(ReadFile(Dir / "out" / "a.ppf"), "old a");
  std::vector<std::string> Names;
  for (const fs::directory_entry& E : fs::directory_iterator(Dir / "out"))
    Names.push_back(E.path().filename().string());
  EXPECT_EQ(Names, std::vector<std::string>{"a.ppf"});
}

// Two devices whose file names differ only in letter case would be one file on a FAT or SMB
// folder: refused before anything is written.
TEST_F(WholeOutput, RackRefusesNamesThatDifferOnlyInCase) {
  WriteFile(Dir / "ports.csv", "Name,Device,Label\nPort 1,SW1,A\nPort 1,sw1,B\n");
  const TRun R = Run("rack ports.csv --panel " + kPanel + " --out out");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err,
            "ports.csv: the devices 'SW1' and 'sw1' would both be written to sw1.ppf "
            "(names that differ only in letter case)\n");
  EXPECT_FALSE(fs::exists(Dir / "out"));
}

// The small slips of a command line get a message of their own.
TEST_F(WholeOutput, CommandLineSlipsAreNamed) {
  MakeDocument("d.ppf");
  const struct {
    std::string Args;
    int Status;
    const char* Message;
  } Cases[] = {
      {"export d.ppf --paper A4 --paper=A3 out.pdf", 2, "--paper is given twice"},
      {"rack p.csv --panel " + kPanel + " --out a --out b", 2, "--out is given twice"},
      {"fill --device a --device b p.ppd l.csv o.ppf", 2, "--device is given twice"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, C.Status);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
  }

  // A device's name may hold '='; the panel's file name is what follows the last one.
  const TRackOptions Rack = ParseRackArguments({"p.csv", "--panel", "a=b=" + kPanel, "--out", "o"});
  ASSERT_EQ(Rack.DevicePanels.size(), 1u);
  EXPECT_EQ(Rack.DevicePanels[0].first, "a=b");
  EXPECT_EQ(Rack.DevicePanels[0].second, kPanel);

  // --panel for a device the sheet does not name is refused, with --device too.
  WriteFile(Dir / "ports.csv", "Name,Device,Label\nPort 1,sw1,A\nPort 1,sw2,B\n");
  const TRun Misspelt =
      Run("rack ports.csv --device sw1 --panel " + kPanel + " --panel sw3=" + kPanel + " --out o");
  EXPECT_EQ(Misspelt.Status, 1);
  EXPECT_NE(Misspelt.Err.find("there is no device 'sw3'"), std::string::npos) << Misspelt.Err;
  const TRun Other =
      Run("rack ports.csv --device sw1 --panel " + kPanel + " --panel sw2=" + kPanel + " --out o");
  EXPECT_EQ(Other.Status, 0) << Other.Err;
}

// A calibration that cannot be stored is not shown as stored: its settings folder cannot be
// made, since a file stands in its place (which holds for root too).
TEST_F(WholeOutput, CalibrationThatCannotBeStoredFails) {
  WriteFile(Dir / "file", "");
  const TRun R =
      Run("calibration --printer Q --x-scale 98.5", "XDG_CONFIG_HOME=" + (Dir / "file").string());
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("the calibration cannot be stored"), std::string::npos) << R.Err;
  EXPECT_EQ(R.Out, "");
}

}  // namespace
}  // namespace qm
