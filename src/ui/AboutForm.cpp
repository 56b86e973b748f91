// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutForm.h"

#include <QKeyEvent>

namespace qm {

TAboutF::TAboutF(QWidget* Parent) : TPictureForm(Parent) {
  setObjectName("AboutF");
  setWindowTitle(tr("About Quillmark"));
}

void TAboutF::FormClick() {
  accept();
}

void TAboutF::keyPressEvent(QKeyEvent* Event) {
  // A box that only shows something closes with Escape, as dialogs do; the splash, which shares
  // the look, still takes no key.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TPictureForm::keyPressEvent(Event);
}

}  // namespace qm
