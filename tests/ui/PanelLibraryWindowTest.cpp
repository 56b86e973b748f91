// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own panels in the main window: the start page while no design is open, New from
// Library, and the open design's panel edited and read again.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "WindowFakes.h"
#include "model/PatchPanel.h"
#include "ui/Main.h"
#include "ui/StartPage.h"

namespace qm {
namespace {

const std::string kPanel = QM_SOURCE_DIR "/data/panels/10in-1U-12port.ppd";

TEST(PanelLibraryWindow, TheStartPageGoesOnceADesignIsOpen) {
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  EXPECT_EQ(Form.Pages->currentWidget(), Form.StartPage1);
  EXPECT_FALSE(Form.StartPage1->OpenButton->text().isEmpty());

  Dialogs.LibraryPanel = kPanel;
  Form.NewFromLibrary->trigger();
  EXPECT_EQ(Form.PatchPanel1.FileName, kPanel);
  EXPECT_TRUE(Form.PatchModel1.Active());
  EXPECT_NE(Form.Pages->currentWidget(), Form.StartPage1);
}

// Edit Panel Definition on the open design: the editor starts from the panel's description,
// and the design goes onto the panel as saved in the user's panels, a change to save.
TEST(PanelLibraryWindow, EditingTheOpenDesignsPanelReadsTheDesignOntoIt) {
  QTemporaryDir Own;
  ASSERT_TRUE(Own.isValid());
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  Dialogs.LibraryPanel = kPanel;
  Form.NewFromLibrary->trigger();
  ASSERT_TRUE(Form.PatchModel1.Active());
  EXPECT_FALSE(Form.isWindowModified());

  Dialogs.EditorSaves = [&](const TPanelDraft& Shown) {
    TPanelDraft Wider = Shown;
    Wider.LabelWidth = "190";
    return Wider.WriteTo(Own.path().toStdString());
  };
  Form.EditPanelDefinition->trigger();
  ASSERT_TRUE(Dialogs.EditorShown);
  EXPECT_EQ(Dialogs.EditorShown->Name, "10in-1U-12port");
  EXPECT_EQ(Dialogs.EditorShown->Description,
            "10-inch patch panel, 1U, 12 ports with a label strip above them.");
  EXPECT_EQ(Dialogs.EditorShown->LabelWidth, "186");
  EXPECT_EQ(Form.PatchPanel1.FileName, Own.filePath("10in-1U-12port.ppd").toStdString());
  EXPECT_DOUBLE_EQ(Form.PatchPanel1.LabelWidth, 190);
  EXPECT_TRUE(Form.isWindowModified()) << "the document names another panel file";
}

}  // namespace
}  // namespace qm
