// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// Colours are 0x00BBGGRR.
constexpr uint32_t clBlack = 0x000000;
constexpr uint32_t clWhite = 0xFFFFFF;
constexpr uint32_t clRed = 0x0000FF;
constexpr uint32_t clYellow = 0x00FFFF;
constexpr uint32_t clGray = 0x808080;

enum class TPenStyle { Solid, Clear, InsideFrame };
enum class TBrushStyle { Solid, Clear };

// Text alignment flags: the reference point of TextOut.
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_BOTTOM = 8;

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TPenState {
  int32_t Width = 1;
  uint32_t Color = clBlack;
  TPenStyle Style = TPenStyle::Solid;
  bool operator==(const TPenState&) const = default;
};

struct TBrushState {
  uint32_t Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
  bool operator==(const TBrushState&) const = default;
};

// A rectangle of logical units that drawing is limited to, its corners in any order.
struct TClipRect {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Contains(int64_t X, int64_t Y) const {
    return std::min(X1, X2) <= X && X <= std::max(X1, X2) && std::min(Y1, Y2) <= Y &&
           Y <= std::max(Y1, Y2);
  }
  bool operator==(const TClipRect&) const = default;
};

struct TFontState {
  std::string Name = "Arial";
  int32_t Height = 0;  // height of the character cell (ascent plus descent) in logical units
  uint32_t Color = clBlack;
  bool Bold = false;
  bool operator==(const TFontState&) const = default;
};

// The drawing surface all drawing code uses. Coordinates are logical units: pixels, or tenths of
// a millimetre with Y growing upwards once the metric mode is on. The state (pen, brush, font,
// text alignment) lives here; implementations only draw.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TPenState Pen;
  TBrushState Brush;
  TFontState Font;

  void SetTextAlign(uint32_t Align) { FTextAlign = Align; }
  uint32_t TextAlign() const { return FTextAlign; }

  // Turns on the metric mode: 0.1 mm units, origin at the top-left corner of the printable area,
  // Y growing upwards. Text stays upright.
  virtual void SetMetricMode() { FMetric = true; }
  bool MetricMode() const { return FMetric; }

  // Fills with the brush, no outline; the right and bottom edges are excluded.
  virtual void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  virtual void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  void MoveTo(int32_t X, int32_t Y) {
    FPenX = X;
    FPenY = Y;
  }
  void LineTo(int32_t X, int32_t Y) {
    DrawLine(FPenX, FPenY, X, Y);
    MoveTo(X, Y);
  }
  // Text is bytes in Windows-1252, placed at the reference point chosen by TextAlign.
  virtual void TextOut(int32_t X, int32_t Y, const std::string& Text) = 0;
  // Width and height of the text in the current font; an empty text measures 0 x 0.
  TSize TextExtent(const std::string& Text) {
    if (Text.empty()) return {};
    return MeasureText(Text);
  }
  // Printable width and height in whole millimetres.
  virtual TSize PrintableSizeMm() const { return {}; }
  // Limits what is drawn to Rect until ClearClip (or the next SetClipRect).
  virtual void SetClipRect(const TClipRect& Rect) { FClip = Rect; }
  virtual void ClearClip() { FClip.reset(); }
  const std::optional<TClipRect>& Clip() const { return FClip; }

 protected:
  virtual void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  virtual TSize MeasureText(const std::string& Text) = 0;

 private:
  uint32_t FTextAlign = TA_LEFT | TA_TOP;
  bool FMetric = false;
  std::optional<TClipRect> FClip;
  int32_t FPenX = 0;
  int32_t FPenY = 0;
};

}  // namespace qm
