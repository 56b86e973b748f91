// The program's main routine.
#include "ui/Application.h"
#include "ui/Program.h"

int main(int argc, char** argv) {
  qm::TQuillApplication App(argc, argv);
  qm::TProgram Program;
  Program.Main->show();
  if (Program.StartupForm) Program.StartupForm->raise();  // the splash stays in front
  return App.exec();
}
