// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutForm.h"

namespace qm {

TAboutF::TAboutF(QWidget* Parent) : TPictureForm(Parent) {
  setObjectName("AboutF");
  setWindowTitle("About Quillmark");
}

void TAboutF::FormClick() {
  accept();
}

}  // namespace qm
