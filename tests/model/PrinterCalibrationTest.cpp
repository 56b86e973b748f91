// SPDX-License-Identifier: GPL-3.0-or-later
// Printer calibration: its transform and its settings per printer, which the program and
// quillmark-ppd share.
#include "print/PrinterCalibration.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <set>

#include "core/Settings.h"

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

// A painter that has begun on a device takes the correction at that device's resolution, in
// each direction; none leaves it as it was.
TEST(CalibrationTest, CalibratesAPainterAtItsDevicesResolution) {
  QImage Page(100, 100, QImage::Format_RGB32);
  Page.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
  Page.setDotsPerMeterY(static_cast<int>(std::lround(1200 / 0.0254)));
  QPainter Painter(&Page);
  Calibrate(Painter, {});
  EXPECT_TRUE(Painter.worldTransform().isIdentity());
  const TPrinterCalibration C{0.98, 1.02, 2, -1};
  Calibrate(Painter, C);
  EXPECT_EQ(Painter.worldTransform(),
            CalibrationTransform(C, Page.logicalDpiX(), Page.logicalDpiY()));
  EXPECT_EQ(Page.logicalDpiX(), 600);
  EXPECT_EQ(Page.logicalDpiY(), 1200);
}

class CalibrationStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const QString& Name : Names) EXPECT_TRUE(SaveCalibration(Name, {}));
  }
  std::set<QString> Names{"Office Laser", "lab/printer 2", "Büro", "LABELS"};
};

// Each printer keeps its own, whatever its name holds; storing none forgets it.
TEST_F(CalibrationStoreTest, KeepsOnePerPrinterName) {
  EXPECT_TRUE(LoadCalibration("Office Laser").IsNone());
  const TPrinterCalibration Laser{1.012, 0.995, 0.5, -1.25};
  const TPrinterCalibration Lab{0.9, 1.1, -3, 4};
  EXPECT_TRUE(SaveCalibration("Office Laser", Laser));
  EXPECT_TRUE(SaveCalibration("lab/printer 2", Lab));
  EXPECT_EQ(LoadCalibration("Office Laser"), Laser);
  EXPECT_EQ(LoadCalibration("lab/printer 2"), Lab);
  EXPECT_TRUE(LoadCalibration("lab").IsNone());
  EXPECT_TRUE(LoadCalibration("Büro").IsNone());
  EXPECT_TRUE(SaveCalibration("Office Laser", {}));
  EXPECT_TRUE(LoadCalibration("Office Laser").IsNone());
  EXPECT_EQ(LoadCalibration("lab/printer 2"), Lab);
}

// Every print reads the calibration as stored at that moment: a change another process made
// (quillmark-ppd calibration while the program runs) counts at once.
TEST_F(CalibrationStoreTest, AChangeMadeElsewhereIsReadAtOnce) {
  const TPrinterCalibration Before{1.012, 0.995, 0.5, -1.25}, After{0.98, 1.0, 0, 0};
  ASSERT_TRUE(SaveCalibration("Office Laser", After));
  const QString File = ProgramSettings().fileName();
  QFile Stored(File);
  ASSERT_TRUE(Stored.open(QIODevice::ReadOnly));
  const QByteArray AfterBytes = Stored.readAll();
  Stored.close();
  ASSERT_TRUE(SaveCalibration("Office Laser", Before));
  EXPECT_EQ(LoadCalibration("Office Laser"), Before);
  // The other process writes its file; a second later, as a file system with coarse times sees.
  ASSERT_TRUE(Stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Stored.write(AfterBytes);
  Stored.close();
  ASSERT_TRUE(Stored.open(QIODevice::ReadWrite));
  Stored.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime);
  Stored.close();
  EXPECT_EQ(LoadCalibration("Office Laser"), After);
}

// A stored value out of range or not a number counts as no calibration at all.
TEST_F(CalibrationStoreTest, IgnoresWhatCouldNotBeMeant) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (const TPrinterCalibration& Odd :
       {TPrinterCalibration{3, 1, 0, 0}, {1, 0.1, 0, 0}, {1, 1, 51, 0}, {1, 1, 0, NaN}}) {
    EXPECT_TRUE(SaveCalibration("Büro", Odd));
    EXPECT_TRUE(LoadCalibration("Büro").IsNone());
  }
  QSettings Hand(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "quillmark");
  Hand.setValue("PrinterCalibration/B%C3%BCro/ScaleX", "wide");
  Hand.sync();
  EXPECT_TRUE(LoadCalibration("Büro").IsNone());
}

// The print system takes a queue's name in any letter case, and so does its calibration: one
// printer never has two.
TEST_F(CalibrationStoreTest, PrinterNamesMatchInAnyLetterCase) {
  const TPrinterCalibration Wide{0.985, 1, 0, 0}, Narrow{1.01, 1, 0, 0};
  ASSERT_TRUE(SaveCalibration("LABELS", Wide));
  EXPECT_EQ(LoadCalibration("labels"), Wide);
  EXPECT_EQ(LoadCalibration("Labels"), Wide);
  ASSERT_TRUE(SaveCalibration("labels", Narrow));
  EXPECT_EQ(LoadCalibration("LABELS"), Narrow) << "replaced, not kept beside it";
  QSettings Stored = ProgramSettings();
  Stored.beginGroup("PrinterCalibration");
  EXPECT_EQ(Stored.childGroups().filter("abels", Qt::CaseInsensitive).size(), 1);
}

// Settings that cannot be written are said, not taken for stored: here their folder cannot be
// made, since a file stands where it would be (which holds for root too).
TEST_F(CalibrationStoreTest, SettingsThatCannotBeWrittenAreSaid) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  QFile Blocker(Dir.filePath("file"));
  ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
  Blocker.close();
  const QString Before = ProgramSettings().fileName();
  const QString Folder = QFileInfo(QFileInfo(Before).path()).path();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.filePath("file/settings"));
  EXPECT_FALSE(SaveCalibration("Office Laser", {1.01, 1, 0, 0}));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder);
  EXPECT_EQ(ProgramSettings().fileName(), Before);
}

}  // namespace
}  // namespace qm
