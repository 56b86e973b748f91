#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "model/ColorMark.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"

namespace qm {

// The draw tools, compared exactly.
inline const std::string kToolNone = "none";
inline const std::string kToolSelect = "Select";
inline const std::string kToolNewText = "NewText";
inline const std::string kToolNewBar = "NewBar";
inline const std::string kToolNewColor = "NewColor";

// The on-screen view of the document: sizes itself to the panel at the current zoom, paints the
// panel and every figure, and turns left-button mouse input into operations on the document and
// its figures under the current draw tool. It grabs no mouse: a figure dragged out of the view
// keeps dragging until the next release inside it.
class TScreenViewer : public QWidget, public TRepaintTarget {
 public:
  explicit TScreenViewer(QWidget* Parent = nullptr);

  TPatchModel* PatchModel = nullptr;
  double LastX = 0;
  double LastY = 0;
  std::function<void(TScreenViewer*)> OnDrawToolChange;

  const std::string& DrawTool() const { return FDrawTool; }
  // Stores the tool and fires OnDrawToolChange, also when the value is unchanged.
  void SetDrawTool(const std::string& Value);

  // The zoom in percent; at 100 one millimetre is 4 pixels. Writing it neither resizes nor
  // repaints anything.
  int32_t Zoom() const { return FMapping.Zoom(); }
  void SetZoom(int32_t Value) { FMapping.SetZoom(Value); }
  // This view's mapping of millimetres to its pixels.
  const TScreenMapping& Mapping() const { return FMapping; }

  // Sizes the view to the panel's right and bottom edges at the current zoom, plus 10 pixels.
  virtual void UpdateSize();
  // Repaints at once.
  void Repaint() override;
  // Repaints the part of the view in Region (pixels), when the event loop next paints: figures
  // wholly outside it are skipped. A drag step repaints only what the moved figures left and
  // entered.
  virtual void RepaintRegion(const QRegion& Region);
  // Where a figure may paint, in this view's pixels; the whole view for values no writer
  // produces.
  QRect FigureRect(const TFigure& Figure) const;

  // The mouse handling in pixels relative to the view, also used by tests.
  void LeftButtonDown(int PX, int PY);
  void LeftButtonUp(int PX, int PY);
  void MouseMoveTo(int PX, int PY);
  void LeftDoubleClick();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

 private:
  // Whether the document is there and active: only then do figures get calls.
  bool DocumentActive() const { return PatchModel && PatchModel->Active(); }
  void Changed();
  // The mouse handlers' command boundary.
  void RunMouseCommand(const std::function<void()>& Command);

  std::string FDrawTool;
  TScreenMapping FMapping;
  // The background colours of the paint in progress: each paint rebuilds them.
  TColorMarkStore FColorMarks;
};

}  // namespace qm
