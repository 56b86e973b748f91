// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <unordered_map>
#include <vector>

#include "model/Figure.h"

class QRubberBand;

namespace qm {

class TScreenViewer;
class TPatchModel;

// The draw tools: what a left press on the view does.
enum class TDrawTool { None, Select, NewText, NewBar, NewColor };

// The press state of each figure one press reached. The tools walk the document's figures and
// look theirs up, so a figure deleted meanwhile is never reached through it; the document tells
// the view to let go of presses before its history or a load replaces figures.
class TPressStates {
 public:
  TFigurePress* Find(const TFigure& Figure);
  const TFigurePress* Find(const TFigure& Figure) const;
  TFigurePress& Of(const TFigure& Figure) { return FStates[&Figure]; }
  bool Empty() const { return FStates.empty(); }
  void Clear() { FStates.clear(); }
  // The figures whose press moves them; compared, never read.
  std::vector<const TFigure*> Moving() const;

 private:
  std::unordered_map<const TFigure*, TFigurePress> FStates;
};

// A tool's part in the mouse protocol. The view hands it the left-button press, the snapped
// pointer positions while it moves and the release; the tool keeps what the press holds.
// Points are millimetres (unsnapped for press and release) and the view's pixels.
class TMouseTool {
 public:
  explicit TMouseTool(TScreenViewer& View) : FView(View) {}
  virtual ~TMouseTool() = default;
  TMouseTool(const TMouseTool&) = delete;
  TMouseTool& operator=(const TMouseTool&) = delete;

  // True when the press changed the design or the selection.
  virtual bool Press(double X, double Y, QPoint P, bool Shift) = 0;
  // The pointer at a new place in pixels, with or without a button held.
  virtual void Hover(QPoint) {}
  // Moves what the press holds to the snapped point (X, Y) and repaints what they left and
  // entered; true when a figure moved or changed size.
  bool DragTo(double X, double Y);
  // True when the release clicked a figure or changed the selection.
  virtual bool Release(double X, double Y, QPoint P) = 0;
  // Lets go of a press under way without a click.
  virtual void Cancel() {
    FPresses.Clear();
    FDragged = false;
  }
  const TPressStates& Presses() const { return FPresses; }

 protected:
  TPatchModel& Model() const;
  // Where a dragging figure's anchor goes with the pointer at the snapped point (X, Y): moved by
  // the snapped distance from where the drag took hold, and snapped again, so that it stays on
  // the grid even where the ports are not evenly spaced.
  void DragTarget(const TFigurePress& Press, double X, double Y, double& ToX, double& ToY) const;
  // Every figure's release in drawing order; the last figure clicked, or none. The presses end.
  TFigure* ReleaseAll(double X, double Y);

  TScreenViewer& FView;
  TPressStates FPresses;
  bool FDragged = false;  // a figure moved since the press
};

// Select: a press selects the figure under the pointer and drags every selected figure, or
// takes one end of a selected bar or field; Shift adds a figure to the selection or takes it
// out; a press on empty space deselects and draws a rubber band.
class TSelectTool : public TMouseTool {
 public:
  explicit TSelectTool(TScreenViewer& View) : TMouseTool(View) {}
  ~TSelectTool() override;
  bool Press(double X, double Y, QPoint P, bool Shift) override;
  void Hover(QPoint P) override;
  bool Release(double X, double Y, QPoint P) override;
  void Cancel() override;
  // The rubber band in the view's pixels while one is drawn; empty otherwise.
  QRect Band() const;

 private:
  // Selects what the band ending at P touches; true when the selection changed.
  bool FinishBand(QPoint P);
  void HideBand();

  QRubberBand* FBand = nullptr;  // a child of the view, made at the first band
  QPoint FBandOrigin;
  bool FBanding = false;   // a press on empty space is drawing a band
  bool FBandAdds = false;  // with Shift: what it touches joins the selection
  // The figure the press took hold of and the topmost figure under it (compared only: looked up
  // again at the release), and whether Shift was held.
  const TFigure* FPressed = nullptr;
  const TFigure* FPressTop = nullptr;
  bool FShift = false;
};

// New Text, New Bar, New Background field: a press places a figure of the view's current kind at
// the snapped point and opens its dialog; cancelling it takes the figure away again. One undo
// step.
class TPlaceTool : public TMouseTool {
 public:
  explicit TPlaceTool(TScreenViewer& View) : TMouseTool(View) {}
  // Whether Tool places figures.
  static bool Places(TDrawTool Tool) {
    return Tool == TDrawTool::NewText || Tool == TDrawTool::NewBar || Tool == TDrawTool::NewColor;
  }
  bool Press(double X, double Y, QPoint P, bool Shift) override;
  bool Release(double, double, QPoint) override { return false; }
};

// Duplicates follow the pointer from the moment they are made, keeping their places to each
// other; the next press with the select tool puts them down at its release.
class TDuplicateTool : public TMouseTool {
 public:
  // Each copy is pressed at its anchor; the drag of all of them measures from Lead's anchor, so
  // that it jumps to the pointer and the others keep their distance to it.
  TDuplicateTool(TScreenViewer& View, const std::vector<TFigure*>& Copies, const TFigure& Lead);
  bool Press(double, double, QPoint, bool) override { return false; }
  bool Release(double X, double Y, QPoint) override { return ReleaseAll(X, Y) != nullptr; }
};

}  // namespace qm
