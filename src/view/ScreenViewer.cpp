// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ScreenViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "canvas/CoordMap.h"
#include "canvas/PainterCanvas.h"
#include "labels/TextFit.h"
#include "model/DesignCheck.h"
#include "model/DesignHistory.h"
#include "view/Command.h"
#include "view/ScreenViewerAccessible.h"

namespace qm {
namespace {

// The largest size a widget takes: QWIDGETSIZE_MAX itself means "no limit", and a widget asked
// for it keeps the size it had. The view stops growing there.
int ClampWidgetSize(int64_t Pixels) {
  return static_cast<int>(std::clamp<int64_t>(Pixels, 0, QWIDGETSIZE_MAX - 1));
}

}  // namespace

TScreenViewer::TScreenViewer(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);           // moves arrive with and without a button held
  setFocusPolicy(Qt::StrongFocus);  // the arrow keys move the selection
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  InstallScreenViewerAccessible();  // screen readers hear the figures, not one blank widget
}

TScreenViewer::~TScreenViewer() {
  // Screen readers let go of the view while it is still whole: its interface and items read it.
  if (FSpoken) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(FSpoken));
}

void TScreenViewer::SetDrawTool(TDrawTool Value) {
  FDrawTool = Value;
  if (OnDrawToolChange) OnDrawToolChange(this);
}

TMouseTool& TScreenViewer::Mover() {
  if (FFollow) return *FFollow;
  return FSelectTool;
}

const TFigurePress* TScreenViewer::PressOf(const TFigure& Figure) const {
  if (FFollow) return FFollow->Presses().Find(Figure);
  return FSelectTool.Presses().Find(Figure);
}

void TScreenViewer::EndPresses() {
  FSelectTool.Cancel();
  FFollow.reset();
}

void TScreenViewer::DuplicateSelection() {
  if (!PatchModel) return;
  // The copies follow the pointer; the click that puts them down closes the step.
  PatchModel->History().Begin(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Duplicate"));
  const std::vector<TFigure*> Copies = PatchModel->DuplicateSelectedFigures();
  if (!Copies.empty() && PatchModel->ActiveFigure)
    FFollow = std::make_unique<TDuplicateTool>(*this, Copies, *PatchModel->ActiveFigure);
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
  // The document asks for this after every change: screen readers that look at the view hear
  // of it too.
  if (FSpoken) FSpoken->Sync();
}

void TScreenViewer::Announce() {
  if (PatchModel)
    PatchModel->AnnounceChange();  // repaints this view through the document's Viewer
  else
    Repaint();
}

void TScreenViewer::RepaintRegion(const QRegion& Region) {
  update(Region);
}

TDeviceBox TScreenViewer::PixelBox(const TBoundsMm& Box) const {
  // One pixel more on every side for the rounding of the drawing's own mapping.
  return {int64_t{FMapping.ScreenMapX(true, Box.Left)} - 1,
          int64_t{FMapping.ScreenMapY(true, Box.Top)} - 1,
          int64_t{FMapping.ScreenMapX(true, Box.Right)} + 1,
          int64_t{FMapping.ScreenMapY(true, Box.Bottom)} + 1};
}

QRect TScreenViewer::FigureRect(const TFigure& Figure) const {
  const TBoundsMm B = Figure.Bounds();
  if (!std::isfinite(B.Left) || !std::isfinite(B.Top) || !std::isfinite(B.Right) ||
      !std::isfinite(B.Bottom))
    return rect();
  const TDeviceBox P = PixelBox(B);
  const QRect View = rect();
  // Limited to the view, so that the size of a far-flung figure cannot overflow a QRect.
  const int64_t CL = std::max<int64_t>(P.X1, View.left() - 1);
  const int64_t CT = std::max<int64_t>(P.Y1, View.top() - 1);
  const int64_t CR = std::min<int64_t>(P.X2, View.right() + 1);
  const int64_t CB = std::min<int64_t>(P.Y2, View.bottom() + 1);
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
  DrawProblems(Canvas, Exposed, Whole);
  double X = 0, Y = 0;
  if (hasFocus() && PatchModel->SelectedFigures().empty() && PortCursorPoint(X, Y)) {
    // The port cursor: a focus frame a third of a pitch wide and as high as the strip.
    const TPatchPanel& Panel = *PatchModel->PatchPanel;
    const double Half = Panel.PortColumns.size() > 1
                            ? std::fabs(Panel.PortColumns[1] - Panel.PortColumns[0]) / 6
                            : Panel.PortRadius;
    const QRect Frame(QPoint(FMapping.ScreenMapX(true, X - Half),
                             FMapping.ScreenMapY(true, Y - Panel.LabelHeight / 2)),
                      QPoint(FMapping.ScreenMapX(true, X + Half),
                             FMapping.ScreenMapY(true, Y + Panel.LabelHeight / 2)));
    Painter.save();
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Frame);
    Painter.restore();
  }
}

void TScreenViewer::DrawProblems(TCanvas& Canvas, const QRegion& Exposed, bool Whole) {
  // The figures being dragged have left their outlines behind. Their pointers are compared only:
  // a problem's figures are never touched, the list being as old as the last check.
  const std::vector<const TFigure*> Moving = Mover().Presses().Moving();
  // A drag's partial paints keep the outlines of the last check; the release checks again.
  const TDesignChecker& Check = PatchModel->DesignCheck;
  if (Check.Count() == 0) return;
  const auto IsMoving = [&](const TFigure* F) {
    return F && std::find(Moving.begin(), Moving.end(), F) != Moving.end();
  };
  const TPenState OldPen = Canvas.Pen;
  const TBrushState OldBrush = Canvas.Brush;
  Canvas.Pen = {2, clRed, TPenStyle::Solid};
  Canvas.Brush.Style = TBrushStyle::Clear;
  const QRect Bounding = Exposed.boundingRect();
  Check.ForEachProblem([&](const TDesignProblem& Problem) {
    for (size_t I = 0; I < Problem.Outlines.size(); ++I) {
      // The first outline is the figure's, the second the other text's.
      if (IsMoving(I == 0 ? Problem.Figure : Problem.Other)) continue;
      // A pixel outside the box each way, the 2-pixel line straddling its edge.
      const TDeviceBox P = PixelBox(Problem.Outlines[I]);
      if (!Whole && (P.X2 < Bounding.left() || P.X1 > Bounding.right() || P.Y2 < Bounding.top() ||
                     P.Y1 > Bounding.bottom()))
        continue;
      Canvas.Rectangle(SaturateToDevice(P.X1), SaturateToDevice(P.Y1), SaturateToDevice(P.X2),
                       SaturateToDevice(P.Y2));
    }
  });
  Canvas.Pen = OldPen;
  Canvas.Brush = OldBrush;
}

void TScreenViewer::Changed() {
  // Whether the design is unsaved is the history's to say: a click that only selects is no change.
  Announce();
}

namespace {

// The name of the step that edits Figure, whole, as the history translates it.
const char* EditStepName(const TFigure& Figure) {
  if (dynamic_cast<const TTextFigure*>(&Figure))
    return QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Text");
  if (dynamic_cast<const TBarFigure*>(&Figure))
    return QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Bar");
  return QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Background Field");
}

}  // namespace

void TScreenViewer::LeftButtonDown(int PX, int PY, bool Shift) {
  if (!PatchModel) return;
  const double X = FMapping.ScreenUnmapX(PX);
  const double Y = FMapping.ScreenUnmapY(PY);
  bool Change = false;
  if (FDrawTool == TDrawTool::Select && DocumentActive()) {
    // Duplicates follow the pointer: this click only puts them down, at its release.
    if (FFollow) return;
    Change = FSelectTool.Press(X, Y, QPoint(PX, PY), Shift);
  }
  if (DocumentActive() && TPlaceTool::Places(FDrawTool))
    Change = FPlaceTool.Press(X, Y, QPoint(PX, PY), Shift);
  if (Change) Changed();
}

void TScreenViewer::MouseMoveTo(int PX, int PY) {
  if (!PatchModel) return;
  TMouseTool& Tool = Mover();
  Tool.Hover(QPoint(PX, PY));
  double X = FMapping.ScreenUnmapX(PX);
  double Y = FMapping.ScreenUnmapY(PY);
  PatchModel->SnapToGrid(X, Y);
  if ((X != LastX || Y != LastY) && DocumentActive()) Tool.DragTo(X, Y);
  LastX = X;
  LastY = Y;
}

QRect TScreenViewer::RubberBand() const {
  return FSelectTool.Band();
}

void TScreenViewer::LeftButtonUp(int PX, int PY) {
  if (!PatchModel) return;
  const double X = FMapping.ScreenUnmapX(PX);
  const double Y = FMapping.ScreenUnmapY(PY);
  bool Change = false;
  if (FFollow) {
    // The copies go down where they are.
    Change = DocumentActive() && FFollow->Release(X, Y, QPoint(PX, PY));
    FFollow.reset();
    FSelectTool.Cancel();
  } else {
    Change = FSelectTool.Release(X, Y, QPoint(PX, PY));
  }
  PatchModel->History().Commit();
  if (Change) Changed();
}

void TScreenViewer::LeftDoubleClick() {
  EditSelection();
}

void TScreenViewer::EditSelection() {
  if (!DocumentActive() || !PatchModel->ActiveFigure) return;
  TFigure& Figure = *PatchModel->ActiveFigure;
  const std::vector<TFigure*> Selected = PatchModel->SelectedFigures();
  PatchModel->History().Record(EditStepName(Figure), [&] {
    if (Selected.size() > 1)
      EditFigures(Selected, Figure, PatchModel->EditLimits());
    else
      Figure.Edit(PatchModel->EditLimits());
  });
  Announce();
}

void TScreenViewer::SelectAll() {
  if (!DocumentActive()) return;
  std::vector<TFigure*> All;
  PatchModel->ForEachFigure([&](const TFigure& F) { All.push_back(const_cast<TFigure*>(&F)); });
  PatchModel->SelectFigures(All, PatchModel->ActiveFigure);
  Announce();
}

bool TScreenViewer::FitSelection() {
  if (!DocumentActive()) return false;
  std::vector<TTextFigure*> Texts;
  for (TFigure* F : PatchModel->SelectedFigures())
    if (auto* T = dynamic_cast<TTextFigure*>(F)) Texts.push_back(T);
  if (Texts.empty()) return false;
  TPrinterMeasure Measure;  // as printed
  const double Height =
      FitTextHeight(*PatchModel->PatchPanel,
                    std::vector<const TTextFigure*>(Texts.begin(), Texts.end()), Measure.Canvas);
  PatchModel->History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Fit Selection"), [&] {
    for (TTextFigure* T : Texts) T->Height = Height;
  });
  Announce();
  return true;
}

namespace {

// The X of a step of the port cursor: a port (even steps) or the midpoint after it, as snapping
// computes it.
double StepX(const std::vector<double>& Columns, size_t Step) {
  const size_t I = Step / 2;
  return Step % 2 == 0 ? Columns[I] : Columns[I] / 2 + Columns[I + 1] / 2;
}

}  // namespace

void TScreenViewer::FollowWithCursor() {
  const TFigure* Figure = PatchModel->ActiveFigure;
  const TPatchPanel& Panel = *PatchModel->PatchPanel;
  if (!Figure || Panel.PortColumns.empty()) return;
  // The step (a port or a midpoint between two) nearest to the figure, on its row.
  const std::vector<double>& C = Panel.PortColumns;
  int Best = 0;
  double Distance = std::abs(C[0] - Figure->X);
  for (int Step = 1; Step < 2 * static_cast<int>(C.size()) - 1; ++Step) {
    const double X = StepX(C, static_cast<size_t>(Step));
    if (std::abs(X - Figure->X) < Distance) {
      Distance = std::abs(X - Figure->X);
      Best = Step;
    }
  }
  const int Row = LabelRowAt(Panel.LabelRows, Panel.LabelHeight, Figure->Y);
  FCursor = {Row >= 0 ? Row : FCursor.Row, Best};
  update();
}

bool TScreenViewer::StepSelection(int Direction) {
  if (!DocumentActive() || PatchModel->SelectedFigures().empty()) return false;
  bool Moved = false;
  PatchModel->History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Move"),
                               [&] { Moved = PatchModel->StepSelected(Direction); });
  if (Moved) Announce();
  return Moved;
}

void TScreenViewer::WatchSurroundings(QWidget* Widget) {
  Widget->installEventFilter(this);
}

void TScreenViewer::RunMouseCommand(const std::function<void()>& Command) {
  // A dialog that failed half-way may have changed a figure: show the document as it is.
  RunCommand(Command, [this] { Announce(); });
}

void TScreenViewer::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) {
    const QPoint P = Event->position().toPoint();
    const bool Shift = Event->modifiers() & Qt::ShiftModifier;
    FReleasePending = true;
    RunMouseCommand([&] { LeftButtonDown(P.x(), P.y(), Shift); });
  } else {
    QWidget::mousePressEvent(Event);  // the right button opens the popup menu
  }
}

void TScreenViewer::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  FReleasePending = false;
  const QPoint P = Event->position().toPoint();
  RunMouseCommand([&] { LeftButtonUp(P.x(), P.y()); });
}

void TScreenViewer::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  RunMouseCommand([&] { MouseMoveTo(P.x(), P.y()); });
}

void TScreenViewer::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  // The first press opened a dialog, which took its release: this is a new click, not the
  // second half of a double click.
  if (FReleasePending) return mousePressEvent(Event);
  RunMouseCommand([this] { LeftDoubleClick(); });
}

bool TScreenViewer::PortCursorPoint(double& X, double& Y) const {
  const TPatchPanel* Panel = PatchModel ? PatchModel->PatchPanel : nullptr;
  if (!Panel || Panel->LabelRows.empty() || Panel->PortColumns.empty()) return false;
  const auto Row = static_cast<size_t>(
      std::clamp(FCursor.Row, 0, static_cast<int>(Panel->LabelRows.size()) - 1));
  const auto Step = static_cast<size_t>(
      std::clamp(FCursor.Step, 0, 2 * static_cast<int>(Panel->PortColumns.size()) - 2));
  X = StepX(Panel->PortColumns, Step);
  Y = Panel->LabelRows[Row] + Panel->LabelHeight / 2;
  return true;
}

TFigure* TScreenViewer::FigureAtCursor() const {
  double X = 0, Y = 0;
  TFigure* Top = nullptr;
  if (DocumentActive() && PortCursorPoint(X, Y))
    PatchModel->ForEachFigure([&](const TFigure& F) {
      if (F.HitTest(X, Y)) Top = const_cast<TFigure*>(&F);
    });
  return Top;
}

bool TScreenViewer::TakeKey(int Key) {
  if (!DocumentActive()) return false;
  const bool Selection = !PatchModel->SelectedFigures().empty();
  const bool Enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
  if (Selection) {
    // The selection moves, opens its edit dialog, or is let go.
    if (Key == Qt::Key_Left || Key == Qt::Key_Right) {
      bool Moved = false;
      RunMouseCommand([&] { Moved = StepSelection(Key == Qt::Key_Right ? 1 : -1); });
      if (Moved) FollowWithCursor();
      return Moved;
    }
    if (Enter) {
      RunMouseCommand([this] { LeftDoubleClick(); });
      return true;
    }
    if (Key == Qt::Key_Escape) {
      PatchModel->SelectFigures({});
      Announce();
      return true;
    }
  } else {
    const TPatchPanel& Panel = *PatchModel->PatchPanel;
    const int Rows = static_cast<int>(Panel.LabelRows.size());
    const int Steps = 2 * static_cast<int>(Panel.PortColumns.size()) - 1;
    const auto Move = [&](int Row, int Step) {
      FCursor = {std::clamp(Row, 0, std::max(Rows - 1, 0)),
                 std::clamp(Step, 0, std::max(Steps - 1, 0))};
      double X = 0, Y = 0;
      // The scroll box keeps the cursor in sight.
      QWidget* Viewport = parentWidget();
      auto* Box = Viewport ? qobject_cast<QScrollArea*>(Viewport->parentWidget()) : nullptr;
      if (Box && PortCursorPoint(X, Y))
        Box->ensureVisible(FMapping.ScreenMapX(true, X), FMapping.ScreenMapY(true, Y), 40, 40);
      update();
      return true;
    };
    switch (Key) {
      case Qt::Key_Left:
        return Move(FCursor.Row, FCursor.Step - 1);
      case Qt::Key_Right:
        return Move(FCursor.Row, FCursor.Step + 1);
      case Qt::Key_Up:
        return Move(FCursor.Row - 1, FCursor.Step);
      case Qt::Key_Down:
        return Move(FCursor.Row + 1, FCursor.Step);
      default:
        break;
    }
    double X = 0, Y = 0;
    if (Enter && PortCursorPoint(X, Y)) {
      if (FDrawTool == TDrawTool::Select) {
        if (TFigure* F = FigureAtCursor()) {
          PatchModel->SelectFigures({F});
          Announce();
        }
        return true;
      }
      // A figure of the current tool, placed by the tool a click there would use.
      RunMouseCommand([&] {
        if (TPlaceTool::Places(FDrawTool) && FPlaceTool.Press(X, Y, QPoint(), false)) Changed();
      });
      return true;
    }
  }
  if (Key == Qt::Key_Space) {
    // Adds the figure at the cursor to the selection.
    TFigure* F = FigureAtCursor();
    if (F && !F->Selected) {
      std::vector<TFigure*> Chosen = PatchModel->SelectedFigures();
      Chosen.push_back(F);
      PatchModel->SelectFigures(Chosen, F);
      Announce();
    }
    return true;
  }
  return false;
}

void TScreenViewer::keyPressEvent(QKeyEvent* Event) {
  const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (Plain && TakeKey(Event->key())) return;
  QWidget::keyPressEvent(Event);  // the scroll box scrolls
}

void TScreenViewer::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  update();  // the port cursor shows while the view has the keys
}

void TScreenViewer::focusOutEvent(QFocusEvent* Event) {
  QWidget::focusOutEvent(Event);
  update();
}

bool TScreenViewer::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseMove &&
      Type != QEvent::MouseButtonRelease && Type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(Watched, Event);
  auto* Surrounding = qobject_cast<QWidget*>(Watched);
  auto* Mouse = static_cast<QMouseEvent*>(Event);
  if (!Surrounding || Mouse->button() == Qt::RightButton)
    return QWidget::eventFilter(Watched, Event);
  const QPoint P = mapFromGlobal(Surrounding->mapToGlobal(Mouse->position().toPoint()));
  if ((Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick) &&
      Mouse->button() == Qt::LeftButton && FDrawTool == TDrawTool::Select) {
    // Only empty space lies out there: the press can deselect and start a band, never place.
    FPressedSurrounding = Surrounding;
    const bool Shift = Mouse->modifiers() & Qt::ShiftModifier;
    RunMouseCommand([&] { LeftButtonDown(P.x(), P.y(), Shift); });
    return true;
  }
  if (Surrounding != FPressedSurrounding) return QWidget::eventFilter(Watched, Event);
  if (Type == QEvent::MouseMove) {
    RunMouseCommand([&] { MouseMoveTo(P.x(), P.y()); });
    return true;
  }
  if (Type == QEvent::MouseButtonRelease && Mouse->button() == Qt::LeftButton) {
    FPressedSurrounding = nullptr;
    RunMouseCommand([&] { LeftButtonUp(P.x(), P.y()); });
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

}  // namespace qm
