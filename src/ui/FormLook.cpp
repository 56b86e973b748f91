// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormLook.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QWidget>

namespace qm {

namespace {

// Draw paints in pixel coordinates from 0 to Size. The fill is needed because a new pixmap's
// content is undefined, and painting ends before the icon takes the pixmap.
template <typename TDraw>
QIcon Picture(int Size, TDraw Draw) {
  QPixmap Pixmap(Size, Size);
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  P.setRenderHint(QPainter::Antialiasing);
  Draw(P);
  P.end();
  return QIcon(Pixmap);
}

}  // namespace

QFont FormFont() {
  QFont F;
  F.setFamilies({"MS Sans Serif"});
  F.setStyleHint(QFont::SansSerif);
  // The hint lets Qt pick another sans serif font where the named family is missing.
  F.setPixelSize(11);
  return F;
}

// A font's height, ascent plus descent, usually exceeds its pixel size, so sizes are tried from
// Cell downwards until one fits. A Cell of 0 or less gives size 1, which is accepted without
// measuring.
QFont FontWithCellHeight(QFont Font, int Cell) {
  int Pixels = std::max(1, Cell);
  for (; Pixels > 1; --Pixels) {
    Font.setPixelSize(Pixels);
    if (QFontMetrics(Font).height() <= Cell) break;
  }
  Font.setPixelSize(Pixels);
  return Font;
}

bool IsDarkPalette(const QPalette& Palette) {
  // Lightness runs from 0 to 255, so the window background is split at the middle.
  return Palette.color(QPalette::Window).lightness() < 128;
}

void CentreOnScreen(QWidget* Window) {
  // A window with a parent opens on the parent's screen. Without a known screen it stays where it
  // is.
  const QWidget* Owner = Window->parentWidget() ? Window->parentWidget() : Window;
  const QScreen* Screen = Owner->screen();
  if (!Screen) return;
  QRect Frame = Window->frameGeometry();
  // The available area leaves out taskbars. A 400 by 300 frame in an area of 1920 by 1040 at the
  // origin lands at 760, 370.
  Frame.moveCenter(Screen->availableGeometry().center());
  Window->move(Frame.topLeft());
}

QIcon CheckMarkPicture() {
  return Picture(18, [](QPainter& P) {
    P.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawPolyline(QPolygonF({{3, 9.5}, {7, 13.5}, {15, 4}}));
  });
}

QIcon CancelPicture() {
  return Picture(18, [](QPainter& P) {
    P.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(4, 4), QPointF(14, 14));
    P.drawLine(QPointF(14, 4), QPointF(4, 14));
  });
}

QIcon FolderTreePicture() {
  return Picture(16, [](QPainter& P) {
    const auto Folder = [&P](qreal X, qreal Y) {
      P.setPen(QColor(128, 96, 0));
      P.setBrush(QColor(255, 214, 90));
      P.drawRect(QRectF(X, Y + 1, 7, 4.5));
      P.drawRect(QRectF(X, Y, 3, 1));
    };
    // The branch is drawn first; it leaves the upper folder's bottom edge at y 6 and ends just
    // before the lower folder at x 7.5.
    P.setPen(QPen(Qt::black, 1, Qt::DotLine));
    P.drawLine(QPointF(3.5, 6), QPointF(3.5, 12.5));
    P.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
    Folder(0.5, 0.5);
    Folder(7.5, 9.5);
  });
}

QIcon ArrowPicture(bool PointsRight) {
  return Picture(16, [PointsRight](QPainter& P) {
    QPolygonF Arrow({{2, 6}, {8, 6}, {8, 2}, {14.5, 8}, {8, 14}, {8, 10}, {2, 10}});
    if (!PointsRight) {
      // Mirrors across the 16-pixel width: the tip moves from 14.5 to 1.5 and the tail from 2 to
      // 14.
      for (QPointF& Point : Arrow) Point.setX(16 - Point.x());
    }
    P.setPen(QColor(128, 0, 0));
    P.setBrush(QColor(230, 0, 0));
    P.drawPolygon(Arrow);
  });
}

QIcon LightBulbPicture() {
  return Picture(16, [](QPainter& P) {
    // Rays, glass, then the screw base.
    P.setPen(QPen(QColor(255, 170, 0), 1));
    P.drawLine(QPointF(8, 0.5), QPointF(8, 1.5));
    P.drawLine(QPointF(1, 6), QPointF(2, 6));
    P.drawLine(QPointF(14, 6), QPointF(15, 6));
    P.drawLine(QPointF(2.5, 1.5), QPointF(3.5, 2.5));
    P.drawLine(QPointF(13.5, 1.5), QPointF(12.5, 2.5));
    QPainterPath Glass;
    // The glass ends at y 10.5, where the base begins.
    Glass.addEllipse(QRectF(4, 2.5, 8, 8));
    P.setPen(QColor(160, 120, 0));
    P.setBrush(QColor(255, 240, 60));
    P.drawPath(Glass);
    P.setBrush(QColor(150, 150, 150));
    P.setPen(QColor(80, 80, 80));
    P.drawRect(QRectF(6, 10.5, 4, 3));
    P.drawLine(QPointF(6, 12), QPointF(10, 12));
    P.setBrush(QColor(80, 80, 80));
    P.drawRect(QRectF(7, 13.5, 2, 1.5));
  });
}

}  // namespace qm
