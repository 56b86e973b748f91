// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/EditDialog.h"

namespace qm {

// The edit dialog of a background field: its length and colour.
class TEditColorF : public TEditFigureDialog {
  Q_OBJECT

 public:
  TEditColorF();

  QLabel* Label2 = nullptr;
  QLineEdit* Wdt = nullptr;  // the length
  QLabel* Label1 = nullptr;
};

}  // namespace qm
