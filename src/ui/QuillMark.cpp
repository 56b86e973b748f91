// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main routine.
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include "model/PathText.h"
#include "ui/Application.h"
#include "ui/Program.h"

int main(int argc, char** argv) {
  qm::TQuillApplication App(argc, argv);
  qm::TProgram Program;
  // Closing the main window ends the program, also while the splash or the help window still
  // shows: those would otherwise keep the event loop running with no main window.
  Program.Main->OnClosed = [] { QCoreApplication::exit(0); };
  Program.Main->show();
  if (Program.StartupForm) Program.StartupForm->raise();  // the splash stays in front
  // quillmark FILE, as the file manager starts it: opened once the window shows. Qt has taken
  // its own options out of the arguments.
  const QStringList Arguments = QCoreApplication::arguments();
  if (Arguments.size() > 1) {
    const std::string File = qm::PathBytes(QFileInfo(Arguments.at(1)).absoluteFilePath());
    QTimer::singleShot(0, Program.Main.get(), [&Program, File] { Program.Main->OpenFile(File); });
  }
  return App.exec();
}
