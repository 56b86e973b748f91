// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/PictureForm.h"

namespace qm {

// The about box: the start picture with the version, run modally; a click anywhere or Escape
// ends it.
class TAboutF : public TPictureForm {
  Q_OBJECT

 public:
  explicit TAboutF(QWidget* Parent = nullptr);

 public slots:
  void FormClick() override;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
};

}  // namespace qm
