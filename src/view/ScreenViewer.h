#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "model/PatchModel.h"

namespace qm {

// The zoom in percent, shared by every screen view and the four screen functions. At 100 one
// millimetre is 4 pixels. Writing it neither resizes nor repaints anything.
int32_t Zoom();
void SetZoom(int32_t Value);

// Millimetres to pixels: round(Zoom / 25 * Value), ties to even. IsPosition has no effect.
int32_t ScreenMapX(bool IsPosition, double Value);
int32_t ScreenMapY(bool IsPosition, double Value);
// Pixels to millimetres: Pixels / Zoom * 25, neither rounded nor snapped.
double ScreenUnmapX(int32_t Pixels);
double ScreenUnmapY(int32_t Pixels);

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

  int32_t Zoom() const { return qm::Zoom(); }
  void SetZoom(int32_t Value) { qm::SetZoom(Value); }

  // Sizes the view to the panel's right and bottom edges at the current zoom, plus 10 pixels.
  virtual void UpdateSize();
  // Repaints at once.
  void Repaint() override;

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

  std::string FDrawTool;
};

}  // namespace qm
