// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

#include <QMessageBox>
#include <exception>

namespace qm {
namespace {

// Catches exceptions at the event loop's edge and shows their text through a replaceable function
// pointer, which starts out as the modal box here.
void ShowErrorBox(const QString& Text) {
  QMessageBox Box(QMessageBox::Critical, TQuillApplication::kTitle, Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

}  // namespace

void (*TQuillApplication::ShowException)(const QString& Text) = ShowErrorBox;

TQuillApplication::TQuillApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

// Qt does not support exceptions passing through its event loop, so they stop here; false marks
// the event as not handled.
bool TQuillApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& E) {
    ShowException(QString::fromLocal8Bit(E.what()));
  } catch (...) {
    ShowException(QCoreApplication::translate("qm::TQuillApplication", "Unknown error"));
  }
  return false;
}

}  // namespace qm
