#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/ModalFigureEditor.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  // Tests of the windows install the real edit dialogs; below them an edit is a plain dialog.
  qm::test::TModalFigureEditor Editor;
  qm::SetFigureEditor(&Editor);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
