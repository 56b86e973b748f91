#include "canvas/PainterCanvas.h"

#include <QPaintDevice>
#include <QPen>
#include <cmath>
#include <map>
#include <utility>

#include "canvas/Cp1252.h"

namespace qm {
namespace {

QColor ToQColor(uint32_t C) {
  return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

// Cell height (ascent plus descent) of a typeface per unit of pixel size, measured once.
qreal CellRatio(const QString& Family, bool Bold, QPaintDevice* Device) {
  static std::map<std::pair<QString, bool>, qreal> Cache;
  const auto Key = std::make_pair(Family, Bold);
  if (auto It = Cache.find(Key); It != Cache.end()) return It->second;
  QFont F(Family);
  F.setBold(Bold);
  F.setPixelSize(1000);
  const QFontMetricsF M(F, Device);
  const qreal Ratio = M.height() > 0 ? M.height() / 1000.0 : 1.0;
  Cache.emplace(Key, Ratio);
  return Ratio;
}

}  // namespace

TPainterCanvas::TPainterCanvas(QPainter& Painter) : FPainter(Painter) {}

void TPainterCanvas::SetMetricMode() {
  TCanvas::SetMetricMode();
  const QPaintDevice* Device = FPainter.device();
  FScaleX = Device->logicalDpiX() / 254.0;
  FScaleY = -Device->logicalDpiY() / 254.0;
  FScaled = true;
  FFontKey.reset();
}

QPointF TPainterCanvas::Map(int32_t X, int32_t Y) const {
  return {X * FScaleX, Y * FScaleY};
}

QRectF TPainterCanvas::MapRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const {
  return QRectF(Map(X1, Y1), Map(X2, Y2)).normalized();
}

qreal TPainterCanvas::PenWidth() const {
  return Pen.Width * std::abs(FScaleX);
}

void TPainterCanvas::FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (Brush.Style == TBrushStyle::Clear) return;
  if (!FScaled) {
    // Whole pixels: the right and bottom edges stay outside, as in the other fills.
    const QRect R = QRect(QPoint(X1, Y1), QPoint(X2, Y2)).normalized();
    FPainter.fillRect(R.x(), R.y(), R.width() - 1, R.height() - 1, ToQColor(Brush.Color));
    return;
  }
  FPainter.fillRect(MapRect(X1, Y1, X2, Y2), ToQColor(Brush.Color));
}

void TPainterCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  FillRect(X1, Y1, X2, Y2);
  if (Pen.Style == TPenStyle::Clear) return;
  // The outline lies inside the rectangle, as a frame of the pen's width.
  const QRectF R = MapRect(X1, Y1, X2, Y2);
  const qreal W = std::max<qreal>(PenWidth(), FScaled ? std::abs(FScaleX) : 1.0);
  const QColor C = ToQColor(Pen.Color);
  if (R.width() <= 2 * W || R.height() <= 2 * W) {
    FPainter.fillRect(R, C);
    return;
  }
  QPen P(C, W, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  FPainter.save();
  FPainter.setPen(P);
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawRect(R.adjusted(W / 2, W / 2, -W / 2, -W / 2));
  FPainter.restore();
}

void TPainterCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing);
  if (Pen.Style == TPenStyle::Clear)
    FPainter.setPen(Qt::NoPen);
  else
    FPainter.setPen(QPen(ToQColor(Pen.Color), Pen.Width <= 1 && !FScaled ? 0 : PenWidth()));
  if (Brush.Style == TBrushStyle::Clear)
    FPainter.setBrush(Qt::NoBrush);
  else
    FPainter.setBrush(ToQColor(Brush.Color));
  FPainter.drawEllipse(MapRect(X1, Y1, X2, Y2));
  FPainter.restore();
}

void TPainterCanvas::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (Pen.Style == TPenStyle::Clear) return;
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing, PenWidth() > 1);
  // A width of 0 is the thinnest line the device draws.
  FPainter.setPen(
      QPen(ToQColor(Pen.Color), PenWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  FPainter.drawLine(Map(X1, Y1), Map(X2, Y2));
  FPainter.restore();
}

const QFont& TPainterCanvas::CurrentFont() {
  if (FFontKey && *FFontKey == Font) return FFont;
  FFontKey = Font;
  const QString Family = QString::fromStdString(Font.Name);
  FFont = QFont(Family);
  FFont.setBold(Font.Bold);
  // A positive height is the character cell; a negative one is the em height.
  const qreal Cell = std::abs(Font.Height * FScaleY);
  qreal Pixels = Font.Height >= 0 ? Cell / CellRatio(Family, Font.Bold, FPainter.device()) : Cell;
  if (!std::isfinite(Pixels) || Pixels > 1e6) Pixels = 1e6;
  FFont.setPixelSize(std::max(1, static_cast<int>(std::lround(Pixels))));
  FMetrics.emplace(FFont, FPainter.device());
  return FFont;
}

TSize TPainterCanvas::MeasureText(const std::string& Text) {
  if (Font.Height == 0) return {};
  CurrentFont();
  const qreal Width = FMetrics->horizontalAdvance(FromCp1252(Text));
  const qreal Height = Font.Height > 0 ? std::abs(Font.Height * FScaleY) : FMetrics->height();
  return {static_cast<int32_t>(std::lround(Width / std::abs(FScaleX))),
          static_cast<int32_t>(std::lround(Height / std::abs(FScaleY)))};
}

void TPainterCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  if (Text.empty() || Font.Height == 0) return;
  const QFont& F = CurrentFont();
  const QString S = FromCp1252(Text);
  const QPointF P = Map(X, Y);
  const qreal Width = FMetrics->horizontalAdvance(S);
  const qreal Cell = Font.Height > 0 ? std::abs(Font.Height * FScaleY) : FMetrics->height();
  // Spread the cell evenly around the font's own ascent and descent.
  const qreal Ascent = FMetrics->ascent() * Cell / FMetrics->height();
  qreal BaseX = P.x();
  const uint32_t Horizontal = TextAlign() & 6;
  if (Horizontal == TA_CENTER)
    BaseX -= Width / 2;
  else if (Horizontal == 2)
    BaseX -= Width;              // right
  qreal BaseY = P.y() + Ascent;  // top
  if ((TextAlign() & 24) == 24)
    BaseY = P.y();  // baseline
  else if (TextAlign() & TA_BOTTOM)
    BaseY = P.y() - (Cell - Ascent);  // bottom
  FPainter.save();
  FPainter.setRenderHint(QPainter::TextAntialiasing);
  FPainter.setFont(F);
  FPainter.setPen(ToQColor(Font.Color));
  FPainter.drawText(QPointF(BaseX, BaseY), S);
  FPainter.restore();
}

TSize TPainterCanvas::PrintableSizeMm() const {
  const QPaintDevice* Device = FPainter.device();
  return {Device->widthMM(), Device->heightMM()};
}

}  // namespace qm
