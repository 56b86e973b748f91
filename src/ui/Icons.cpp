// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "ui/FormLook.h"

namespace qm {
namespace {

// Paints one image on a 16 x 16 design grid.
void PaintImage(QPainter& P, int Index) {
  const QColor Ink(40, 40, 40);
  const QPen Outline(Ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  auto Page = [&](QRectF R) {
    QPainterPath Path;
    Path.moveTo(R.left(), R.top());
    Path.lineTo(R.right() - 3, R.top());
    Path.lineTo(R.right(), R.top() + 3);
    Path.lineTo(R.right(), R.bottom());
    Path.lineTo(R.left(), R.bottom());
    Path.closeSubpath();
    P.setPen(Outline);
    P.setBrush(Qt::white);
    P.drawPath(Path);
    P.drawLine(QPointF(R.right() - 3, R.top()), QPointF(R.right() - 3, R.top() + 3));
    P.drawLine(QPointF(R.right() - 3, R.top() + 3), QPointF(R.right(), R.top() + 3));
  };
  auto Printer = [&](bool Sheet) {
    P.setPen(Outline);
    if (Sheet) {
      P.setBrush(Qt::white);
      P.drawRect(QRectF(4.5, 1.5, 7, 6));
    }
    P.setBrush(QColor(170, 170, 170));
    P.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    P.setBrush(Qt::white);
    P.drawRect(QRectF(4.5, 10.5, 7, 4));
    P.setPen(QPen(QColor(40, 200, 40), 1.5));
    P.drawPoint(QPointF(12.5, 8.5));
  };
  auto Cross = [&](QColor C) {
    P.setPen(QPen(C, 2.6, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    P.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
  };
  auto Disc = [&](QColor Fill, QColor Text, const QString& Letter, bool Bold) {
    P.setPen(QPen(Fill.darker(140), 1));
    P.setBrush(Fill);
    P.drawEllipse(QRectF(1, 1, 14, 14));
    QFont F("Liberation Serif");
    F.setPixelSize(12);
    F.setBold(Bold);
    P.setFont(F);
    P.setPen(Text);
    P.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, Letter);
  };
  switch (Index) {
    case 0: {  // a capital A
      QFont F("Liberation Serif");
      F.setPixelSize(16);
      F.setBold(true);
      P.setFont(F);
      P.setPen(Ink);
      P.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "A");
      break;
    }
    case 1:  // a bar with end strokes
      P.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::FlatCap));
      P.drawLine(QPointF(2, 8), QPointF(14, 8));
      P.drawLine(QPointF(2, 4), QPointF(2, 12));
      P.drawLine(QPointF(14, 4), QPointF(14, 12));
      break;
    case 2: {  // an arrow pointer
      QPainterPath Arrow;
      Arrow.moveTo(4, 1.5);
      Arrow.lineTo(4, 13);
      Arrow.lineTo(6.8, 10.3);
      Arrow.lineTo(8.8, 14.5);
      Arrow.lineTo(10.6, 13.6);
      Arrow.lineTo(8.6, 9.5);
      Arrow.lineTo(12.2, 9.5);
      Arrow.closeSubpath();
      P.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.setBrush(Qt::white);
      P.drawPath(Arrow);
      break;
    }
    case 3:
      Cross(Qt::black);
      break;
    case 4:
      Page(QRectF(3.5, 1.5, 9, 13));
      break;
    case 5: {  // an open folder
      P.setPen(Outline);
      P.setBrush(QColor(230, 190, 80));
      P.drawPolygon(
          QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {7, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
      P.setBrush(QColor(250, 215, 110));
      P.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
      break;
    }
    case 6:  // a diskette
      P.setPen(Outline);
      P.setBrush(QColor(60, 90, 170));
      P.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
      P.setBrush(QColor(210, 210, 210));
      P.drawRect(QRectF(4.5, 1.5, 7, 5));
      P.setBrush(Qt::white);
      P.drawRect(QRectF(3.5, 9.5, 9, 5));
      break;
    case 7:
      Printer(true);
      break;
    case 8:
      Printer(false);
      break;
    case 9:
      Disc(QColor(40, 90, 220), Qt::white, "i", true);
      break;
    case 10:
      Page(QRectF(1.5, 1.5, 8, 10));
      Page(QRectF(6.5, 4.5, 8, 10));
      break;
    case 11:
      Cross(QColor(220, 30, 30));
      break;
    case 12:
      Disc(QColor(255, 220, 40), QColor(210, 20, 20), "?", true);
      break;
    case 13:
      P.setPen(QPen(QColor(20, 40, 140), 1));
      P.setBrush(QColor(50, 90, 230));
      P.drawRect(QRectF(1.5, 4.5, 13, 7));
      break;
    case 14:    // an arrow bending back to the left
    case 15: {  // and its mirror image, bending forward to the right
      if (Index == 15) {
        P.translate(16, 0);
        P.scale(-1, 1);
      }
      QPainterPath Arc;
      Arc.moveTo(4, 6.5);
      Arc.cubicTo(8, 3.5, 14.5, 4.5, 13.5, 10.5);
      Arc.cubicTo(13, 12.5, 11.5, 13.5, 10, 13.5);
      P.setPen(QPen(QColor(30, 90, 190), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.setBrush(Qt::NoBrush);
      P.drawPath(Arc);
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(30, 90, 190));
      P.drawPolygon(QPolygonF({{1, 7}, {7, 2.5}, {7.5, 10}}));
      break;
    }
    default:
      break;
  }
}

// Relative luminance, and the contrast of two colours, as the web's accessibility guidelines
// measure them.
double Luminance(const QColor& C) {
  const auto Linear = [](double Channel) {
    return Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
}

double Contrast(const QColor& A, const QColor& B) {
  const double LA = Luminance(A), LB = Luminance(B);
  return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

// C made lighter, keeping its hue, until it stands out from Back by Target.
QColor Lightened(const QColor& C, const QColor& Back, double Target) {
  QColor Out = C.toHsl();
  for (int L = Out.lightness(); L < 255 && Contrast(Out, Back) < Target;) {
    L = std::min(255, L + 5);
    Out.setHsl(Out.hslHue(), Out.hslSaturation(), L);
  }
  return Out;
}

// An image drawn for a light bar, made for a dark one: what is dark in it (ink, outlines, deep
// colours) turns light, grey into the desktop's text colour and a colour into a light one of its
// hue, and what is light (paper, pale fills) gives way to the bar. Each image keeps its shape and
// its colour, and stands out from the bar as text does.
QImage ForDarkBar(const QImage& Drawn, const QPalette& Desktop) {
  const QColor Back = Desktop.color(QPalette::Window);
  const QColor Ink = Desktop.color(QPalette::ButtonText);
  const double Target = std::min(10.0, Contrast(Ink, Back));
  QImage Image = Drawn.convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb Pixel = Image.pixel(X, Y);
      if (qAlpha(Pixel) == 0) continue;
      const QColor C = QColor::fromRgb(qRed(Pixel), qGreen(Pixel), qBlue(Pixel));
      // Darker than a mid grey is drawn; paler gives way, with a short ramp for smooth edges.
      const double Weight = std::clamp((0.5 - Luminance(C)) / 0.05, 0.0, 1.0);
      QColor Out = C.hslSaturation() < 60 ? Ink : Lightened(C, Back, Target);
      Out.setAlpha(static_cast<int>(std::lround(qAlpha(Pixel) * Weight)));
      Image.setPixel(X, Y, Out.rgba());
    }
  return Image;
}

class TCommandIconEngine : public QIconEngine {
 public:
  explicit TCommandIconEngine(int Index) : FIndex(Index) {}
  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State) override {
    // Asked at every paint, so that the images follow the desktop when it changes its colours.
    const QPalette Desktop = QGuiApplication::palette();
    if (IsDarkPalette(Desktop)) return PaintForDarkBar(Painter, Rect, Mode, Desktop);
    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing);
    Painter->translate(Rect.topLeft());
    Painter->scale(Rect.width() / 16.0, Rect.height() / 16.0);
    if (Mode == QIcon::Disabled) Painter->setOpacity(0.4);
    PaintImage(*Painter, FIndex);
    Painter->restore();
  }
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    QPixmap Pixmap(Size);
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    paint(&Painter, QRect(QPoint(0, 0), Size), Mode, State);
    return Pixmap;
  }
  QIconEngine* clone() const override { return new TCommandIconEngine(FIndex); }

 private:
  void PaintForDarkBar(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode,
                       const QPalette& Desktop) const {
    // Drawn at the device's own pixels, then turned light pixel by pixel.
    const qreal Scale = Painter->device() ? Painter->device()->devicePixelRatioF() : 1.0;
    QImage Drawn(Rect.size() * Scale, QImage::Format_ARGB32_Premultiplied);
    Drawn.fill(Qt::transparent);
    QPainter P(&Drawn);
    P.setRenderHint(QPainter::Antialiasing);
    P.scale(Drawn.width() / 16.0, Drawn.height() / 16.0);
    PaintImage(P, FIndex);
    P.end();
    QImage Light = ForDarkBar(Drawn, Desktop);
    Light.setDevicePixelRatio(Scale);
    Painter->save();
    if (Mode == QIcon::Disabled) Painter->setOpacity(0.4);
    Painter->drawImage(Rect, Light);
    Painter->restore();
  }

  int FIndex;
};

}  // namespace

QIcon CommandIcon(int Index) {
  return QIcon(new TCommandIconEngine(Index));
}

}  // namespace qm
