// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor of a paint: what a paint asks of QPainter is captured once, through a paint engine
// that only records, and then drawn straight with QPainter onto an image, with every state change
// made once and every font, pen and position already worked out. Whatever the real paint costs
// beyond that is the cost of the document, the figures, the mapping and the canvas.
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

namespace qm::bench {

struct TPaintOp {
  enum TKind { FillRects, Rects, Ellipse, Lines, Text, Path };
  TKind Kind = FillRects;
  // The state in force, as an index into the captured states.
  size_t State = 0;
  std::vector<QRectF> Rectangles;
  std::vector<QLineF> LineList;
  QPointF Point;
  QString String;
  QPainterPath PathShape;
};

struct TPaintState {
  QPen Pen;
  QBrush Brush;
  QFont Font;
  QPainter::RenderHints Hints;
  QTransform Transform;
};

struct TCapturedPaint {
  std::vector<TPaintState> States;
  std::vector<TPaintOp> Ops;
};

// Paints Paint (a function drawing on the painter it gets) on a device of the given size with the
// resolution of a QImage, and returns what it asked of the painter.
TCapturedPaint CapturePaint(QSize Size, const std::function<void(QPaintDevice&)>& Paint);

// Draws a captured paint on Image with QPainter; only inside Clip when one is given, as a partial
// repaint is clipped.
void ReplayPaint(const TCapturedPaint& Paint, QImage& Image, const QRegion& Clip = QRegion());

}  // namespace qm::bench
