// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/AboutForm.h"
#include "ui/HowTo.h"
#include "ui/Main.h"
#include "ui/NewForm.h"
#include "ui/ShellDialogs.h"
#include "ui/Startup.h"

namespace qm {

// The windows of the program, each created once and reachable program-wide.
extern TMainForm* MainForm;
extern TAboutF* AboutF;
extern TNewF* NewF;
extern THowToForm* HowToForm;

// The start-up sequence up to the event loop: the splash first, shown and painted before anything
// else is built, then the application's title, then the main window, the about box, the
// new-panel dialog and the help window, in that order. Destroying it ends the program's windows.
class TProgram {
 public:
  // Trace, when given, hears the name of each step as it is done.
  explicit TProgram(std::function<void(const std::string&)> Trace = {});
  ~TProgram();

  TShellDialogs Dialogs;
  QPointer<TStartupForm> StartupForm;  // destroys itself when its time is up
  std::unique_ptr<TMainForm> Main;
  std::unique_ptr<TAboutF> About;
  std::unique_ptr<TNewF> New;
  std::unique_ptr<THowToForm> Help;
};

}  // namespace qm
