// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main routine.
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <csignal>

#include "core/PathText.h"
#include "ui/Application.h"
#include "ui/Program.h"
#include "ui/Translations.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail, as a full disk does, rather than end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  qm::TQuillApplication App(argc, argv);
  // The desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), before any window is made.
  qm::InstallTranslations(App, QLocale::system().uiLanguages());
  // Outlives the windows: the main window's last copies are written through it.
  qm::TRecoveryStore Recovery(qm::TRecoveryStore::DefaultFolder());
  qm::TProgram Program;
  Program.Main->Session().SetRecovery(&Recovery);
  // Closing the main window ends the program, also while the splash or the help window still
  // shows: those would otherwise keep the event loop running with no main window.
  Program.Main->OnClosed = [] { QCoreApplication::exit(0); };
  Program.Main->show();
  if (Program.StartupForm) Program.StartupForm->raise();  // the splash stays in front
  // Once the window shows: the work of instances that ended without saving is offered first,
  // then quillmark FILE, as the file manager starts it, is opened. Qt has taken its own options
  // out of the arguments.
  const QStringList Arguments = QCoreApplication::arguments();
  const std::string File =
      Arguments.size() > 1 ? qm::PathBytes(QFileInfo(Arguments.at(1)).absoluteFilePath()) : "";
  QTimer::singleShot(0, Program.Main.get(), [&Program, &Recovery, File] {
    std::vector<std::string> Damaged;
    const std::vector<qm::TRecoveryCopy> Copies = Recovery.Orphans(&Damaged);
    if ((!Copies.empty() || !Damaged.empty()) && Program.StartupForm) Program.StartupForm->hide();
    for (const std::string& Path : Damaged)
      Program.Dialogs.ShowError(
          QCoreApplication::translate("main",
                                      "A recovery copy cannot be read; it was set aside as \"%1\".")
              .arg(qm::PathText(Path + ".damaged"))
              .toStdString());
    Program.Main->Session().OfferRecovery(Copies);
    if (!File.empty()) Program.Main->OpenFile(File);
  });
  return App.exec();
}
