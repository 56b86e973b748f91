// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/MouseTools.h"

#include <QApplication>
#include <QRegion>
#include <QRubberBand>

#include "model/DesignHistory.h"
#include "model/PatchModel.h"
#include "view/ScreenViewer.h"

namespace qm {

// ---- TPressStates ----

TFigurePress* TPressStates::Find(const TFigure& Figure) {
  const auto It = FStates.find(&Figure);
  return It == FStates.end() ? nullptr : &It->second;
}

const TFigurePress* TPressStates::Find(const TFigure& Figure) const {
  const auto It = FStates.find(&Figure);
  return It == FStates.end() ? nullptr : &It->second;
}

std::vector<const TFigure*> TPressStates::Moving() const {
  std::vector<const TFigure*> Result;
  for (const auto& [Figure, Press] : FStates)
    if (Press.Moving()) Result.push_back(Figure);
  return Result;
}

// ---- TMouseTool ----

TPatchModel& TMouseTool::Model() const {
  return *FView.PatchModel;
}

void TMouseTool::DragTarget(const TFigurePress& Press, double X, double Y, double& ToX,
                            double& ToY) const {
  double GX = Press.GrabX, GY = Press.GrabY;
  Model().SnapToGrid(GX, GY);
  ToX = Press.StartX;
  ToY = Press.StartY;
  // Each way on its own: a move along the row leaves a figure's Y as it was, and so on.
  if (X != GX) {
    double SX = Press.StartX + (X - GX), SY = Press.StartY;
    Model().SnapToGrid(SX, SY);
    ToX = SX;
  }
  if (Y != GY) {
    double SX = Press.StartX, SY = Press.StartY + (Y - GY);
    Model().SnapToGrid(SX, SY);
    ToY = SY;
  }
}

bool TMouseTool::DragTo(double X, double Y) {
  if (FPresses.Empty()) return false;
  // What a moved figure left and what it entered; texts take their box colour from the field
  // under them, so a moved field also repaints every text it passes.
  QRegion Dirty;
  bool Moved = false, FieldMoved = false;
  Model().ForEachFigure([&](TFigure& F) {
    TFigurePress* Press = FPresses.Find(F);
    if (!Press || !Press->Moving()) return;
    const QRect Before = FView.FigureRect(F);
    double ToX = X, ToY = Y;
    if (Press->Dragging) DragTarget(*Press, X, Y, ToX, ToY);
    if (!F.MouseMove(*Press, ToX, ToY)) return;
    Moved = true;
    Dirty += Before;
    Dirty += FView.FigureRect(F);
    FieldMoved = FieldMoved || dynamic_cast<const TColorFigure*>(&F);
  });
  if (FieldMoved)
    for (const auto& Text : Model().TextFigures)
      if (Text && Dirty.intersects(FView.FigureRect(*Text))) Dirty += FView.FigureRect(*Text);
  if (Moved) {
    FDragged = true;
    if (!Dirty.isEmpty()) FView.RepaintRegion(Dirty);
  }
  return Moved;
}

TFigure* TMouseTool::ReleaseAll(double X, double Y) {
  TFigure* Clicked = nullptr;
  if (!FPresses.Empty())
    Model().ForEachFigure([&](TFigure& F) {
      TFigurePress* Press = FPresses.Find(F);
      if (Press && F.MouseUp(*Press, X, Y)) Clicked = &F;
    });
  FPresses.Clear();
  return Clicked;
}

// ---- TSelectTool ----

TSelectTool::~TSelectTool() = default;  // the band is the view's child

bool TSelectTool::Press(double X, double Y, QPoint P, bool Shift) {
  TPatchModel& M = Model();
  // Before this press takes hold: beginning a step ends an older press still open.
  M.History().Begin(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Move"));
  Cancel();
  FShift = Shift;
  bool Change = false;
  // The last hit in drawing order is the one on top; a selected figure under others still takes
  // the press, so that what is selected can be dragged wherever it lies.
  TFigure* Top = nullptr;
  TFigure* SelectedTop = nullptr;
  M.ForEachFigure([&](TFigure& F) {
    TFigurePress Press;
    if (!F.MouseDown(Press, X, Y)) return;
    FPresses.Of(F) = Press;
    Top = &F, Change = true;
    if (F.Selected) SelectedTop = &F;
  });
  TFigure* Held = Shift || !SelectedTop ? Top : SelectedTop;
  FPressed = Held;
  FPressTop = Top;
  const TFigurePress HeldPress =
      Held && FPresses.Find(*Held) ? *FPresses.Find(*Held) : TFigurePress{};
  if (Shift) {
    FPresses.Clear();
    if (Top) M.ToggleSelected(*Top);
  } else if (Held && HeldPress.Moving() && !HeldPress.Dragging) {
    // A resize handle of a selected bar or field: only that end moves.
    FPresses.Clear();
    FPresses.Of(*Held) = HeldPress;
    M.History().SetText(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Resize"));
  } else if (Held) {
    // A figure not yet selected becomes the selection and drags at once; a selected one drags
    // the whole selection along.
    if (!Held->Selected) M.SelectFigures({Held});
    FPresses.Clear();
    M.ForEachFigure([&](TFigure& F) {
      if (!F.Selected) return;
      TFigurePress& Press = FPresses.Of(F);
      F.StartDrag(Press, X, Y);
      Press.Pressed = &F == Held && HeldPress.Pressed;
    });
  } else if (M.ActiveFigure || !M.SelectedFigures().empty()) {
    M.SelectFigures({});
    Change = true;
  }
  if (!Top) {
    FBanding = true;
    FBandAdds = Shift;
    FBandOrigin = P;
  }
  return Change;
}

void TSelectTool::Hover(QPoint P) {
  if (!FBanding) return;
  if (!FBand) FBand = new QRubberBand(QRubberBand::Rectangle, &FView);
  FBand->setGeometry(QRect(FBandOrigin, P).normalized());
  FBand->show();
}

QRect TSelectTool::Band() const {
  return FBanding && FBand ? FBand->geometry() : QRect();
}

void TSelectTool::HideBand() {
  FBanding = false;
  if (FBand) FBand->hide();
}

void TSelectTool::Cancel() {
  TMouseTool::Cancel();
  HideBand();
  FPressed = FPressTop = nullptr;
  FShift = false;
}

bool TSelectTool::FinishBand(QPoint P) {
  const QRect Rect = QRect(FBandOrigin, P).normalized();
  // A press that hardly moved is a click on empty space, not a band.
  const int Slack = QApplication::startDragDistance();
  if (Rect.width() < Slack && Rect.height() < Slack) return false;
  const TScreenMapping& Map = FView.Mapping();
  const double L = Map.ScreenUnmapX(Rect.left()), R = Map.ScreenUnmapX(Rect.right());
  const double T = Map.ScreenUnmapY(Rect.top()), B = Map.ScreenUnmapY(Rect.bottom());
  TPatchModel& M = Model();
  std::vector<TFigure*> Chosen;
  bool Added = false;
  M.ForEachFigure([&](TFigure& F) {
    const TBoundsMm O = F.Outline();
    const bool Touched = O.Left <= R && L <= O.Right && O.Top <= B && T <= O.Bottom;
    if (Touched && !F.Selected) Added = true;
    if (Touched || (FBandAdds && F.Selected)) Chosen.push_back(&F);
  });
  if (!Added) return false;
  TFigure* Active = M.ActiveFigure;
  if (!Active || !Active->Selected) Active = nullptr;
  M.SelectFigures(Chosen, Active);
  return true;
}

bool TSelectTool::Release(double X, double Y, QPoint P) {
  TPatchModel& M = Model();
  const bool Active = M.Active();
  TFigure* Clicked = Active ? ReleaseAll(X, Y) : nullptr;
  bool Change = Clicked != nullptr;
  if (FBanding && Active && FinishBand(P)) Change = true;
  HideBand();
  // A click without moving selects the topmost figure under it alone: one of several selected
  // figures, or the one that lies over a selected figure, which took the press so that it could
  // have been dragged.
  if (FPressed && !FShift && !FDragged) {
    TFigure* Top = nullptr;  // looked up again: the press's pointer is not trusted past the press
    M.ForEachFigure([&](TFigure& F) {
      if (&F == FPressTop) Top = &F;
    });
    if (Top && Top != FPressed) {
      M.SelectFigures({Top});
      Change = true;
    } else if (Clicked && Clicked == FPressed) {
      M.SelectFigures({Clicked});
    }
  }
  Cancel();
  return Change;
}

// ---- TPlaceTool ----

bool TPlaceTool::Press(double X, double Y, QPoint, bool) {
  TPatchModel& M = Model();
  const TDrawTool Kind = FView.DrawTool();
  if (!Places(Kind)) return false;
  // Whole names, as the history translates them.
  const char* Step =
      Kind == TDrawTool::NewText  ? QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Text")
      : Kind == TDrawTool::NewBar ? QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Bar")
                                  : QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Background Field");
  M.History().Record(Step, [&] {
    M.SnapToGrid(X, Y);
    if (Kind == TDrawTool::NewText)
      M.AddTextFigure(X, Y);
    else if (Kind == TDrawTool::NewBar)
      M.AddBarFigure(X, Y);
    else
      M.AddColorFigure(X, Y);
    if (M.ActiveFigure && !M.ActiveFigure->Edit(M.EditLimits())) M.DeleteActiveFigure();
  });
  return true;
}

// ---- TDuplicateTool ----

TDuplicateTool::TDuplicateTool(TScreenViewer& View, const std::vector<TFigure*>& Copies,
                               const TFigure& Lead)
    : TMouseTool(View) {
  for (TFigure* Copy : Copies) {
    TFigurePress& Press = FPresses.Of(*Copy);
    Copy->MouseDown(Press, Copy->X, Copy->Y);
    if (Press.Dragging) {
      Press.GrabX = Lead.X;
      Press.GrabY = Lead.Y;
    }
  }
}

}  // namespace qm
