// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "support/ModalFigureEditor.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The language of the source, whatever the machine's desktop speaks: before QApplication, which
  // takes the C library's locale (decimal point, strerror) from these.
  setenv("LANGUAGE", "en", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  QApplication App(argc, argv);
  // Settings the tests write (printer calibration) go to a folder of their own, never into the
  // user's.
  QTemporaryDir Settings;
  for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope Scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(Format, Scope, Settings.path());
  // Tests of the windows install the real edit dialogs; below them an edit is a plain dialog.
  qm::test::TModalFigureEditor Editor;
  qm::SetFigureEditor(&Editor);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
