// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PrinterCalibration.h"

#include <QPaintDevice>
#include <QPainter>
#include <QUrl>
#include <cmath>

#include "model/Settings.h"

namespace qm {
namespace {

// One group per printer; its name may hold '/' and other characters the settings file keeps for
// itself.
QString Group(const QString& PrinterName) {
  // Encoding turns a '/' in the name into %2F, so "Office/2" stays one group level instead of
  // becoming two. The encoded bytes are plain ASCII, which Latin-1 takes over unchanged.
  return "PrinterCalibration/" + QString::fromLatin1(QUrl::toPercentEncoding(PrinterName));
}

}  // namespace

bool IsUsable(const TPrinterCalibration& C) {
  const auto Scale = [](double S) {
    return std::isfinite(S) && S >= kMinCalibrationScale && S <= kMaxCalibrationScale;
  };
  const auto Offset = [](double O) {
    return std::isfinite(O) && std::fabs(O) <= kMaxCalibrationOffset;
  };
  // One value out of range rejects the whole set; nothing is clamped.
  return Scale(C.ScaleX) && Scale(C.ScaleY) && Offset(C.OffsetX) && Offset(C.OffsetY);
}

QTransform CalibrationTransform(const TPrinterCalibration& Calibration, double DpiX, double DpiY) {
  QTransform T;
  // Qt applies the last added step first, so a point is scaled and then shifted, and the offset
  // itself is not scaled. An offset of 2.54 mm at 300 dpi is 30 dots; with scale 1.01, x = 1000
  // lands at 1010 + 30 = 1040.
  T.translate(Calibration.OffsetX * DpiX / 25.4, Calibration.OffsetY * DpiY / 25.4);
  T.scale(Calibration.ScaleX, Calibration.ScaleY);
  return T;
}

void Calibrate(QPainter& Painter, const TPrinterCalibration& Calibration) {
  if (Calibration.IsNone() || !Painter.device()) return;
  const QPaintDevice& Device = *Painter.device();
  // This replaces the painter's world transform, so it has to come before any transform the
  // drawing adds.
  Painter.setWorldTransform(
      CalibrationTransform(Calibration, Device.logicalDpiX(), Device.logicalDpiY()));
}

TPrinterCalibration LoadCalibration(const QString& PrinterName) {
  if (PrinterName.isEmpty()) return {};
  QSettings S = ProgramSettings();
  S.beginGroup(Group(PrinterName));
  TPrinterCalibration C;
  C.ScaleX = S.value("ScaleX", 1.0).toDouble();
  C.ScaleY = S.value("ScaleY", 1.0).toDouble();
  C.OffsetX = S.value("OffsetX", 0.0).toDouble();
  C.OffsetY = S.value("OffsetY", 0.0).toDouble();
  // A hand-edited or damaged entry must not distort the printout.
  return IsUsable(C) ? C : TPrinterCalibration{};
}

void SaveCalibration(const QString& PrinterName, const TPrinterCalibration& Calibration) {
  if (PrinterName.isEmpty()) return;
  QSettings S = ProgramSettings();
  // Removed first, so that saving a neutral or unusable calibration clears the printer's entry. It
  // also has to precede beginGroup, which would make the name relative to the group.
  S.remove(Group(PrinterName));
  if (Calibration.IsNone() || !IsUsable(Calibration)) return;
  S.beginGroup(Group(PrinterName));
  S.setValue("ScaleX", Calibration.ScaleX);
  S.setValue("ScaleY", Calibration.ScaleY);
  S.setValue("OffsetX", Calibration.OffsetX);
  S.setValue("OffsetY", Calibration.OffsetY);
}

}  // namespace qm
