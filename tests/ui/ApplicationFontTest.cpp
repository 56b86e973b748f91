// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QListWidget>

#include "WindowFakes.h"
#include "ui/FormLook.h"
#include "ui/Main.h"
#include "ui/NewForm.h"

namespace qm {
namespace {

// Menus, dialogs and lists are read in the application's font and the dialogs' "MS Sans Serif";
// where the installed fonts let either fall to a typewriter face, every window looks broken.
TEST(ApplicationFont, IsNoTypewriterFace) {
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Main(Dialogs, Prompt);
  TNewF New;
  const struct {
    const char* Where;
    QFont Font;
  } Fonts[] = {{"the application", QApplication::font()},
               {"the main window", Main.font()},
               {"the menus", QApplication::font("QMenu")},
               {"the dialogs", FormFont()},
               {"the New dialog's list", New.FileListBox1->font()}};
  for (const auto& F : Fonts) {
    const QFontInfo Resolved(F.Font);
    EXPECT_FALSE(Resolved.fixedPitch()) << "the font of " << F.Where << " resolves to "
                                        << Resolved.family().toStdString() << ", a monospace face";
  }
}

}  // namespace
}  // namespace qm
