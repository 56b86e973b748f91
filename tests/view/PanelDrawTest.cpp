// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "canvas/PainterCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "model/Mapping.h"
#include "model/PatchPanel.h"
#include "support/PanelFixture.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

TPatchPanel Load(const test::TPanelGeometry& G, QTemporaryDir& Dir) {
  TPatchPanel P;
  P.FileName = test::WriteFile(Dir, "p.ppd", test::PpdBytes(G));
  EXPECT_TRUE(P.LoadFromFile());
  return P;
}

// Two port rows of three columns and two label rows, at zoom 100 (4 pixels per millimetre).
TEST(PanelDraw, DrawsPlateRowsAndNumberedPortsAtZoom100) {
  const TScreenMapping Screen(100);
  QTemporaryDir Dir;
  test::TPanelGeometry G{0, 0, 88.9, 482.6, 2.5, 10, 400, 12, {20, 30, 40}, {35, 80}, {5, 50}};
  TPatchPanel P = Load(G, Dir);
  TRecordingCanvas C;
  C.Brush.Color = 0x123456;
  P.Draw(C, Screen.MapX(), Screen.MapY());

  const auto Fills = C.Of(TCanvasCall::FillRect);
  ASSERT_EQ(Fills.size(), 3u);
  EXPECT_EQ(std::tie(Fills[0].X1, Fills[0].Y1, Fills[0].X2, Fills[0].Y2),
            std::make_tuple(0, 0, 1930, 356));
  EXPECT_EQ(Fills[0].Brush.Color, clGray);
  for (size_t R = 0; R < 2; ++R) {
    const int Top = static_cast<int>(G.LabelRows[R] * 4);
    EXPECT_EQ(std::tie(Fills[R + 1].X1, Fills[R + 1].Y1, Fills[R + 1].X2, Fills[R + 1].Y2),
              std::make_tuple(40, Top, 1640, Top + 48));
    EXPECT_EQ(Fills[R + 1].Brush.Color, clWhite);
  }

  const auto Ellipses = C.Of(TCanvasCall::Ellipse);
  const auto Texts = C.Of(TCanvasCall::Text);
  ASSERT_EQ(Ellipses.size(), 6u);
  ASSERT_EQ(Texts.size(), 6u);
  for (size_t I = 0; I < 6; ++I) {
    const int Col = static_cast<int>(G.Columns[I % 3] * 4);
    const int Row = static_cast<int>(G.PortRows[I / 3] * 4);
    EXPECT_EQ(std::tie(Ellipses[I].X1, Ellipses[I].Y1, Ellipses[I].X2, Ellipses[I].Y2),
              std::make_tuple(Col - 10, Row - 10, Col + 10, Row + 10));
    EXPECT_EQ(Ellipses[I].Brush.Color, clBlack);
    // Numbers restart at 1 in every port row; the cell is one radius high, centred on the port.
    EXPECT_EQ(Texts[I].Str, std::to_string(I % 3 + 1));
    EXPECT_EQ(std::tie(Texts[I].X1, Texts[I].Y1), std::make_tuple(Col, Row - 5));
    EXPECT_EQ(Texts[I].Font.Height, 10);
    EXPECT_EQ(Texts[I].Font.Color, clWhite);
  }
  EXPECT_EQ(C.Brush.Color, 0x123456u) << "the caller's brush colour is restored";
}

TEST(PanelDraw, TwentyFourColumnsAreNumberedOneToTwentyFourInEachRow) {
  const TScreenMapping Screen(100);
  QTemporaryDir Dir;
  test::TPanelGeometry G;
  G.Columns.clear();
  for (int I = 0; I < 24; ++I) G.Columns.push_back(20 + 16 * I);
  G.PortRows = {20, 60};
  TPatchPanel P = Load(G, Dir);
  TRecordingCanvas C;
  P.Draw(C, Screen.MapX(), Screen.MapY());
  const auto Texts = C.Of(TCanvasCall::Text);
  ASSERT_EQ(Texts.size(), 48u);
  for (size_t I = 0; I < 48; ++I) EXPECT_EQ(Texts[I].Str, std::to_string(I % 24 + 1));
}

// The same panel painted into an image: the colours lie where the mapping puts them.
TEST(PanelDraw, PaintsIntoAnImageWhereTheMappingSays) {
  const TScreenMapping Screen(100);
  QTemporaryDir Dir;
  test::TPanelGeometry G{0, 0, 44.45, 250, 5, 10, 200, 8, {40, 80}, {30}, {5}};
  TPatchPanel P = Load(G, Dir);
  QImage Image(1100, 200, QImage::Format_RGB32);
  Image.fill(Qt::blue);
  {
    QPainter Painter(&Image);
    TPainterCanvas C(Painter);
    C.SetTextAlign(TA_CENTER | TA_TOP);
    P.Draw(C, Screen.MapX(), Screen.MapY());
  }
  const QRgb Gray = qRgb(0x80, 0x80, 0x80), White = qRgb(255, 255, 255), Black = qRgb(0, 0, 0);
  struct Probe {
    int X, Y;
    QRgb Color;
  } Probes[] = {
      {0, 0, Gray},
      {999, 177, Gray},  // plate corners, right and bottom excluded
      {1000, 100, qRgb(0, 0, 255)},
      {500, 178, qRgb(0, 0, 255)},
      {40, 20, White},
      {839, 51, White},  // label row 40..840 x 20..52
      {840, 30, Gray},
      {39, 30, Gray},
      {100, 52, Gray},
      {160 - 15, 120, Black},
      {320 + 15, 120, Black},  // inside the ports, clear of the digits
      {160 - 25, 120, Gray},
      {160, 120 - 25, Gray},  // just outside a port
  };
  for (const Probe& Pr : Probes)
    EXPECT_EQ(Image.pixel(Pr.X, Pr.Y), Pr.Color) << "at " << Pr.X << "," << Pr.Y;
  // The white port number lies inside the port's upper and lower half-radius band.
  int WhiteInPort = 0;
  for (int Y = 100; Y < 140; ++Y)
    for (int X = 140; X < 180; ++X) WhiteInPort += qGray(Image.pixel(X, Y)) > 200;
  EXPECT_GT(WhiteInPort, 10);
}

}  // namespace
}  // namespace qm
