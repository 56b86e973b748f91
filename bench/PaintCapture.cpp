// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintCapture.h"

#include <QTextItem>

namespace qm::bench {
namespace {

// Records what a paint function asks of QPainter and draws it again on an image. CapturePaint
// hands the function a TCaptureDevice; a QPainter opened on it draws through TCaptureEngine, which
// turns the calls into operations and appends them to a TCapturedPaint. The states are kept apart
// from the operations, which refer to them by index, so ReplayPaint touches the painter's state
// only where that index changes. Engine and device hold a reference to the caller's
// TCapturedPaint, which must outlive them.
class TCaptureEngine : public QPaintEngine {
 public:
  explicit TCaptureEngine(TCapturedPaint& Out) : QPaintEngine(AllFeatures), FOut(Out) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& S) override {
    const DirtyFlags Flags = S.state();
    if (Flags & DirtyPen) FState.Pen = S.pen();
    if (Flags & DirtyBrush) FState.Brush = S.brush();
    if (Flags & DirtyFont) FState.Font = S.font();
    if (Flags & DirtyHints) FState.Hints = S.renderHints();
    if (Flags & DirtyTransform) FState.Transform = S.transform();
    // Only a mark: Add stores the state with the next operation, so several updates in a row give
    // one entry.
    FStateChanged = true;
  }

  void drawRects(const QRectF* Rects, int Count) override {
    TPaintOp Op;
    // QPainter::fillRect reaches a plain paint engine as rectangles without a pen, so these are
    // replayed as fills with the state's brush.
    const bool Fill = FState.Pen.style() == Qt::NoPen;
    Op.Kind = Fill ? TPaintOp::FillRects : TPaintOp::Rects;
    Op.Rectangles.assign(Rects, Rects + Count);
    Add(std::move(Op));
  }
  void drawRects(const QRect* Rects, int Count) override {
    std::vector<QRectF> F(Rects, Rects + Count);
    drawRects(F.data(), Count);
  }
  void drawEllipse(const QRectF& R) override {
    TPaintOp Op;
    Op.Kind = TPaintOp::Ellipse;
    Op.Rectangles = {R};
    Add(std::move(Op));
  }
  void drawEllipse(const QRect& R) override { drawEllipse(QRectF(R)); }
  void drawLines(const QLineF* Lines, int Count) override {
    TPaintOp Op;
    Op.Kind = TPaintOp::Lines;
    Op.LineList.assign(Lines, Lines + Count);
    Add(std::move(Op));
  }
  void drawLines(const QLine* Lines, int Count) override {
    std::vector<QLineF> F(Lines, Lines + Count);
    drawLines(F.data(), Count);
  }
  void drawTextItem(const QPointF& P, const QTextItem& Item) override {
    TPaintOp Op;
    Op.Kind = TPaintOp::Text;
    Op.Point = P;
    Op.String = Item.text();
    Add(std::move(Op));
  }
  void drawPath(const QPainterPath& Path) override {
    TPaintOp Op;
    Op.Kind = TPaintOp::Path;
    Op.PathShape = Path;
    Add(std::move(Op));
  }
  void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode) override {
    QPainterPath Path;
    Path.addPolygon(QPolygonF(QList<QPointF>(Points, Points + Count)));
    drawPath(Path);
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

 private:
  void Add(TPaintOp Op) {
    // Operations drawn under one state share its entry: a pen change, two line calls, a brush
    // change and an ellipse give two states and the indexes 0, 0, 1.
    if (FStateChanged || FOut.States.empty()) {
      FOut.States.push_back(FState);
      FStateChanged = false;
    }
    Op.State = FOut.States.size() - 1;
    FOut.Ops.push_back(std::move(Op));
  }

  TCapturedPaint& FOut;
  TPaintState FState;
  bool FStateChanged = true;
};

// A device with the size and resolution of a QImage of that size.
class TCaptureDevice : public QPaintDevice {
 public:
  TCaptureDevice(QSize Size, TCapturedPaint& Out)
      : FSize(Size), FReference(1, 1, QImage::Format_RGB32), FEngine(Out) {}
  ~TCaptureDevice() override = default;
  // The method is const but must return a pointer through which the painter changes the engine,
  // hence the mutable FEngine.
  QPaintEngine* paintEngine() const override { return &FEngine; }

 protected:
  int metric(PaintDeviceMetric M) const override {
    if (M == PdmWidth) return FSize.width();
    if (M == PdmHeight) return FSize.height();
    // Pixels * 25.4 / dpi in whole numbers, multiplied first to lose less: 960 pixels at 96 dpi
    // give 243840 / 960 = 254 mm.
    if (M == PdmWidthMM) return FSize.width() * 254 / (FReference.logicalDpiX() * 10);
    if (M == PdmHeightMM) return FSize.height() * 254 / (FReference.logicalDpiY() * 10);
    return FReference.metric(M);  // resolution, depth, pixel ratio: those of an image
  }

 private:
  // QImage::metric is protected; this makes it callable from the device, which asks a 1 by 1 image
  // for what does not depend on size.
  class TImageMetrics : public QImage {
   public:
    using QImage::metric;
    using QImage::QImage;
  };
  QSize FSize;
  TImageMetrics FReference;
  mutable TCaptureEngine FEngine;
};

}  // namespace

TCapturedPaint CapturePaint(QSize Size, const std::function<void(QPaintDevice&)>& Paint) {
  TCapturedPaint Out;
  TCaptureDevice Device(Size, Out);
  Paint(Device);
  return Out;
}

void ReplayPaint(const TCapturedPaint& Paint, QImage& Image, const QRegion& Clip) {
  QPainter Painter(&Image);
  // Set before any captured transform, so Clip is in the image's own coordinates. An empty region
  // means no clipping.
  if (!Clip.isEmpty()) Painter.setClipRegion(Clip);
  // No valid index, so the first operation finds no earlier state and sets everything.
  size_t Current = static_cast<size_t>(-1);
  for (const TPaintOp& Op : Paint.Ops) {
    if (Op.State != Current) {
      const TPaintState& S = Paint.States[Op.State];
      const TPaintState* Was = Current < Paint.States.size() ? &Paint.States[Current] : nullptr;
      if (!Was || Was->Pen != S.Pen) Painter.setPen(S.Pen);
      if (!Was || Was->Brush != S.Brush) Painter.setBrush(S.Brush);
      if (!Was || Was->Font != S.Font) Painter.setFont(S.Font);
      if (!Was || Was->Hints != S.Hints) Painter.setRenderHints(S.Hints, true);
      // setRenderHints leaves the hints it is not given alone, so those absent from the new state
      // are switched off here; otherwise antialiasing would carry over into later operations.
      if (!Was || Was->Hints != S.Hints) Painter.setRenderHints(~S.Hints, false);
      if (!Was || Was->Transform != S.Transform) Painter.setTransform(S.Transform);
      Current = Op.State;
    }
    const TPaintState& S = Paint.States[Current];
    switch (Op.Kind) {
      case TPaintOp::FillRects:
        for (const QRectF& R : Op.Rectangles) Painter.fillRect(R, S.Brush);
        break;
      case TPaintOp::Rects:
        Painter.drawRects(Op.Rectangles.data(), static_cast<int>(Op.Rectangles.size()));
        break;
      case TPaintOp::Ellipse:
        // The engine stores exactly one rectangle for an ellipse, so front() is valid.
        Painter.drawEllipse(Op.Rectangles.front());
        break;
      case TPaintOp::Lines:
        Painter.drawLines(Op.LineList.data(), static_cast<int>(Op.LineList.size()));
        break;
      case TPaintOp::Text:
        Painter.drawText(Op.Point, Op.String);
        break;
      case TPaintOp::Path:
        Painter.drawPath(Op.PathShape);
        break;
    }
  }
}

}  // namespace qm::bench
