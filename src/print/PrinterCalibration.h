// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printer calibration: a real printer may print a little larger or smaller than asked, or shifted
// on the paper. A scale for each direction and an offset, measured on the calibration page and
// kept per printer name, correct that on that printer. Files (PDF, SVG, PNG) are never calibrated.
// The program's Printer Setup and quillmark-ppd keep it in the same settings.
#include <QString>
#include <QTransform>

class QPainter;

namespace qm {

struct TPrinterCalibration {
  double ScaleX = 1;  // 1.01: print 1 % larger across
  double ScaleY = 1;
  double OffsetX = 0;  // millimetres to the right
  double OffsetY = 0;  // millimetres down
  bool operator==(const TPrinterCalibration&) const = default;
  bool IsNone() const { return *this == TPrinterCalibration{}; }
};

// What may be stored: scales from 50 % to 200 %, offsets up to 50 mm either way.
constexpr double kMinCalibrationScale = 0.5;
constexpr double kMaxCalibrationScale = 2.0;
constexpr double kMaxCalibrationOffset = 50;
// True when every value is a number within those bounds.
bool IsUsable(const TPrinterCalibration& Calibration);

// The correction as a transform of device pixels at DpiX x DpiY, from the corner of the printable
// area: scaled, then shifted by the offset.
QTransform CalibrationTransform(const TPrinterCalibration& Calibration, double DpiX, double DpiY);
// Sets that correction on a painter that has just begun on a printer's page, at the device's
// resolution; it stays with the painter from page to page. Nothing for no calibration.
void Calibrate(QPainter& Painter, const TPrinterCalibration& Calibration);

// The calibration stored for a printer in the user's settings (QSettings, organisation
// "Quillmark"); none when nothing or nothing usable is stored. Printer
// names match in any letter case, as the print system's do.
TPrinterCalibration LoadCalibration(const QString& PrinterName);
// Stores it under the name given, in place of one stored under another spelling; storing none
// removes the printer's entry. False when the settings could not be written.
[[nodiscard]] bool SaveCalibration(const QString& PrinterName,
                                   const TPrinterCalibration& Calibration);

// The tape width chosen for a tape printer in Printer Setup, in millimetres; 0 when none is kept.
double LoadTapeWidth(const QString& PrinterName);
// Keeps it (0 forgets it); false when the settings could not be written.
[[nodiscard]] bool SaveTapeWidth(const QString& PrinterName, double TapeMm);

}  // namespace qm
