// SPDX-License-Identifier: GPL-3.0-or-later
// Printer calibration on a printer, and the calibration page.
#include "view/Calibration.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <set>
#include <string>

#include "PrintTestSupport.h"
#include "print/CalibrationPage.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

// The stored calibrations themselves are the model's (tests/model/PrinterCalibrationTest.cpp).
class CalibrationStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const QString& Name : Names) EXPECT_TRUE(SaveCalibration(Name, {}));
  }
  std::set<QString> Names;
};

// Printing to a file is never calibrated.
TEST_F(CalibrationStoreTest, FilesAreNeverCalibrated) {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Names.insert(Printer.printerName());
  ASSERT_TRUE(SaveCalibration(Printer.printerName(), {1.1, 1.1, 1, 1}));
  EXPECT_TRUE(CalibrationFor(Printer).IsNone());
}

// ---- The calibration page ----

class CalibrationPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Job.Canvas.PrintableSize = {287, 200};
    Printout.PrintDialog = Dialog.get();
    Printout.RunDialog = [this](QDialog& Shown) {
      EXPECT_EQ(&Shown, Dialog.get());
      ++Dialogs;
      return Confirm;
    };
    Printout.CreateJob = [](QPrinter&) -> std::unique_ptr<TPrinterJob> {
      ADD_FAILURE() << "the calibration page is printed without calibration";
      return std::make_unique<TFakeJob>();
    };
    Printout.CreatePlainJob = [this](QPrinter&) -> std::unique_ptr<TPrinterJob> {
      return std::make_unique<TJobProxy>(Job);
    };
  }

  std::unique_ptr<QPrintDialog> Dialog = CreatePrintDialog(nullptr);
  TPatchPrint Printout;
  TFakeJob Job;
  int Dialogs = 0;
  bool Confirm = true;
};

TEST_F(CalibrationPageTest, PrintsNothingWhenTheDialogIsCancelled) {
  Confirm = false;
  EXPECT_FALSE(Printout.PrintCalibrationPage());
  EXPECT_EQ(Dialogs, 1);
  EXPECT_TRUE(Job.Events.empty());
}

// Rulers of 100 mm from 20 mm inside the printable area, along X and down Y, with a tick every
// millimetre, and the 10 mm grid between them; no document is needed.
TEST_F(CalibrationPageTest, HasRulersOfAHundredMillimetresAndATenMillimetreGrid) {
  ASSERT_TRUE(Printout.PrintCalibrationPage());
  EXPECT_EQ(Job.Events, (std::vector<std::string>{"Begin Quillmark calibration page", "End"}));
  ASSERT_FALSE(Job.Canvas.Calls.empty());
  EXPECT_EQ(Job.Canvas.Calls[0].Op, TCanvasCall::MetricMode);
  const auto Lines = Job.Canvas.Of(TCanvasCall::Line);
  const auto Has = [&](TBox Box, int32_t Width) {
    for (const TCanvasCall& L : Lines)
      if (qm::Box(L) == Box && L.Pen.Width == Width) return true;
    return false;
  };
  EXPECT_TRUE(Has({200, -200, 1200, -200}, 2)) << "the ruler along X";
  EXPECT_TRUE(Has({200, -200, 200, -1200}, 2)) << "the ruler along Y";
  int GridLines = 0, Ticks = 0;
  for (const TCanvasCall& L : Lines) {
    if (L.Pen.Color == 0xA0A0A0) {
      ++GridLines;
      // Each grid line spans the 100 mm square, 10 mm from the one before.
      const bool Vertical = L.X1 == L.X2;
      const int32_t At = Vertical ? L.X1 : -L.Y1;
      EXPECT_EQ((At - 200) % 100, 0) << L;
      EXPECT_EQ(Vertical ? std::abs(L.Y2 - L.Y1) : std::abs(L.X2 - L.X1), 1000) << L;
    } else if (L.Pen.Width == 1) {
      ++Ticks;
    }
  }
  EXPECT_EQ(GridLines, 22);
  EXPECT_EQ(Ticks, 2 * 101);
  EXPECT_TRUE(Has({650, -200, 650, -165}, 1)) << "a 3.5 mm tick at 45 mm";
  EXPECT_TRUE(Has({210, -200, 210, -180}, 1)) << "a 2 mm tick at 1 mm";
  EXPECT_TRUE(Has({200, -1200, 150, -1200}, 1)) << "a 5 mm tick at 100 mm down";
  std::multiset<std::string> Numbers;
  for (const TCanvasCall& T : Job.Canvas.Of(TCanvasCall::Text))
    if (T.Font.Height == 30 && T.Str.size() <= 3) Numbers.insert(T.Str);
  EXPECT_EQ(Numbers.count("0"), 2u);
  EXPECT_EQ(Numbers.count("50"), 2u);
  EXPECT_EQ(Numbers.count("100"), 2u);
}

}  // namespace
}  // namespace qm
