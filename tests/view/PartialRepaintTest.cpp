// A drag step repaints only what the moved figures left and entered. What it paints must be what
// a whole repaint paints: no figure may draw outside the box the view culls it by, and no stale
// pixel may stay behind.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "canvas/PainterCanvas.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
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
    View.SetDrawTool(kToolSelect);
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
    const auto Px = [&](double Mm) { return View.Mapping().ScreenMapX(true, Mm); };
    // Grab the field and drag it right port by port, then the bar; each step painted partly.
    Model.SetActiveFigure(&Field);
    View.LeftButtonDown(Px(Field.X), Px(Field.Y));
    const double Start = Field.X;
    for (double X = Start + 4; X <= Start + 40; X += 4) {
      View.LastRegion = QRegion();
      View.MouseMoveTo(Px(X), Px(16));
      EXPECT_FALSE(View.LastRegion.isEmpty());
      EXPECT_LT(View.LastRegion.boundingRect().width(), View.width()) << "only a part";
      const QImage Partly = View.Image;
      View.RenderAll();
      QRect Diff;
      for (int Y = 0; Y < Partly.height(); ++Y)
        for (int PX = 0; PX < Partly.width(); ++PX)
          if (Partly.pixel(PX, Y) != View.Image.pixel(PX, Y)) Diff |= QRect(PX, Y, 1, 1);
      ASSERT_TRUE(Diff.isNull()) << "at " << X << " mm, pixels differ in " << Diff.x() << ','
                                 << Diff.y() << ' ' << Diff.width() << 'x' << Diff.height();
    }
    View.LeftButtonUp(Px(Field.X), Px(16));
  }
}

}  // namespace
}  // namespace qm
