// SPDX-License-Identifier: GPL-3.0-or-later
// A drag step repaints only what the moved figures left and entered. What it paints must be what
// a whole repaint paints: no figure may draw outside the box the view culls it by, and no stale
// pixel may stay behind.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "PrintTestSupport.h"
#include "canvas/PainterCanvas.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/Printout.h"
#include "support/PanelFixture.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

// A view that paints into an image, whole or just the region it is asked to repaint.
class TImageView : public TScreenViewer {
 public:
  using TScreenViewer::TScreenViewer;
  QImage Image;
  QRegion LastRegion;
  // QWidget::render puts the region's bounding corner at the offset given.
  void Render(const QRegion& Region) {
    render(&Image, Region.boundingRect().topLeft(), Region, QWidget::RenderFlags());
  }
  void RenderAll() {
    if (Image.size() != size()) Image = QImage(size(), QImage::Format_RGB32);
    Image.fill(0xFF123456);
    Render(QRegion(rect()));
  }
  void RepaintRegion(const QRegion& Region) override {
    LastRegion = Region;
    Render(Region);
  }
};

// Ports every 8 mm from 20 to 140, two label rows.
class PartialRepaint : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TPanelGeometry G;
    G.Right = 160;
    G.Bottom = 60;
    G.Columns.clear();
    for (int I = 0; I <= 15; ++I) G.Columns.push_back(20 + 8 * I);
    G.PortRows = {40};
    G.LabelRows = {10, 24};
    Panel.FileName = test::WriteFile(Dir, "p.ppd", test::PpdBytes(G));
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
    View.PatchModel = &Model;
    Model.Viewer = &View;
    Model.KeepDesignCheck = true;  // as the window keeps it
    View.SetDrawTool(TDrawTool::Select);
  }

  TTextFigure& Text(double X, double Y, const std::string& L1, const std::string& L2 = "") {
    Model.AddTextFigure(X, Y);
    TTextFigure& T = *Model.TextFigures.back();
    T.Line1 = L1;
    T.Line2 = L2;
    return T;
  }

  // Every non-background pixel of the figure drawn alone lies inside its culling box.
  void ExpectDrawnInsideItsBox(TFigure& F) {
    QImage Image(View.size(), QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
      QPainter Painter(&Image);
      TPainterCanvas Canvas(Painter);
      Canvas.Font.Name = "Arial";
      Canvas.SetTextAlign(TA_CENTER | TA_TOP);
      TColorMarkStore Marks;
      F.Draw(Canvas, View.Mapping().MapX(), View.Mapping().MapY(), Marks);
    }
    const QRect Box = View.FigureRect(F);
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) {
        if (Image.pixel(X, Y) == qRgb(255, 255, 255)) continue;
        ASSERT_TRUE(Box.contains(X, Y))
            << "pixel (" << X << ',' << Y << ") outside " << Box.x() << ',' << Box.y() << ' '
            << Box.width() << 'x' << Box.height() << " at zoom " << View.Zoom();
      }
  }

  // The view's pixel of a position in millimetres, across or down alike.
  int32_t Px(double Mm) const { return View.Mapping().ScreenMapX(true, Mm); }

  // The pixels in which the picture painted so far differs from a whole repaint: null when they
  // are the same. Leaves the view painted whole.
  QRect DiffFromWholePaint() {
    const QImage Partly = View.Image;
    View.RenderAll();
    QRect Diff;
    for (int Y = 0; Y < Partly.height(); ++Y)
      for (int X = 0; X < Partly.width(); ++X)
        if (Partly.pixel(X, Y) != View.Image.pixel(X, Y)) Diff |= QRect(X, Y, 1, 1);
    return Diff;
  }

  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchModel Model;
  QWidget Window;
  TImageView View{&Window};
};

TEST_F(PartialRepaint, EveryFigureDrawsInsideItsBoxAtEveryZoom) {
  Text(30, 16, "WWWWWWWW");
  Text(60, 16, "\x85\x89\x8C\xC6@M", "W");  // the widest glyphs of the font: … ‰ Œ Æ @ M
  Text(90, 30, "", "two");
  Text(120, 30, "x").Height = 0.5;  // below the cell's 2 mm: an em height
  Model.AddBarFigure(40, 30);
  Model.BarFigures.back()->LineWidth = 3;
  Model.AddColorFigure(100, 16);
  for (const int32_t Zoom : {25, 100, 300}) {
    View.SetZoom(Zoom);
    View.UpdateSize();
    Model.ForEachFigure([&](TFigure& F) {
      for (const bool Selected : {false, true}) {
        F.Selected = Selected;
        ExpectDrawnInsideItsBox(F);
      }
    });
  }
}

// A drag step, painted only where it changed, leaves the picture a whole repaint gives. The
// moved field passes under texts whose box colour it changes.
TEST_F(PartialRepaint, DragStepsPaintWhatAWholeRepaintPaints) {
  for (int I = 0; I < 12; ++I) Text(28 + 8 * I, 16, "P" + std::to_string(I + 1));
  Text(60, 30, "A", "B");
  Model.AddBarFigure(80, 30);
  Model.AddColorFigure(52, 16);
  TColorFigure& Field = *Model.ColorFigures.back();
  Field.Length = 24;
  for (const int32_t Zoom : {100, 300}) {
    SCOPED_TRACE("zoom " + std::to_string(Zoom));
    View.SetZoom(Zoom);
    View.UpdateSize();
    View.RenderAll();
    // Qt draws a glyph of a new size once slightly differently from its cached copy later on:
    // one paint first, so that every picture compared comes from the warm cache.
    View.RenderAll();
    // Grab the field and drag it right port by port, then the bar; each step painted partly.
    Model.SetActiveFigure(&Field);
    View.LeftButtonDown(Px(Field.X), Px(Field.Y));
    const double Start = Field.X;
    for (double X = Start + 4; X <= Start + 40; X += 4) {
      View.LastRegion = QRegion();
      View.MouseMoveTo(Px(X), Px(16));
      EXPECT_FALSE(View.LastRegion.isEmpty());
      EXPECT_LT(View.LastRegion.boundingRect().width(), View.width()) << "only a part";
      const QRect Diff = DiffFromWholePaint();
      ASSERT_TRUE(Diff.isNull()) << "at " << X << " mm, pixels differ in " << Diff.x() << ','
                                 << Diff.y() << ' ' << Diff.width() << 'x' << Diff.height();
    }
    View.LeftButtonUp(Px(Field.X), Px(16));
  }
}

// ---- The design check's outlines ----

int RedPixels(const QImage& Image, const QRect& Inside = QRect()) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) == qRgb(255, 0, 0) && (Inside.isNull() || Inside.contains(X, Y)))
        ++Count;
  return Count;
}

// Overlapping texts are outlined in red on screen, just around their boxes, until they no longer
// overlap; printing draws no red at all.
TEST_F(PartialRepaint, OutlinesTheDesignsProblemsOnScreenOnly) {
  TTextFigure& Long = Text(28, 16, "ABCDEFGHIJ");
  Text(44, 16, "KLMNOP");
  Text(100, 16, "P9");
  for (const auto& T : Model.TextFigures) T->Height = 6;
  View.UpdateSize();
  Model.SetActiveFigure(nullptr);  // no red selection marks
  Model.AnnounceChange();          // as every edit ends: the design is checked
  View.RenderAll();
  ASSERT_EQ(View.DesignProblems().size(), 1u);
  const TDesignProblem& Problem = View.DesignProblems()[0];
  EXPECT_EQ(Problem.Message, "row 1, port 2: text \"ABCDEFGHIJ\" overlaps the text at port 4");
  QRect Marked;
  for (const TBoundsMm& Box : Problem.Outlines)
    Marked |= QRect(QPoint(View.Mapping().ScreenMapX(true, Box.Left) - 1,
                           View.Mapping().ScreenMapY(true, Box.Top) - 1),
                    QPoint(View.Mapping().ScreenMapX(true, Box.Right) + 1,
                           View.Mapping().ScreenMapY(true, Box.Bottom) + 1));
  const int Red = RedPixels(View.Image);
  EXPECT_GT(Red, 100);
  EXPECT_EQ(RedPixels(View.Image, Marked), Red) << "only around the two boxes";

  TFakeJob Job;
  Job.Canvas.PrintableSize = {287, 200};
  TPrintout::PrintJob(Job, Panel, &Model);
  for (const TCanvasCall& Call : Job.Canvas.Calls) {
    EXPECT_NE(Call.Pen.Color, clRed) << Call;
    EXPECT_NE(Call.Brush.Color, clRed) << Call;
  }

  // Fixed: the next announcement checks again; a mere repaint does not.
  Long.Line1 = "AB";
  View.Repaint();
  View.RenderAll();
  EXPECT_EQ(RedPixels(View.Image), Red) << "as checked before";
  Model.AnnounceChange();
  View.RenderAll();
  EXPECT_TRUE(View.DesignProblems().empty());
  EXPECT_EQ(RedPixels(View.Image), 0);
}

// Dragging an outlined text away: each step painted partly gives what a whole repaint gives (the
// dragged text without its outline, the other text keeping its own), and the release checks the
// design again.
TEST_F(PartialRepaint, DragStepsLeaveNoStaleOutline) {
  TTextFigure& Long = Text(28, 16, "ABCDEFGHIJ");
  Text(44, 16, "KLMNOP");
  for (const auto& T : Model.TextFigures) T->Height = 6;
  View.UpdateSize();
  Model.SetActiveFigure(&Long);
  Model.AnnounceChange();
  View.RenderAll();
  ASSERT_EQ(View.DesignProblems().size(), 1u);
  View.LeftButtonDown(Px(Long.X), Px(Long.Y));
  for (double X = 32; X <= 100; X += 8) {
    View.MouseMoveTo(Px(X), Px(30));
    const QRect Diff = DiffFromWholePaint();
    ASSERT_TRUE(Diff.isNull()) << "at " << X << " mm, pixels differ in " << Diff.x() << ','
                               << Diff.y() << ' ' << Diff.width() << 'x' << Diff.height();
  }
  View.LeftButtonUp(Px(100), Px(30));
  Long.Selected = false;
  View.RenderAll();
  EXPECT_TRUE(View.DesignProblems().empty());
  EXPECT_EQ(RedPixels(View.Image), 0);
}

}  // namespace
}  // namespace qm
