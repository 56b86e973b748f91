// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/EditDialog.h"

namespace qm {

// The edit dialog of a text figure: two lines, the height and the colour.
class TEditTextF : public TEditFigureDialog {
  Q_OBJECT

 public:
  TEditTextF();

  QLabel* Label1 = nullptr;
  QLineEdit* Text = nullptr;
  QLineEdit* Text2 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Height = nullptr;
  QLabel* Label3 = nullptr;
};

}  // namespace qm
