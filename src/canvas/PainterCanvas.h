#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>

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

 protected:
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  TSize MeasureText(const std::string& Text) override;

 private:
  QPointF Map(int32_t X, int32_t Y) const;
  QRectF MapRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const;
  qreal PenWidth() const;
  // The font for the current state, sized so that ascent plus descent is the cell height.
  const QFont& CurrentFont();
  // The width of a line in the current font, in device pixels.
  qreal Advance(const QString& Text) const;

  QPainter& FPainter;
  qreal FScaleX = 1;
  qreal FScaleY = 1;  // negative in the metric mode
  bool FScaled = false;

  std::optional<TFontState> FFontKey;
  QFont FFont;
  std::optional<QFontMetricsF> FMetrics;
};

}  // namespace qm
