// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main routine.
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
  return App.exec();
}
