// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "ui/Application.h"
#include "view/Command.h"

namespace qm {

TMainForm* MainForm = nullptr;
TAboutF* AboutF = nullptr;
TNewF* NewF = nullptr;
THowToForm* HowToForm = nullptr;

namespace {

// Shows a window and waits (briefly) until the window system has it on screen and painted, so
// that it is seen while the rest of the program is built.
void ShowAndPaintNow(QWidget& Window) {
  Window.show();
  QElapsedTimer Waited;
  Waited.start();
  while (Window.windowHandle() && !Window.windowHandle()->isExposed() && Waited.elapsed() < 500)
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  Window.repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TProgram::TProgram(std::function<void(const std::string&)> Trace) {
  auto Step = [&](const char* Name) {
    if (Trace) Trace(Name);
  };
  StartupForm = new TStartupForm;  // the application owns it until its timer destroys it
  ShowAndPaintNow(*StartupForm);
  Step("StartupForm");

  QApplication::setApplicationName(TQuillApplication::kTitle);
  SetErrorReport([](const std::string& Text) {
    TQuillApplication::ShowException(QString::fromLocal8Bit(Text.c_str()));
  });
  Step("Title");

  Main = std::make_unique<TMainForm>(Dialogs, Dialogs);
  MainForm = Main.get();
  Step("MainForm");
  About = std::make_unique<TAboutF>();
  AboutF = About.get();
  Step("AboutF");
  New = std::make_unique<TNewF>();
  NewF = New.get();
  Step("NewF");
  Help = std::make_unique<THowToForm>(Main.get());
  HowToForm = Help.get();
  Step("HowToForm");

  Dialogs.NewF = NewF;
  Dialogs.AboutF = AboutF;
  Dialogs.HowToForm = HowToForm;
  QObject::connect(Help.get(), &THowToForm::Hidden, Main.get(), [this] { Main->HowToHidden(); });
}

TProgram::~TProgram() {
  Help.reset();
  New.reset();
  About.reset();
  Main.reset();
  delete StartupForm.data();
  MainForm = nullptr;
  AboutF = nullptr;
  NewF = nullptr;
  HowToForm = nullptr;
}

}  // namespace qm
