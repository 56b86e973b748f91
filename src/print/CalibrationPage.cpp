// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CalibrationPage.h"

#include <cstdio>

namespace qm {
namespace {

std::string Millimetres(double Mm) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.1f", Mm);
  return Text;
}

// In tenths of a millimetre from the corner of the printable area, Y growing upwards.
void DrawPage(TCanvas& Canvas, const TCalibrationPage& Page) {
  constexpr int32_t Zero = static_cast<int32_t>(kCalibrationZeroMm * 10);
  constexpr int32_t End = Zero + 1000;
  const auto Line = [&](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Canvas.MoveTo(X1, -Y1);
    Canvas.LineTo(X2, -Y2);
  };

  // The grid, in grey under the rulers.
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = 0xA0A0A0;
  for (int32_t At = Zero; At <= End; At += 100) {
    Line(At, Zero, At, End);
    Line(Zero, At, End, At);
  }

  // The rulers along the grid's top and left edges, their ticks and numbers outside it: 2 mm
  // every millimetre, 3.5 mm every five, 5 mm every ten.
  Canvas.Pen.Color = clBlack;
  Canvas.Pen.Width = 2;
  Line(Zero, Zero, End, Zero);
  Line(Zero, Zero, Zero, End);
  Canvas.Pen.Width = 1;
  Canvas.Font.Height = 30;
  Canvas.Font.Color = clBlack;
  for (int32_t Mm = 0; Mm <= 100; ++Mm) {
    const int32_t At = Zero + 10 * Mm;
    const int32_t Tick = Mm % 10 == 0 ? 50 : Mm % 5 == 0 ? 35 : 20;
    Line(At, Zero, At, Zero - Tick);
    Line(Zero, At, Zero - Tick, At);
    if (Mm % 10 != 0) continue;
    Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
    Canvas.TextOut(At, -(Zero - 60), std::to_string(Mm));
    Canvas.SetTextAlign(TA_BOTTOM | 2);  // right
    Canvas.TextOut(Zero - 60, -(At + 15), std::to_string(Mm));
  }

  // What to do with it.
  Canvas.SetTextAlign(TA_TOP | TA_LEFT);
  int32_t Y = End + 100;
  const auto Say = [&](const std::string& Text, int32_t Height) {
    Canvas.Font.Height = Height;
    Canvas.TextOut(Zero, -Y, Text);
    Y += Height + 15;
  };
  Say("Quillmark calibration page" + (Page.Printer.empty() ? "" : " for " + Page.Printer), 50);
  Say("Both rulers are 100 mm long, from 0 to 100; the squares of the grid are 10 mm wide.", 30);
  Say("Measure both rulers and enter their lengths in File > Printer Setup.", 30);
  Say("The 0 mark should lie " + Millimetres(Page.ZeroFromLeftMm) +
          " mm from the left edge of the paper and " + Millimetres(Page.ZeroFromTopMm) +
          " mm from its top edge;",
      30);
  Say("enter how far the print has to move to get there as the offset.", 30);
  Say("This page is printed without calibration.", 30);
}

}  // namespace

void PrintCalibrationPage(TPrinterJob& Job, const TCalibrationPage& Page) {
  try {
    TCanvas& Canvas = Job.Begin("Quillmark calibration page");
    Canvas.SetMetricMode();
    DrawPage(Canvas, Page);
    Job.End();
  } catch (...) {
    Job.Abort();
    throw;
  }
}

}  // namespace qm
