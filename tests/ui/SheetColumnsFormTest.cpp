// SPDX-License-Identifier: GPL-3.0-or-later
// The column dialog of Import Labels: its start from a DCIM export's header, the live preview,
// devices and numbering, what it refuses, the choice kept for the header, and use by keyboard
// alone.
#include "ui/SheetColumnsForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/Settings.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// Drives the column dialog through its own boxes and reads back the preview text, the OK button
// and the resulting labels. Each test builds a dialog from a sheet's text and a loaded panel,
// mostly with the open design's name, which decides the device chosen at first. The dialog also
// starts from choices kept in the program settings, so the fixture clears them around each test.
// The sheet here gives port 1 to both sw1 and core, so its lines fit on one panel only when a
// single device is picked.
const char* const kExport =
    "ID,Name,Device,Label,Type,Color,Description\n"
    "11,Port 1,sw1,PC 1,8P8C,ff0000,Desk 4\n"
    "12,Port 2,sw1,,8P8C,,\n"
    "13,Port 3,sw1,AP,8P8C,,Ceiling\n"
    "21,FP01,core,Uplink,LC,,to sw1\n";

class SheetColumnsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A choice kept by an earlier run would replace the columns the dialog picks by itself;
    // TearDown removes the group again so that no test's choice reaches the next one.
    ProgramSettings().remove("LabelColumns");
    Panel.FileName = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
    ASSERT_TRUE(Panel.LoadFromFile());
    OneRow.FileName = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
    ASSERT_TRUE(OneRow.LoadFromFile());
  }
  void TearDown() override { ProgramSettings().remove("LabelColumns"); }

  static std::string Preview(const TSheetColumnsF& D) { return D.Preview->text().toStdString(); }
  static QStringList Items(const QComboBox* Box) {
    QStringList Texts;
    for (int I = 0; I < Box->count(); ++I) Texts << Box->itemText(I);
    return Texts;
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this function, not the
  // calling test. The wait matters because QApplication::focusWidget() gives a widget only while
  // the window is active.
  static void Show(TSheetColumnsF& D) {
    D.show();
    QApplication::setActiveWindow(&D);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
  }

  TPatchPanel Panel;
  TPatchPanel OneRow;
};

TEST_F(SheetColumnsFormTest, StartsFromTheColumnsOfADcimExport) {
  TSheetColumnsF D(kExport, Panel, "/racks/sw1.ppf");
  EXPECT_EQ(D.windowTitle(), "Label Columns");
  EXPECT_EQ(Items(D.PortBox),
            (QStringList{"ID", "Name", "Device", "Label", "Type", "Color", "Description"}));
  // Index 0 of this box is "(none)"; the port box has no such entry, as its full list above shows.
  EXPECT_EQ(Items(D.TextBox).first(), "(none)");
  EXPECT_EQ(D.PortBox->currentText(), "Name");
  EXPECT_EQ(D.TextBox->currentText(), "Label");
  EXPECT_EQ(D.Line2Box->currentText(), "(none)");
  EXPECT_EQ(D.FillBox->currentText(), "Color");
  EXPECT_EQ(D.DeviceColumnBox->currentText(), "Device");
  EXPECT_EQ(Items(D.DeviceBox), (QStringList{"sw1", "core"}));
  EXPECT_EQ(D.NumberingBox->currentText(), "Along the rows");
  // Only the three sw1 lines count. The port number is the one that ends the name, so "Port 3"
  // gives 3, and the empty Label of port 2 leaves that port's present text alone.
  EXPECT_EQ(Preview(D),
            "Row 1, port 1: PC 1\nRow 1, port 2: (text kept)\nRow 1, port 3: AP\n3 ports");
  EXPECT_TRUE(D.OkButton->isEnabled());
  ASSERT_EQ(D.Labels().Labels.size(), 3u);
  // These are the columns that no box has taken: not the port, a text, the fill or the device.
  EXPECT_EQ(D.Labels().Ignored, (std::vector<std::string>{"ID", "Type", "Description"}));
  EXPECT_TRUE(D.Labels().HasFill);
}

// The device the open design was made for (rack names its document after it), in any letter
// case; none for a design named after no device, which OK then does not place.
TEST_F(SheetColumnsFormTest, ChoosesTheDeviceTheOpenDesignWasMadeFor) {
  const struct {
    const char* Document;
    const char* Device;
  } Cases[] = {{"core.ppf", "core"},
               {"/home/t/CORE.PPF", "core"},
               {"sw1.ppf", "sw1"},
               {"rack3.ppf", ""},
               {"", ""}};
  for (const auto& C : Cases) {
    // The device is matched to the document's name while the dialog is built, so each case needs a
    // dialog of its own.
    TSheetColumnsF D(kExport, Panel, C.Document);
    EXPECT_EQ(D.DeviceBox->currentText(), C.Device) << C.Document;
    // An empty Device stands for a design that matches no device: the box then shows no text and
    // OK stays off until one is picked by hand.
    EXPECT_EQ(D.OkButton->isEnabled(), *C.Device != '\0') << C.Document;
    if (!*C.Device) {
      EXPECT_EQ(Preview(D),
                "Choose the device whose labels go on this panel: the open design is named "
                "after none of them.");
      EXPECT_TRUE(D.Labels().Labels.empty());
      D.DeviceBox->setCurrentText("core");
      EXPECT_EQ(Preview(D), "Row 1, port 1: Uplink\n1 port");
      EXPECT_TRUE(D.OkButton->isEnabled());
    }
  }
}

TEST_F(SheetColumnsFormTest, PreviewFollowsEveryChoice) {
  TSheetColumnsF D(kExport, Panel, "sw1.ppf");
  // Devices are listed in the order the sheet first names them, so index 1 is core and index 0 is
  // sw1.
  D.DeviceBox->setCurrentIndex(1);
  EXPECT_EQ(Preview(D), "Row 1, port 1: Uplink\n1 port");
  D.DeviceBox->setCurrentIndex(0);
  D.NumberingBox->setCurrentIndex(1);
  // Alternate numbering puts odd ports on the top row and even ones below: port 1 is row 1, place
  // 1; port 2 is row 2, place 1; port 3 is row 1, place 2.
  EXPECT_EQ(Preview(D),
            "Row 1, port 1: PC 1\nRow 2, port 1: (text kept)\nRow 1, port 2: AP\n3 ports");
  D.TextBox->setCurrentText("Description");
  D.Line2Box->setCurrentText("Label");
  // The two text columns are joined by " / " in the preview. Port 2 has neither a Description nor
  // a Label, so its text is still kept.
  EXPECT_EQ(Preview(D),
            "Row 1, port 1: Desk 4 / PC 1\nRow 2, port 1: (text kept)\n"
            "Row 1, port 2: Ceiling / AP\n3 ports");
  // Without a device column every line is one panel's, and sw1's ports clash with core's.
  D.DeviceColumnBox->setCurrentIndex(0);
  EXPECT_FALSE(D.DeviceBox->isEnabled());
  EXPECT_EQ(Preview(D), "Line 5, column 'Name': port 1 is given on line 2 already.");
  EXPECT_FALSE(D.OkButton->isEnabled());
  D.DeviceColumnBox->setCurrentText("Device");
  EXPECT_TRUE(D.OkButton->isEnabled());
  // With the device column back, sw1 is the chosen device again without a new pick.
  EXPECT_EQ(D.Columns().OnlyDevice, "sw1");
}

TEST_F(SheetColumnsFormTest, WhatCannotBePlacedKeepsOkOff) {
  TSheetColumnsF D(kExport, OneRow, "sw1.ppf");
  D.NumberingBox->setCurrentIndex(1);
  // The one-row panel has no lower row for even ports, so the numbering itself is refused,
  // whatever the sheet holds.
  EXPECT_EQ(Preview(D),
            "Alternate numbering (odd ports on the top row, even ones below) needs a panel of "
            "two label rows; this one has 1.");
  EXPECT_FALSE(D.OkButton->isEnabled());
  EXPECT_TRUE(D.Labels().Labels.empty());
  // Back to numbering along the rows first, so that the next preview shows the fault of the port
  // column and not that of the numbering.
  D.NumberingBox->setCurrentIndex(0);
  D.PortBox->setCurrentText("Type");
  EXPECT_EQ(Preview(D), "Line 2, column 'Type': '8P8C' does not end in a port number.");
}

// The choice is kept for sheets of this header (in any letter case), not for others.
TEST_F(SheetColumnsFormTest, TheChoiceIsRememberedForItsHeader) {
  {
    TSheetColumnsF D(kExport, Panel, "core.ppf");
    D.TextBox->setCurrentText("Description");
    // Index 0 is "(none)", so leaving the fill out is itself a choice that must be kept.
    D.FillBox->setCurrentIndex(0);
    D.DeviceBox->setCurrentText("core");
    D.NumberingBox->setCurrentIndex(1);
    // Building or changing a dialog is not what this test relies on to keep a choice; Remember()
    // is called for that before the dialog goes.
    D.Remember();
  }
  // The same column names in lower case and in the same order, but with other lines below them:
  // the kept choice belongs to the header, not to the contents.
  const std::string Again =
      "id,name,device,label,type,color,description\n21,FP02,core,Spare,LC,,spare\n"
      "11,Port 1,sw1,PC 1,8P8C,ff0000,Desk 4\n";
  TSheetColumnsF D(Again, Panel, "core.ppf");
  EXPECT_EQ(D.TextBox->currentText(), "description");
  EXPECT_EQ(D.FillBox->currentText(), "(none)");
  EXPECT_EQ(D.DeviceBox->currentText(), "core");
  EXPECT_EQ(D.NumberingBox->currentIndex(), 1);
  // The kept alternate numbering puts FP02, port 2, on row 2, place 1. The text "spare" comes from
  // the description column; the label column would have given "Spare".
  EXPECT_EQ(Preview(D), "Row 2, port 1: spare\n1 port");

  TSheetColumnsF Other("Name,Device,Label,Notes\n1,sw1,a,\n", Panel);
  EXPECT_EQ(Other.TextBox->currentText(), "Label");
  EXPECT_EQ(Other.NumberingBox->currentIndex(), 0);
  // The order of the columns is part of the key, so the same names in another order have a choice
  // of their own.
  EXPECT_NE(TSheetColumnsF::SettingsGroup({"Name", "Device"}),
            TSheetColumnsF::SettingsGroup({"Device", "Name"}));
}

TEST_F(SheetColumnsFormTest, KeyboardAloneChoosesEverythingAndEnterConfirms) {
  TSheetColumnsF D(kExport, Panel, "sw1.ppf");
  Show(D);
  EXPECT_EQ(QApplication::focusWidget(), D.PortBox);
  // Every field has a caption whose letter leads to it.
  const struct {
    Qt::Key Key;
    QWidget* Field;
  } Mnemonics[] = {{Qt::Key_T, D.TextBox},   {Qt::Key_L, D.Line2Box},
                   {Qt::Key_F, D.FillBox},   {Qt::Key_V, D.DeviceColumnBox},
                   {Qt::Key_D, D.DeviceBox}, {Qt::Key_N, D.NumberingBox},
                   {Qt::Key_P, D.PortBox}};
  for (const auto& M : Mnemonics) {
    // The key goes to whichever widget has the focus, as it would from a real keyboard, so each
    // step starts from the field the last one reached.
    QTest::keyClick(QApplication::focusWidget(), M.Key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), M.Field) << M.Field->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
  // Down moves the box from sw1, which the document's name chose, to core.
  QTest::keyClick(D.DeviceBox, Qt::Key_Down);
  EXPECT_EQ(D.DeviceBox->currentText(), "core");
  // Return is pressed inside the box and still has to reach the dialog and accept it.
  QTest::keyClick(D.DeviceBox, Qt::Key_Return);
  EXPECT_EQ(D.result(), QDialog::Accepted);
  ASSERT_EQ(D.Labels().Labels.size(), 1u);
  EXPECT_EQ(D.Labels().Labels[0].Line1, "Uplink");

  TSheetColumnsF E(kExport, Panel);
  Show(E);
  QTest::keyClick(E.PortBox, Qt::Key_Escape);
  EXPECT_EQ(E.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace qm
