// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/PainterCanvas.h"

#include <QHash>
#include <QPaintDevice>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "canvas/CoordMap.h"
#include "canvas/Cp1252.h"

namespace qm {
namespace {

// Device pixels beyond which no device shows anything: a widget is at most 2^24 pixels wide.
// Fills are cut to this range, since QPainter's rectangle fills go wrong outside the int range.
constexpr int64_t kFarPixels = int64_t{1} << 25;

// A font larger than this gets no usable metrics from the font engine (the ascent overflows near
// 18,000 pixels); such a text is taller than any device anyway.
constexpr qreal kMaxFontPixels = 8192;

// Qt lays a line out in 26.6 fixed point, which overflows 2^25 pixels from the line's start. A
// longer line is measured and drawn in pieces short enough to stay inside that range even in the
// largest font.
constexpr qsizetype kPieceChars = 1024;

// Widths of short texts, by font, resolution and text; the cache starts afresh when it is full.
constexpr qsizetype kCachedChars = 64;
constexpr qsizetype kCachedTexts = 4096;

QHash<QString, qreal>& AdvanceCache() {
  static QHash<QString, qreal> Cache;
  return Cache;
}

// Start and length of a whole-pixel fill along one axis: from the smaller corner up to, not
// including, the larger one, whichever comes first; worked out in 64 bits and cut to the far
// range.
std::pair<int, int> FillSpan(int64_t From, int64_t To) {
  const int64_t Lo = std::clamp(std::min(From, To), -kFarPixels, kFarPixels);
  const int64_t Hi = std::clamp(std::max(From, To), -kFarPixels, kFarPixels);
  return {static_cast<int>(Lo), static_cast<int>(Hi - Lo)};
}

QRectF FarClipped(const QRectF& R) {
  const auto C = [](qreal V) {
    return std::clamp<qreal>(V, -static_cast<qreal>(kFarPixels), static_cast<qreal>(kFarPixels));
  };
  return QRectF(QPointF(C(R.left()), C(R.top())), QPointF(C(R.right()), C(R.bottom())));
}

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
  FFonts.clear();  // the metrics belong to the resolution of the device mode
  FPainterFont.reset();
}

void TPainterCanvas::SetClipRect(const TClipRect& Rect) {
  TCanvas::SetClipRect(Rect);
  FPainter.setClipRect(MapRect(Rect.X1, Rect.Y1, Rect.X2, Rect.Y2));
}

void TPainterCanvas::ClearClip() {
  TCanvas::ClearClip();
  FPainter.setClipping(false);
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
    const auto [X, W] = FillSpan(X1, X2);
    const auto [Y, H] = FillSpan(Y1, Y2);
    FPainter.fillRect(X, Y, W, H, ToQColor(Brush.Color));
    return;
  }
  FPainter.fillRect(FarClipped(MapRect(X1, Y1, X2, Y2)), ToQColor(Brush.Color));
}

void TPainterCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  FillRect(X1, Y1, X2, Y2);
  if (Pen.Style == TPenStyle::Clear) return;
  // The outline lies inside the rectangle, as a frame of the pen's width.
  const QRectF R = MapRect(X1, Y1, X2, Y2);
  const qreal W = std::max<qreal>(PenWidth(), FScaled ? std::abs(FScaleX) : 1.0);
  const QColor C = ToQColor(Pen.Color);
  if (R.width() <= 2 * W || R.height() <= 2 * W) {
    FPainter.fillRect(FarClipped(R), C);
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

const TPainterCanvas::TFontEntry& TPainterCanvas::CurrentFont() {
  if (FCurrentFont < FFonts.size() && FFonts[FCurrentFont].State == Font)
    return FFonts[FCurrentFont];
  for (size_t I = 0; I < FFonts.size(); ++I)
    if (FFonts[I].State == Font) return FFonts[FCurrentFont = I];
  if (FFonts.size() >= 32) {  // a paint uses a handful; start afresh rather than grow
    FFonts.clear();
    FPainterFont.reset();
  }
  const QString Family = QString::fromStdString(Font.Name);
  QFont F(Family);
  F.setBold(Font.Bold);
  // A positive height is the character cell; a negative one is the em height.
  const qreal Cell = std::abs(Font.Height * FScaleY);
  qreal Pixels = Font.Height >= 0 ? Cell / CellRatio(Family, Font.Bold, FPainter.device()) : Cell;
  if (!(Pixels <= kMaxFontPixels)) Pixels = kMaxFontPixels;
  F.setPixelSize(std::max(1, static_cast<int>(std::lround(Pixels))));
  const QString Key = F.key() + '/' + QString::number(FPainter.device()->logicalDpiX()) + '\n';
  FFonts.push_back({Font, F, QFontMetricsF(F, FPainter.device()), Key});
  return FFonts[FCurrentFont = FFonts.size() - 1];
}

qreal TPainterCanvas::Advance(const QString& Text) {
  const TFontEntry& F = CurrentFont();
  if (Text.size() <= kCachedChars) {
    // Every paint measures the same port numbers and names again, each twice or more: the
    // figures lay out their boxes, and centred text is placed by its width.
    QHash<QString, qreal>& Cache = AdvanceCache();
    const QString Key = F.CacheKey + Text;
    if (const auto It = Cache.constFind(Key); It != Cache.cend()) return *It;
    if (Cache.size() >= kCachedTexts) Cache.clear();
    return Cache[Key] = F.Metrics.horizontalAdvance(Text);
  }
  if (Text.size() <= kPieceChars) return F.Metrics.horizontalAdvance(Text);
  qreal Width = 0;
  for (qsizetype I = 0; I < Text.size(); I += kPieceChars)
    Width += F.Metrics.horizontalAdvance(Text.mid(I, kPieceChars));
  return Width;
}

TSize TPainterCanvas::MeasureText(const std::string& Text) {
  if (Font.Height == 0) return {};
  const qreal Width = Advance(FromCp1252(Text));
  const qreal Height =
      Font.Height > 0 ? std::abs(Font.Height * FScaleY) : CurrentFont().Metrics.height();
  // A long line in a large font can be wider than the int32 range.
  return {RoundToDevice(Width / std::abs(FScaleX)), RoundToDevice(Height / std::abs(FScaleY))};
}

void TPainterCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  if (Text.empty() || Font.Height == 0) return;
  const QString S = FromCp1252(Text);
  const qreal Width = Advance(S);
  const TFontEntry& F = CurrentFont();
  const QPointF P = Map(X, Y);
  const qreal Cell = Font.Height > 0 ? std::abs(Font.Height * FScaleY) : F.Metrics.height();
  // Spread the cell evenly around the font's own ascent and descent.
  const qreal Ascent = F.Metrics.ascent() * Cell / F.Metrics.height();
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
  // The glyphs stay near the baseline, and no device shows anything that far away.
  if (!(std::abs(BaseY) <= kFarPixels + 4 * kMaxFontPixels)) return;
  // The painter keeps the text's font and pen: the other drawing sets its own pen, and the font
  // is set again only when it changes.
  if (FPainterFont != FCurrentFont) {
    FPainter.setFont(F.Font);
    FPainter.setRenderHint(QPainter::TextAntialiasing);
    FPainterFont = FCurrentFont;
  }
  FPainter.setPen(ToQColor(Font.Color));
  if (S.size() <= kPieceChars) {
    FPainter.drawText(QPointF(BaseX, BaseY), S);
  } else {
    // Only the pieces that can show, each from its own start.
    for (qsizetype I = 0; I < S.size() && BaseX <= kFarPixels; I += kPieceChars) {
      const QString Piece = S.mid(I, kPieceChars);
      const qreal PieceWidth = F.Metrics.horizontalAdvance(Piece);
      if (BaseX + PieceWidth >= -kFarPixels) FPainter.drawText(QPointF(BaseX, BaseY), Piece);
      BaseX += PieceWidth;
    }
  }
}

TSize TPainterCanvas::PrintableSizeMm() const {
  const QPaintDevice* Device = FPainter.device();
  return {Device->widthMM(), Device->heightMM()};
}

}  // namespace qm
