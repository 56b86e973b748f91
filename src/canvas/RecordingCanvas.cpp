// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/RecordingCanvas.h"

#include "canvas/CoordMap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qm {

// Keeps a list of canvas calls instead of drawing, so that a test can look at what was asked for
// and in which state. The drawing methods and the switch to metric mode pass through Record, which
// appends one entry to Calls; Of then picks out the entries of one kind. Measuring text leaves no
// entry, and its result depends on the length and font height alone.
std::ostream& operator<<(std::ostream& Out, const TCanvasCall& Call) {
  // Indexed by Op, so the names must stay in the order of TOp, with one for each value.
  static const char* const kNames[] = {"FillRect", "Rectangle", "Ellipse",
                                       "Line",     "Text",      "MetricMode"};
  Out << kNames[Call.Op] << '(' << Call.X1 << ',' << Call.Y1;
  if (Call.Op == TCanvasCall::Text) return Out << ",\"" << Call.Str << "\")";
  return Out << ',' << Call.X2 << ',' << Call.Y2 << ')';
}

void TRecordingCanvas::SetMetricMode() {
  TCanvas::SetMetricMode();
  Record(TCanvasCall::MetricMode, 0, 0, 0, 0);
}

void TRecordingCanvas::FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Record(TCanvasCall::FillRect, X1, Y1, X2, Y2);
}

void TRecordingCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Record(TCanvasCall::Rectangle, X1, Y1, X2, Y2);
}

void TRecordingCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Record(TCanvasCall::Ellipse, X1, Y1, X2, Y2);
}

void TRecordingCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  Record(TCanvasCall::Text, X, Y, 0, 0, Text);
}

void TRecordingCanvas::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Record(TCanvasCall::Line, X1, Y1, X2, Y2);
}

// Multiplies in 64 bits before halving: 3 characters at height -5 give 15 / 2 = 7 wide and 5 high.
TSize TRecordingCanvas::MeasureText(const std::string& Text) {
  // Saturated like the painter's metric: the font height INT32_MIN has no positive int32.
  const int64_t H = std::llabs(Font.Height);
  return {SaturateToDevice(static_cast<int64_t>(Text.size()) * H / 2), SaturateToDevice(H)};
}

std::vector<TCanvasCall> TRecordingCanvas::Of(TCanvasCall::TOp Op) const {
  std::vector<TCanvasCall> Result;
  for (const TCanvasCall& C : Calls)
    if (C.Op == Op) Result.push_back(C);
  return Result;
}

void TRecordingCanvas::Record(TCanvasCall::TOp Op, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                              std::string Str) {
  // Copies pen, brush, font, alignment and clip, so later state changes leave earlier entries as
  // they were.
  Calls.push_back({Op, X1, Y1, X2, Y2, std::move(Str), Pen, Brush, Font, TextAlign(), Clip()});
}

}  // namespace qm
