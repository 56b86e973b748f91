// SPDX-License-Identifier: GPL-3.0-or-later
// The Fill Ports dialog: its starting values, the live preview, what it refuses, and use by
// keyboard alone.
#include "ui/FillPortsForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "model/PatchPanel.h"
#include "ui/EditDialog.h"

namespace qm {
namespace {

// Drives the dialog's real widgets and reads back the preview text, the state of OK and the
// pattern. SetUp loads one panel, and the tests build their own TFillPortsF on it, so no dialog's
// state reaches another test. A changed control must show in the preview at once, with no call in
// between. The keyboard tests first show the dialog and wait until its window is active, because
// focus moves as a user sees it just in an active window.
class FillPortsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The numbers the tests expect come from this panel: two label rows of 24 ports, 48 in all.
    Panel.FileName = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
    // A failed ASSERT in SetUp keeps the test body from running, so no dialog is tried on a panel
    // that did not load.
    ASSERT_TRUE(Panel.LoadFromFile());
  }
  // The text comes back as UTF-8, so a character beyond ASCII is compared as its UTF-8 bytes, not
  // as the single byte a label holds.
  static std::string Preview(const TFillPortsF& D) { return D.Preview->text().toStdString(); }

  TPatchPanel Panel;
};

TEST_F(FillPortsFormTest, StartsWithEveryRowAndPortNumberedOnwards) {
  TFillPortsF D(Panel, nullptr);
  EXPECT_EQ(D.windowTitle(), "Fill Ports");
  ASSERT_EQ(D.RowList->count(), 2);
  EXPECT_EQ(D.RowList->item(1)->text(), "Row 2");
  EXPECT_EQ(D.RowList->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(D.RowList->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(D.FirstPort->value(), 1);
  EXPECT_EQ(D.LastPort->value(), 24);
  EXPECT_EQ(D.LastPort->maximum(), 24);
  EXPECT_EQ(D.TextHeight->value(), 8);
  EXPECT_EQ(D.TextHeight->maximum(), 16) << "twice the strip's height, as placing takes it";
  EXPECT_EQ(D.TextHeight->minimum(), 2.5) << "the smallest height that prints";
  // Eight labels are spelled out and the ellipsis stands for the rest; the count below covers both
  // rows, 2 x 24.
  EXPECT_EQ(Preview(D), "1, 2, 3, 4, 5, 6, 7, 8, \u2026\n48 labels");
  EXPECT_TRUE(D.OkButton->isEnabled());
  const TPortPattern P = D.Pattern();
  EXPECT_FALSE(P.Height) << "the panel's label height, exactly";
  EXPECT_FALSE(P.RestartPerRow);
}

TEST_F(FillPortsFormTest, PreviewFollowsEveryControl) {
  TFillPortsF D(Panel, nullptr);
  // With row 1 unticked, ports 3 to 5 of row 2 are left, which makes three labels.
  D.RowList->item(0)->setCheckState(Qt::Unchecked);
  D.FirstPort->setValue(3);
  D.LastPort->setValue(5);
  D.Prefix->setText("B-");
  D.Suffix->setText("\u00E9");  // é is in Windows-1252
  D.Start->setValue(9);
  D.Step->setValue(2);
  D.Digits->setValue(3);
  // Start 9 and step 2 give 9, 11 and 13, filled up with zeros to three digits.
  EXPECT_EQ(Preview(D), "B-009\u00E9, B-011\u00E9, B-013\u00E9\n3 labels");
  TLabelSheet Labels;
  std::string Problem;
  ASSERT_TRUE(D.MakeLabels(Labels, Problem));
  ASSERT_EQ(Labels.Labels.size(), 3u);
  EXPECT_EQ(Labels.Labels[0].Row, 2);
  EXPECT_EQ(Labels.Labels[0].Port, 3);
  // The label holds é as the one Windows-1252 byte E9, where the preview above has the two UTF-8
  // bytes C3 A9.
  EXPECT_EQ(Labels.Labels[0].Line1, "B-009\xE9");

  EXPECT_FALSE(D.SkipIO->isEnabled());
  D.Letters->setChecked(true);
  EXPECT_TRUE(D.SkipIO->isEnabled());
  EXPECT_FALSE(D.Digits->isEnabled());
  D.Step->setValue(1);
  D.SkipIO->setChecked(true);
  // Without I, the letters A to H are 1 to 8 and J is 9, so start 9 gives J, K and L.
  EXPECT_EQ(Preview(D), "B-J\u00E9, B-K\u00E9, B-L\u00E9\n3 labels");

  D.RowList->item(0)->setCheckState(Qt::Checked);
  D.RestartPerRow->setChecked(true);
  D.Prefix->clear();
  D.Suffix->clear();
  D.Start->setValue(1);
  // Both rows are ticked again with ports 3 to 5, and the second row begins anew at A instead of
  // going on with D.
  EXPECT_EQ(Preview(D), "A, B, C, A, B, C\n6 labels");
}

TEST_F(FillPortsFormTest, OkIsOfferedOnlyWhileThePatternMakesLabels) {
  const struct {
    std::function<void(TFillPortsF&)> Change;
    const char* Message;
  } Cases[] = {
      {[](TFillPortsF& F) {
         for (int R = 0; R < 2; ++R) F.RowList->item(R)->setCheckState(Qt::Unchecked);
       },
       "Choose at least one label row."},
      {[](TFillPortsF& F) { F.Prefix->setText("to \u2192 "); },
       "The prefix has '\u2192' (U+2192), which labels cannot hold: they are stored in "
       "Windows-1252."},
      {[](TFillPortsF& F) {
         F.Letters->setChecked(true);
         F.Start->setValue(0);
       },
       "There are no letters for 0; letters count from 1 (A)."},
  };
  for (const auto& C : Cases) {
    // A new dialog for each case, so that one refused change cannot cause the next case's message.
    TFillPortsF F(Panel, nullptr);
    C.Change(F);
    EXPECT_FALSE(F.OkButton->isEnabled()) << C.Message;
    // The reason takes the place of the preview, so the user reads why OK is off where the labels
    // would be.
    EXPECT_EQ(Preview(F), C.Message);
  }
}

TEST_F(FillPortsFormTest, StartsFromTheLastPatternFittedToThePanel) {
  TPortPattern Last;
  Last.Rows = {2, 5};  // this panel has no row 5
  // A first port above the last is allowed: the pattern then runs backwards along the row.
  Last.FirstPort = 30;
  Last.LastPort = 2;
  Last.Prefix = "P\xE9";
  Last.Start = 4;
  Last.Letters = true;
  Last.RestartPerRow = true;
  Last.Height = 6.5;
  Last.Color = 0x00FF00;
  TFillPortsF D(Panel, &Last);
  EXPECT_EQ(D.RowList->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(D.RowList->item(1)->checkState(), Qt::Checked);
  const TPortPattern P = D.Pattern();
  EXPECT_EQ(P.Rows, std::vector<int32_t>{2});
  // 30 is beyond this panel and is brought down to its 24 ports; the last port 2 stays, and the
  // two are not swapped.
  EXPECT_EQ(P.FirstPort, 24);
  EXPECT_EQ(P.LastPort, 2);
  EXPECT_EQ(P.Prefix, "P\xE9");
  EXPECT_EQ(P.Start, 4);
  EXPECT_TRUE(P.Letters && P.RestartPerRow);
  EXPECT_EQ(P.Height, 6.5);
  EXPECT_EQ(P.Color, 0x00FF00u);
  // Searching backwards from position 0 can match at the very start alone, so this is a test of
  // the beginning. The fourth letter is D, and E follows it.
  EXPECT_EQ(Preview(D).rfind("P\u00E9D, P\u00E9E, ", 0), 0u) << Preview(D);
}

TEST_F(FillPortsFormTest, ColourComesFromTheColourDialog) {
  // The function that runs the colour dialog is shared by the whole program. It is put back right
  // after the click, before the results are looked at, so that later tests find it unchanged.
  const auto Saved = RunColorDialog;
  RunColorDialog = [](QColorDialog& Dialog) {
    EXPECT_EQ(Dialog.currentColor(), QColor(Qt::black));
    Dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
    Dialog.accept();
    return int(QDialog::Accepted);
  };
  TFillPortsF D(Panel, nullptr);
  D.ColorButton->click();
  RunColorDialog = Saved;
  // Red lies in the lowest byte and blue in the highest: red 11, green 22 and blue 33 make
  // 0x332211.
  EXPECT_EQ(D.TextColor(), 0x332211u);
  EXPECT_EQ(D.Pattern().Color, 0x332211u);
}

TEST_F(FillPortsFormTest, KeyboardAloneReachesEveryControlAndEnterConfirms) {
  TFillPortsF D(Panel, nullptr);
  D.show();
  QApplication::setActiveWindow(&D);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
  EXPECT_EQ(QApplication::focusWidget(), D.Prefix);
  D.RowList->setFocus();
  // The order Tab must follow from the row list on, down to Cancel.
  const QWidget* Expected[] = {D.FirstPort, D.LastPort,      D.Prefix,      D.Suffix,
                               D.Start,     D.Step,          D.Digits,      D.Letters,
                               D.SkipIO,    D.RestartPerRow, D.TextHeight,  D.ColorButton,
                               D.FitHeight, D.OkButton,      D.CancelButton};
  for (const QWidget* W : Expected) {
    // Tab passes over a disabled control, so it must be left out here too, or the expected order
    // would run one control behind.
    if (!W->isEnabled()) continue;  // skip I and O waits for letters
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), W) << W->objectName().toStdString();
  }
  // Typing in a field and pressing Enter is OK, from wherever the focus is.
  D.Prefix->setFocus();
  QTest::keyClicks(D.Prefix, "X");
  QTest::keyClick(D.Prefix, Qt::Key_Return);
  EXPECT_EQ(D.result(), QDialog::Accepted);
  EXPECT_EQ(D.Pattern().Prefix, "X");

  // A second dialog, as Enter has already closed the first.
  TFillPortsF E(Panel, nullptr);
  E.show();
  QApplication::setActiveWindow(&E);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&E));
  // The number field has no use for Escape, so the key goes on to the dialog, which closes.
  QTest::keyClick(E.Start, Qt::Key_Escape);
  EXPECT_FALSE(E.isVisible());
  // A new dialog's result is Rejected as well, so it is the visibility check above that proves
  // Escape did something.
  EXPECT_EQ(E.result(), QDialog::Rejected);
}

TEST_F(FillPortsFormTest, SpaceTicksARowAndEnterInTheRowListConfirms) {
  TFillPortsF D(Panel, nullptr);
  D.show();
  QApplication::setActiveWindow(&D);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
  D.RowList->setFocus();
  D.RowList->setCurrentRow(1);
  QTest::keyClick(D.RowList, Qt::Key_Space);
  EXPECT_EQ(D.RowList->item(1)->checkState(), Qt::Unchecked);
  // Just the part from the line break on is compared: unticking one row takes 24 of the 48 labels
  // away.
  EXPECT_EQ(Preview(D).substr(Preview(D).find('\n')), "\n24 labels");
  QTest::keyClick(D.RowList, Qt::Key_Return);
  EXPECT_EQ(D.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qm
