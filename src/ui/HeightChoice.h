// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text height of the labels a dialog places: one height at which every text fits its port,
// or a height of the user's.
class QCheckBox;
class QDoubleSpinBox;
class QWidget;

namespace qm {

struct THeightChoice {
  // "Fit to the ports", checked, over a box in millimetres from the smallest height that prints
  // to twice the strip's (as placing takes it), showing LabelHeight and enabled only while the
  // fit is not checked. Both are children of Parent, named FitHeight and TextHeight.
  THeightChoice(QWidget* Parent, double LabelHeight);
  QCheckBox* Fit;
  QDoubleSpinBox* Height;
};

}  // namespace qm
