// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ZoomControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "view/ScreenViewer.h"

namespace qm {
namespace {

// The word must stay last, since ScreenEntry finds it by its position. The numbers before it are
// the same as in kSteps, so a zoom added to one list belongs in the other too.
const char* const kEntries[] = {"10",
                                "20",
                                "30",
                                "40",
                                "50",
                                "75",
                                "100",
                                "150",
                                "200",
                                "300",
                                QT_TRANSLATE_NOOP("qm::TZoomControl", "Screen")};
QString ScreenEntry() {
  return QCoreApplication::translate("qm::TZoomControl", kEntries[std::size(kEntries) - 1]);
}

// The zooms Ctrl+wheel steps through: the numbers of the list.
const int32_t kSteps[] = {10, 20, 30, 40, 50, 75, 100, 150, 200, 300};

}  // namespace

TZoomControl::TZoomControl(QComboBox* Box, TScreenViewer* View, QScrollArea* Scroll,
                           std::function<int()> WindowWidth, QObject* Parent)
    : QObject(Parent),
      FBox(Box),
      FView(View),
      FScroll(Scroll),
      FWindowWidth(std::move(WindowWidth)) {}

// The first item added to an empty box becomes its current one and would signal a zoom of 10,
// hence the blocker. As the box is silent here, the view gets its 100 directly.
void TZoomControl::Start() {
  const QSignalBlocker Quiet(FBox);
  for (const char* Entry : kEntries)
    FBox->addItem(QCoreApplication::translate("qm::TZoomControl", Entry));
  FBox->setEditText("100");
  FView->SetZoom(100);
}

bool TZoomControl::ShowsScreen() const {
  return FBox->currentText().compare(ScreenEntry(), Qt::CaseInsensitive) == 0;
}

// On false the view keeps its zoom. "75" sets 75 and "5000" sets 3000, while "abc", an empty box,
// "0" and "-5" are refused.
bool TZoomControl::Apply() {
  if (!(FView->PatchModel && FView->PatchModel->Active())) return false;
  int64_t NewZoom = 0;
  if (ShowsScreen()) {
    const TPatchPanel& Panel = *FView->PatchModel->PatchPanel;
    const double Width = Panel.OutlineRight - Panel.OutlineLeft;
    if (Width == 0) throw std::domain_error("Floating point division by zero");
    // With a window of 1040 and a panel 500 wide this is 1000 * 25 / 500 = 50 %. A window of 40 or
    // less gives no positive zoom, which is refused below.
    const double Fit = (FWindowWidth() - 40) * 25.0 / Width;
    // Clamped before the cast, because converting a double beyond the integer's range is
    // undefined. A result that is not finite leaves NewZoom at 0 and so counts as no zoom.
    if (std::isfinite(Fit))
      NewZoom = static_cast<int64_t>(std::nearbyint(std::clamp(Fit, -1e9, 1e9)));
  } else {
    bool Ok = false;
    NewZoom = FBox->currentText().toInt(&Ok);
    if (!Ok) NewZoom = 0;
  }
  if (NewZoom <= 0) return false;
  FView->SetZoom(static_cast<int32_t>(std::min<int64_t>(NewZoom, kMaxZoom)));
  return true;
}

// Text that is no zoom, such as a number still being typed, leaves the view untouched and
// unpainted.
void TZoomControl::Changed() {
  if (!Apply()) return;
  FView->UpdateSize();
  FView->Repaint();
}

void TZoomControl::Show() {
  if (ShowsScreen()) return;  // the word stays: it refits at every resize
  const QString Zoom = QString::number(FView->Zoom());
  if (FBox->currentText() == Zoom) return;
  const QSignalBlocker Quiet(FBox);  // shown, not applied again
  FBox->setEditText(Zoom);
}

void TZoomControl::Refit() {
  if (ShowsScreen()) Apply();  // a number in the box is not applied again here
  Show();
  FView->UpdateSize();  // the document's announcement that follows repaints it
}

// A zoom between two entries goes to its neighbour: from 60 one step up is 75, one down is 50.
// Past the list's ends nothing is found and the zoom stays, so 3000 cannot step up, but steps down
// to 300.
void TZoomControl::Step(int Steps, QPoint At) {
  if (!(FView->PatchModel && FView->PatchModel->Active()) || Steps == 0) return;
  const int32_t Old = FView->Zoom();
  int32_t New = Old;
  for (; Steps > 0; --Steps)
    for (const int32_t Z : kSteps)
      if (Z > New) {
        New = Z;
        break;
      }
  for (; Steps < 0; ++Steps)
    for (auto It = std::rbegin(kSteps); It != std::rend(kSteps); ++It)
      if (*It < New) {
        New = *It;
        break;
      }
  if (New == Old) return;
  // The millimetre point under the pointer, before and after: the scroll bars make up the
  // difference, so that the point stays under the pointer.
  const QPoint InView = FView->mapFrom(FScroll->viewport(), At);
  const TScreenMapping& Map = FView->Mapping();
  // Worked out before the box changes, while the mapping still has the old zoom; the same point is
  // mapped again with the new zoom below.
  const double X = Map.ScreenUnmapX(InView.x()), Y = Map.ScreenUnmapY(InView.y());
  FBox->setEditText(QString::number(New));  // applies it, as typing it would
  // The content must have its new size first: a scroll bar cuts a value to its range, which still
  // fits the old zoom until then.
  FScroll->widget()->adjustSize();
  const QPoint Offset = FView->pos();  // the margin around the view
  // A point at 700 in the content with the pointer at 200 needs the bar at 500. Near the content's
  // edges the bar stops at its limit and the point shifts.
  FScroll->horizontalScrollBar()->setValue(Offset.x() + Map.ScreenMapX(true, X) - At.x());
  FScroll->verticalScrollBar()->setValue(Offset.y() + Map.ScreenMapY(true, Y) - At.y());
}

// A step is 120 units. Three turns of 50 add up to 150, which makes one step and leaves 30 for the
// next turn. Division truncates towards zero, so -150 likewise gives one step down and leaves -30.
void TZoomControl::Wheel(int AngleDelta, QPoint At) {
  FWheel += AngleDelta;
  const int Steps = FWheel / QWheelEvent::DefaultDeltasPerStep;
  FWheel -= Steps * QWheelEvent::DefaultDeltasPerStep;
  Step(Steps, At);
}

}  // namespace qm
