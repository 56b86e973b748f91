// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Main.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "WindowFakes.h"
#include "core/Settings.h"
#include "core/Stream.h"
#include "model/DesignHistory.h"
#include "support/DocumentTestSupport.h"
#include "support/ErrorCapture.h"
#include "support/PdfTrace.h"
#include "ui/CalibrationBox.h"
#include "ui/ShellDialogs.h"
#include "view/Command.h"
#include "view/PatchPrint.h"
#include "view/PrintTestSupport.h"

namespace qm {
namespace {

const std::string kPanel24 = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
const std::string kPanel10in = QM_SOURCE_DIR "/data/panels/10in-1U-12port.ppd";

using test::TScriptedDialogs;
using test::TSilentPrompt;

class MainFormTest : public ::testing::Test {
 protected:
  void NewPanel() {
    Dialogs.Panel = kPanel24;
    Form.LoadPatchPanelExecute();
    Dialogs.Log.clear();
  }
  std::string Saved(const char* Name) { return Dir.filePath(Name).toStdString(); }

  QTemporaryDir Dir;
  TScriptedDialogs Dialogs;
  TSilentPrompt Prompt;
  TMainForm Form{Dialogs, Prompt};
};

TEST_F(MainFormTest, StartsWithoutPanelOrDocumentAndWithTheSelectTool) {
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark");
  for (QAction* A : {Form.NewText, Form.NewBar, Form.NewColor, Form.HowTo})
    EXPECT_FALSE(A->isChecked()) << A->text().toStdString();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::Select) << "a first click selects";
  EXPECT_TRUE(Form.Select->isChecked());
  EXPECT_TRUE(Form.ToolButton("SelectBtn")->isChecked());
  EXPECT_EQ(Form.ZoomCombo->currentText(), "100");
  QStringList Entries;
  for (int I = 0; I < Form.ZoomCombo->count(); ++I) Entries << Form.ZoomCombo->itemText(I);
  EXPECT_EQ(Entries.join(','), "10,20,30,40,50,75,100,150,200,300,Screen");
}

TEST_F(MainFormTest, EveryCommandIsHarmlessBeforeAPanelIsChosen) {
  Form.ProgramDir = Dir.path();  // no user guide there, so no browser starts
  for (QAction* A : Form.findChildren<QAction*>()) {
    if (A == Form.Exit || A == Form.PrintSetup || A == Form.PrintCalibrationPage ||
        A->objectName().isEmpty())
      continue;
    A->trigger();
  }
  Form.ZoomCombo->setEditText("150");
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 100) << "no zoom change without a document";
  EXPECT_FALSE(Form.PatchModel1.Active());
}

TEST_F(MainFormTest, CommandsWithoutAPanelSaySoAndOpenNoDialog) {
  // Any modal dialog that opens is noted and closed, so that the test cannot hang on one.
  std::vector<std::string> Opened;
  QTimer Watch;
  Watch.setInterval(20);
  QObject::connect(&Watch, &QTimer::timeout, [&Opened] {
    if (QWidget* Modal = QApplication::activeModalWidget()) {
      Opened.push_back(Modal->windowTitle().toStdString());
      Modal->close();
    }
  });
  Watch.start();
  const struct {
    QAction* Command;
    const char* Message;
  } Cases[] = {{Form.Speichern, "Nothing to save yet: choose a Patchpanel with New first."},
               {Form.SpeichernAls, "Nothing to save yet: choose a Patchpanel with New first."},
               {Form.Print, "Nothing to print yet: choose a Patchpanel with New first."},
               {Form.PrintPreview, "Nothing to print yet: choose a Patchpanel with New first."},
               {Form.Export, "Nothing to export yet: choose a Patchpanel with New first."},
               {Form.CheckDesign, "Nothing to check yet: choose a Patchpanel with New first."}};
  for (const auto& C : Cases) {
    Form.statusBar()->clearMessage();
    C.Command->trigger();
    EXPECT_EQ(Form.statusBar()->currentMessage().toStdString(), C.Message)
        << C.Command->objectName().toStdString();
  }
  EXPECT_TRUE(Dialogs.Log.empty());
  EXPECT_TRUE(Opened.empty());
  EXPECT_TRUE(Form.Session().FileName().empty());
}

// Only a change of the design is unsaved: a click that only selects, a Fit Selection that
// changes nothing, and a change taken back leave the saved design saved, so Open asks nothing and
// the caption has no unsaved mark.
TEST_F(MainFormTest, OnlyARealChangeAsksToSave) {
  NewPanel();
  TDesignDocument& Design = Form.Document();
  TPatchModel& Doc = Design.Model();
  Doc.AddTextFigure(57.3, 11);
  Doc.TextFigures.back()->Line1 = "Printer Lobby";
  Form.SelectAll->trigger();
  Form.FitSelection->trigger();
  Dialogs.SaveFile = Saved("fit.ppf");
  Form.SpeichernExecute();
  ASSERT_FALSE(Design.IsUnsaved());
  const TScreenMapping& Map = Form.ScreenViewer1->Mapping();
  const QPoint OnText(Map.ScreenMapX(true, 57.3), Map.ScreenMapY(true, 11));
  const QPoint Empty(Map.ScreenMapX(true, 5), Map.ScreenMapY(true, 2));
  const struct {
    const char* Action;
    std::function<void()> Do;
  } Cases[] = {
      {"a click that selects",
       [&] { QTest::mouseClick(Form.ScreenViewer1, Qt::LeftButton, {}, OnText); }},
      {"a click that deselects",
       [&] { QTest::mouseClick(Form.ScreenViewer1, Qt::LeftButton, {}, Empty); }},
      {"Fit Selection again",
       [&] {
         Form.SelectAll->trigger();
         Form.FitSelection->trigger();
       }},
      {"a move taken back",
       [&] {
         Doc.SelectFigures({Doc.TextFigures[0].get()});
         Doc.History().Record("Move", [&] { Doc.StepSelected(1); });
         Form.UndoExecute();
       }},
  };
  for (const auto& C : Cases) {
    C.Do();
    EXPECT_FALSE(Design.IsUnsaved()) << C.Action;
    EXPECT_FALSE(Form.isWindowModified()) << C.Action;
    Dialogs.Log.clear();
    Dialogs.OpenFile.clear();  // the open dialog is cancelled: the design stays
    Form.LadenExecute();
    EXPECT_EQ(std::count(Dialogs.Log.begin(), Dialogs.Log.end(), "ask"), 0) << C.Action;
  }
  // A real change is unsaved, and asked about.
  Doc.SelectFigures({Doc.TextFigures[0].get()});
  Doc.History().Record("Move", [&] { Doc.StepSelected(1); });
  EXPECT_TRUE(Design.IsUnsaved());
  EXPECT_TRUE(Form.isWindowModified());
  Dialogs.Log.clear();
  Dialogs.SaveAnswers = {TSaveAnswer::Cancel};
  Form.LadenExecute();
  EXPECT_EQ(std::count(Dialogs.Log.begin(), Dialogs.Log.end(), "ask"), 1);
}

TEST_F(MainFormTest, NewLoadsThePanelAndNamesItInTheCaption) {
  Form.ZoomCombo->setEditText("150");  // ignored: no document yet
  NewPanel();
  EXPECT_TRUE(Form.PatchModel1.Active());
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [19in-1U-24port.ppd]");
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 100);
  EXPECT_EQ(Form.ScreenViewer1->size(), QSize(1940, 188));
  EXPECT_TRUE(Form.Session().FileName().empty());

  Dialogs.Panel.clear();  // a cancelled new-panel dialog changes nothing
  Form.PatchModel1.AddTextFigure(100, 11);
  Form.LoadPatchPanelExecute();
  EXPECT_EQ(Form.PatchModel1.TextFigures.size(), 1u);
}

TEST_F(MainFormTest, CaptionShowsNamesWithAColonWhole) {
  ASSERT_TRUE(QFile::copy(QString::fromStdString(kPanel24), Dir.filePath("rack:24.ppd")));
  Dialogs.Panel = Saved("rack:24.ppd");
  Form.LoadPatchPanelExecute();
  Dialogs.SaveFile = Saved("site:a.ppf");
  Form.SpeichernAlsExecute();
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [site:a.ppf] - [rack:24.ppd]");
}

TEST_F(MainFormTest, ZoomBoxAppliesWholeNumbersAndScreenFitsTheWidth) {
  Form.show();  // a hidden window gets its resize events only when shown
  NewPanel();
  struct Case {
    const char* Text;
    int32_t Zoom;
  } Cases[] = {{"1", 1},     {"15", 15},    {"abc", 15},         {"0", 15}, {"-5", 15},
               {"300", 300}, {"12.5", 300}, {"99999", kMaxZoom}, {"75", 75}};
  for (const Case& C : Cases) {
    Form.ZoomCombo->setEditText(C.Text);
    EXPECT_EQ(Form.ScreenViewer1->Zoom(), C.Zoom) << C.Text;
  }
  Form.ZoomCombo->setCurrentIndex(Form.ZoomCombo->findText("Screen"));
  const double Width = 482.6;
  EXPECT_EQ(Form.ScreenViewer1->Zoom(),
            std::lround((Form.frameGeometry().width() - 40) * 25 / Width));
  Form.resize(1000, 500);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(),
            std::lround((Form.frameGeometry().width() - 40) * 25 / Width))
      << "a resize refits";
  Form.ZoomCombo->setEditText("200");
  Form.resize(900, 500);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 200);
}

// Pure red pixels of what the scroll box shows, where the view outlines problems and marks the
// selection.
int RedPixels(TMainForm& Form) {
  QApplication::processEvents();
  const QImage Shot = Form.ScrollBox1->viewport()->grab().toImage();
  int Red = 0;
  for (int Y = 0; Y < Shot.height(); ++Y)
    for (int X = 0; X < Shot.width(); ++X) Red += Shot.pixelColor(X, Y) == QColor(255, 0, 0);
  return Red;
}

// A 19-inch panel at zoom 100 in a window narrower than it: the scroll box never paints the whole
// view, and the outlines of overlapping texts must show all the same, after Open and after an
// arrow-key move onto a neighbour.
TEST_F(MainFormTest, OutlinesShowInAWindowNarrowerThanThePanel) {
  Form.resize(600, 400);
  Form.show();
  NewPanel();
  ASSERT_EQ(Form.ScreenViewer1->Zoom(), 100);
  TPatchModel& Doc = Form.PatchModel1;
  Doc.AddTextFigure(73.3, 11);  // port 2
  Doc.TextFigures[0]->Line1 = "A2";
  Doc.AddTextFigure(73.3, 11);  // on top of it
  Doc.TextFigures[1]->Line1 = "B2";
  Doc.AddTextFigure(105.3, 11);  // port 4, clear of them
  Doc.TextFigures[2]->Line1 = "C4";
  Dialogs.SaveFile = Saved("overlap.ppf");
  Form.SpeichernAlsExecute();
  ASSERT_LT(Form.ScrollBox1->viewport()->width(), Form.ScreenViewer1->width());

  Dialogs.OpenFile = Saved("overlap.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Form.ScreenViewer1->DesignProblems().size(), 1u);
  EXPECT_GT(RedPixels(Form), 40) << "the outlines of the two texts, nothing being selected";

  // Port 4's text, two port pitches (four steps) left onto a new one at port 2.
  Doc.SelectFigures({Doc.TextFigures[0].get(), Doc.TextFigures[1].get()});
  Form.DeleteActiveFigure->trigger();
  EXPECT_TRUE(Form.ScreenViewer1->DesignProblems().empty());
  Doc.AddTextFigure(73.3, 11);
  Doc.TextFigures.back()->Line1 = "D2";
  Doc.SelectFigures({Doc.TextFigures[2].get()});
  for (int Step = 0; Step < 4; ++Step) QTest::keyClick(Form.ScreenViewer1, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(Doc.TextFigures[2]->X, 73.3);
  EXPECT_EQ(Form.ScreenViewer1->DesignProblems().size(), 1u);
  Doc.SelectFigures({});
  Form.ScreenViewer1->update();
  EXPECT_GT(RedPixels(Form), 40) << "the outlines after the move";
}

// The view owns the zoom; the box shows it once typing is done, and after New and Open.
TEST_F(MainFormTest, TheZoomBoxShowsTheViewsZoom) {
  Form.show();
  Form.ZoomCombo->setEditText("abc");  // nothing to zoom yet
  NewPanel();
  EXPECT_EQ(Form.ZoomCombo->currentText(), "100");
  const auto Typed = [&](const char* Text) {
    Form.ZoomCombo->setEditText(Text);
    emit Form.ZoomCombo->lineEdit()->editingFinished();
    return Form.ZoomCombo->currentText().toStdString();
  };
  EXPECT_EQ(Typed("99999"), std::to_string(kMaxZoom));
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), kMaxZoom);
  EXPECT_EQ(Typed("150"), "150");
  EXPECT_EQ(Typed("abc"), "150");
  EXPECT_EQ(Typed("0"), "150");
  EXPECT_EQ(Typed("Screen"), "Screen");
  const int32_t Fitted = Form.ScreenViewer1->Zoom();
  Form.ZoomCombo->setEditText("12x");
  Dialogs.SaveFile = Saved("z.ppf");
  Form.SpeichernAlsExecute();
  Dialogs.OpenFile = Saved("z.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Form.ZoomCombo->currentText().toStdString(), std::to_string(Fitted));
}

TEST_F(MainFormTest, TypedZoomIsAppliedExactlyWithoutCompletion) {
  Form.show();
  NewPanel();
  // A completion only acts while the box has the keyboard focus, as it has for the user.
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  QLineEdit* Edit = Form.ZoomCombo->lineEdit();
  Edit->setFocus();
  const struct {
    const char* Typed;
    int32_t Zoom;
  } Cases[] = {{"15", 15}, {"5", 5}, {"7", 7}, {"30", 30}, {"1", 1}};
  for (const auto& C : Cases) {
    Edit->selectAll();
    QTest::keyClicks(Edit, C.Typed);
    EXPECT_EQ(Form.ZoomCombo->currentText().toStdString(), C.Typed);
    EXPECT_EQ(Form.ScreenViewer1->Zoom(), C.Zoom) << C.Typed;
  }
}

TEST_F(MainFormTest, ScreenInAnyCaseFitsTheWidthAlsoAfterNewAndOpen) {
  Form.show();
  NewPanel();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  Form.ZoomCombo->lineEdit()->setFocus();
  const auto Fit = [this](double Width) {
    return std::lround((Form.frameGeometry().width() - 40) * 25 / Width);
  };
  QLineEdit* Edit = Form.ZoomCombo->lineEdit();
  for (const char* Typed : {"screen", "SCREEN", "Screen"}) {
    Form.ZoomCombo->setEditText("100");
    Edit->selectAll();
    QTest::keyClicks(Edit, Typed);
    EXPECT_EQ(Form.ScreenViewer1->Zoom(), Fit(482.6)) << Typed;
  }
  Form.ZoomCombo->setEditText("100");
  Edit->selectAll();
  QTest::keyClicks(Edit, "scr");
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 100) << "only the whole word fits";

  // "Screen" in the box: the next panel, new or opened, is fitted too.
  Form.ZoomCombo->setCurrentIndex(Form.ZoomCombo->findText("Screen"));
  Dialogs.Panel = kPanel10in;
  Form.LoadPatchPanelExecute();
  const double Width10in = Form.PatchPanel1.OutlineRight - Form.PatchPanel1.OutlineLeft;
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), Fit(Width10in));
  EXPECT_EQ(Form.ScreenViewer1->width(),
            Form.ScreenViewer1->Mapping().ScreenMapX(false, Form.PatchPanel1.OutlineRight) + 10);
  Dialogs.SaveFile = Saved("ten.ppf");
  Form.SpeichernAlsExecute();
  NewPanel();
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), Fit(482.6));
  Dialogs.OpenFile = Saved("ten.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), Fit(Width10in));

  // A number in the box is not applied again by New: the view keeps its zoom.
  Form.ZoomCombo->setEditText("150");
  Form.ScreenViewer1->SetZoom(80);
  NewPanel();
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 80);
}

TEST_F(MainFormTest, ToolCommandsMarkTheirActionAndEditingCommandsSwitchToSelect) {
  NewPanel();
  Form.NewBar->trigger();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::NewBar);
  EXPECT_TRUE(Form.NewBar->isChecked());
  EXPECT_TRUE(Form.ToolButton("NewBarBtn")->isChecked());
  EXPECT_FALSE(Form.Select->isChecked());
  Form.DeleteActiveFigure->trigger();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::NewBar) << "Delete keeps the tool";
  Form.Undelete->trigger();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::Select);
  Form.NewText->trigger();
  Form.Duplicate->trigger();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::Select);
  EXPECT_TRUE(Form.Select->isChecked());
  EXPECT_FALSE(Form.NewText->isChecked());
}

TEST_F(MainFormTest, SaveRunsSaveAsFirstAndThenSavesInPlace) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveFile = Saved("a.ppf");
  Form.Speichern->trigger();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"save as"}));
  EXPECT_TRUE(FileExists(Saved("a.ppf")));
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [a.ppf] - [19in-1U-24port.ppd]");
  EXPECT_FALSE(Form.PatchModel1.Changed);
  Form.PatchModel1.AddBarFigure(120, 11);
  Form.Speichern->trigger();
  EXPECT_EQ(Dialogs.Log.size(), 1u) << "the second save asks for no name";
  EXPECT_FALSE(Form.PatchModel1.Changed);
}

TEST_F(MainFormTest, UnsavedChangesAreOfferedForSavingBeforeNewAndOpen) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  // No: discarded, then the new-panel dialog.
  Dialogs.SaveAnswers = {TSaveAnswer::No};
  Form.LoadPatchPanelExecute();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "new"}));
  EXPECT_TRUE(Form.PatchModel1.BarFigures.empty());
  // Yes on an unnamed document: Save As; cancelling it stops the open, changes kept.
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.Log.clear();
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  Dialogs.SaveFile.clear();
  Dialogs.OpenFile = Saved("other.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "save as"}));
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 1u);
  EXPECT_TRUE(Form.PatchModel1.Changed);
  // Saved there: the open goes on.
  Dialogs.Log.clear();
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  Dialogs.SaveFile = Saved("kept.ppf");
  Dialogs.OpenFile = Saved("kept.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "save as", "open"}));
  EXPECT_TRUE(FileExists(Saved("kept.ppf")));
}

TEST_F(MainFormTest, OpenShowsTheDocumentAndItsName) {
  NewPanel();
  Form.PatchModel1.AddTextFigure(100, 11);
  Dialogs.SaveFile = Saved("doc.ppf");
  Form.SpeichernAlsExecute();
  NewPanel();
  Dialogs.OpenFile = Saved("doc.ppf");
  Form.LadenExecute();
  EXPECT_EQ(Form.PatchModel1.TextFigures.size(), 1u);
  EXPECT_FALSE(Form.PatchModel1.Changed);
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [doc.ppf] - [19in-1U-24port.ppd]");
}

// A menu command that fails is reported at its boundary; nothing escapes into the event loop.
TEST_F(MainFormTest, ACommandsErrorIsReportedAndTheWindowStaysTrue) {
  test::TErrorCapture Errors;
  NewPanel();
  const QString Caption = test::ShownTitle(Form);
  Dialogs.OpenFile = Saved("missing.ppf");
  Form.Laden->trigger();
  ASSERT_EQ(Errors.Reported.size(), 1u);
  EXPECT_NE(Errors.Reported[0].find("missing.ppf"), std::string::npos) << Errors.Reported[0];
  EXPECT_EQ(test::ShownTitle(Form), Caption);
  EXPECT_TRUE(Form.PatchModel1.Active());
}

// Every way an open can fail, each followed by Save: no file on disk changes, and the caption
// names what is shown.
TEST_F(MainFormTest, FailedOpensNeverEndangerAFile) {
  const auto Bytes = [](const std::string& Path) { return test::ReadFile(Path); };
  const auto Write = [](const std::string& Path, const std::vector<uint8_t>& Data) {
    test::WriteFile(Path, Data);
  };
  // Design A, saved and shown.
  NewPanel();
  Form.PatchModel1.AddTextFigure(100, 11);
  Form.PatchModel1.TextFigures[0]->Line1 = "A";
  Dialogs.SaveFile = Saved("rack-a.ppf");
  Form.SpeichernAlsExecute();
  const std::string CaptionA = "Quillmark - [rack-a.ppf] - [19in-1U-24port.ppd]";
  ASSERT_EQ(test::ShownTitle(Form).toStdString(), CaptionA);
  const auto A = Bytes(Saved("rack-a.ppf"));

  // Another design on disk, and damaged or unreadable copies of it.
  Form.PatchModel1.AddBarFigure(120, 11);
  Dialogs.SaveFile = Saved("b.ppf");
  Form.SpeichernAlsExecute();
  const auto B = Bytes(Saved("b.ppf"));
  Dialogs.OpenFile = Saved("rack-a.ppf");
  Form.LadenExecute();
  ASSERT_EQ(test::ShownTitle(Form).toStdString(), CaptionA);
  auto Newer = B;
  Newer[1] = 3;  // version 3
  Write(Saved("newer.ppf"), Newer);
  const std::vector<uint8_t> Cut(B.begin(), B.end() - 5);  // inside the last record, the text
  Write(Saved("cut.ppf"), Cut);
  std::vector<uint8_t> Moved = B;  // names a panel definition that is nowhere
  const std::string Gone = "/nowhere/gone-24port.ppd";
  int32_t Length = 0;
  std::memcpy(&Length, &Moved[97], 4);
  Moved.erase(Moved.begin() + 101, Moved.begin() + 101 + Length);
  Moved.insert(Moved.begin() + 101, Gone.begin(), Gone.end());
  Length = static_cast<int32_t>(Gone.size());
  std::memcpy(&Moved[97], &Length, 4);
  Write(Saved("moved.ppf"), Moved);
  Write(Saved("short.ppd"), std::vector<uint8_t>(40, 0));
  const auto Unchanged = [&] {
    EXPECT_EQ(Bytes(Saved("rack-a.ppf")), A);
    EXPECT_EQ(Bytes(Saved("b.ppf")), B);
    EXPECT_EQ(Bytes(Saved("newer.ppf")), Newer);
    EXPECT_EQ(Bytes(Saved("cut.ppf")), Cut);
    EXPECT_EQ(Bytes(Saved("moved.ppf")), Moved);
  };

  for (const char* Name : {"newer.ppf", "moved.ppf", "missing.ppf"}) {
    SCOPED_TRACE(Name);
    Dialogs.OpenFile = Saved(Name);
    try {
      Form.LadenExecute();
    } catch (const std::exception&) {
      // reported by the command boundary in the program
    }
    EXPECT_EQ(test::ShownTitle(Form).toStdString(), CaptionA);
    ASSERT_EQ(Form.PatchModel1.TextFigures.size(), 1u);
    EXPECT_EQ(Form.PatchModel1.TextFigures[0]->Line1, "A");
    EXPECT_TRUE(Form.PatchModel1.BarFigures.empty());
    EXPECT_FALSE(Form.PatchModel1.Changed);
    Form.SpeichernExecute();  // Ctrl+S
    Unchanged();
  }

  // A panel definition chosen in New that cannot be read, or not even opened, changes nothing
  // either: not the panel's file name, which the next save would store.
  for (const char* Name : {"short.ppd", "missing.ppd"}) {
    SCOPED_TRACE(Name);
    Dialogs.Panel = Saved(Name);
    try {
      Form.LoadPatchPanelExecute();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& E) {
      EXPECT_NE(std::string(E.what()).find("\"" + std::string(Name) + "\""), std::string::npos)
          << E.what();
    }
    EXPECT_EQ(test::ShownTitle(Form).toStdString(), CaptionA);
    EXPECT_EQ(Form.PatchPanel1.FileName, kPanel24);
    EXPECT_TRUE(Form.PatchModel1.Active());
    EXPECT_EQ(Form.PatchModel1.TextFigures.size(), 1u);
    Form.SpeichernExecute();
    Unchanged();
  }

  // A file damaged part-way opens as a changed document without a name: Save asks for one, and
  // a cancelled question writes nothing.
  Dialogs.OpenFile = Saved("cut.ppf");
  Form.LadenExecute();
  EXPECT_EQ(test::ShownTitle(Form).toStdString(), "Quillmark* - [19in-1U-24port.ppd]");
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 1u);
  EXPECT_TRUE(Form.PatchModel1.TextFigures.empty()) << "the record the file ends in is left out";
  Dialogs.Log.clear();
  Dialogs.SaveFile.clear();
  Form.SpeichernExecute();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"save as"});
  Unchanged();
}

// One save question with one outcome: Yes saves (through Save As for an unnamed design) and the
// window closes, as New and Open go on; a Save As cancelled keeps it open.
TEST_F(MainFormTest, ClosingSavesTheDesignAndThenCloses) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  int Closed = 0;  // what ends the program
  Form.OnClosed = [&Closed] { ++Closed; };
  Form.show();
  EXPECT_FALSE(Form.close()) << "unnamed, Save As cancelled: the window stays";
  EXPECT_EQ(Closed, 0);
  EXPECT_TRUE(Form.PatchModel1.Changed);
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  Dialogs.SaveFile = Saved("c.ppf");
  Dialogs.Log.clear();
  EXPECT_TRUE(Form.close()) << "unnamed: Save As runs, and the window closes";
  EXPECT_EQ(Closed, 1);
  EXPECT_TRUE(FileExists(Saved("c.ppf")));
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "save as"}));

  Form.show();
  Form.PatchModel1.AddBarFigure(110, 11);
  Dialogs.Log.clear();
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  EXPECT_TRUE(Form.close()) << "named: saved in place and closed";
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask"}));
  EXPECT_FALSE(Form.PatchModel1.Changed);
}

// No file may grow past Bytes while it lives, as on a full disk; root is held to it too.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    FSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails instead of ending us
    getrlimit(RLIMIT_FSIZE, &FSaved);
    rlimit Limit = FSaved;
    Limit.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &Limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FSignal);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FSaved{};
  void (*FSignal)(int) = nullptr;
};

// A save that fails while closing says why and keeps the window open with the design and its
// changes: a named document on a full disk (close box, Alt+F4), an unnamed one whose Save As
// meets a folder that is a file (Exit). Closing again and answering No then ends the program.
TEST_F(MainFormTest, ASaveThatFailsWhileClosingKeepsTheWindowAndTheChanges) {
  test::TErrorCapture Errors;
  int Closed = 0;
  Form.OnClosed = [&Closed] { ++Closed; };
  Form.show();
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveFile = Saved("named.ppf");
  Form.SpeichernAlsExecute();
  const auto OnDisk = test::ReadFile(Saved("named.ppf"));
  Form.PatchModel1.AddBarFigure(120, 11);
  {
    const TFileSizeLimit Full(16);
    Dialogs.SaveAnswers = {TSaveAnswer::Yes};
    EXPECT_FALSE(Form.close());
  }
  ASSERT_EQ(Errors.Reported.size(), 1u);
  EXPECT_EQ(Errors.Reported[0], "Stream write error");
  EXPECT_TRUE(Form.isVisible());
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 2u);
  EXPECT_EQ(test::ReadFile(Saved("named.ppf")), OnDisk);
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [named.ppf*] - [19in-1U-24port.ppd]");

  Dialogs.SaveAnswers = {TSaveAnswer::No};
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  test::WriteFile(Saved("afile"), {'x'});
  Dialogs.SaveFile = Saved("afile/x.ppf");
  Dialogs.SaveAnswers = {TSaveAnswer::Yes};
  Form.Exit->trigger();
  ASSERT_EQ(Errors.Reported.size(), 2u);
  EXPECT_NE(Errors.Reported[1].find("Not a directory"), std::string::npos) << Errors.Reported[1];
  EXPECT_TRUE(Form.isVisible());
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(Closed, 0);

  Dialogs.SaveAnswers = {TSaveAnswer::No};
  EXPECT_TRUE(Form.close());
  EXPECT_EQ(Closed, 1);
}

// A document whose write permission bits are all clear is not replaced, not even by root: Save
// says so and offers Save As; cancelled, the changes stay, also through the save question of
// closing and of New.
TEST_F(MainFormTest, SaveLeavesAReadOnlyDocumentAndOffersSaveAs) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveFile = Saved("locked.ppf");
  Form.SpeichernAlsExecute();
  ASSERT_EQ(chmod(Saved("locked.ppf").c_str(), 0444), 0);
  const auto OnDisk = test::ReadFile(Saved("locked.ppf"));
  Form.PatchModel1.AddBarFigure(120, 11);
  Dialogs.Log.clear();
  Form.Speichern->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"read-only locked.ppf"});
  EXPECT_TRUE(Form.PatchModel1.Changed);

  Form.show();
  Dialogs.SaveAnswers = {TSaveAnswer::Yes, TSaveAnswer::Yes};
  EXPECT_FALSE(Form.close());
  Form.LoadPatchPanelExecute();
  EXPECT_EQ(Dialogs.Log,
            (std::vector<std::string>{"read-only locked.ppf", "ask", "read-only locked.ppf", "ask",
                                      "read-only locked.ppf"}));
  EXPECT_TRUE(Form.isVisible());
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 2u);
  EXPECT_EQ(test::ReadFile(Saved("locked.ppf")), OnDisk);

  Dialogs.Log.clear();
  Dialogs.ReadOnlyAnswers = {TReadOnlyAnswer::SaveAs};
  Dialogs.SaveFile = Saved("copy.ppf");
  Form.Speichern->trigger();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"read-only locked.ppf", "save as"}));
  EXPECT_FALSE(Form.PatchModel1.Changed);
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [copy.ppf] - [19in-1U-24port.ppd]");
  EXPECT_EQ(test::ReadFile(Saved("locked.ppf")), OnDisk);
}

TEST(ReadOnlyQuestion, OffersSaveAsAndCancel) {
  TShellDialogs Shell;
  QStringList Buttons;
  QString Text;
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Text = Box->text();
    for (QAbstractButton* B : Box->buttons()) Buttons << B->text().remove('&');
    QTest::keyClick(Box, Qt::Key_Return);
  });
  EXPECT_EQ(Shell.AskReadOnly(nullptr, "x.ppf"), TReadOnlyAnswer::SaveAs) << "the default";
  EXPECT_EQ(Text, "\"x.ppf\" is read-only.");
  Buttons.sort();
  EXPECT_EQ(Buttons, (QStringList{"Cancel", "Save As..."}));
  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(Shell.AskReadOnly(nullptr, "x.ppf"), TReadOnlyAnswer::Cancel);
}

// Save on a document opened through a symbolic link writes the file it names; the link stays.
TEST_F(MainFormTest, SaveThroughALinkKeepsTheLink) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveFile = Saved("real.ppf");
  Form.SpeichernAlsExecute();
  ASSERT_EQ(symlink("real.ppf", Saved("link.ppf").c_str()), 0);
  Dialogs.OpenFile = Saved("link.ppf");
  Form.LadenExecute();
  Form.PatchModel1.AddBarFigure(120, 11);
  Form.SpeichernExecute();
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Saved("link.ppf"))).isSymLink());
  Form.PatchModel1.SaveToFile(Saved("expected.ppf"));
  EXPECT_EQ(test::ReadFile(Saved("real.ppf")), test::ReadFile(Saved("expected.ppf")));
}

// A damaged file read in part is told in one wording, in a message box and the status line; the
// note goes with the next New, Open or Save.
TEST_F(MainFormTest, ThePartialOpenNoteGoesWithTheNextNewOpenOrSave) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Form.PatchModel1.AddTextFigure(120, 11);
  Dialogs.SaveFile = Saved("whole.ppf");
  Form.SpeichernAlsExecute();
  const auto Whole = test::ReadFile(Saved("whole.ppf"));
  test::WriteFile(Saved("cut.ppf"), std::vector<uint8_t>(Whole.begin(), Whole.end() - 5));
  const std::pair<const char*, std::function<void()>> Next[] = {
      {"Open",
       [&] {
         Dialogs.OpenFile = Saved("whole.ppf");
         Form.LadenExecute();
       }},
      {"New", [&] { NewPanel(); }},
      {"Save", [&] {
         Dialogs.SaveFile = Saved("saved.ppf");
         Form.SpeichernExecute();
       }}};
  for (const auto& [Name, Command] : Next) {
    SCOPED_TRACE(Name);
    Dialogs.OpenFile = Saved("cut.ppf");
    Dialogs.SaveAnswers = {TSaveAnswer::No, TSaveAnswer::No};
    Prompt.Errors.clear();
    Form.LadenExecute();
    const std::string Note =
        "What could be read is shown as a new design without a name; \"cut.ppf\" is unchanged.";
    EXPECT_EQ(Prompt.Errors, std::vector<std::string>{Note});
    EXPECT_EQ(Form.statusBar()->currentMessage().toStdString(), Note);
    Command();
    EXPECT_EQ(Form.statusBar()->currentMessage(),
              std::string(Name) == "Save" ? "Saved as \"saved.ppf\"." : "");
  }
}

TEST_F(MainFormTest, DeleteKeyWorksWhileTheZoomBoxHasFocus) {
  NewPanel();
  Form.PatchModel1.AddTextFigure(100, 11);
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  Form.ZoomCombo->lineEdit()->setFocus();
  QTest::keyClick(Form.ZoomCombo->lineEdit(), Qt::Key_Delete);
  EXPECT_EQ(Form.PatchModel1.TextFigures[0], nullptr);
}

TEST_F(MainFormTest, HowToTogglesTheHelpWindowAndIsUnmarkedWhenItHides) {
  Form.HowTo->trigger();
  EXPECT_TRUE(Form.HowTo->isChecked());
  Form.HowTo->trigger();
  EXPECT_FALSE(Form.HowTo->isChecked());
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"help on", "help off"}));
  Form.HowTo->trigger();
  Form.HowToHidden();
  EXPECT_FALSE(Form.HowTo->isChecked());
}

// ---- undo, redo and the save question ----

TEST_F(MainFormTest, UndoAndRedoFollowTheExistingCommands) {
  QMenu* Edit = Form.menuBar()->findChild<QMenu*>("Edit");
  ASSERT_NE(Edit, nullptr);
  const QList<QAction*> Items = Edit->actions();
  ASSERT_GE(Items.size(), 3);
  EXPECT_TRUE(Items[Items.size() - 3]->isSeparator());
  EXPECT_EQ(Items[Items.size() - 2], Form.Undo);
  EXPECT_EQ(Items[Items.size() - 1], Form.Redo);
  for (int I = 0; I < Items.size() - 3; ++I)
    EXPECT_NE(Items[I], Form.Undo) << "after every other Edit item";
  EXPECT_EQ(Items[Items.size() - 4]->text(), "&Check Design...");
  QStringList Buttons;
  for (QAction* A : Form.ToolBar1->actions())
    if (QWidget* W = Form.ToolBar1->widgetForAction(A); W && !A->isSeparator())
      Buttons << W->objectName();
  EXPECT_EQ(Buttons.mid(Buttons.size() - 3), (QStringList{"HowToBtn", "UndoBtn", "RedoBtn"}));
  EXPECT_EQ(Form.Undo->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(Form.Redo->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  EXPECT_EQ(Form.Undo->text(), "&Undo");
  EXPECT_EQ(Form.Redo->text(), "&Redo");
}

// A move with the mouse and a delete, undone and redone: at every step the file a save writes
// has exactly the bytes it had then.
TEST_F(MainFormTest, DeleteAndMoveAreUndoneAndRedoneToTheByte) {
  Form.show();
  NewPanel();
  TPatchModel& Doc = Form.PatchModel1;
  Doc.AddTextFigure(89.3, 11);
  Doc.TextFigures[0]->Line1 = "Uplink";
  Doc.AddBarFigure(121.3, 11);
  Doc.SetActiveFigure(nullptr);
  const auto SavedNow = [&](const char* Name) {
    Dialogs.SaveFile = Saved(Name);
    Form.SpeichernAlsExecute();
    return test::ReadFile(Saved(Name));
  };
  const auto Start = SavedNow("start.ppf");

  TScreenViewer& View = *Form.ScreenViewer1;
  const auto Px = [&](double X, double Y) {
    return QPoint(View.Mapping().ScreenMapX(true, X), View.Mapping().ScreenMapY(true, Y));
  };
  QTest::mousePress(&View, Qt::LeftButton, {}, Px(123, 11));  // the bar, unselected
  QTest::mouseMove(&View, Px(123 + 16, 11));                  // one port pitch on
  QTest::mouseRelease(&View, Qt::LeftButton, {}, Px(123 + 16, 11));
  EXPECT_DOUBLE_EQ(Doc.BarFigures[0]->X, 121.3 + 16);
  EXPECT_EQ(Form.Undo->text(), "&Undo Move");
  const auto Moved = SavedNow("moved.ppf");

  Doc.SelectFigures({Doc.TextFigures[0].get(), Doc.BarFigures[0].get()});
  Form.DeleteActiveFigure->trigger();
  EXPECT_EQ(Form.Undo->text(), "&Undo Delete");
  const auto Deleted = SavedNow("deleted.ppf");
  EXPECT_EQ(Doc.History().Stack().count(), 2) << "deleting two figures is one step";

  const struct {
    QAction* Command;
    const std::vector<uint8_t>& Bytes;
    const char* UndoText;
  } Walk[] = {{Form.Undo, Moved, "&Undo Move"}, {Form.Undo, Start, "&Undo"},
              {Form.Redo, Moved, "&Undo Move"}, {Form.Redo, Deleted, "&Undo Delete"},
              {Form.Undo, Moved, "&Undo Move"}, {Form.Undo, Start, "&Undo"}};
  for (const auto& W : Walk) {
    Doc.Changed = false;
    W.Command->trigger();
    EXPECT_TRUE(Doc.Changed) << "undo and redo mark the document";
    EXPECT_EQ(SavedNow("now.ppf"), W.Bytes) << W.UndoText;
    EXPECT_EQ(Form.Undo->text(), W.UndoText);
  }
  EXPECT_EQ(Form.Redo->text(), "&Redo Move");
}

TEST_F(MainFormTest, DuplicateIsOneStepWithTheClickThatPutsTheCopyDown) {
  Form.show();
  NewPanel();
  TPatchModel& Doc = Form.PatchModel1;
  Doc.AddBarFigure(121.3, 11);
  TScreenViewer& View = *Form.ScreenViewer1;
  const QPoint To(View.Mapping().ScreenMapX(true, 153.3), View.Mapping().ScreenMapY(true, 11));
  Form.Duplicate->trigger();
  QTest::mouseMove(&View, To);
  QTest::mouseClick(&View, Qt::LeftButton, {}, To);
  ASSERT_EQ(Doc.BarFigures.size(), 2u);
  EXPECT_DOUBLE_EQ(Doc.BarFigures[1]->X, 153.3);
  EXPECT_EQ(Form.Undo->text(), "&Undo Duplicate");
  Form.Undo->trigger();
  EXPECT_EQ(Doc.BarFigures.size(), 1u);
}

TEST_F(MainFormTest, NewAndOpenStartAFreshHistoryWithTheSelectTool) {
  NewPanel();
  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(100, 11); });
  Dialogs.SaveFile = Saved("h.ppf");
  Form.SpeichernAlsExecute();
  Form.NewText->trigger();
  NewPanel();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::Select);
  EXPECT_EQ(Form.Undo->text(), "&Undo");
  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(100, 11); });
  Form.NewBar->trigger();
  Dialogs.OpenFile = Saved("h.ppf");
  Dialogs.SaveAnswers = {TSaveAnswer::No};
  Form.LadenExecute();
  EXPECT_EQ(Form.ScreenViewer1->DrawTool(), TDrawTool::Select);
  EXPECT_TRUE(Form.Select->isChecked());
  EXPECT_EQ(Form.Undo->text(), "&Undo");
  EXPECT_FALSE(Form.PatchModel1.History().Stack().canUndo());
}

TEST_F(MainFormTest, CancelOnTheSaveQuestionStopsNewOpenAndExit) {
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.Panel = kPanel24;
  Dialogs.OpenFile = Saved("never.ppf");
  Dialogs.SaveAnswers = {TSaveAnswer::Cancel, TSaveAnswer::Cancel, TSaveAnswer::Cancel};
  Form.LoadPatchPanelExecute();
  Form.LadenExecute();
  Form.show();
  EXPECT_FALSE(Form.close()) << "Exit stops";
  EXPECT_TRUE(Form.isVisible());
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "ask", "ask"}));
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 1u);
  EXPECT_TRUE(Form.PatchModel1.Changed);
}

TEST(SaveQuestion, OffersYesNoAndCancelAndEscapeIsCancel) {
  TShellDialogs Shell;
  QStringList Buttons;
  QTimer::singleShot(0, [&Buttons] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->text(), "Save changes of current Patchpanel?");
    EXPECT_EQ(Box->windowTitle(), "Confirm");
    for (QAbstractButton* B : Box->buttons()) Buttons << B->text().remove('&');
    QTest::keyClick(Box, Qt::Key_Escape);
  });
  EXPECT_EQ(Shell.AskSaveChanges(nullptr), TSaveAnswer::Cancel);
  Buttons.sort();
  EXPECT_EQ(Buttons, (QStringList{"Cancel", "No", "Yes"}));
}

TEST_F(MainFormTest, CtrlWheelZoomsAroundThePointerAndShiftWheelScrollsSideways) {
  Form.show();
  NewPanel();
  QWidget* Port = Form.ScrollBox1->viewport();
  QScrollBar* Across = Form.ScrollBox1->horizontalScrollBar();
  QScrollBar* Down = Form.ScrollBox1->verticalScrollBar();
  QApplication::processEvents();  // the scroll box takes the view's size
  Across->setValue(500);          // far enough in that every zoom can keep the point in place
  const QPoint At(300, 60);
  const auto MmUnder = [&] {
    const QPoint P = Form.ScreenViewer1->mapFrom(Port, At);
    return Form.ScreenViewer1->Mapping().ScreenUnmapX(P.x());
  };
  const auto Wheel = [&](int Delta, Qt::KeyboardModifiers Keys) {
    QWheelEvent Event(QPointF(At), QPointF(Port->mapToGlobal(At)), QPoint(), QPoint(0, Delta),
                      Qt::NoButton, Keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Port, &Event);
  };
  const double Before = MmUnder();
  Wheel(120, Qt::ControlModifier);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 150);
  EXPECT_EQ(Form.ZoomCombo->currentText(), "150");
  EXPECT_NEAR(MmUnder(), Before, 1.0 / 6) << "the point under the pointer stays there";
  Wheel(60, Qt::ControlModifier);
  Wheel(60, Qt::ControlModifier);  // half steps add up
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 200);
  Wheel(-360, Qt::ControlModifier);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 75);
  EXPECT_NEAR(MmUnder(), Before, 1.0 / 3);
  Form.ZoomCombo->setEditText("12");
  Wheel(120, Qt::ControlModifier);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 20) << "from a typed zoom to the next in the list";
  Wheel(-1200, Qt::ControlModifier);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 10) << "the smallest";

  Form.ZoomCombo->setEditText("300");
  QApplication::processEvents();
  Across->setValue(0);
  const int Vertical = Down->value();
  Wheel(-120, Qt::ShiftModifier);
  EXPECT_GT(Across->value(), 0);
  EXPECT_EQ(Down->value(), Vertical);
  EXPECT_EQ(Form.ScreenViewer1->Zoom(), 300);
}

// ---- Preview, export, the design check and calibration ----

// The menu items follow those of old: in File after Print, in Edit after Duplicate, in Help after
// About.
TEST_F(MainFormTest, NewCommandsFollowTheirMenusItems) {
  const auto Captions = [&](const char* Menu) {
    QStringList Items;
    for (QAction* A : Form.findChild<QMenu*>(Menu)->actions())
      Items << (A->isSeparator() ? "-" : A->text().section('\t', 0, 0));
    return Items.join('|').toStdString();
  };
  EXPECT_EQ(Captions("File1"),
            "&New...|&Open...|Open &Recent|&Save...|Save &As...|-|New from Li&brary...|"
            "New Panel &Definition...|Edit Panel De&finition...|-|Printer Set&up|Prin&t|Print "
            "Pre&view...|"
            "Print &Calibration Page...|&Export...|&Print Several...|E&xport Several...|-|"
            "I&mport Labels...|Export &Labels...|-|Ex&it")
      << "Exit last";
  EXPECT_EQ(Captions("Edit"),
            "&Select|New &Text|New &Bar|New Back&ground field|-|&Delete Selection|U&ndelete|"
            "Du&plicate|-|Select &All|&Edit...|F&it Selection|-|&Fill Ports...|&Check Design...|-|"
            "&Undo|&Redo");
  EXPECT_EQ(Captions("Help1"), "&HowTo|&About Quill Mark|&User Guide");
  EXPECT_EQ(Form.findChild<QMenu*>("Help1")->actions().back()->text().section('\t', 1),
            QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText))
      << "the guide's key is shown beside it";
}

// A file given at start: a panel definition starts a new design, a document opens, and a file
// that cannot be used is reported as Open reports it, the window staying as it was.
TEST_F(MainFormTest, OpensTheFileItIsGiven) {
  test::TErrorCapture Errors;
  Form.OpenFile(Saved("missing.ppf"));
  ASSERT_EQ(Errors.Reported.size(), 1u);
  EXPECT_NE(Errors.Reported[0].find("missing.ppf"), std::string::npos) << Errors.Reported[0];
  EXPECT_FALSE(Form.PatchModel1.Active());
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark");

  Form.OpenFile(kPanel24);
  EXPECT_TRUE(Form.PatchModel1.Active());
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [19in-1U-24port.ppd]");
  Form.PatchModel1.AddBarFigure(100, 11);
  Dialogs.SaveFile = Saved("given.ppf");
  Form.SpeichernAlsExecute();

  NewPanel();
  Form.OpenFile(Saved("given.ppf"));
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [given.ppf] - [19in-1U-24port.ppd]");
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 1u);
  EXPECT_TRUE(Dialogs.Log.empty()) << "no dialog: the file is chosen";
  EXPECT_EQ(Errors.Reported.size(), 1u);
}

// Open Recent lists the last eight documents opened or saved, most recent first, leaving out
// those gone since; choosing one opens it after the save question.
TEST_F(MainFormTest, OpenRecentListsTheLastDocuments) {
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "quillmark")
      .remove("RecentDocuments");
  NewPanel();
  for (int I = 0; I < 10; ++I) {
    Form.PatchModel1.AddBarFigure(100, 11);
    Dialogs.SaveFile = Saved(("d" + std::to_string(I) + ".ppf").c_str());
    Form.SpeichernAlsExecute();
  }
  std::vector<std::string> Expected;
  for (int I = 9; I >= 2; --I)
    Expected.push_back(Saved(("d" + std::to_string(I) + ".ppf").c_str()));
  EXPECT_EQ(Form.Session().Recent().Files(), Expected);

  QFile::remove(QString::fromStdString(Saved("d8.ppf")));
  emit Form.RecentMenu->aboutToShow();
  QStringList Captions;
  for (QAction* A : Form.RecentMenu->actions()) Captions << A->text();
  EXPECT_EQ(Captions.join('|'),
            "&1 d9.ppf|&2 d7.ppf|&3 d6.ppf|&4 d5.ppf|&5 d4.ppf|&6 d3.ppf|"
            "&7 d2.ppf");
  Form.PatchModel1.AddBarFigure(120, 11);
  Dialogs.Log.clear();
  Dialogs.SaveAnswers = {TSaveAnswer::No};
  Form.RecentMenu->actions()[2]->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"ask"});
  EXPECT_EQ(test::ShownTitle(Form), "Quillmark - [d6.ppf] - [19in-1U-24port.ppd]");
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 7u);
  EXPECT_EQ(Form.Session().Recent().Files().front(), Saved("d6.ppf"));
}

// Delete says what it does: it deletes every selected figure, not only the active one.
TEST_F(MainFormTest, DeleteSaysItDeletesTheSelectedFigures) {
  EXPECT_EQ(Form.DeleteActiveFigure->statusTip(), "Deletes the selected figures.");
  NewPanel();
  Form.PatchModel1.AddBarFigure(100, 11);
  Form.PatchModel1.AddBarFigure(200, 11);
  Form.PatchModel1.SelectFigures(
      {Form.PatchModel1.BarFigures[0].get(), Form.PatchModel1.BarFigures[1].get()},
      Form.PatchModel1.BarFigures[0].get());
  Form.DeleteActiveFigureExecute();
  EXPECT_TRUE(Form.PatchModel1.BarFigures.empty() ||
              (!Form.PatchModel1.BarFigures[0] && !Form.PatchModel1.BarFigures[1]));
}

// The first start has the window's own size; from the second on, the size the user left it at.
TEST(WindowPlace, IsRememberedFromTheSecondStartOn) {
  ProgramSettings().remove("MainWindow");
  TScriptedDialogs Dialogs;
  TSilentPrompt Prompt;
  {
    TMainForm First(Dialogs, Prompt);
    EXPECT_EQ(First.size(), QSize(642, 492));
    First.show();
    First.resize(800, 600);
    ASSERT_TRUE(First.close());
  }
  TMainForm Second(Dialogs, Prompt);
  EXPECT_EQ(Second.size(), QSize(800, 600));
  ProgramSettings().remove("MainWindow");
}

// Open Recent is enabled as soon as it has an entry, in the session that made it too.
TEST(OpenRecent, IsEnabledByTheFirstDocument) {
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "quillmark")
      .remove("RecentDocuments");
  QTemporaryDir Dir;
  TScriptedDialogs Dialogs;
  TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  EXPECT_FALSE(Form.RecentMenu->isEnabled());
  Dialogs.Panel = kPanel24;
  Form.LoadPatchPanelExecute();
  Dialogs.SaveFile = Dir.filePath("first.ppf").toStdString();
  Form.SpeichernAlsExecute();
  EXPECT_TRUE(Form.RecentMenu->isEnabled());
  ASSERT_EQ(Form.RecentMenu->actions().size(), 1);
  EXPECT_EQ(Form.RecentMenu->actions()[0]->text(), "&1 first.ppf");
}

// The recovery copy follows the design: written while it has unsaved changes, gone once saved or
// given up; restored, it comes back under its own name as a changed design.
TEST_F(MainFormTest, TheRecoveryCopyFollowsTheDesignAndRestoresIt) {
  const std::string Folder = Saved("recovery");
  auto Store = std::make_unique<TRecoveryStore>(Folder);
  Form.Session().SetRecovery(Store.get());
  const auto Offered = [&] { return TRecoveryStore(Folder).Orphans(); };
  const auto CopyExists = [&] {
    Form.Session().FinishRecovery();
    return Store->HasCopy();
  };
  NewPanel();
  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(100, 11); });
  Form.Session().WriteRecovery();  // as the timer would
  EXPECT_TRUE(CopyExists());
  Dialogs.SaveFile = Saved("kept.ppf");
  Form.SpeichernAlsExecute();
  EXPECT_FALSE(CopyExists()) << "saved";

  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(120, 11); });
  Form.Session().WriteRecovery();
  EXPECT_TRUE(CopyExists());
  Dialogs.SaveAnswers = {TSaveAnswer::No};
  NewPanel();
  EXPECT_FALSE(CopyExists()) << "given up";

  // A crash: the copy stays behind its instance.
  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(140, 11); });
  Form.SpeichernAlsExecute();  // as kept.ppf again
  Form.PatchModel1.History().Record("New Bar", [&] { Form.PatchModel1.AddBarFigure(160, 11); });
  Form.Session().WriteRecovery();
  Form.Session().FinishRecovery();
  Form.Session().SetRecovery(nullptr);
  Store.reset();
  ASSERT_EQ(Offered().size(), 1u);

  TScriptedDialogs Next;
  TSilentPrompt NextPrompt;
  TMainForm Restarted(Next, NextPrompt);
  TRecoveryStore NextStore(Folder);
  Restarted.Session().SetRecovery(&NextStore);
  Next.RecoveryChoices = {TRecoveryChoice::Restore};
  Restarted.Session().OfferRecovery(NextStore.Orphans());
  EXPECT_EQ(Next.Log, std::vector<std::string>{"recover 1"});
  EXPECT_EQ(Restarted.PatchModel1.BarFigures.size(), 2u);
  EXPECT_TRUE(Restarted.PatchModel1.Changed);
  EXPECT_EQ(Restarted.Session().FileName(), Saved("kept.ppf"));
  EXPECT_EQ(test::ShownTitle(Restarted), "Quillmark - [kept.ppf*] - [19in-1U-24port.ppd]");
  Restarted.Session().FinishRecovery();
  EXPECT_TRUE(Offered().empty()) << "the old copy is gone; the restarted instance holds its own";
  Restarted.Session().SetRecovery(nullptr);
}

TEST(RecoverForm, OffersEachCopyWithTheMostRecentToRestore) {
  TRecoverForm Form(
      {{"a", "/docs/rack.ppf", "/p/24.ppd", 2000, "a.ppf"}, {"b", "", "/p/48.ppd", 1000, "b.ppf"}});
  EXPECT_EQ(test::ShownTitle(Form), "Recover Unsaved Work");
  using C = TRecoveryChoice;
  EXPECT_TRUE(Form.Button(0, C::Restore)->isChecked());
  EXPECT_TRUE(Form.Button(1, C::Later)->isChecked());
  Form.Button(1, C::Restore)->setChecked(true);  // one design at a time
  EXPECT_TRUE(Form.Button(0, C::Later)->isChecked());
  Form.Button(0, C::Discard)->setChecked(true);
  QTimer::singleShot(0, [&] { QTest::keyClick(&Form, Qt::Key_Return); });  // OK, the default
  Form.exec();
  EXPECT_EQ(Form.Choices(), (std::vector<C>{C::Discard, C::Restore}));
  QTimer::singleShot(0, [&] { QTest::keyClick(&Form, Qt::Key_Escape); });
  Form.exec();
  EXPECT_EQ(Form.Choices(), (std::vector<C>{C::Later, C::Later})) << "cancelled: kept for later";
}

// A copy whose panel definition is not where it names it says so: Restore asks where it went.
TEST(RecoverForm, SaysWhenACopysPanelDefinitionIsGone) {
  TRecoverForm Form({{"a", "/docs/rack.ppf", kPanel24, 2000, "a.ppf"},
                     {"b", "", "/nowhere/48.ppd", 1000, "b.ppf"}});
  QStringList Texts;
  for (const QLabel* Label : Form.findChildren<QLabel*>()) Texts << Label->text();
  EXPECT_EQ(Texts.filter("19in-1U-24port.ppd,").size(), 1) << Texts.join('\n').toStdString();
  EXPECT_EQ(Texts.filter("48.ppd (not found: Restore asks where it is)").size(), 1)
      << Texts.join('\n').toStdString();
}

// A screen reader reads the tool bar as the menus read: every button, the zoom box and the button
// for what does not fit carry the names a person knows, not code names or values.
TEST_F(MainFormTest, ToolBarControlsCarryTheNamesOfTheirCommands) {
  QAccessible::setActive(true);
  Form.resize(300, 300);  // too narrow: the tool bar shows its extension button
  Form.show();
  QApplication::processEvents();
  QStringList Names;
  // Qt on Linux gives a combo box its value as name; the field typed into carries the name.
  std::vector<QWidget*> Controls{Form.ZoomCombo->lineEdit()};
  for (QToolButton* Button : Form.ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    Controls.push_back(Button);
  for (QWidget* Control : Controls) {
    QAccessibleInterface* Spoken = QAccessible::queryAccessibleInterface(Control);
    ASSERT_NE(Spoken, nullptr);
    Names << Spoken->text(QAccessible::Name);
  }
  Names.sort();
  EXPECT_EQ(Names.join(','),
            "About,Delete,Duplicate,Help,More Tools,New,New Background field,"
            "New Bar,New Text,Open,Print,Printer Setup,Redo,Save,Select,Undelete,"
            "Undo,Zoom");
  EXPECT_EQ(Form.ToolButton("SaveBtn")->toolTip(), Form.Speichern->toolTip()) << "hints stay";
  QAccessible::setActive(false);
}

// A screen reader hears the window's view as the panel it shows.
TEST_F(MainFormTest, TheViewIsNamedAfterItsPanelForScreenReaders) {
  QAccessible::setActive(true);
  QAccessibleInterface* View = QAccessible::queryAccessibleInterface(Form.ScreenViewer1);
  ASSERT_NE(View, nullptr);
  EXPECT_EQ(View->text(QAccessible::Name), "No panel");
  NewPanel();
  EXPECT_EQ(View->text(QAccessible::Name), "19in-1U-24port");
  QAccessible::setActive(false);
}

TEST_F(MainFormTest, NoTwoItemsOfAMenuShareTheirKey) {
  test::ExpectOwnMenuKeys(Form);
}

TEST_F(MainFormTest, ExportWritesTheChosenFormat) {
  Form.ExportExecute();
  EXPECT_TRUE(Dialogs.Log.empty()) << "nothing to export without a document";
  NewPanel();
  Form.PatchModel1.AddTextFigure(57.3, 11);
  Form.PatchModel1.TextFigures.back()->Line1 = "P1";
  Dialogs.ExportFile = Saved("labels.svg");
  Dialogs.ExportFormat = TExportFormat::Svg;
  Form.Export->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"export"});
  const std::vector<uint8_t> Bytes = test::ReadFile(Dialogs.ExportFile);
  const std::string Svg(Bytes.begin(), Bytes.end());
  EXPECT_NE(Svg.find("<svg width=\""), std::string::npos);
  EXPECT_NE(Svg.find(">P1<"), std::string::npos) << "the text is in it";
  EXPECT_EQ(Form.statusBar()->currentMessage(), "Exported to labels.svg.");
  EXPECT_FALSE(Form.PatchModel1.TextFigures.back()->Selected) << "as printing leaves it";

  Dialogs.ExportFile.clear();  // cancelled
  Form.Export->trigger();
  EXPECT_EQ(Dialogs.Log.size(), 2u);
}

// The pages of a PNG export replace existing page files only when the user says so, asked once
// with their names; the file dialog has asked only about the name chosen.
TEST_F(MainFormTest, ExportAsksBeforeItsPagesReplaceFiles) {
  Dialogs.Panel = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";  // two pages in landscape
  Form.LoadPatchPanelExecute();
  Dialogs.ExportFile = Saved("out.png");
  Dialogs.ExportFormat = TExportFormat::Png;
  Form.Export->trigger();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"new", "export"})) << "nothing to replace";
  ASSERT_TRUE(FileExists(Saved("out-2.png")));
  test::WriteFile(Saved("out-1.png"), {'o', 'l', 'd'});
  Dialogs.Log.clear();
  Form.statusBar()->clearMessage();
  Form.Export->trigger();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"export", "replace out-1.png out-2.png"}));
  EXPECT_EQ(test::ReadFile(Saved("out-1.png")), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Form.statusBar()->currentMessage(), "") << "nothing exported";
  Dialogs.ReplaceAnswers = {true};
  Form.Export->trigger();
  EXPECT_EQ(test::ReadFile(Saved("out-1.png"))[1], 'P');
  EXPECT_EQ(Form.statusBar()->currentMessage(), "Exported 2 pages: out-1.png, out-2.png.");
}

// Export asks once about a design with problems, as Print does, before the file is chosen.
TEST_F(MainFormTest, ExportAsksAboutProblemsFirst) {
  NewPanel();
  Form.PatchModel1.AddTextFigure(57.3, 11);
  Form.PatchModel1.TextFigures.back()->Line1 = "{?}";
  std::vector<std::vector<std::string>> Asked;
  bool Anyway = false;
  Form.PatchPrint1->ConfirmExportProblems = [&](const std::vector<std::string>& Problems) {
    Asked.push_back(Problems);
    return Anyway;
  };
  Dialogs.ExportFile = Saved("labels.pdf");
  Form.Export->trigger();
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0], std::vector<std::string>{"row 1, port 1: text \"{?}\" is empty"});
  EXPECT_TRUE(Dialogs.Log.empty()) << "cancelled before the file dialog";
  EXPECT_FALSE(FileExists(Saved("labels.pdf")));
  Anyway = true;
  Form.Export->trigger();
  EXPECT_EQ(Asked.size(), 2u);
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"export"});
  EXPECT_TRUE(FileExists(Saved("labels.pdf")));
}

TEST_F(MainFormTest, CheckDesignListsTheProblems) {
  Form.CheckDesign->trigger();
  EXPECT_TRUE(Dialogs.Log.empty()) << "nothing to check without a document";
  NewPanel();
  Form.CheckDesign->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"check"});
  EXPECT_TRUE(Dialogs.Checked.empty());
  Form.PatchModel1.AddTextFigure(57.3, 11);
  Form.PatchModel1.TextFigures.back()->Line1 = "{?}";
  Form.CheckDesign->trigger();
  EXPECT_EQ(Dialogs.Checked, std::vector<std::string>{"row 1, port 1: text \"{?}\" is empty"});
}

// The preview shows the application's printer, turned to landscape at start, as Print would.
TEST_F(MainFormTest, PrintPreviewShowsThePrintDialogsPrinter) {
  NewPanel();
  std::vector<QDialog*> Shown;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    Shown.push_back(&Dialog);
    auto* Preview = qobject_cast<QPrintPreviewDialog*>(&Dialog);
    EXPECT_NE(Preview, nullptr);
    if (Preview) {
      EXPECT_EQ(Preview->printer(), &ApplicationPrinter());
      EXPECT_EQ(Preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
      auto* Pages = Preview->findChild<QPrintPreviewWidget*>();
      Pages->updatePreview();
      EXPECT_EQ(Pages->pageCount(), 1);
    }
    return false;
  };
  Form.PrintPreview->trigger();
  EXPECT_EQ(Shown.size(), 1u);
}

// One page setup: what Printer Setup chose is what Print, Print Preview and Export start from and
// use; what the print dialog or the export dialog chose is what Printer Setup shows next; and the
// next run starts from it, not from the landscape of a first start.
TEST_F(MainFormTest, OnePageSetupForEveryPrintPath) {
  struct TRestore {  // the printer and the settings are the whole test program's
    ~TRestore() {
      ProgramSettings().remove("PageSetup");
      ApplicationPrinter().setPageSize(QPageSize(QPageSize::A4));
      SetLandscape();
    }
  } Restore;
  NewPanel();
  const auto Page = [] {
    const QPageLayout L = ApplicationPrinter().pageLayout();
    return L.pageSize().key().toStdString() +
           (L.orientation() == QPageLayout::Portrait ? " portrait" : " landscape");
  };
  // Printer Setup turns the page to Letter, portrait.
  std::vector<std::string> Seen;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    if (auto* Setup = qobject_cast<QPageSetupDialog*>(&Dialog)) {
      Setup->printer()->setPageSize(QPageSize(QPageSize::Letter));
      Setup->printer()->setPageOrientation(QPageLayout::Portrait);
    } else if (auto* Print = qobject_cast<QPrintDialog*>(&Dialog)) {
      Seen.push_back("print dialog: " + Page());
      // The user opens the page properties (their dialog itself left out: it would wait for
      // an answer) and picks A3 there.
      auto* Properties = Print->findChild<QPushButton*>("properties");
      auto* Widget = Print->findChild<QWidget*>("QPrintWidget");  // what opens that dialog
      EXPECT_TRUE(Properties && Widget);
      if (Properties && Widget) {
        QObject::disconnect(Properties, nullptr, Widget, nullptr);
        emit Properties->clicked();
      }
      Print->printer()->setPageSize(QPageSize(QPageSize::A3));
      Print->printer()->setPageOrientation(QPageLayout::Landscape);
    } else if (auto* Preview = qobject_cast<QPrintPreviewDialog*>(&Dialog)) {
      EXPECT_EQ(Preview->printer(), &ApplicationPrinter());
      Seen.push_back("preview: " + Page());
      return false;
    }
    return true;
  };
  Form.PrintSetup->trigger();
  Form.PrintPreview->trigger();
  Dialogs.ExportFile = Saved("page.png");
  Dialogs.ExportFormat = TExportFormat::Png;
  Form.Export->trigger();
  EXPECT_EQ(Dialogs.ExportPageShown.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(Dialogs.ExportPageShown.orientation(), QPageLayout::Portrait);
  // Letter portrait at 300 dpi.
  EXPECT_EQ(QImage(Dir.filePath("page.png")).size(), QSize(2550, 3300));
  std::optional<QPageLayout> Printed;
  Form.PatchPrint1->CreateJob = [&](QPrinter& Printer) {
    Printed = Printer.pageLayout();
    return std::make_unique<TFakeJob>();
  };
  Form.Print->trigger();
  EXPECT_EQ(Seen, (std::vector<std::string>{"preview: Letter portrait",
                                            "print dialog: Letter portrait"}));
  EXPECT_TRUE(Form.statusBar()->currentMessage().startsWith("Sent to \""))
      << Form.statusBar()->currentMessage().toStdString();
  ASSERT_TRUE(Printed.has_value());
  EXPECT_EQ(Printed->pageSize().id(), QPageSize::A3) << "printed as the print dialog chose";
  // Printer Setup now shows the print dialog's choice.
  std::string SetupShows;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    SetupShows = Page();
    return qobject_cast<QPageSetupDialog*>(&Dialog) && false;
  };
  Form.PrintSetup->trigger();
  EXPECT_EQ(SetupShows, "A3 landscape");
  // The export dialog changes it too; the next run starts from there.
  Dialogs.ExportPage = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
  Dialogs.ExportFile = Saved("page.pdf");
  Dialogs.ExportFormat = TExportFormat::Pdf;
  Form.Export->trigger();
  EXPECT_EQ(Page(), "A5 portrait");
  SetLandscape();
  ApplicationPrinter().setPageSize(QPageSize(QPageSize::A4));
  TScriptedDialogs OtherDialogs;
  TMainForm NextRun{OtherDialogs, Prompt};
  EXPECT_EQ(Page(), "A5 portrait");
}

// Two saved documents for the commands on several documents: a 19-inch and a 10-inch panel, each
// with one text.
class SeveralDocumentsTest : public MainFormTest {
 protected:
  void SetUp() override {
    for (const auto& [Panel, Label, Name] :
         {std::tuple{kPanel24, "A-1", "a.ppf"}, std::tuple{kPanel10in, "B-1", "b.ppf"}}) {
      Dialogs.Panel = Panel;
      Form.LoadPatchPanelExecute();
      Form.PatchModel1.AddTextFigure(Form.PatchPanel1.PortColumns.front(), 11);
      Form.PatchModel1.TextFigures.back()->Line1 = Label;
      Dialogs.SaveFile = Saved(Name);
      Form.SpeichernAlsExecute();
      Files.push_back(Saved(Name));
    }
    Dialogs.Log.clear();
  }
  std::vector<std::string> Files;
};

TEST_F(SeveralDocumentsTest, ExportSeveralPacksTheChosenFilesOnSharedPages) {
  Form.ExportSeveral->trigger();
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"documents Export Several"}) << "cancelled";
  Dialogs.Log.clear();
  Dialogs.Documents = Files;
  Dialogs.ExportFile = Saved("rack.pdf");
  // The pages are shown before anything is written: Cancel there writes nothing.
  int PreviewPages = 0;
  bool Go = false;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    EXPECT_EQ(Dialog.windowTitle(), "Export Several");
    auto* Preview = Dialog.findChild<QPrintPreviewWidget*>("ExportPreview");
    EXPECT_NE(Preview, nullptr);
    PreviewPages = Preview ? Preview->pageCount() : 0;
    return Go;
  };
  Form.ExportSeveral->trigger();
  EXPECT_EQ(PreviewPages, 1);
  EXPECT_FALSE(QFileInfo::exists(Saved("rack.pdf").c_str())) << "cancelled in the preview";
  Dialogs.Log.clear();
  Go = true;
  Form.ExportSeveral->trigger();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"documents Export Several", "export"}));
  EXPECT_EQ(Form.statusBar()->currentMessage(), "Exported to rack.pdf.");
  const std::vector<test::TPage> Pages = test::ReadTrace(Dir.filePath("rack.pdf"));
  ASSERT_EQ(Pages.size(), 1u) << "three pieces on one landscape page";
  std::multiset<std::string> Texts;
  for (const test::TItem& Item : Pages[0].Items)
    if (Item.Kind == "fill_text") Texts.insert(Item.Text);
  EXPECT_EQ(Texts.count("A-1"), 1u);
  EXPECT_EQ(Texts.count("B-1"), 1u);
  const auto Captions = [&](const std::string& Name) {
    return std::count_if(Texts.begin(), Texts.end(),
                         // (The PDF's text gives its blanks as tabs.)
                         [&](const std::string& T) { return T.rfind(Name + ",\trow\t1", 0) == 0; });
  };
  EXPECT_GE(Captions("a.ppf"), 1) << "a caption above each piece of the 19-inch strip";
  EXPECT_EQ(Captions("b.ppf"), 1);
}

// Print Several shows Qt's preview of the packed pages; its Print button prints them through the
// calibrated job, as Print does.
TEST_F(SeveralDocumentsTest, PrintSeveralPreviewsAndPrintsThePackedPages) {
  Dialogs.Documents = Files;
  int Previews = 0;
  TFakeJob Printed;
  Printed.Canvas.PrintableSize = {287, 200};  // A4 landscape
  Form.PatchPrint1->CreateJob = [&](QPrinter&) { return std::make_unique<TJobProxy>(Printed); };
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    auto* Preview = qobject_cast<QPrintPreviewDialog*>(&Dialog);
    EXPECT_NE(Preview, nullptr);
    if (!Preview) return false;
    ++Previews;
    EXPECT_EQ(Preview->printer(), &ApplicationPrinter());
    // What the Print button does: the pages onto a printer.
    QPrinter Paper(QPrinter::HighResolution);
    Paper.setOutputFormat(QPrinter::PdfFormat);
    Paper.setOutputFileName(Dir.filePath("paper.pdf"));
    emit Preview->paintRequested(&Paper);
    return false;
  };
  Form.PrintSeveral->trigger();
  EXPECT_EQ(Previews, 1);
  EXPECT_EQ(Dialogs.Log, std::vector<std::string>{"documents Print Several"});
  std::multiset<std::string> Texts;
  for (const TCanvasCall& Call : Printed.Canvas.Of(TCanvasCall::Text)) Texts.insert(Call.Str);
  EXPECT_EQ(Texts.count("A-1"), 1u);
  EXPECT_EQ(Texts.count("B-1"), 1u);
  EXPECT_EQ(Texts.count("b.ppf, row 1"), 1u);
  EXPECT_EQ(Printed.Events.back(), "End");
}

// The documents' problems are asked about once, named by document, before paper is used; the
// preview itself asks nothing.
TEST_F(SeveralDocumentsTest, PrintSeveralAsksAboutTheDocumentsProblemsBeforePaper) {
  Form.PatchModel1.AddTextFigure(Form.PatchPanel1.PortColumns.back(), 11);
  Form.PatchModel1.TextFigures.back()->Line1 = "{?}";
  Dialogs.SaveFile = Saved("c.ppf");
  Form.SpeichernAlsExecute();
  Dialogs.Documents = {Files[0], Saved("c.ppf")};
  std::vector<std::vector<std::string>> Asked;
  bool Anyway = false;
  Form.PatchPrint1->ConfirmSeveralProblems = [&](const std::vector<std::string>& Problems) {
    Asked.push_back(Problems);
    return Anyway;
  };
  // The preview paints for real; what goes to paper is recorded.
  QPrinter Paper(QPrinter::HighResolution);
  Paper.setOutputFormat(QPrinter::PdfFormat);
  Paper.setOutputFileName(Dir.filePath("paper.pdf"));
  TFakeJob Printed;
  Printed.Canvas.PrintableSize = {287, 200};
  Form.PatchPrint1->CreateJob = [&](QPrinter& Printer) -> std::unique_ptr<TPrinterJob> {
    if (&Printer == &Paper) return std::make_unique<TJobProxy>(Printed);
    return std::make_unique<TQPrinterJob>(Printer);
  };
  std::vector<int> Pages;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    auto* Preview = qobject_cast<QPrintPreviewDialog*>(&Dialog);
    if (!Preview) return false;
    auto* Shown = Preview->findChild<QPrintPreviewWidget*>();
    Shown->updatePreview();
    Pages.push_back(Shown->pageCount());
    emit Preview->paintRequested(&Paper);
    return false;
  };
  Form.PrintSeveral->trigger();
  ASSERT_EQ(Asked.size(), 1u) << "asked once, before the preview";
  EXPECT_EQ(Asked[0], std::vector<std::string>{"c.ppf: row 1, port 12: text \"{?}\" is empty"});
  EXPECT_TRUE(Pages.empty()) << "declined: no preview";
  EXPECT_TRUE(Printed.Events.empty()) << "declined: no paper";
  Anyway = true;
  Form.PrintSeveral->trigger();
  EXPECT_EQ(Pages, std::vector<int>{1}) << "a 19-inch and a 10-inch panel on one page";
  EXPECT_EQ(Asked.size(), 2u) << "not asked again from the preview";
  ASSERT_FALSE(Printed.Events.empty());
  EXPECT_EQ(Printed.Events.back(), "End");
}

// Printer Setup holds the calibration of the printer it is for; printing to a file has none.
TEST_F(MainFormTest, PrinterSetupHoldsTheCalibration) {
  TCalibrationBox* Inside = nullptr;
  Form.PatchPrint1->RunDialog = [&](QDialog& Dialog) {
    Inside = Dialog.findChild<TCalibrationBox*>();
    return true;
  };
  Form.PrintSetup->trigger();
  ASSERT_NE(Inside, nullptr);
  EXPECT_EQ(Inside, Form.CalibrationBox1);
  EXPECT_EQ(ApplicationPrinter().outputFormat(), QPrinter::PdfFormat) << "no printer here";
  EXPECT_FALSE(Inside->isEnabled());
  EXPECT_TRUE(Inside->Value().IsNone());
}

class CalibrationBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(SaveCalibration("Office Laser", {})); }
  TCalibrationBox Box;
};

// The rulers measured 99 mm across and 100.5 mm down: the print is made 1.01 % larger across and
// 0.5 % smaller down. Scales and lengths follow each other.
TEST_F(CalibrationBoxTest, MeasuredLengthsGiveTheScales) {
  Box.Load(QString("Office Laser"));
  EXPECT_TRUE(Box.isEnabled());
  EXPECT_EQ(Box.title(), "Calibration of \"Office Laser\"");
  EXPECT_TRUE(Box.Value().IsNone());
  Box.MeasuredX->setValue(99);
  Box.MeasuredY->setValue(100.5);
  Box.OffsetX->setValue(-1.5);
  EXPECT_NEAR(Box.ScaleX->value(), 101.01, 1e-9);
  EXPECT_NEAR(Box.ScaleY->value(), 99.50, 1e-9);
  Box.ScaleY->setValue(98);
  EXPECT_NEAR(Box.MeasuredY->value(), 102.04, 1e-9);
  const TPrinterCalibration Value = Box.Value();
  EXPECT_NEAR(Value.ScaleX, 1.0101, 1e-9);
  EXPECT_NEAR(Value.ScaleY, 0.98, 1e-9);
  EXPECT_EQ(Value.OffsetX, -1.5);
  EXPECT_EQ(Value.OffsetY, 0);

  // Kept for the printer, shown again when it is loaded, cleared by Reset.
  Box.Save();
  EXPECT_EQ(LoadCalibration("Office Laser"), Value);
  Box.Load(QString());
  EXPECT_FALSE(Box.isEnabled());
  EXPECT_TRUE(Box.Value().IsNone());
  Box.Load(QString("Office Laser"));
  EXPECT_EQ(Box.Value(), Value);
  EXPECT_NEAR(Box.MeasuredX->value(), 99.0, 1e-9);
  Box.Reset->click();
  EXPECT_TRUE(Box.Value().IsNone());
  EXPECT_EQ(Box.MeasuredX->value(), 100);
  Box.Save();
  EXPECT_TRUE(LoadCalibration("Office Laser").IsNone());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Tab from the zoom box goes to the view, where the keys act: no stop on the scroll box around
// it, which shows nothing and does nothing with Enter.
TEST_F(MainFormTest, TabFromTheZoomBoxReachesTheView) {
  NewPanel();
  Form.show();
  QApplication::setActiveWindow(&Form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  Form.ZoomCombo->lineEdit()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form.ScreenViewer1);
}

}  // namespace
}  // namespace qm
