// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom box and the view's zoom kept together: the box shows the zoom in force, a number typed
// or chosen there sets it, "Screen" fits the panel's width to the window (again at each resize),
// and Ctrl+wheel steps through the list with the point under the pointer kept in place.
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

class QComboBox;
class QScrollArea;

namespace qm {

class TScreenViewer;

// The largest zoom applied, in percent: at 3000 % the widest panels are some 60,000 pixels
// wide, which the view still paints quickly; beyond it a typed value is taken as 3000.
constexpr int32_t kMaxZoom = 3000;

class TZoomControl : public QObject {
 public:
  // Box: the editable zoom box; View: the view inside Scroll; WindowWidth: the width "Screen"
  // fits to. None is owned.
  TZoomControl(QComboBox* Box, TScreenViewer* View, QScrollArea* Scroll,
               std::function<int()> WindowWidth, QObject* Parent = nullptr);

  // Fills the box's list and starts at 100 %.
  void Start();
  // Whether the box shows "Screen", in any letter case.
  bool ShowsScreen() const;
  // The box's value was changed (or the window resized): applied, the view sized and painted.
  void Changed();
  // The box shows the view's zoom, the one in force, unless it reads "Screen".
  void Show();
  // Another panel is shown: "Screen" fits it, the box and the view's size follow.
  void Refit();
  // The next zoom of the list up (Steps > 0) or down, with the point At (in the scroll box's
  // viewport) kept where it is.
  void Step(int Steps, QPoint At);
  // A turn of Ctrl+wheel (in eighths of a degree) at At: a step for each notch, however the
  // wheel delivers them.
  void Wheel(int AngleDelta, QPoint At);

 private:
  // Sets the view's zoom from the box while a panel is loaded; false when the box holds no zoom.
  bool Apply();

  QComboBox* FBox;
  TScreenViewer* FView;
  QScrollArea* FScroll;
  std::function<int()> FWindowWidth;
  int FWheel = 0;  // a wheel's turn towards the next step
};

}  // namespace qm
