// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/PictureForm.h"

class QTimer;

namespace qm {

// The splash window shown while the program starts. It destroys itself 8000 ms after it was
// created; a click hides it earlier. Create it with new and without a parent.
class TStartupForm : public TPictureForm {
  Q_OBJECT

 public:
  explicit TStartupForm(QWidget* Parent = nullptr);

  QTimer* Timer1;

 public slots:
  void FormClick() override;
  void Timer1Timer();
};

}  // namespace qm
