#include "view/ScreenViewer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/CoordMap.h"
#include "canvas/PainterCanvas.h"
#include "view/Command.h"

namespace qm {
namespace {

// The largest size a widget takes: QWIDGETSIZE_MAX itself means "no limit", and a widget asked
// for it keeps the size it had. The view stops growing there.
int ClampWidgetSize(int64_t Pixels) {
  return static_cast<int>(std::clamp<int64_t>(Pixels, 0, QWIDGETSIZE_MAX - 1));
}

}  // namespace

TScreenViewer::TScreenViewer(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);  // moves arrive with and without a button held
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TScreenViewer::SetDrawTool(const std::string& Value) {
  FDrawTool = Value;
  if (OnDrawToolChange) OnDrawToolChange(this);
}

void TScreenViewer::UpdateSize() {
  const TPatchPanel* Panel = PatchModel ? PatchModel->PatchPanel : nullptr;
  const double Right = Panel ? Panel->OutlineRight : 0;
  const double Bottom = Panel ? Panel->OutlineBottom : 0;
  setFixedSize(ClampWidgetSize(int64_t{FMapping.ScreenMapX(false, Right)} + 10),
               ClampWidgetSize(int64_t{FMapping.ScreenMapY(false, Bottom)} + 10));
}

void TScreenViewer::Repaint() {
  repaint();
}

void TScreenViewer::RepaintRegion(const QRegion& Region) {
  update(Region);
}

QRect TScreenViewer::FigureRect(const TFigure& Figure) const {
  const TBoundsMm B = Figure.Bounds();
  if (!std::isfinite(B.Left) || !std::isfinite(B.Top) || !std::isfinite(B.Right) ||
      !std::isfinite(B.Bottom))
    return rect();
  // One pixel more on every side for the rounding of the drawing's own mapping.
  const int64_t L = int64_t{FMapping.ScreenMapX(true, B.Left)} - 1;
  const int64_t T = int64_t{FMapping.ScreenMapY(true, B.Top)} - 1;
  const int64_t R = int64_t{FMapping.ScreenMapX(true, B.Right)} + 1;
  const int64_t Bt = int64_t{FMapping.ScreenMapY(true, B.Bottom)} + 1;
  const QRect View = rect();
  // Limited to the view, so that the size of a far-flung figure cannot overflow a QRect.
  const int64_t CL = std::max<int64_t>(L, View.left() - 1);
  const int64_t CT = std::max<int64_t>(T, View.top() - 1);
  const int64_t CR = std::min<int64_t>(R, View.right() + 1);
  const int64_t CB = std::min<int64_t>(Bt, View.bottom() + 1);
  if (CL > CR || CT > CB) return {};
  return QRect(QPoint(static_cast<int>(CL), static_cast<int>(CT)),
               QPoint(static_cast<int>(CR), static_cast<int>(CB)));
}

void TScreenViewer::paintEvent(QPaintEvent* Event) {
  if (!PatchModel) return;
  QPainter Painter(this);
  TPainterCanvas Canvas(Painter);
  Canvas.Font.Name = "Arial";
  Canvas.SetTextAlign(TA_CENTER | TA_TOP);
  const TCoordMapFunc MapX = FMapping.MapX(), MapY = FMapping.MapY();
  PatchModel->Draw(Canvas, MapX, MapY, FColorMarks);
  Canvas.Font.Color = clBlack;
  if (!PatchModel->Active()) return;
  // Only what reaches into the part being painted is drawn; every field still registers its
  // colour, since a text inside may stand on a field outside.
  const QRegion& Exposed = Event->region();
  const QRect Bounding = Exposed.boundingRect();
  const bool Whole = Bounding.contains(rect());
  const auto IsExposed = [&](const TFigure& F) {
    if (Whole) return true;
    const QRect R = FigureRect(F);
    return R.intersects(Bounding) && Exposed.intersects(R);
  };
  for (const auto& Field : PatchModel->ColorFigures) {
    if (!Field) continue;
    if (IsExposed(*Field))
      Field->Draw(Canvas, MapX, MapY, FColorMarks);
    else
      Field->MarkColor(FColorMarks);
  }
  const auto DrawIfExposed = [&](TFigure& F) {
    if (IsExposed(F)) F.Draw(Canvas, MapX, MapY, FColorMarks);
  };
  for (const auto& Bar : PatchModel->BarFigures)
    if (Bar) DrawIfExposed(*Bar);
  for (const auto& Text : PatchModel->TextFigures)
    if (Text) DrawIfExposed(*Text);
}

void TScreenViewer::Changed() {
  Repaint();
  PatchModel->Changed = true;
}

void TScreenViewer::LeftButtonDown(int PX, int PY) {
  if (!PatchModel) return;
  double X = FMapping.ScreenUnmapX(PX);
  double Y = FMapping.ScreenUnmapY(PY);
  bool Change = false;
  if (FDrawTool == kToolSelect) {
    bool NothingHit = true;
    if (DocumentActive())
      PatchModel->ForEachFigure([&](TFigure& F) {
        if (F.MouseDown(X, Y)) Change = true, NothingHit = false;
      });
    if (DocumentActive() && NothingHit && PatchModel->ActiveFigure) {
      PatchModel->ActiveFigure->Selected = false;
      PatchModel->ActiveFigure = nullptr;
      Change = true;
    }
  }
  if (DocumentActive() &&
      (FDrawTool == kToolNewText || FDrawTool == kToolNewBar || FDrawTool == kToolNewColor)) {
    PatchModel->SnapToGrid(X, Y);
    if (FDrawTool == kToolNewText)
      PatchModel->AddTextFigure(X, Y);
    else if (FDrawTool == kToolNewBar)
      PatchModel->AddBarFigure(X, Y);
    else
      PatchModel->AddColorFigure(X, Y);
    if (PatchModel->ActiveFigure && !PatchModel->ActiveFigure->Edit())
      PatchModel->DeleteActiveFigure();
    Change = true;
  }
  if (Change) Changed();
}

void TScreenViewer::MouseMoveTo(int PX, int PY) {
  if (!PatchModel) return;
  double X = FMapping.ScreenUnmapX(PX);
  double Y = FMapping.ScreenUnmapY(PY);
  PatchModel->SnapToGrid(X, Y);
  if (X != LastX || Y != LastY) {
    // What a moved figure left and what it entered; texts take their box colour from the field
    // under them, so a moved field also repaints every text it passes.
    QRegion Dirty;
    bool Moved = false, FieldMoved = false;
    if (DocumentActive())
      PatchModel->ForEachFigure([&](TFigure& F) {
        if (!F.Moving()) return;  // in a large design nearly every figure; nothing to compute
        const QRect Before = FigureRect(F);
        if (!F.MouseMove(X, Y)) return;
        Moved = true;
        Dirty += Before;
        Dirty += FigureRect(F);
        FieldMoved = FieldMoved || dynamic_cast<const TColorFigure*>(&F);
      });
    if (FieldMoved)
      for (const auto& Text : PatchModel->TextFigures)
        if (Text && Dirty.intersects(FigureRect(*Text))) Dirty += FigureRect(*Text);
    if (Moved) {
      if (!Dirty.isEmpty()) RepaintRegion(Dirty);
      PatchModel->Changed = true;
    }
  }
  LastX = X;
  LastY = Y;
}

void TScreenViewer::LeftButtonUp(int PX, int PY) {
  if (!PatchModel) return;
  const double X = FMapping.ScreenUnmapX(PX);
  const double Y = FMapping.ScreenUnmapY(PY);
  bool Change = false;
  if (DocumentActive())
    PatchModel->ForEachFigure([&](TFigure& F) {
      if (F.MouseUp(X, Y)) {
        PatchModel->SetActiveFigure(&F);
        Change = true;
      }
    });
  if (Change) Changed();
}

void TScreenViewer::LeftDoubleClick() {
  if (!DocumentActive() || !PatchModel->ActiveFigure) return;
  PatchModel->ActiveFigure->Edit();
  Repaint();
}

void TScreenViewer::RunMouseCommand(const std::function<void()>& Command) {
  // A dialog that failed half-way may have changed a figure: show the document as it is.
  RunCommand(Command, [this] { Repaint(); });
}

void TScreenViewer::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) {
    const QPoint P = Event->position().toPoint();
    RunMouseCommand([&] { LeftButtonDown(P.x(), P.y()); });
  } else {
    QWidget::mousePressEvent(Event);  // the right button opens the popup menu
  }
}

void TScreenViewer::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  const QPoint P = Event->position().toPoint();
  RunMouseCommand([&] { LeftButtonUp(P.x(), P.y()); });
}

void TScreenViewer::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  RunMouseCommand([&] { MouseMoveTo(P.x(), P.y()); });
}

void TScreenViewer::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) RunMouseCommand([this] { LeftDoubleClick(); });
}

}  // namespace qm
