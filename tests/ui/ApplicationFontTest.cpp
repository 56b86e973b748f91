#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QListWidget>

#include "ui/FormLook.h"
#include "ui/Main.h"
#include "ui/NewForm.h"

namespace qm {
namespace {

class TNoDialogs : public TMainDialogs {
 public:
  TSaveAnswer AskSaveChanges(QWidget*) override { return TSaveAnswer::No; }
  bool ChoosePanel(QWidget*, std::string&) override { return false; }
  bool ChooseOpenFile(QWidget*, std::string&) override { return false; }
  bool ChooseSaveFile(QWidget*, std::string&) override { return false; }
  void ShowAbout(QWidget*) override {}
  void ShowHelp(QWidget*, bool) override {}
};

class TNoPrompt : public TUserPrompt {
 public:
  void ShowError(const std::string&) override {}
  bool OpenPanelDefinition(const std::string&, std::string&) override { return false; }
};

// Menus, dialogs and lists are read in the application's font and the dialogs' "MS Sans Serif";
// where the installed fonts let either fall to a typewriter face, every window looks broken.
TEST(ApplicationFont, IsNoTypewriterFace) {
  TNoDialogs Dialogs;
  TNoPrompt Prompt;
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
