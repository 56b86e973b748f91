#include "view/ScreenViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/PanelFixture.h"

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
    View.SetDrawTool(kToolSelect);
    View.UpdateSize();
  }
  // Pixels of a point in millimetres at zoom 100.
  static QPoint Px(double X, double Y) { return {int(X * 4), int(Y * 4)}; }
  void Press(double X, double Y) { QTest::mousePress(&View, Qt::LeftButton, {}, Px(X, Y)); }
  void Release(double X, double Y) { QTest::mouseRelease(&View, Qt::LeftButton, {}, Px(X, Y)); }
  void Move(double X, double Y) { QTest::mouseMove(&View, Px(X, Y)); }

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

TEST_F(ScreenViewerTest, ClickSelectsOnReleaseAndPressOnTheSelectedFigureDrags) {
  Model.AddBarFigure(30, 26);
  Model.SetActiveFigure(nullptr);
  TBarFigure& Bar = *Model.BarFigures[0];
  Model.Changed = false;

  Press(30, 26);
  EXPECT_TRUE(Bar.Pressed);
  EXPECT_FALSE(Bar.Selected) << "a press on an unselected figure only presses it";
  Release(30, 26);
  EXPECT_TRUE(Bar.Selected);
  EXPECT_EQ(Model.ActiveFigure, &Bar);
  EXPECT_TRUE(Model.Changed);

  Press(30, 26);
  EXPECT_TRUE(Bar.Dragging);
  Move(41, 27);  // snaps to (40, 26)
  EXPECT_EQ(Bar.X, 40);
  EXPECT_EQ(Bar.Y, 26);
  Release(41, 27);
  EXPECT_FALSE(Bar.Dragging);
  Move(52, 27);
  EXPECT_EQ(Bar.X, 40) << "after the release the bar no longer follows";
}

TEST_F(ScreenViewerTest, ClickOnEmptySpaceDeselectsOnlyWhenSomethingIsSelected) {
  Model.AddTextFigure(30, 26);
  Model.Changed = false;
  View.Repaints = 0;
  Press(55, 5);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_FALSE(Model.TextFigures[0]->Selected);
  EXPECT_TRUE(Model.Changed);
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
  EXPECT_TRUE(Bar.ResizingLeft);
  Move(21, 26);  // snaps to 20
  EXPECT_DOUBLE_EQ(Bar.Length, 25);
  EXPECT_DOUBLE_EQ(Bar.X, 32.5);
  Release(21, 26);
  Press(47, 26);  // right handle zone 45..49
  EXPECT_TRUE(Bar.ResizingRight);
  Move(59, 26);  // snaps to 60
  EXPECT_DOUBLE_EQ(Bar.Length, 40);
  EXPECT_DOUBLE_EQ(Bar.X, 40);
  Release(59, 26);
  EXPECT_TRUE(Bar.Selected) << "a handle press is no click";
}

TEST_F(ScreenViewerTest, CreateToolsMakeAFigureAndCancelDeletesItForUndelete) {
  View.SetDrawTool(kToolNewText);
  Model.Changed = false;
  AnswerNextDialog(false);
  Press(31, 23);  // snaps to (30, 26)
  Release(31, 23);
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  EXPECT_EQ(Model.TextFigures[0], nullptr) << "the cancelled figure's slot stays empty";
  EXPECT_TRUE(Model.Changed);
  Model.UndeleteFigure();
  ASSERT_NE(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.TextFigures[0]->X, 30);
  EXPECT_EQ(Model.TextFigures[0]->Y, 26);

  View.SetDrawTool(kToolNewColor);
  AnswerNextDialog(true);
  Press(49, 30);
  Release(49, 30);
  ASSERT_EQ(Model.ColorFigures.size(), 1u);
  EXPECT_EQ(Model.ColorFigures[0]->X, 50);
  EXPECT_EQ(Model.ActiveFigure, Model.ColorFigures[0].get());
}

TEST_F(ScreenViewerTest, NoneToolAndInactiveDocumentChangeNothing) {
  Model.AddBarFigure(30, 26);
  View.SetDrawTool(kToolNone);
  Model.Changed = false;
  Press(30, 26);
  Release(30, 26);
  EXPECT_FALSE(Model.BarFigures[0]->Pressed);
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
  View.SetDrawTool(kToolNewBar);
  View.SetDrawTool(kToolNewBar);
  EXPECT_EQ(Fired, 2);
}

TEST_F(ScreenViewerTest, DoubleClickEditsTheActiveFigureWherever) {
  Model.AddColorFigure(30, 26);
  View.SetDrawTool(kToolNone);  // so that the clicks themselves select nothing
  Model.Changed = false;
  int Opened = 0;
  auto CountAndCancel = [&] {
    QTimer::singleShot(0, [&] {
      if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++Opened;
        Dialog->reject();
      }
    });
  };
  CountAndCancel();
  QTest::mouseDClick(&View, Qt::LeftButton, {}, Px(55, 10));
  EXPECT_EQ(Opened, 1);
  EXPECT_FALSE(Model.Changed);
  Model.SetActiveFigure(nullptr);
  CountAndCancel();
  QTest::mouseDClick(&View, Qt::LeftButton, {}, Px(30, 26));
  QApplication::processEvents();
  EXPECT_EQ(Opened, 1) << "nothing active: no dialog";
}

}  // namespace
}  // namespace qm
