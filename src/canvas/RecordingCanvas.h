// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "canvas/Canvas.h"

namespace qm {

// One drawing call, with the canvas state in force when it was made.
struct TCanvasCall {
  enum TOp { FillRect, Rectangle, Ellipse, Line, Text, MetricMode };
  TOp Op = FillRect;
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // for Text, X1/Y1 is the reference point
  std::string Str;
  TPenState Pen;
  TBrushState Brush;
  TFontState Font;
  uint32_t Align = 0;
  std::optional<TClipRect> Clip;  // in force when the call was made
};

std::ostream& operator<<(std::ostream& Out, const TCanvasCall& Call);

// A canvas that draws nothing and records every call in logical units, for tests. Its text metric
// is fixed: each character is half the font height wide, and a line is the font height high.
class TRecordingCanvas : public TCanvas {
 public:
  std::vector<TCanvasCall> Calls;
  TSize PrintableSize{};

  void SetMetricMode() override;
  void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize PrintableSizeMm() const override { return PrintableSize; }

  // The calls of one kind, in order.
  std::vector<TCanvasCall> Of(TCanvasCall::TOp Op) const;

 protected:
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  TSize MeasureText(const std::string& Text) override;

 private:
  void Record(TCanvasCall::TOp Op, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
              std::string Str = {});
};

}  // namespace qm
