// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ColorMark.h"
#include "model/DesignCheck.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"
#include "view/MouseTools.h"

namespace qm {

class TScreenViewerAccessible;

// The on-screen view of the document: sizes itself to the panel at the current zoom, paints the
// panel and every figure, and turns left-button mouse input into operations on the document and
// its figures under the current draw tool, whose tool object keeps the state of a press (see
// MouseTools.h). Every change of the design is one step of the document's undo history.
class TScreenViewer : public QWidget, public TRepaintTarget {
 public:
  explicit TScreenViewer(QWidget* Parent = nullptr);
  ~TScreenViewer() override;

  TPatchModel* PatchModel = nullptr;
  double LastX = 0;
  double LastY = 0;
  std::function<void(TScreenViewer*)> OnDrawToolChange;

  TDrawTool DrawTool() const { return FDrawTool; }
  // Stores the tool and fires OnDrawToolChange, also when the value is unchanged.
  void SetDrawTool(TDrawTool Value);
  // Copies every selected figure as one undo step; the copies follow the pointer until the next
  // press with the select tool puts them down, at its release.
  void DuplicateSelection();
  // The edit dialog of the active figure's kind for every selected figure of that kind, as one
  // undo step (Enter, a double click, Edit > Edit...).
  void EditSelection();
  // Every figure selected (Edit > Select All).
  void SelectAll();
  // The selected texts get one height at which they all fit their ports, as one undo step;
  // false when no text is selected.
  bool FitSelection();
  // The state of the press under way on Figure, if one reaches it.
  const TFigurePress* PressOf(const TFigure& Figure) const;
  // The document replaces figures or begins a history step: presses under way end, unclicked.
  void EndPresses() override;

  // The zoom in percent; at 100 one millimetre is 4 pixels. Writing it neither resizes nor
  // repaints anything.
  int32_t Zoom() const { return FMapping.Zoom(); }
  void SetZoom(int32_t Value) { FMapping.SetZoom(Value); }
  // This view's mapping of millimetres to its pixels.
  const TScreenMapping& Mapping() const { return FMapping; }

  // Sizes the view to the panel's right and bottom edges at the current zoom, plus 10 pixels.
  virtual void UpdateSize();
  // Repaints at once, as the document asks after every change it announces.
  void Repaint() override;
  // The design check's problems as the view shows them: outlined in red on the panel, never
  // printed. The document keeps them current with each change it announces.
  const std::vector<TDesignProblem>& DesignProblems() const {
    static const std::vector<TDesignProblem> kNone;
    return PatchModel ? PatchModel->DesignCheck.Problems() : kNone;
  }
  // Repaints the part of the view in Region (pixels), when the event loop next paints: figures
  // wholly outside it are skipped. A drag step repaints only what the moved figures left and
  // entered.
  virtual void RepaintRegion(const QRegion& Region);
  // Where a figure may paint, in this view's pixels; the whole view for values no writer
  // produces.
  QRect FigureRect(const TFigure& Figure) const;

  // The mouse handling in pixels relative to the view, also used by tests. Shift held at the
  // press toggles the figure under the pointer, or makes the rubber band add to the selection.
  void LeftButtonDown(int PX, int PY, bool Shift = false);
  void LeftButtonUp(int PX, int PY);
  void MouseMoveTo(int PX, int PY);
  void LeftDoubleClick();
  // The arrow keys: every selected figure one snap step to the right (Direction > 0) or left, as
  // one undo step; false when nothing moved.
  bool StepSelection(int Direction);
  // The port cursor, for working without a mouse: a snap point of a label row, where Enter
  // places a figure of the current tool or, with the select tool, selects the figure there.
  // Row counts from 0; Step counts the ports and the midpoints between them from the left (an
  // even Step is port Step / 2).
  struct TPortCursor {
    int Row = 0;
    int Step = 0;
  };
  TPortCursor PortCursor() const { return FCursor; }
  // The cursor's point in millimetres; false without a panel with label rows and ports.
  bool PortCursorPoint(double& X, double& Y) const;
  // Presses on Widget, the white area around the view, act as presses on empty space of the
  // view with the select tool: they deselect and start a rubber band.
  void WatchSurroundings(QWidget* Widget);
  // The rubber band in the view's pixels while one is drawn; empty otherwise.
  QRect RubberBand() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  // Without a selection the arrows move the port cursor, Enter places a figure of the current
  // tool there (or selects the figure there with the select tool) and Space adds the figure
  // there to the selection; with one, the arrows move it, Enter edits it and Escape lets it go.
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Whether the document is there and active: only then do figures get calls.
  bool DocumentActive() const { return PatchModel && PatchModel->Active(); }
  // The keys without a mouse: true when Key (without modifiers) was taken.
  bool TakeKey(int Key);
  // The topmost figure at the port cursor, or none.
  TFigure* FigureAtCursor() const;
  // The port cursor goes where the active figure now stands: it follows a figure that the arrow
  // keys move, so that Enter there finds it.
  void FollowWithCursor();
  TPortCursor FCursor;
  void Changed();
  // After the view changed the design: the document tells the check, this view and the window.
  void Announce();
  // The mouse handlers' command boundary.
  void RunMouseCommand(const std::function<void()>& Command);
  // The tool whose press is under way or whose figures follow the pointer: duplicates that
  // follow, else the select tool.
  TMouseTool& Mover();

  TDrawTool FDrawTool = TDrawTool::None;
  TSelectTool FSelectTool{*this};
  TPlaceTool FPlaceTool{*this};
  std::unique_ptr<TDuplicateTool> FFollow;  // while duplicates follow the pointer
  bool FReleasePending = false;             // a left press whose release this view has not seen
  QWidget* FPressedSurrounding = nullptr;   // a press on the white area is under way there
  TScreenMapping FMapping;
  // The background colours of the paint in progress: each paint rebuilds them.
  TColorMarkStore FColorMarks;
  // Outlines the problems that reach into the part being painted, except those of figures being
  // dragged, which have moved away from them.
  void DrawProblems(TCanvas& Canvas, const QRegion& Exposed, bool Whole);
  // A box in millimetres as this view's pixels, a pixel larger on every side.
  TDeviceBox PixelBox(const TBoundsMm& Box) const;
  // The view as screen readers see it, once one has asked for it; it tells them of changes.
  friend class TScreenViewerAccessible;
  TScreenViewerAccessible* FSpoken = nullptr;
};

}  // namespace qm
