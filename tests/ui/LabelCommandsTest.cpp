// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's label commands: Import Labels through the File menu saves to what the tool's
// fill writes; a refused sheet changes nothing and says where; Export Labels and Fill Ports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "WindowFakes.h"
#include "labels/PortLabels.h"
#include "labels/PortPattern.h"
#include "support/ErrorCapture.h"
#include "support/ModelTestSupport.h"
#include "ui/Main.h"
#include "view/Command.h"

namespace qm {
namespace {

// Runs the real main window while TLabelDialogs answers its dialogs from fields, so a test sets
// the answers and then triggers a command. The outcome is read from the model, the status bar, the
// written files and Errors, which collects the reported messages. Saved bytes taken before and
// after a command show whether the document changed at all. A panel has to be chosen through
// NewPanel first, except in the tests of the menus and of a missing panel.
const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
const std::string kSample = QM_SOURCE_DIR "/data/sample-labels.csv";

// Binary, so that the bytes are compared as they are on disk. A file that does not open gives an
// empty string, not an error.
std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// Answers at once where a user would be asked. False stands for Cancel, so an empty file name,
// pattern or set of columns cancels its dialog.
class TLabelDialogs : public TMainDialogs {
 public:
  std::string Panel = kPanel2U;
  std::string ImportFile, ExportFile, SaveFile;
  std::optional<TPortPattern> Pattern;  // none: Fill Ports is cancelled
  // The label dialogs in the order they were opened: import, export, fill and columns. The others
  // leave no entry.
  std::vector<std::string> Log;

  // No lets a changed document be dropped without saving, so no test waits for an answer.
  TSaveAnswer AskSaveChanges(QWidget*) override { return TSaveAnswer::No; }
  bool ChoosePanel(QWidget*, std::string& FileName) override {
    FileName = Panel;
    return true;
  }
  bool ChooseOpenFile(QWidget*, std::string&) override { return false; }
  bool ChooseSaveFile(QWidget*, std::string& FileName) override {
    FileName = SaveFile;
    return !SaveFile.empty();
  }
  void ShowAbout(QWidget*) override {}
  void ShowHelp(QWidget*, bool) override {}
  bool ChooseLabelsToImport(QWidget*, std::string& FileName) override {
    Log.push_back("import");
    FileName = ImportFile;
    return !ImportFile.empty();
  }
  bool ChooseLabelsToExport(QWidget*, std::string& FileName) override {
    Log.push_back("export");
    FileName = ExportFile;
    return !ExportFile.empty();
  }
  // Makes the labels from the pattern alone, without looking at the panel; on Cancel the caller's
  // labels stay as they are.
  bool FillPorts(QWidget*, const TPatchPanel&, TLabelSheet& Labels) override {
    Log.push_back("fill");
    if (Pattern) Labels = PatternLabels(*Pattern);
    return Pattern.has_value();
  }
  // Answers as the column dialog does with these columns; none: cancelled.
  std::optional<TSheetColumns> Columns;
  // Does the dialog's work without its window: the sheet is read with the chosen columns, then its
  // port numbers are turned into rows and ports of this panel.
  bool ChooseSheetColumns(QWidget*, const std::string& Sheet, const TPatchPanel& Panel,
                          const std::string&, TLabelSheet& Labels) override {
    Log.push_back("columns");
    if (!Columns) return false;
    const TLabelSheet Read = ReadLabelSheet(Sheet, *Columns);
    Labels = PlaceNumberedLabels(Read, Panel, Columns->Numbering);
    // The columns that were not used are known from reading the sheet, and the window names them
    // in its status line.
    Labels.Ignored = Read.Ignored;
    return true;
  }
};

// The menu item of a menu bar menu, by its text.
QAction* MenuItem(const TMainForm& Form, const char* Menu, const QString& Text) {
  for (QAction* M : Form.menuBar()->actions())
    if (M->menu() && M->menu()->objectName() == Menu)
      for (QAction* Item : M->menu()->actions())
        if (Item->text() == Text) return Item;
  // Null when no item matches; the text has to be given in full, with its ampersand and the
  // shortcut after the tab.
  return nullptr;
}

// A separator is listed as "-", so that a test can check where the groups of a menu begin.
QStringList MenuTexts(const TMainForm& Form, const char* Menu) {
  QStringList Texts;
  for (QAction* M : Form.menuBar()->actions())
    if (M->menu() && M->menu()->objectName() == Menu)
      for (QAction* Item : M->menu()->actions())
        Texts << (Item->isSeparator() ? "-" : Item->text());
  return Texts;
}

class LabelCommandsTest : public ::testing::Test {
 protected:
  // Chooses the panel through the same command a user would, with Dialogs.Panel as the answer.
  void NewPanel() {
    Form.LoadPatchPanelExecute();
    ASSERT_TRUE(Form.PatchModel1.Active());
  }
  // The files lie in a temporary folder that is removed together with the fixture.
  std::string Path(const char* Name) const { return Dir.filePath(Name).toStdString(); }

  QTemporaryDir Dir;
  // The dialogs and the prompt are declared before the form, which is given references to them, so
  // they exist before it and outlive it.
  TLabelDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form{Dialogs, Prompt};
  // What the commands reported at their boundary; made after the window and gone before it.
  test::TErrorCapture Errors;
};

TEST_F(LabelCommandsTest, CommandsFollowTheMenusOwnItems) {
  const QStringList File = MenuTexts(Form, "File1");
  // With fewer than four items, the slice below would start before the beginning of the list.
  ASSERT_GE(File.size(), 4);
  EXPECT_EQ(File.mid(File.size() - 4),
            (QStringList{"I&mport Labels...\tCtrl+I", "Export &Labels...", "-", "Ex&it\tAlt+F4"}))
      << "above Exit, which stays last";
  // Three items from Fit Selection on: Fill Ports follows it in a group of its own.
  const QStringList Edit = MenuTexts(Form, "Edit");
  EXPECT_EQ(Edit.mid(Edit.indexOf("F&it Selection"), 3),
            (QStringList{"F&it Selection", "-", "&Fill Ports..."}));
  EXPECT_EQ(Form.ImportLabels->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
}

TEST_F(LabelCommandsTest, ImportThroughTheMenuSavesWhatTheToolsFillWrites) {
  NewPanel();
  Dialogs.ImportFile = kSample;
  MenuItem(Form, "File1", "I&mport Labels...\tCtrl+I")->trigger();
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{});
  // An import has to mark the document as changed, or it could be closed without the question
  // about saving.
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(Form.statusBar()->currentMessage(), "48 ports labelled from sample-labels.csv.");

  Dialogs.SaveFile = Path("menu.ppf");
  // Asks for a file name, which the dialogs answer with SaveFile.
  Form.SpeichernAlsExecute();
  // The same panel and sheet go through the command line tool, which gives a second result to
  // compare with.
  const std::string Command =
      QM_BINARY_DIR "/quillmark-ppd fill " + kPanel2U + " " + kSample + " " + Path("tool.ppf");
  const int Status = std::system(Command.c_str());
  // The status holds more than the exit code, so it is first checked that the tool ended by itself
  // and then that it returned 0.
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  EXPECT_EQ(ReadFile(Path("menu.ppf")), ReadFile(Path("tool.ppf")));
  // Two files that could not be read would both be empty and so equal; the size rules that out.
  EXPECT_GT(ReadFile(Path("menu.ppf")).size(), 2000u);
}

TEST_F(LabelCommandsTest, ARefusedSheetChangesNothingAndNamesLineAndColumn) {
  NewPanel();
  Dialogs.ImportFile = kSample;
  Form.ImportLabelsExecute();
  // Cleared by hand, so that a refused import which sets the flag would be noticed.
  Form.PatchModel1.Changed = false;
  const auto Before = test::SavedBytes(Form.PatchModel1);
  { std::ofstream(Path("bad.csv")) << "row,port,text,color\n1,1,a,\n1,2,b,blue\n"; }
  Dialogs.ImportFile = Path("bad.csv");
  Form.ImportLabels->trigger();
  EXPECT_EQ(Errors.Reported,
            std::vector<std::string>{"No label of \"bad.csv\" was imported.\n\nLine 3, column "
                                     "'color': 'blue' is not a colour of the form #RRGGBB."});
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Before);
  EXPECT_FALSE(Form.PatchModel1.Changed);

  // The messages pile up, so the first one is removed before the next is counted.
  Errors.Reported.clear();
  Dialogs.ImportFile = Path("missing.csv");
  Form.ImportLabels->trigger();
  ASSERT_EQ(Errors.Reported.size(), 1u);
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Before);
}

TEST_F(LabelCommandsTest, ASheetWithoutLabelsImportsNothingAndSaysSo) {
  NewPanel();
  Dialogs.ImportFile = kSample;
  Form.ImportLabelsExecute();
  Form.PatchModel1.Changed = false;
  const auto Before = test::SavedBytes(Form.PatchModel1);
  // The menu text names the step that would be undone, so an added step would show here.
  const QString UndoBefore = Form.Undo->text();
  const QString StatusBefore = Form.statusBar()->currentMessage();
  { std::ofstream(Path("header.csv")) << "row,port,text,fill\n\n,,,\n"; }
  // Below the header there is just a blank line and a line of empty cells, and neither counts as a
  // label.
  Dialogs.ImportFile = Path("header.csv");
  Form.ImportLabels->trigger();
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{
                                 "No label of \"header.csv\" was imported.\n\nThe sheet has no "
                                 "labels; below its header, each line names a row and a port."});
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Before);
  EXPECT_FALSE(Form.PatchModel1.Changed);
  EXPECT_EQ(Form.Undo->text(), UndoBefore) << "no step of its own";
  EXPECT_EQ(Form.statusBar()->currentMessage(), StatusBefore);
}

// Only a sheet without row and port columns asks for its columns; unused columns are named.
TEST_F(LabelCommandsTest, ADcimExportAsksForItsColumnsAndUnusedOnesAreNamed) {
  NewPanel();
  { std::ofstream(Path("own.csv")) << "row,port,text,Notes\n1,1,a,spare\n"; }
  Dialogs.ImportFile = Path("own.csv");
  Form.ImportLabels->trigger();
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{});
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"import"}) << "imported at once, as ever";
  EXPECT_EQ(Form.statusBar()->currentMessage(),
            "1 port labelled from own.csv. The column Notes is not used.");

  {
    std::ofstream(Path("dcim.csv")) << "ID,Name,Device,Label,Type,Color\n"
                                       "1,Port 2,sw1,PC 2,8P8C,00ff00\n"
                                       "2,Port 1,sw1,,8P8C,\n";
  }
  // The first sheet was imported and set the flag; it is cleared before the next one.
  Form.PatchModel1.Changed = false;
  const auto Before = test::SavedBytes(Form.PatchModel1);
  const QString UndoBefore = Form.Undo->text();
  Dialogs.ImportFile = Path("dcim.csv");
  Form.ImportLabels->trigger();  // and the column dialog is cancelled
  // The log runs through both sheets: one import for the first, then an import and the column
  // dialog for the second.
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"import", "import", "columns"}));
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{});
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Before);
  EXPECT_EQ(Form.Undo->text(), UndoBefore);

  // The same sheet again, this time with the default columns as the answer instead of Cancel.
  Dialogs.Columns = TSheetColumns{};
  Form.ImportLabels->trigger();
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{});
  EXPECT_EQ(Form.statusBar()->currentMessage(),
            "1 port labelled from dcim.csv. The columns ID and Type are not used.")
      << "port 1's empty label keeps its text: it is not counted";
  // The expected document is built apart from the window, on a new panel with a plain sheet that
  // names rows and ports, and must save to the same bytes.
  test::TNewDocument Expected(kPanel2U);
  ApplyLabelSheet(Expected.Model, ReadLabelSheet("row,port,text,fill\n1,1,a,\n1,2,PC 2,#00FF00\n"));
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), test::SavedBytes(Expected.Model))
      << "port 1 keeps its text and loses its fill; port 2 is labelled and filled";
}

TEST_F(LabelCommandsTest, WithoutAPanelTheCommandsOnlySaySo) {
  Dialogs.ImportFile = kSample;
  // The three commands must each say so for themselves, which gives three messages.
  for (QAction* A : {Form.ImportLabels, Form.ExportLabels, Form.FillPorts}) A->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{}) << "no dialog is opened";
  ASSERT_EQ(Errors.Reported.size(), 3u);
  EXPECT_EQ(Errors.Reported[0],
            "There is no panel to label yet. Choose one with File \u25B8 New... first.");
}

TEST_F(LabelCommandsTest, ExportWritesTheSheetAndCountsWhatItLeftOut) {
  NewPanel();
  Dialogs.ImportFile = kSample;
  Form.ImportLabelsExecute();
  // A bar is no port label, so the export has to leave it out and count it.
  Form.PatchModel1.AddBarFigure(57.3, 11);
  Dialogs.ExportFile = Path("out.csv");
  Form.ExportLabelsExecute();
  EXPECT_EQ(Form.statusBar()->currentMessage(),
            "48 port labels written to out.csv. 1 figure is not a port label and was left out.");
  // UTF-8 with its byte order mark, so that spreadsheets read it as such.
  EXPECT_EQ(ReadFile(Path("out.csv")).rfind("\xEF\xBB\xBFrow,port,text,", 0), 0u);
  // Reading the export back shows that the reader accepts the byte order mark and that no label
  // was lost.
  const TLabelSheet Back = ReadLabelSheet(ReadFile(Path("out.csv")));
  EXPECT_EQ(Back.Labels.size(), 48u);
  // The text has a comma in it, so it survives just if the export quotes it and the reader undoes
  // the quotes.
  EXPECT_EQ(Back.Labels[0].Line2, "Core, 1");

  // A file that cannot be written is said, and nothing is left behind.
  Dialogs.ExportFile = Path("no-folder/out.csv");
  Form.ExportLabels->trigger();
  ASSERT_EQ(Errors.Reported.size(), 1u);
  // Just the file name is looked for; the rest of the message may differ between systems.
  EXPECT_NE(Errors.Reported[0].find("no-folder/out.csv"), std::string::npos);
}

TEST_F(LabelCommandsTest, FillPortsPlacesThePatternsLabels) {
  NewPanel();
  Form.FillPortsExecute();  // cancelled
  EXPECT_TRUE(Form.PatchModel1.TextFigures.empty());
  TPortPattern P;
  // One row of 24 ports gives B1 to B24, so the figure at index 23 is the last.
  P.Rows = {2};
  P.FirstPort = 1;
  P.LastPort = 24;
  P.Prefix = "B";
  Dialogs.Pattern = P;
  Form.FillPortsExecute();
  ASSERT_EQ(Form.PatchModel1.TextFigures.size(), 24u);
  EXPECT_EQ(Form.PatchModel1.TextFigures[23]->Line1, "B24");
  EXPECT_EQ(Form.statusBar()->currentMessage(), "24 ports labelled.");
  EXPECT_TRUE(Form.PatchModel1.Changed);
}

// An import and a fill are one undo step each, taken back and made again to the byte.
TEST_F(LabelCommandsTest, ImportAndFillAreOneUndoStepEach) {
  NewPanel();
  const auto Empty = test::SavedBytes(Form.PatchModel1);
  Dialogs.ImportFile = kSample;
  Form.ImportLabels->trigger();
  const auto Imported = test::SavedBytes(Form.PatchModel1);
  TPortPattern P;
  // The import has already labelled these twelve ports, so the fill changes existing labels, and
  // undoing it has to bring the old ones back.
  P.Rows = {1};
  P.FirstPort = 1;
  P.LastPort = 12;
  P.Prefix = "X";
  Dialogs.Pattern = P;
  Form.FillPorts->trigger();
  const auto Filled = test::SavedBytes(Form.PatchModel1);
  // The three states must differ, or undo and redo could do nothing and still pass.
  ASSERT_NE(Imported, Empty);
  ASSERT_NE(Filled, Imported);
  EXPECT_EQ(Form.Undo->text(), "&Undo Fill Ports");
  Form.Undo->trigger();
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Imported);
  // With the fill taken back, the import is the next step to undo and gives the item its name.
  EXPECT_EQ(Form.Undo->text(), "&Undo Import Labels");
  Form.Undo->trigger();
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Empty);
  // Two steps were undone, so two are made again, the import first and then the fill.
  Form.Redo->trigger();
  Form.Redo->trigger();
  EXPECT_EQ(test::SavedBytes(Form.PatchModel1), Filled);
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{});
}

}  // namespace
}  // namespace qm
