// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QString>

namespace qm {

// The application object. An exception that leaves a command is shown in a message box captioned
// with the application's title, and the event loop goes on.
class TQuillApplication : public QApplication {
 public:
  TQuillApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;

  static constexpr const char* kTitle = "Quill Mark";
  // The standard error report; tests replace it.
  static void (*ShowException)(const QString& Text);
};

}  // namespace qm
