// SPDX-License-Identifier: GPL-3.0-or-later
// Printer calibration: its transform, its settings per printer, and the calibration page.
#include "view/Calibration.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <limits>
#include <set>
#include <string>

#include "PrintTestSupport.h"
#include "model/CalibrationPage.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

// A point 100 mm from the corner of the printable area, on a 1200 dpi printer, goes where a
// printer that prints 1 % short across and 2 % long down puts 100 mm: scaled, then shifted.
TEST(CalibrationTest, TransformScalesFromTheCornerThenShifts) {
  const double Mm = 1200 / 25.4;
  const QTransform T = CalibrationTransform({1.01, 0.98, 1.5, -2.0}, 1200, 1200);
  const QPointF P = T.map(QPointF(100 * Mm, 100 * Mm));
  EXPECT_NEAR(P.x() / Mm, 101.0 + 1.5, 1e-9);
  EXPECT_NEAR(P.y() / Mm, 98.0 - 2.0, 1e-9);
  EXPECT_TRUE(CalibrationTransform({}, 1200, 1200).isIdentity());
  // The resolution of each direction: 600 x 1200 dpi.
  const QPointF Q = CalibrationTransform({1, 1, 10, 10}, 600, 1200).map(QPointF(0, 0));
  EXPECT_NEAR(Q.x(), 10 * 600 / 25.4, 1e-9);
  EXPECT_NEAR(Q.y(), 10 * 1200 / 25.4, 1e-9);
}

class CalibrationStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const QString& Name : Names) SaveCalibration(Name, {});
  }
  std::set<QString> Names{"Office Laser", "lab/printer 2", "Büro"};
};

// Each printer keeps its own, whatever its name holds; storing none forgets it.
TEST_F(CalibrationStoreTest, KeepsOnePerPrinterName) {
  EXPECT_TRUE(LoadCalibration("Office Laser").IsNone());
  const TPrinterCalibration Laser{1.012, 0.995, 0.5, -1.25};
  const TPrinterCalibration Lab{0.9, 1.1, -3, 4};
  SaveCalibration("Office Laser", Laser);
  SaveCalibration("lab/printer 2", Lab);
  EXPECT_EQ(LoadCalibration("Office Laser"), Laser);
  EXPECT_EQ(LoadCalibration("lab/printer 2"), Lab);
  EXPECT_TRUE(LoadCalibration("lab").IsNone());
  EXPECT_TRUE(LoadCalibration("Büro").IsNone());
  SaveCalibration("Office Laser", {});
  EXPECT_TRUE(LoadCalibration("Office Laser").IsNone());
  EXPECT_EQ(LoadCalibration("lab/printer 2"), Lab);
}

// A stored value out of range or not a number counts as no calibration at all.
TEST_F(CalibrationStoreTest, IgnoresWhatCouldNotBeMeant) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (const TPrinterCalibration& Odd :
       {TPrinterCalibration{3, 1, 0, 0}, {1, 0.1, 0, 0}, {1, 1, 51, 0}, {1, 1, 0, NaN}}) {
    SaveCalibration("Büro", Odd);
    EXPECT_TRUE(LoadCalibration("Büro").IsNone());
  }
  QSettings Hand(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "quillmark");
  Hand.setValue("PrinterCalibration/B%C3%BCro/ScaleX", "wide");
  Hand.sync();
  EXPECT_TRUE(LoadCalibration("Büro").IsNone());
}

// Printing to a file is never calibrated.
TEST_F(CalibrationStoreTest, FilesAreNeverCalibrated) {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Names.insert(Printer.printerName());
  SaveCalibration(Printer.printerName(), {1.1, 1.1, 1, 1});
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
