// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>
#include <vector>

#include "canvas/Canvas.h"

namespace qm {

// The canvas on a QPainter: a widget, an image or a printer. In device mode one logical unit is
// one device pixel; in the metric mode one logical unit is 0.1 mm with Y growing upwards. The
// mapping is applied here rather than through the painter's transform, so text stays upright.
class TPainterCanvas : public TCanvas {
 public:
  explicit TPainterCanvas(QPainter& Painter);

  void SetMetricMode() override;
  void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize PrintableSizeMm() const override;
  void SetClipRect(const TClipRect& Rect) override;
  void ClearClip() override;

 protected:
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  TSize MeasureText(const std::string& Text) override;

 private:
  QPointF Map(int32_t X, int32_t Y) const;
  QRectF MapRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const;
  qreal PenWidth() const;
  // A font state made into a font for this device, sized so that ascent plus descent is the cell
  // height, with its metrics.
  struct TFontEntry {
    TFontState State;
    QFont Font;
    QFontMetricsF Metrics;
    QString CacheKey;  // the font and the device's resolution, as the start of a cache key
  };
  // The entry of the current font state.
  const TFontEntry& CurrentFont();
  // The width of a line in the current font, in device pixels.
  qreal Advance(const QString& Text);

  QPainter& FPainter;
  qreal FScaleX = 1;
  qreal FScaleY = 1;  // negative in the metric mode
  bool FScaled = false;

  // The fonts made so far, a text's font being made once per paint rather than once per text.
  std::vector<TFontEntry> FFonts;
  size_t FCurrentFont = 0;  // index into FFonts, when it has one
  // The font of FFonts that the painter has; texts set it only when it changes.
  std::optional<size_t> FPainterFont;
};

}  // namespace qm
