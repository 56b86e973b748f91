// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd fill and labels: the documents and sheets they write, their messages and exit
// codes, and that a refused sheet leaves the output alone.
#include <gtest/gtest.h>

#include <optional>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "ToolTestSupport.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
const std::string kSample = QM_SOURCE_DIR "/data/sample-labels.csv";

using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

// Expected documents are built in this process by Imported, while those under test come from the
// separate program that Run starts in Dir, so relative names in its arguments mean files in Dir.
class LabelTool : public test::tool::TToolTest {
 protected:
  LabelTool() : TToolTest("labeltool") {}

  // The document file that the program's import gives on a new document of the panel, the
  // texts fitted (or of the height given).
  static std::string Imported(const std::string& Csv, std::optional<double> Height = {}) {
    test::TNewDocument D(kPanel2U);
    TLabelSheet Sheet = ReadLabelSheet(Csv);
    // A height in the sheet wins over the one passed in: with 4.5 given, rows with an empty height
    // column become 4.5 and a row that says 6 stays 6.
    for (TPortLabel& L : Sheet.Labels)
      if (!L.Height) L.Height = Height;
    // The flag is true when no height was passed, which asks for fitting; with 4.5 it is false and
    // the heights set above stand.
    ApplyLabelSheet(D.Model, Sheet, TLabelFit{!Height});
    const std::vector<uint8_t> Bytes = test::SavedBytes(D.Model);
    return std::string(Bytes.begin(), Bytes.end());
  }
};

TEST_F(LabelTool, FillMakesTheDocumentTheImportMakes) {
  const TRun R = Run("fill " + kPanel2U + " " + kSample + " rack.ppf");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out, "rack.ppf: written, 48 labels\n");
  EXPECT_EQ(R.Err, "");
  EXPECT_EQ(ReadFile(Dir / "rack.ppf"), Imported(ReadFile(kSample)));
}

// --height fit (the default) fits the new texts; a height gives them that height, as a sheet's
// own height column would; a height too small to print is refused.
TEST_F(LabelTool, FillFitsTheTextsOrGivesThemTheHeightAsked) {
  WriteFile(Dir / "labels.csv",
            "row,port,text,height\n1,1,Printer Lobby,\n1,2,AP-01,\n1,3,D-107,6\n");
  const std::string Sheet = ReadFile(Dir / "labels.csv");
  // The height may follow an equals sign or a space, and a decimal comma reads like a point: 4.5
  // and 4,5 must give the same file. The empty option stands for the default, so it shares the
  // expectation of fit.
  const struct {
    const char* Option;
    std::optional<double> Height;
  } Cases[] = {{"", {}}, {"--height fit", {}}, {"--height=4.5", 4.5}, {"--height 4,5", 4.5}};
  for (const auto& C : Cases) {
    const TRun R = Run("fill " + kPanel2U + " labels.csv out.ppf " + C.Option);
    EXPECT_EQ(R.Status, 0) << C.Option << R.Err;
    EXPECT_EQ(ReadFile(Dir / "out.ppf"), Imported(Sheet, C.Height)) << C.Option;
  }
  // Status 2 marks a fault in the command line, as opposed to 1 for a fault in a file. The output
  // has a name of its own because out.ppf exists from the runs above and would hide a file written
  // by mistake.
  for (const char* Refused : {"--height 2", "--height 0", "--height x", "--height 2.4"}) {
    const TRun R = Run("fill " + kPanel2U + " labels.csv refused.ppf " + Refused);
    EXPECT_EQ(R.Status, 2) << Refused;
    EXPECT_NE(R.Err.find("--height"), std::string::npos) << R.Err;
    EXPECT_FALSE(fs::exists(Dir / "refused.ppf"));
  }
}

TEST_F(LabelTool, FillNamesThePanelByItsFullPath) {
  // A panel in Dir can be given by its bare name. The document must then hold the absolute path,
  // or finding the panel would depend on the directory the document is opened from.
  fs::copy_file(kPanel2U, Dir / "panel.ppd");
  WriteFile(Dir / "labels.csv", "row,port,text\n1,1,a\n");
  ASSERT_EQ(Run("fill panel.ppd labels.csv out.ppf").Status, 0);
  TPatchPanel Panel;
  TPatchModel Model;
  // The model needs its panel before loading, because the load puts the name stored in the
  // document into Panel.FileName, which is checked next.
  Model.PatchPanel = &Panel;
  Model.LoadFromFile((Dir / "out.ppf").string());
  EXPECT_EQ(Panel.FileName, (Dir / "panel.ppd").string());
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  EXPECT_EQ(Model.TextFigures[0]->Line1, "a");
}

TEST_F(LabelTool, ARefusedSheetWritesNothingAndKeepsTheOldOutput) {
  const struct {
    std::string Csv;
    std::string Err;
  } Cases[] = {
      {"row;port;text\n1;1;a\n\n2;25;b\n",
       "bad.csv:4: column 'port': there is no port 25 on this panel; its ports are 1 to 24\n"},
      {"row,port,txt\n1,1,a\n",
       "bad.csv:1: column 'text': the column text is missing; a sheet needs the columns row, "
       "port and text\n"},
      {"row,port,text\n\n,,\n",
       "bad.csv: the sheet has no labels; below its header, each line names a row and a port\n"},
      {"row,port,text,height\n1,1,a,\n1,2,b,17\n",
       "bad.csv:3: column 'height': a text height of 17 mm is more than twice the label strip's "
       "height; on this panel it is at most 16 mm\n"},
  };
  for (const auto& C : Cases) {
    WriteFile(Dir / "bad.csv", C.Csv);
    WriteFile(Dir / "out.ppf", "old");  // replaced, were the sheet whole: --new
    const TRun R = Run("fill --new " + kPanel2U + " bad.csv out.ppf");
    EXPECT_EQ(R.Status, 1) << C.Csv;
    EXPECT_EQ(R.Err, C.Err);
    EXPECT_EQ(ReadFile(Dir / "out.ppf"), "old") << C.Csv;

    EXPECT_EQ(Run("fill " + kPanel2U + " bad.csv new.ppf").Status, 1) << C.Csv;
    EXPECT_FALSE(fs::exists(Dir / "new.ppf")) << C.Csv;
    // rfind with position 0 looks for the prefix at the start of the name and nowhere else, so it
    // yields 0 just when a file name begins with it.
    for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
      EXPECT_NE(Entry.path().filename().string().rfind(".quillmark-", 0), 0u)
          << "no temporary file is left behind: " << Entry.path();
  }
}

TEST_F(LabelTool, FillNamesAFileThatCannotBeUsed) {
  WriteFile(Dir / "labels.csv", "row,port,text\n1,1,a\n");
  WriteFile(Dir / "short.ppd", "not a panel");
  const struct {
    std::string Args;
    std::string Err;
  } Cases[] = {
      {"fill missing.ppd labels.csv out.ppf",
       "missing.ppd: cannot be read: No such file or directory\n"},
      {"fill short.ppd labels.csv out.ppf", "short.ppd: is not a readable panel definition\n"},
      {"fill " + kPanel2U + " missing.csv out.ppf",
       "missing.csv: cannot be read: No such file or directory\n"},
      {"fill " + kPanel2U + " labels.csv no-such-folder/out.ppf",
       "no-such-folder/out.ppf: cannot be written: "},
  };
  for (const auto& C : Cases) {
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 1) << C.Args;
    // Matching the start is enough: the last case ends where the system's own reason follows, and
    // that wording is left open.
    EXPECT_EQ(R.Err.rfind(C.Err, 0), 0u) << C.Args << "\n" << R.Err;
    EXPECT_FALSE(fs::exists(Dir / "out.ppf")) << C.Args;
  }
}

TEST_F(LabelTool, LabelsWritesTheSheetThatFillsTheSameDocument) {
  ASSERT_EQ(Run("fill " + kPanel2U + " " + kSample + " rack.ppf").Status, 0);
  const TRun ToOut = Run("labels rack.ppf");
  EXPECT_EQ(ToOut.Status, 0) << ToOut.Err;
  EXPECT_EQ(ToOut.Err, "") << "nothing is left out";
  EXPECT_EQ(ToOut.Out.rfind("\xEF\xBB\xBFrow,port,text,line2,color,fill,height\r\n", 0), 0u);

  WriteFile(Dir / "rack.csv", "old");
  const TRun ToFile = Run("labels rack.ppf rack.csv");
  EXPECT_EQ(ToFile.Status, 0) << ToFile.Err;
  EXPECT_EQ(ToFile.Out, "");
  EXPECT_EQ(ReadFile(Dir / "rack.csv"), ToOut.Out);

  // A text, colour or height lost on the way to the sheet would make again.ppf differ from
  // rack.ppf.
  ASSERT_EQ(Run("fill " + kPanel2U + " rack.csv again.ppf").Status, 0);
  EXPECT_EQ(ReadFile(Dir / "again.ppf"), ReadFile(Dir / "rack.ppf"));
}

TEST_F(LabelTool, LabelsSaysHowManyFiguresItLeftOut) {
  test::TNewDocument D(kPanel2U);
  ApplyLabelSheet(D.Model, ReadLabelSheet("row,port,text\n1,1,a\n"));
  // These two are added by hand beside the one label: a bar, and a text that does not count as a
  // port's label. Together they make the 2 in the note.
  D.Model.AddBarFigure(57.3, 11);
  D.Model.AddTextFigure(65.3, 11);
  D.Model.SaveToFile((Dir / "doc.ppf").string());
  const TRun R = Run("labels doc.ppf");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "\xEF\xBB\xBFrow,port,text,line2,color,fill,height\r\n1,1,a,,,,\r\n");
  EXPECT_EQ(R.Err, "doc.ppf: 2 figures are not port labels and were left out\n");
  D.Model.BarFigures.clear();
  D.Model.SaveToFile((Dir / "doc.ppf").string());
  EXPECT_EQ(Run("labels doc.ppf").Err, "doc.ppf: 1 figure is not a port label and was left out\n");
}

TEST_F(LabelTool, LabelsOfADocumentThatCannotBeRead) {
  WriteFile(Dir / "old.csv", "old");
  const TRun R = Run("labels missing.ppf old.csv");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "missing.ppf: cannot be read: No such file or directory\n");
  EXPECT_EQ(ReadFile(Dir / "old.csv"), "old");
}

// The tool run on a terminal (a pseudo-terminal here), typing Answer when it asks: its exit
// status and everything it wrote there.
TRun RunOnTerminal(const std::filesystem::path& Dir, const char* Command, const char* Document,
                   const std::string& Answer) {
  int Terminal = -1;
  // The child gets the pseudo-terminal as its standard input, output and error, so the tool finds
  // itself on a terminal; the parent reads and types through Terminal.
  const pid_t Child = forkpty(&Terminal, nullptr, nullptr, nullptr);
  if (Child == 0) {
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // test process. execl comes back only when it fails.
    if (chdir(Dir.c_str()) != 0) _exit(127);
    execl(QM_BINARY_DIR "/quillmark-ppd", "quillmark-ppd", Command, Document, nullptr);
    _exit(127);
  }
  std::string Seen;
  char Buffer[4096];
  // Seen keeps the prompt after it was answered, so without this flag each later read would type
  // the answer again.
  bool Answered = false;
  for (;;) {
    pollfd Poll{Terminal, POLLIN, 0};
    if (poll(&Poll, 1, 20000) <= 0) break;  // a tool that waits for ever fails the test below
    const ssize_t N = read(Terminal, Buffer, sizeof Buffer);
    // On Linux the read gives an error, not 0, once the other side is closed, so both count as the
    // end.
    if (N <= 0) break;  // the tool has ended
    Seen.append(Buffer, static_cast<size_t>(N));
    if (!Answered && Seen.find("press Enter to give up: ") != std::string::npos) {
      const std::string Line = Answer + "\n";
      if (write(Terminal, Line.data(), Line.size()) != static_cast<ssize_t>(Line.size())) break;
      Answered = true;
    }
  }
  kill(Child, SIGKILL);  // nothing to do when it has ended
  int Raw = 0;
  // An ended child stays a zombie until this call, so the pid given to kill above still belongs to
  // it.
  waitpid(Child, &Raw, 0);
  close(Terminal);
  // -1 stands for a child ended by a signal, such as the kill after a timeout, and matches no exit
  // status. The error text is empty because both streams arrive in Seen.
  return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, Seen, {}};
}

// On a terminal the tool asks where a panel definition that has moved went, and goes on with the
// one the user names; an empty answer gives up. (Without a terminal it never asks: see above.)
TEST_F(LabelTool, OnATerminalAMovedPanelIsAskedFor) {
  test::TNewDocument D(kPanel2U);
  D.Panel.FileName = (Dir / "gone" / "rack.ppd").string();
  D.Model.SaveToFile((Dir / "doc.ppf").string());
  std::filesystem::create_directory(Dir / "elsewhere");
  std::filesystem::copy_file(kPanel2U, Dir / "elsewhere" / "rack.ppd");
  const TRun Found = RunOnTerminal(Dir, "labels", "doc.ppf", "elsewhere/rack.ppd");
  EXPECT_EQ(Found.Status, 0) << Found.Out;
  EXPECT_NE(Found.Out.find("\"rack.ppd\" was looked for"), std::string::npos) << Found.Out;
  EXPECT_NE(Found.Out.find("row,port,text"), std::string::npos)
      << "the sheet follows: " << Found.Out;
  const TRun GaveUp = RunOnTerminal(Dir, "labels", "doc.ppf", "");
  EXPECT_EQ(GaveUp.Status, 1) << GaveUp.Out;
  EXPECT_EQ(GaveUp.Out.find("row,port,text"), std::string::npos) << GaveUp.Out;
}

// The panel definition's name is bytes from the document; the terminal gets them escaped.
TEST_F(LabelTool, LabelsOfADocumentWithALostPanelShowsItsNameEscaped) {
  test::TNewDocument D(kPanel2U);
  // ESC [2J clears a terminal's screen, and the byte FF cannot occur in UTF-8; both must reach the
  // message as readable text. The directory part of the name is not shown.
  D.Panel.FileName = (Dir / "gone" / "r\x1B[2Jack\xFF.ppd").string();
  D.Model.SaveToFile((Dir / "doc.ppf").string());
  const TRun R = Run("labels doc.ppf");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err,
            "doc.ppf: The file \"r\\x1B[2Jack\\xFF.ppd\" could not be found.\n"
            "doc.ppf: \"r\\x1B[2Jack\\xFF.ppd\" was looked for at the path the document names, "
            "in the working directory and beside the document\n");
}

TEST_F(LabelTool, MisuseOfTheCommandLine) {
  // None of these files exist, so a status of 2 rather than 1 also shows that the arguments are
  // checked before a file is opened. With -x the count of names is right and the option alone is
  // at fault.
  for (const char* Args : {"fill", "fill a.ppd b.csv", "fill a.ppd b.csv c.ppf d", "fill -x a b c",
                           "labels", "labels a.ppf b.csv c", "labels --to a.ppf"}) {
    const TRun R = Run(Args);
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_NE(R.Err.find("\nUsage: "), std::string::npos) << Args << "\n" << R.Err;
  }
  for (const char* Args : {"fill --help", "labels -h"}) {
    const TRun R = Run(Args);
    EXPECT_EQ(R.Status, 0) << Args;
    EXPECT_NE(R.Out.find("\nLABELS\n"), std::string::npos) << Args;
  }
}

}  // namespace
}  // namespace qm
