// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Startup.h"

#include <QTimer>

namespace qm {

TStartupForm::TStartupForm(QWidget* Parent) : TPictureForm(Parent) {
  setObjectName("StartupForm");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(8000);
  connect(Timer1, &QTimer::timeout, this, &TStartupForm::Timer1Timer);
  // Counted from creation, not from when the main window appears.
  Timer1->start();
}

void TStartupForm::FormClick() {
  hide();
}

void TStartupForm::Timer1Timer() {
  Timer1->stop();
  hide();
  deleteLater();
}

}  // namespace qm
