// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

namespace qm {
namespace {

// Builds the whole program object once and checks the order of its start-up steps, the windows'
// visibility and the global pointers to them. The constructor reports each step to a callback,
// which records it and looks for the splash at the "MainForm" step. The inner block ends the
// program object, so what becomes of the main window's pointer can be checked after it.
TEST(Program, StartsBehindTheSplashAndCreatesEachWindowOnceInOrder) {
  std::vector<std::string> Steps;
  bool SplashShownAtMainForm = false;
  {
    TProgram Program([&](const std::string& Step) {
      Steps.push_back(Step);
      if (Step != "MainForm") return;
      // The callback runs while Program is still being constructed, so it looks for the splash
      // among the application's top-level widgets instead of reading Program's members.
      for (QWidget* W : QApplication::topLevelWidgets())
        if (dynamic_cast<TStartupForm*>(W) && W->isVisible()) SplashShownAtMainForm = true;
    });
    EXPECT_EQ(Steps, (std::vector<std::string>{"StartupForm", "Title", "MainForm", "AboutF", "NewF",
                                               "HowToForm"}));
    EXPECT_EQ(QApplication::applicationName(), "Quill Mark");
    EXPECT_TRUE(SplashShownAtMainForm) << "the splash is up before the main window is built";
    ASSERT_TRUE(Program.StartupForm);
    EXPECT_TRUE(Program.StartupForm->isVisible());
    EXPECT_EQ(MainForm, Program.Main.get());
    EXPECT_EQ(AboutF, Program.About.get());
    EXPECT_EQ(NewF, Program.New.get());
    EXPECT_EQ(HowToForm, Program.Help.get());
    EXPECT_FALSE(AboutF->isVisible());
    EXPECT_FALSE(NewF->isVisible());
    EXPECT_FALSE(HowToForm->isVisible());

    // The help window's close unmarks the main window's HowTo command.
    MainForm->HowTo->trigger();
    EXPECT_TRUE(HowToForm->isVisible());
    HowToForm->close();
    EXPECT_FALSE(MainForm->HowTo->isChecked());
  }
  EXPECT_EQ(MainForm, nullptr) << "the windows end with the program";
}

}  // namespace
}  // namespace qm
