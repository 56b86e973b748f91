// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "support/ModalFigureEditor.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
