// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/EditDialog.h"

namespace qm {

// The edit dialog of a bar: its length, line width and colour.
class TEditBarF : public TEditFigureDialog {
  Q_OBJECT

 public:
  TEditBarF();

  QLabel* Label2 = nullptr;
  QLineEdit* Wdt = nullptr;  // the length
  QLabel* Label1 = nullptr;
  QLineEdit* LWdt = nullptr;  // the line width
  QLabel* Label3 = nullptr;
};

}  // namespace qm
