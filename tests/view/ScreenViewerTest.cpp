// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ScreenViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <utility>

#include "model/DesignHistory.h"
#include "model/FigureEditor.h"
#include "support/ModelTestSupport.h"
#include "support/PanelFixture.h"
#include "support/UiEvents.h"

namespace qm {
namespace {

// Answers the next modal dialog (an edit dialog) with OK or Cancel.
void AnswerNextDialog(bool Accept) {
  QTimer::singleShot(0, [Accept] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(Dialog, nullptr);
    Accept ? Dialog->accept() : Dialog->reject();
  });
}

// Cancels the next modal dialog, if one opens, and counts it in Opened.
void CancelNextDialog(int& Opened) {
  QTimer::singleShot(0, [&Opened] {
    if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++Opened;
      Dialog->reject();
    }
  });
}

class CountingViewer : public TScreenViewer {
 public:
  int Repaints = 0;
  void Repaint() override {
    ++Repaints;
    TScreenViewer::Repaint();
  }
};

// A document on a panel with ports every 10 mm from 20 to 60 and one label row 20..32.
class ScreenViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TPanelGeometry G;
    G.Columns = {20, 30, 40, 50, 60};
    Panel.FileName = test::WriteFile(Dir, "p.ppd", test::PpdBytes(G));
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.Viewer = &View;
    Model.SetActive(true);
    View.PatchModel = &Model;
    View.SetDrawTool(TDrawTool::Select);
    View.UpdateSize();
  }
  // Another panel of the same outline with these port columns.
  void LoadColumns(std::vector<double> Columns) {
    test::TPanelGeometry G;
    G.Columns = std::move(Columns);
    Panel.FileName = test::WriteFile(Dir, "q.ppd", test::PpdBytes(G));
    ASSERT_TRUE(Panel.LoadFromFile());
  }
  QUndoStack& Steps() { return Model.History().Stack(); }
  // Pixels of a point in millimetres at zoom 100.
  static QPoint Px(double X, double Y) { return {int(X * 4), int(Y * 4)}; }
  void Press(double X, double Y) { QTest::mousePress(&View, Qt::LeftButton, {}, Px(X, Y)); }
  void Release(double X, double Y) { QTest::mouseRelease(&View, Qt::LeftButton, {}, Px(X, Y)); }
  // Sent as the window system sends it, with or without a button held (QTest's own move does
  // not reach a hidden widget without a button).
  void Move(double X, double Y) {
    test::SendMouse(&View, QEvent::MouseMove, Qt::NoButton, Px(X, Y));
  }
  void ShiftPress(double X, double Y) {
    QTest::mousePress(&View, Qt::LeftButton, Qt::ShiftModifier, Px(X, Y));
  }
  void ShiftRelease(double X, double Y) {
    QTest::mouseRelease(&View, Qt::LeftButton, Qt::ShiftModifier, Px(X, Y));
  }
  // Two bars in the label row, at 20 (from 15 to 25) and at 40 (from 35 to 45).
  void TwoBars() {
    Model.AddBarFigure(20, 26);
    Model.AddBarFigure(40, 26);
    A = Model.BarFigures[0].get();
    B = Model.BarFigures[1].get();
  }
  TBarFigure* A = nullptr;
  TBarFigure* B = nullptr;

  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchModel Model;
  CountingViewer View;
};

TEST_F(ScreenViewerTest, SizesItselfToThePanelsFarCorner) {
  Panel.OutlineRight = 482.6;
  Panel.OutlineBottom = 44.45;
  View.UpdateSize();
  EXPECT_EQ(View.size(), QSize(1940, 188));
  View.SetZoom(200);
  EXPECT_EQ(View.size(), QSize(1940, 188)) << "writing the zoom alone resizes nothing";
  View.UpdateSize();
  EXPECT_EQ(View.size(), QSize(3871, 366));
  TPatchModel Empty;
  TPatchPanel Never;
  Empty.PatchPanel = &Never;
  View.PatchModel = &Empty;
  View.UpdateSize();
  EXPECT_EQ(View.size(), QSize(10, 10));
  View.PatchModel = &Model;
}

TEST_F(ScreenViewerTest, APressOnAnUnselectedFigureSelectsItAndDragsItAtOnce) {
  Model.AddBarFigure(30, 26);  // from 25 to 35
  Model.SetActiveFigure(nullptr);
  TBarFigure& Bar = *Model.BarFigures[0];
  Model.Changed = false;

  Press(33.5, 26);  // 3.5 mm right of the anchor, snapped 35
  EXPECT_TRUE(Bar.Selected);
  ASSERT_TRUE(View.PressOf(Bar));
  EXPECT_TRUE(View.PressOf(Bar)->Dragging) << "the view's select tool holds the drag";
  EXPECT_EQ(Model.ActiveFigure, &Bar);
  EXPECT_FALSE(Model.Changed) << "a press that selects changes nothing to save";
  Move(43.5, 27);  // snapped (45, 26): ten millimetres on from where the pointer took hold
  EXPECT_EQ(Bar.X, 40) << "the grab point is kept: the anchor does not jump to the pointer";
  EXPECT_EQ(Bar.Y, 26);
  Release(43.5, 27);
  EXPECT_EQ(View.PressOf(Bar), nullptr) << "the release ends the press";
  EXPECT_TRUE(Bar.Selected);
  Move(52, 27);
  EXPECT_EQ(Bar.X, 40) << "after the release the bar no longer follows";
  EXPECT_EQ(Steps().count(), 1);
  EXPECT_EQ(Steps().undoText(), "Move");
}

// A press that drags in the overlap moves the selected figure; a click there (press and release
// without moving) makes the top one the selection.
TEST_F(ScreenViewerTest, APressWhereFiguresOverlapTakesTheSelectedOneOrElseTheTopOne) {
  Model.AddColorFigure(40, 26);  // from 35 to 45, under the text
  Model.AddTextFigure(40, 26);
  TFigure& Field = *Model.ColorFigures[0];
  TTextFigure& Text = *Model.TextFigures[0];
  Text.Line1 = "AB";  // from 36 to 44
  Model.SetActiveFigure(&Field);
  Press(40, 26);
  Move(50, 26);
  Release(50, 26);
  EXPECT_EQ(Field.X, 50) << "the selected field drags, though the text lies on top";
  EXPECT_EQ(Text.X, 40);
  Field.X = 40;
  Model.SetActiveFigure(&Field);
  Press(40, 26);
  Release(40, 26);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{&Text}) << "a click takes the top";
  EXPECT_EQ(Model.ActiveFigure, &Text);
  EXPECT_EQ(Field.X, 40);
  EXPECT_EQ(Text.X, 40);
  Field.X = 50;
  Model.SetActiveFigure(nullptr);
  Press(50, 26);  // the field alone
  Release(50, 26);
  Model.SelectFigures({});
  Field.X = 40;
  Press(40, 26);
  Release(40, 26);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{&Text}) << "nothing selected: the top";
}

// A 40 mm field grabbed 13 mm right of its centre: one port pitch of the pointer moves it by
// exactly one pitch, whichever way.
TEST_F(ScreenViewerTest, AGrabbedFieldMovesByTheSnappedDistanceOfThePointer) {
  Model.AddColorFigure(30, 26);
  TColorFigure& Field = *Model.ColorFigures[0];
  Field.Length = 40;
  Press(43, 26);
  for (const auto& [To, X] : {std::pair{53.0, 40.0}, {33.0, 20.0}, {43.0, 30.0}, {48.0, 35.0}}) {
    Move(To, 26);
    EXPECT_EQ(Field.X, X) << "pointer at " << To;
  }
  Release(48, 26);
  EXPECT_EQ(Field.Length, 40);
}

TEST_F(ScreenViewerTest, DraggedAnchorsStayOnTheGridWhereThePortsAreUneven) {
  LoadColumns({20, 30, 40, 55, 65});  // snap positions 20 25 30 35 40 47.5 55 60 65
  Model.AddBarFigure(30, 26);
  TBarFigure& Bar = *Model.BarFigures[0];
  Press(34, 26);  // snapped 35
  const struct { double Pointer, X; } Cases[] = {{47.5, 40}, {55, 47.5}, {60, 55}, {30, 25}};
  for (const auto& C : Cases) {
    Move(C.Pointer, 26);
    EXPECT_EQ(Bar.X, C.X) << "pointer at " << C.Pointer;
  }
  Release(30, 26);
}

TEST_F(ScreenViewerTest, ClickOnEmptySpaceDeselectsOnlyWhenSomethingIsSelected) {
  Model.AddTextFigure(30, 26);
  Model.Changed = false;
  View.Repaints = 0;
  Press(55, 5);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_FALSE(Model.TextFigures[0]->Selected);
  EXPECT_FALSE(Model.Changed) << "deselecting changes nothing to save";
  EXPECT_EQ(View.Repaints, 1);
  Release(55, 5);

  Model.Changed = false;
  View.Repaints = 0;
  Press(55, 5);
  Release(55, 5);
  EXPECT_FALSE(Model.Changed);
  EXPECT_EQ(View.Repaints, 0);
}

TEST_F(ScreenViewerTest, ResizeHandlesOfABar) {
  Model.AddBarFigure(40, 26);  // selected, length 4 x 2.5 = 10: from 35 to 45
  TBarFigure& Bar = *Model.BarFigures[0];
  Press(33, 26);  // left handle zone 31..35
  ASSERT_TRUE(View.PressOf(Bar));
  EXPECT_TRUE(View.PressOf(Bar)->ResizingLeft);
  Move(21, 26);  // snaps to 20
  EXPECT_DOUBLE_EQ(Bar.Length, 25);
  EXPECT_DOUBLE_EQ(Bar.X, 32.5);
  Release(21, 26);
  Press(47, 26);  // right handle zone 45..49
  ASSERT_TRUE(View.PressOf(Bar));
  EXPECT_TRUE(View.PressOf(Bar)->ResizingRight);
  Move(59, 26);  // snaps to 60
  EXPECT_DOUBLE_EQ(Bar.Length, 40);
  EXPECT_DOUBLE_EQ(Bar.X, 40);
  Release(59, 26);
  EXPECT_TRUE(Bar.Selected) << "a handle press is no click";
}

TEST_F(ScreenViewerTest, CreateToolsMakeAFigureAndCancelDeletesItForUndelete) {
  View.SetDrawTool(TDrawTool::NewText);
  Model.Changed = false;
  AnswerNextDialog(false);
  Press(31, 23);  // snaps to (30, 26)
  Release(31, 23);
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  EXPECT_EQ(Model.TextFigures[0], nullptr) << "the cancelled figure's slot stays empty";
  EXPECT_FALSE(Model.Changed) << "a placing cancelled leaves the file's bytes as they were";
  Model.UndeleteFigure();
  ASSERT_NE(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.TextFigures[0]->X, 30);
  EXPECT_EQ(Model.TextFigures[0]->Y, 26);

  View.SetDrawTool(TDrawTool::NewColor);
  AnswerNextDialog(true);
  Press(49, 30);
  Release(49, 30);
  ASSERT_EQ(Model.ColorFigures.size(), 1u);
  EXPECT_EQ(Model.ColorFigures[0]->X, 50);
  EXPECT_EQ(Model.ActiveFigure, Model.ColorFigures[0].get());
}

// The window system counts two presses at one spot within its interval as a double click even
// when the first press opened a dialog that took its release: a quick second placement there
// must place a figure, not edit the one just placed.
TEST_F(ScreenViewerTest, AClickSoonAfterAPlacementDialogPlacesAgain) {
  View.SetDrawTool(TDrawTool::NewColor);
  AnswerNextDialog(true);
  Press(30, 26);  // the dialog has the release
  ASSERT_EQ(Model.ColorFigures.size(), 1u);
  View.SetDrawTool(TDrawTool::NewText);
  AnswerNextDialog(true);
  test::SendMouse(&View, QEvent::MouseButtonDblClick, Qt::LeftButton, Px(30, 26));
  Release(30, 26);
  ASSERT_EQ(Model.TextFigures.size(), 1u) << "the second click placed a text";
  EXPECT_EQ(Model.ActiveFigure, Model.TextFigures[0].get());

  View.SetDrawTool(TDrawTool::None);  // a real double click still edits the active figure
  int Opened = 0;
  CancelNextDialog(Opened);
  QTest::mouseDClick(&View, Qt::LeftButton, {}, Px(30, 26));
  EXPECT_EQ(Opened, 1);
  EXPECT_EQ(Model.TextFigures.size(), 1u);
}

TEST_F(ScreenViewerTest, NoneToolAndInactiveDocumentChangeNothing) {
  Model.AddBarFigure(30, 26);
  View.SetDrawTool(TDrawTool::None);
  Model.Changed = false;
  Press(30, 26);
  Release(30, 26);
  EXPECT_EQ(View.PressOf(*Model.BarFigures[0]), nullptr);
  EXPECT_FALSE(Model.Changed);
  EXPECT_TRUE(Model.BarFigures[0]->Selected) << "still the active figure";
}

TEST_F(ScreenViewerTest, MovesWithinOneSnappedPositionReachNoFigure) {
  Model.AddBarFigure(30, 26);
  Press(30, 26);  // drags the selected bar
  Move(39, 26);   // snaps to 40: the bar follows
  View.Repaints = 0;
  Model.BarFigures[0]->X = 0;  // a figure call now would move it back to 40
  for (double X : {38.0, 39.5, 41.0, 42.4}) Move(X, 26);
  EXPECT_EQ(Model.BarFigures[0]->X, 0);
  EXPECT_EQ(View.Repaints, 0);
  EXPECT_EQ(View.LastX, 40);
  Release(40, 26);
}

TEST_F(ScreenViewerTest, DrawToolChangeFiresOnEveryWrite) {
  int Fired = 0;
  View.OnDrawToolChange = [&](TScreenViewer* Sender) {
    EXPECT_EQ(Sender, &View);
    ++Fired;
  };
  View.SetDrawTool(TDrawTool::NewBar);
  View.SetDrawTool(TDrawTool::NewBar);
  EXPECT_EQ(Fired, 2);
}

TEST_F(ScreenViewerTest, DoubleClickEditsTheActiveFigureWherever) {
  Model.AddColorFigure(30, 26);
  View.SetDrawTool(TDrawTool::None);  // so that the clicks themselves select nothing
  Model.Changed = false;
  int Opened = 0;
  CancelNextDialog(Opened);
  QTest::mouseDClick(&View, Qt::LeftButton, {}, Px(55, 10));
  EXPECT_EQ(Opened, 1);
  EXPECT_FALSE(Model.Changed);
  Model.SetActiveFigure(nullptr);
  CancelNextDialog(Opened);
  QTest::mouseDClick(&View, Qt::LeftButton, {}, Px(30, 26));
  QApplication::processEvents();
  EXPECT_EQ(Opened, 1) << "nothing active: no dialog";
}

// ---- several selected figures ----

TEST_F(ScreenViewerTest, ShiftClickAddsAFigureOrTakesItOut) {
  TwoBars();
  Model.SetActiveFigure(nullptr);
  Press(20, 26);
  Release(20, 26);
  ShiftPress(40, 26);
  EXPECT_EQ(View.PressOf(*B), nullptr) << "a Shift press selects, it does not drag";
  Move(50, 26);
  ShiftRelease(50, 26);
  EXPECT_EQ(B->X, 40);
  EXPECT_EQ(Model.SelectedFigures(), (std::vector<TFigure*>{A, B}));
  EXPECT_EQ(Model.ActiveFigure, B);
  ShiftPress(20, 26);
  ShiftRelease(20, 26);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{B});
  EXPECT_EQ(Steps().count(), 0) << "selecting is no step";
}

TEST_F(ScreenViewerTest, ARubberBandFromEmptySpaceSelectsWhatItTouches) {
  TwoBars();
  Model.AddColorFigure(55, 26);
  TFigure* Field = Model.ColorFigures[0].get();
  Model.ColorFigures[0]->Length = 6;  // from 52 to 58
  Model.SelectFigures({A});
  Model.Changed = false;

  Press(30, 10);  // above the label row
  EXPECT_TRUE(Model.SelectedFigures().empty()) << "the press on empty space deselects";
  EXPECT_FALSE(Model.Changed);
  Move(37, 40);
  EXPECT_EQ(View.RubberBand(), QRect(Px(30, 10), Px(37, 40)).normalized());
  Release(37, 40);
  EXPECT_TRUE(View.RubberBand().isEmpty());
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{B}) << "the band reaches into B only";

  ShiftPress(53, 40);  // with Shift the band adds
  Move(50, 10);
  ShiftRelease(50, 10);
  EXPECT_EQ(Model.SelectedFigures(), (std::vector<TFigure*>{Field, B}));

  Press(30, 10);  // a click, not a band: deselects only
  Release(30.25, 10);
  EXPECT_TRUE(Model.SelectedFigures().empty());
  EXPECT_EQ(Steps().count(), 0);
}

TEST_F(ScreenViewerTest, DraggingOneOfSeveralMovesThemAllAsOneStep) {
  TwoBars();
  Model.SelectFigures({A, B});
  const auto Before = test::SavedBytes(Model);
  Press(40, 26);
  Move(50, 26);
  Release(50, 26);
  EXPECT_EQ(A->X, 30);
  EXPECT_EQ(B->X, 50);
  const auto After = test::SavedBytes(Model);
  ASSERT_EQ(Steps().count(), 1);
  Model.History().Undo();
  EXPECT_EQ(test::SavedBytes(Model), Before);
  EXPECT_EQ(A->X, 20);
  Model.History().Redo();
  EXPECT_EQ(test::SavedBytes(Model), After);
}

TEST_F(ScreenViewerTest, AClickOnOneOfSeveralSelectedSelectsItAlone) {
  TwoBars();
  Model.SelectFigures({A, B});
  Press(40, 26);
  Release(40, 26);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{B});
  EXPECT_EQ(Model.ActiveFigure, B);
}

TEST_F(ScreenViewerTest, ArrowKeysMoveTheSelectionHalfAPitch) {
  TwoBars();
  Model.SelectFigures({A, B});
  QTest::keyClick(&View, Qt::Key_Right);
  EXPECT_EQ(A->X, 25);
  EXPECT_EQ(B->X, 45);
  EXPECT_EQ(Steps().count(), 1);
  EXPECT_EQ(Steps().undoText(), "Move");
  QTest::keyClick(&View, Qt::Key_Left);
  QTest::keyClick(&View, Qt::Key_Left);  // A is at the first port: neither moves
  EXPECT_EQ(A->X, 20);
  EXPECT_EQ(B->X, 40);
  EXPECT_EQ(Steps().count(), 2);
  const int AtB = View.PortCursor().Step;
  Model.SelectFigures({});
  QKeyEvent Key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(&View, &Key);
  EXPECT_TRUE(Key.isAccepted()) << "nothing selected: the key moves the port cursor";
  EXPECT_EQ(View.PortCursor().Step, AtB + 1);
}

// The port cursor follows the figure the arrows move, so that Enter there finds it again.
TEST_F(ScreenViewerTest, ThePortCursorFollowsTheFigureTheArrowsMove) {
  TwoBars();
  Model.SelectFigures({B});
  const int Before = View.PortCursor().Step;
  QTest::keyClick(&View, Qt::Key_Right);
  QTest::keyClick(&View, Qt::Key_Right);
  double X = 0, Y = 0;
  ASSERT_TRUE(View.PortCursorPoint(X, Y));
  EXPECT_EQ(X, B->X) << "from step " << Before;
  Model.SelectFigures({});
  QTest::keyClick(&View, Qt::Key_Return);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{B}) << "Enter finds it there";
}

// ---- steps of the undo history ----

TEST_F(ScreenViewerTest, APlacementWithItsDialogIsOneStep) {
  View.SetDrawTool(TDrawTool::NewBar);
  const auto Empty = test::SavedBytes(Model);
  AnswerNextDialog(true);
  Press(40, 26);
  Release(40, 26);
  ASSERT_EQ(Steps().count(), 1);
  EXPECT_EQ(Steps().undoText(), "New Bar");
  AnswerNextDialog(false);
  Press(50, 26);
  Release(50, 26);
  EXPECT_EQ(Steps().count(), 1) << "a cancelled placement leaves no step";
  Model.History().Undo();
  EXPECT_EQ(test::SavedBytes(Model), Empty);
}

// An editor that lengthens every bar it is asked to edit.
class TLengthening : public TFigureEditor {
 public:
  bool EditText(TTextFigure&, const TEditLimits&) override { return false; }
  bool EditBar(TBarFigure& Bar, const TEditLimits& Limits) override {
    Bar.Length = Limits.MaxLength;
    return true;
  }
  bool EditColor(TColorFigure&, const TEditLimits&) override { return false; }
};

TEST_F(ScreenViewerTest, ResizeAndEditAreStepsOfTheirOwn) {
  Model.AddBarFigure(40, 26);  // selected, from 35 to 45
  TBarFigure& Bar = *Model.BarFigures[0];
  Press(33, 26);  // the left handle
  Move(21, 26);
  Release(21, 26);
  EXPECT_EQ(Bar.Length, 25);
  EXPECT_EQ(Steps().undoText(), "Resize");

  TFigureEditor* Saved = FigureEditor();
  TLengthening Editor;
  SetFigureEditor(&Editor);
  View.LeftDoubleClick();
  SetFigureEditor(Saved);
  EXPECT_EQ(Bar.Length, 482.6) << "the editor was given the panel's limits";
  EXPECT_EQ(Steps().count(), 2);
  EXPECT_EQ(Steps().undoText(), "Edit Bar");
  Model.History().Undo();
  EXPECT_EQ(Bar.Length, 25);
}

TEST_F(ScreenViewerTest, DuplicatesFollowThePointerUntilAClickPutsThemDown) {
  TwoBars();
  Model.SelectFigures({A, B});
  const auto Before = test::SavedBytes(Model);
  View.DuplicateSelection();  // what the Duplicate command does
  Move(50, 26);
  TFigure* CopyA = Model.BarFigures[2].get();
  TFigure* CopyB = Model.BarFigures[3].get();
  EXPECT_EQ(CopyB->X, 50) << "the copy of the active figure comes to the pointer";
  EXPECT_EQ(CopyA->X, 30) << "the other keeps its distance";
  Press(50, 26);
  Release(50, 26);
  Move(30, 26);
  EXPECT_EQ(CopyB->X, 50) << "put down";
  EXPECT_EQ(A->X, 20);
  ASSERT_EQ(Steps().count(), 1);
  EXPECT_EQ(Steps().undoText(), "Duplicate");
  Model.History().Undo();
  EXPECT_EQ(test::SavedBytes(Model), Before);
}

TEST_F(ScreenViewerTest, UndoWhileDuplicatesFollowLetsGoOfThem) {
  TwoBars();
  Model.SelectFigures({B});
  const auto Before = test::SavedBytes(Model);
  View.DuplicateSelection();
  Move(50, 26);
  ASSERT_EQ(Model.BarFigures.size(), 3u);
  ASSERT_TRUE(View.PressOf(*Model.BarFigures[2]));
  Model.History().Undo();  // the copy goes while it follows the pointer
  EXPECT_EQ(test::SavedBytes(Model), Before);
  EXPECT_EQ(View.PressOf(*B), nullptr);
  // Nothing follows any more: the pointer moves nothing, and a click selects as usual.
  Move(30, 26);
  EXPECT_EQ(A->X, 20);
  EXPECT_EQ(B->X, 40);
  Press(20, 26);
  Release(20, 26);
  EXPECT_EQ(Model.SelectedFigures(), (std::vector<TFigure*>{A}));
  EXPECT_EQ(test::SavedBytes(Model), Before);
}

TEST_F(ScreenViewerTest, APressOnTheWhiteAreaAroundTheViewIsAPressOnEmptySpace) {
  QWidget Around;
  Around.resize(400, 200);
  View.setParent(&Around);
  View.move(10, 10);
  View.WatchSurroundings(&Around);
  TwoBars();
  Model.SelectFigures({A});
  const QPoint Corner(2, 2);
  QTest::mousePress(&Around, Qt::LeftButton, {}, Corner);
  EXPECT_TRUE(Model.SelectedFigures().empty());
  // The band started out there reaches into the view.
  QTest::mouseMove(&Around, QPoint(10, 10) + Px(42, 30));
  QTest::mouseRelease(&Around, Qt::LeftButton, {}, QPoint(10, 10) + Px(42, 30));
  EXPECT_EQ(Model.SelectedFigures(), (std::vector<TFigure*>{A, B}));
  // Other tools place nothing out there.
  View.SetDrawTool(TDrawTool::NewText);
  QTest::mousePress(&Around, Qt::LeftButton, {}, Corner);
  QTest::mouseRelease(&Around, Qt::LeftButton, {}, Corner);
  EXPECT_TRUE(Model.TextFigures.empty());
  View.setParent(nullptr);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Working without a mouse: the arrows walk the port cursor over ports and midpoints, Enter
// places a figure of the current tool there (its dialog as for a click) or selects the figure
// there, the arrows then move the selection, Enter edits it, Escape lets it go, and Space adds
// the figure at the cursor to the selection.
TEST_F(ScreenViewerTest, TheKeysAloneMakeADesign) {
  const auto Key = [&](Qt::Key K) { QTest::keyClick(&View, K); };
  const auto At = [&] {
    double X = 0, Y = 0;
    EXPECT_TRUE(View.PortCursorPoint(X, Y));
    return std::pair{X, Y};
  };
  EXPECT_EQ(At(), (std::pair{20.0, 26.0})) << "the first port of the first row";
  Key(Qt::Key_Right);
  EXPECT_EQ(At(), (std::pair{25.0, 26.0})) << "the midpoint to the next port";
  Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // held at the first port
  Key(Qt::Key_Up);
  EXPECT_EQ(At(), (std::pair{20.0, 26.0}));
  for (int I = 0; I < 20; ++I) Key(Qt::Key_Right);
  EXPECT_EQ(At(), (std::pair{60.0, 26.0})) << "held at the last port";
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);

  // Enter places a text at the port, through its dialog.
  View.SetDrawTool(TDrawTool::NewText);
  AnswerNextDialog(true);
  Key(Qt::Key_Return);
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  TTextFigure& Text = *Model.TextFigures[0];
  EXPECT_EQ(std::pair(Text.X, Text.Y), (std::pair{50.0, 26.0}));
  EXPECT_TRUE(Text.Selected);
  EXPECT_EQ(Steps().count(), 1);

  // With the selection, the arrows move it, Enter edits it and Escape lets it go.
  View.SetDrawTool(TDrawTool::Select);
  Key(Qt::Key_Right);
  EXPECT_EQ(Text.X, 55.0);
  int Opened = 0;
  CancelNextDialog(Opened);
  Key(Qt::Key_Return);
  EXPECT_EQ(Opened, 1) << "Enter edits the selection";
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Model.SelectedFigures().empty());
  EXPECT_EQ(At(), (std::pair{55.0, 26.0})) << "the cursor followed the text";

  // Enter with the select tool selects the figure at the cursor; Space adds one.
  Key(Qt::Key_Left);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Model.SelectedFigures().empty()) << "nothing at port 4 now";
  Key(Qt::Key_Right);
  Key(Qt::Key_Return);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{&Text});
  Model.AddBarFigure(20, 26);
  Model.SelectFigures({&Text});
  View.SetDrawTool(TDrawTool::Select);
  Key(Qt::Key_Escape);
  for (int I = 0; I < 7; ++I) Key(Qt::Key_Left);
  Key(Qt::Key_Return);
  Key(Qt::Key_Space);
  EXPECT_EQ(Model.SelectedFigures().size(), 1u) << "Space adds nothing twice";
  EXPECT_EQ(Model.SelectedFigures()[0], Model.BarFigures[0].get());
}

}  // namespace
}  // namespace qm
