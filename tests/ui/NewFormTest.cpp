// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NewForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "support/UiEvents.h"

namespace qm {
namespace {

// Counts the "No File Selected" messages instead of showing them.
class TTestNewF : public TNewF {
 public:
  using TNewF::TNewF;
  // Starts at zero with each dialog, so an expected count covers all refusals since that dialog
  // was made, not just those of the last key or click.
  int Refusals = 0;

 protected:
  void ShowNoFileSelected() override { ++Refusals; }
};

// A working directory with two panel definitions, other files and two subdirectories; the
// previous working directory is restored afterwards.
class NewFormTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes the framework skip the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    // QDir::currentPath() reports a path with symbolic links resolved. If the temporary directory
    // lay behind a link, the unresolved path would differ from it and the string comparisons in
    // the tests would fail.
    Root = QDir(Temp.path()).canonicalPath();
    ASSERT_TRUE(QDir(Root).mkpath("panels"));
    ASSERT_TRUE(QDir(Root).mkpath("empty"));
    // "A.PPD" checks that the extension matches in either case. "notes.txt" and "old.ppd.bak" must
    // stay out of the list, and "panels/x.ppd" needs its directory made first, because opening a
    // file does not create one.
    for (const char* Name : {"b.ppd", "A.PPD", "notes.txt", "old.ppd.bak", "panels/x.ppd"}) {
      MakeFile(Name);
    }
    // Must come before a test makes its dialog, which lists the working directory as soon as it is
    // constructed.
    ASSERT_TRUE(QDir::setCurrent(Root));
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time Temp deletes it.
  void TearDown() override { QDir::setCurrent(Saved); }

  // Name is relative to Root and may contain a subdirectory that already exists. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  void MakeFile(const QString& Name) {
    QFile File(Root + '/' + Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  }

  // Keeps the order of the list box, so comparing the result checks the sorting as well as the
  // filtering.
  static QStringList Listed(const TNewF& Dialog) {
    QStringList Names;
    for (int I = 0; I < Dialog.FileListBox1->count(); ++I) {
      Names << Dialog.FileListBox1->item(I)->text();
    }
    return Names;
  }

  // Only makes the entry current, without confirming it. The name must occur exactly once in the
  // list as it stands at the time of the call.
  static void Select(TNewF& Dialog, const QString& Name) {
    const auto Found = Dialog.FileListBox1->findItems(Name, Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1) << Name.toStdString();
    Dialog.FileListBox1->setCurrentItem(Found.first());
  }

  // Opens the entry Name of the directory list with the Enter key.
  static void OpenInTree(TNewF& Dialog, const QString& Name) {
    // The recursive flag also finds nested entries; without it only top-level ones would be
    // searched. Name must therefore be unique in the whole tree, not just among its siblings.
    const auto Found =
        Dialog.DirectoryListBox1->findItems(Name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(Found.size(), 1) << Name.toStdString();
    Dialog.DirectoryListBox1->setCurrentItem(Found.first());
    test::KeyClick(Dialog.DirectoryListBox1, Qt::Key_Return, "\r");
  }

  // Shows the dialog as the active window, so that keys go where the user's would.
  static void ShowActive(TNewF& Dialog) {
    // open() returns at once, where exec() would block the test in its own event loop. Until the
    // window is active there may be no focus widget for Press and Focused to use.
    Dialog.open();
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  }
  // Sends the key to whichever widget holds the focus, so a wrong initial focus or tab order makes
  // the test fail.
  static void Press(Qt::Key Key) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Key);
  }
  static std::string Focused() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                       : std::string();
  }

  QTemporaryDir Temp;
  QString Root;
  // Initialised when the fixture is constructed, before SetUp changes the working directory.
  const QString Saved = QDir::currentPath();
};

TEST_F(NewFormTest, ListsTheDefinitionsOfTheWorkingDirectoryWithNothingSelected) {
  TTestNewF Dialog;
  EXPECT_EQ(Dialog.windowTitle(), "New Patchpanel");
  EXPECT_EQ(Dialog.ListedDirectory(), Root);
  EXPECT_EQ(Listed(Dialog), QStringList({"A.PPD", "b.ppd"}));
  EXPECT_TRUE(Dialog.FileName().isEmpty());
}

TEST_F(NewFormTest, DirectoryButtonSwitchesBetweenTheModes) {
  struct TMode {
    bool FileList, DirectoryList, DriveBox, Ok, Cancel;
    const char* Caption;
  };
  const TMode FileMode{true, false, false, true, true, "&Directory"};
  const TMode DirectoryMode{false, true, true, false, false, "OK"};
  TTestNewF Dialog;
  // The pass with zero clicks checks the initial state. Even counts expect the file mode and odd
  // ones the directory mode, so 0, 1, 2, 3 covers both directions of the switch.
  for (int Clicks = 0; Clicks <= 3; ++Clicks) {
    SCOPED_TRACE(Clicks);
    if (Clicks > 0) Dialog.Directory->click();
    const TMode& Expected = Clicks % 2 == 0 ? FileMode : DirectoryMode;
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for all of
    // them here, because the dialog has not been shown yet.
    EXPECT_EQ(!Dialog.FileListBox1->isHidden(), Expected.FileList);
    EXPECT_EQ(!Dialog.DirectoryListBox1->isHidden(), Expected.DirectoryList);
    EXPECT_EQ(!Dialog.DriveComboBox1->isHidden(), Expected.DriveBox);
    EXPECT_EQ(!Dialog.BitBtn1->isHidden(), Expected.Ok);
    EXPECT_EQ(!Dialog.BitBtn2->isHidden(), Expected.Cancel);
    EXPECT_EQ(Dialog.Directory->text(), Expected.Caption);
  }
  // Its underlined letter presses it from the keys.
  Dialog.show();
  QTest::keyClick(&Dialog, Qt::Key_D, Qt::AltModifier);
  EXPECT_FALSE(Dialog.DirectoryListBox1->isHidden());
}

TEST_F(NewFormTest, OkWithoutAnExistingFileRefusesAndStaysOpen) {
  TTestNewF Dialog;
  Dialog.open();
  Dialog.BitBtn1->click();
  EXPECT_EQ(Dialog.Refusals, 1);
  EXPECT_TRUE(Dialog.isVisible());

  Select(Dialog, "b.ppd");
  // The file goes away after its entry was selected, so the list still offers it. The refusal
  // shows that OK looks at the disk and does not rely on the list.
  ASSERT_TRUE(QFile::remove(Root + "/b.ppd"));
  Dialog.BitBtn1->click();
  EXPECT_EQ(Dialog.Refusals, 2);
  EXPECT_TRUE(Dialog.isVisible());

  Dialog.BitBtn2->click();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
}

TEST_F(NewFormTest, OkWithAnExistingFileAcceptsItsFullPath) {
  TTestNewF Dialog;
  Dialog.open();
  Select(Dialog, "b.ppd");
  // Enter in the list stands in for a click on BitBtn1.
  test::KeyClick(Dialog.FileListBox1, Qt::Key_Return, "\r");
  EXPECT_EQ(Dialog.Refusals, 0);
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Dialog.FileName(), Root + "/b.ppd");
}

TEST_F(NewFormTest, DoubleClickOnAnEntryActsAsOk) {
  TTestNewF Dialog;
  Dialog.open();
  // Entry 0 is "A.PPD", the first in sorted order.
  QListWidgetItem* Item = Dialog.FileListBox1->item(0);
  // An item view receives its mouse events on the viewport, and visualItemRect() is given in
  // viewport coordinates.
  test::DoubleClick(Dialog.FileListBox1->viewport(),
                    Dialog.FileListBox1->visualItemRect(Item).center());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Dialog.FileName(), Root + "/A.PPD");
}

TEST_F(NewFormTest, EscCancelsOnlyInTheFileMode) {
  TTestNewF Dialog;
  Dialog.open();
  Dialog.Directory->click();
  test::KeyClick(Dialog.DirectoryListBox1, Qt::Key_Escape, "\x1b");
  // Enter must not reach the hidden OK button either: that would count a refusal, as nothing is
  // selected.
  test::KeyClick(Dialog.DirectoryListBox1, Qt::Key_Return, "\r");
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(Dialog.Refusals, 0);

  Dialog.Directory->click();
  test::KeyClick(Dialog.FileListBox1, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
}

TEST_F(NewFormTest, KeyboardAloneChoosesTheOnlyPanel) {
  ASSERT_TRUE(QDir::setCurrent(Root + "/panels"));
  TTestNewF Dialog;
  ShowActive(Dialog);
  EXPECT_EQ(Focused(), "FileListBox1");
  Press(Qt::Key_Return);
  EXPECT_EQ(Dialog.Refusals, 1) << "Enter with nothing selected is refused";
  EXPECT_TRUE(Dialog.isVisible());
  // With no entry selected, Down picks the first one. The refused Enter before it must have left
  // the focus in the list.
  Press(Qt::Key_Down);
  EXPECT_EQ(Dialog.FileName().toStdString(), (Root + "/panels/x.ppd").toStdString());
  Press(Qt::Key_Return);
  EXPECT_EQ(Dialog.Refusals, 1);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

TEST_F(NewFormTest, ArrowKeysSelectStartingWithTheFirstEntry) {
  TTestNewF Dialog;
  ShowActive(Dialog);
  // The steps build on each other in one dialog. The first Down must land on row 0; if that row
  // already counted as current, the key would skip to "b.ppd".
  const struct {
    Qt::Key Key;
    const char* Selected;
  } Steps[] = {{Qt::Key_Down, "A.PPD"}, {Qt::Key_Down, "b.ppd"}, {Qt::Key_Up, "A.PPD"}};
  for (const auto& S : Steps) {
    Press(S.Key);
    EXPECT_EQ(Dialog.FileName().toStdString(), (Root + '/' + S.Selected).toStdString());
  }
}

TEST_F(NewFormTest, TabReachesEveryControlOfEitherMode) {
  TTestNewF Dialog;
  ShowActive(Dialog);
  // Collects focus names from the current widget onwards until Tab comes back to it, so a full
  // cycle ends where it began. In the file mode the fourth Tab returns to the list. The limit of
  // six ends the loop if the focus never comes back.
  const auto Cycle = [] {
    std::vector<std::string> Seen{Focused()};
    for (int I = 0; I < 6; ++I) {
      Press(Qt::Key_Tab);
      if (Focused() == Seen.front()) break;
      Seen.push_back(Focused());
    }
    return Seen;
  };
  using TNames = std::vector<std::string>;
  EXPECT_EQ(Cycle(), (TNames{"FileListBox1", "BitBtn1", "BitBtn2", "Directory"}));
  while (Focused() != "Directory") Press(Qt::Key_Tab);
  // Space presses the focused button and leaves the focus on it, which is why the next cycle
  // starts at "Directory".
  Press(Qt::Key_Space);  // to the directory mode
  ASSERT_FALSE(Dialog.DirectoryListBox1->isHidden());
  EXPECT_EQ(Cycle(), (TNames{"Directory", "DriveComboBox1", "DirectoryListBox1"}));

  // Opened again in the directory mode, the keyboard starts in the directory list.
  Dialog.close();
  ShowActive(Dialog);
  EXPECT_EQ(Focused(), "DirectoryListBox1");
}

TEST_F(NewFormTest, OpeningADirectoryMakesItTheWorkingDirectory) {
  TTestNewF Dialog;
  Dialog.open();
  Dialog.Directory->click();
  OpenInTree(Dialog, "panels");
  EXPECT_EQ(QDir::currentPath(), Root + "/panels");
  EXPECT_EQ(Dialog.ListedDirectory(), Root + "/panels");
  EXPECT_EQ(Listed(Dialog), QStringList({"x.ppd"}));

  // The temporary directory's own entry is in the tree under its last path component.
  OpenInTree(Dialog, QDir(Root).dirName());  // back up through the tree
  EXPECT_EQ(QDir::currentPath(), Root);
  OpenInTree(Dialog, "empty");
  EXPECT_TRUE(Listed(Dialog).isEmpty());
  OpenInTree(Dialog, QDir(Root).dirName());

  OpenInTree(Dialog, "panels");
  Dialog.Directory->click();
  Select(Dialog, "x.ppd");
  Dialog.BitBtn1->click();
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Dialog.FileName(), Root + "/panels/x.ppd");
}

TEST_F(NewFormTest, ChoosingAVolumeOpensItsRoot) {
  TTestNewF Dialog;
  Dialog.Directory->click();
  const int Index = Dialog.DriveComboBox1->findText("/");
  ASSERT_GE(Index, 0);
  // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
  // user, so the test emits it itself.
  Dialog.DriveComboBox1->setCurrentIndex(Index);
  emit Dialog.DriveComboBox1->activated(Index);
  EXPECT_EQ(QDir::currentPath(), "/");
  EXPECT_EQ(Dialog.ListedDirectory(), "/");
  ASSERT_NE(Dialog.DirectoryListBox1->currentItem(), nullptr);
  EXPECT_EQ(Dialog.DirectoryListBox1->currentItem()->text(0), "/");
}

TEST_F(NewFormTest, OpensInTheMiddleOfTheScreenNotOverItsOwner) {
  QWidget Owner;
  // The owner is small and sits in the corner, with its centre near (50, 40), so a dialog centred
  // over it would miss the middle of the screen.
  Owner.setGeometry(0, 0, 100, 80);
  TTestNewF Dialog(&Owner);
  Dialog.open();
  const QPoint Middle = Owner.screen()->availableGeometry().center();
  // Centres are whole pixels, so halving an odd or even size may shift one by a pixel.
  EXPECT_LE((Dialog.frameGeometry().center() - Middle).manhattanLength(), 1);
}

TEST_F(NewFormTest, KeepsModeDirectoryAndSelectionFromOneRunToTheNext) {
  TTestNewF Dialog;
  Dialog.open();
  Dialog.Directory->click();
  OpenInTree(Dialog, "panels");
  Dialog.close();  // the close box cancels
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);

  Dialog.open();
  EXPECT_FALSE(Dialog.DirectoryListBox1->isHidden());
  EXPECT_EQ(Dialog.ListedDirectory(), Root + "/panels");
  Dialog.Directory->click();
  Select(Dialog, "x.ppd");
  Dialog.BitBtn1->click();
  ASSERT_EQ(Dialog.result(), QDialog::Accepted);

  // A definition added in the meantime shows up; the chosen one stays chosen.
  MakeFile("panels/w.ppd");
  // "w.ppd" sorts before "x.ppd", so the chosen entry moves from row 0 to row 1. The selection has
  // to be restored by name; keeping the row number would yield "w.ppd".
  Dialog.open();
  EXPECT_FALSE(Dialog.FileListBox1->isHidden());
  EXPECT_EQ(Listed(Dialog), QStringList({"w.ppd", "x.ppd"}));
  EXPECT_EQ(Dialog.FileName(), Root + "/panels/x.ppd");
}

}  // namespace
}  // namespace qm
