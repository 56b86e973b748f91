// SPDX-License-Identifier: GPL-3.0-or-later
// A tape printer's Printer Setup (its tape and its calibration along the tape) and the preview of
// tape labels.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPixmap>

#include "labels/PortLabels.h"
#include "model/PatchModel.h"
#include "print/PrinterCalibration.h"
#include "print/TapePrintout.h"
#include "support/ModelTestSupport.h"
#include "ui/TapeSetupForm.h"
#include "view/TapePreview.h"

namespace qm {
namespace {

// Checks a tape printer's setup form and the preview of tape labels. This function describes a 180
// dpi printer with five tapes and 24 mm as its default. The first test saves settings for a queue,
// changes them through the form and loads them back, so its steps depend on their order; the
// second reads the preview's contents through a callback that gets the dialog.
TTapePrinter Ptouch180() {
  TTapePrinter Printer;
  for (const double Mm : {6.0, 9.0, 12.0, 18.0, 24.0})
    Printer.Tapes.push_back(*TapeOfHead(Mm, 180));
  Printer.DefaultTapeMm = 24;
  return Printer;
}

TEST(TapeSetup, ShowsTheTapeKeptAndKeepsTheChoiceAndTheLengthScale) {
  const QString Queue = "Label-Tape";
  // Width 0 leaves no tape chosen for the queue, so the form falls back on the printer's default
  // whatever an earlier run kept.
  ASSERT_TRUE(SaveTapeWidth(Queue, 0));
  // ScaleY starts at 1.02, not 1, so that the check after saving can tell whether the form left it
  // alone.
  ASSERT_TRUE(SaveCalibration(Queue, {1, 1.02, 0, 0}));
  {
    TTapeSetupForm Setup(Queue, Ptouch180());
    ASSERT_EQ(Setup.Tape->count(), 5);
    EXPECT_EQ(Setup.Tape->itemText(2), "12 mm (9.9 mm printable)");
    EXPECT_EQ(Setup.Tape->currentText(), "24 mm (17.2 mm printable)") << "the PPD's default";
    EXPECT_DOUBLE_EQ(Setup.LengthScale->value(), 100);
    Setup.Tape->setCurrentIndex(2);
    // The field is in percent and the kept scale is a factor: 98.5 is stored as 0.985.
    Setup.LengthScale->setValue(98.5);
    EXPECT_TRUE(Setup.Save());
  }
  EXPECT_EQ(LoadTapeWidth("label-tape"), 12) << "the print system's names in any letter case";
  const TPrinterCalibration Kept = LoadCalibration(Queue);
  EXPECT_DOUBLE_EQ(Kept.ScaleX, 0.985);
  EXPECT_DOUBLE_EQ(Kept.ScaleY, 1.02) << "what the tape has not is left alone";
  TTapeSetupForm Again(Queue, Ptouch180());
  EXPECT_EQ(Again.Tape->currentText(), "12 mm (9.9 mm printable)");
}

TEST(TapeSetup, ThePreviewShowsEachLabelOnItsTape) {
  test::TNewDocument D(QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd");
  ApplyLabelSheet(D.Model, ReadLabelSheet("row,port,text\n1,1,A\n2,1,B\n"));
  const TTapeMedia Media = *TapeOfHead(12, 180);
  std::vector<QPixmap> Shown;
  QString Caption;
  const bool Printed =
      PreviewTapeLabels(nullptr, Media, {{"d.ppf", &D.Panel, &D.Model}}, [&](QDialog& Dialog) {
        // The caption is the label without a pixmap; the others each show a tape label. The
        // pixmaps are copied out so that they outlast the dialog.
        for (QLabel* L : Dialog.findChildren<QLabel*>())
          if (L->pixmap().isNull())
            Caption = L->text();
          else
            Shown.push_back(L->pixmap());
        // The callback's answer comes back as the result of PreviewTapeLabels.
        return false;
      });
  EXPECT_FALSE(Printed);
  EXPECT_EQ(Caption, "12 mm tape, 9.9 mm printable, 180 dpi");
  ASSERT_EQ(Shown.size(), TapeLabels(D.Panel).size());
  // A point is 1/72 inch, so 34 / 72 * 180 = 85 pixels.
  EXPECT_EQ(Shown[0].height(), 85) << "the whole tape, 34 pt at 180 dpi";
  EXPECT_EQ(Shown[0].width(), std::lround(TapeLabelLengthMm(D.Panel) * 180 / 25.4));
}

}  // namespace
}  // namespace qm
