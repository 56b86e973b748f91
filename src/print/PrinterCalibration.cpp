// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCalibration.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QUrl>
#include <cmath>

#include "core/Settings.h"

namespace qm {
namespace {

constexpr char kPrinters[] = "PrinterCalibration";

// One group per printer; its name may hold '/' and other characters the settings file keeps for
// itself. The print system takes a queue's name in any letter case, so a calibration stored as
// "LABELS" is the one of "labels": the group kept is the first stored one of that name in any
// case, else one spelt as given.
QString Group(QSettings& Settings, const QString& PrinterName) {
  Settings.beginGroup(kPrinters);
  const QStringList Stored = Settings.childGroups();
  Settings.endGroup();
  for (const QString& Name : Stored)
    if (QUrl::fromPercentEncoding(Name.toLatin1()).compare(PrinterName, Qt::CaseInsensitive) == 0)
      return QString(kPrinters) + "/" + Name;
  return QString(kPrinters) + "/" + QString::fromLatin1(QUrl::toPercentEncoding(PrinterName));
}

}  // namespace

bool IsUsable(const TPrinterCalibration& C) {
  const auto Scale = [](double S) {
    return std::isfinite(S) && S >= kMinCalibrationScale && S <= kMaxCalibrationScale;
  };
  const auto Offset = [](double O) {
    return std::isfinite(O) && std::fabs(O) <= kMaxCalibrationOffset;
  };
  return Scale(C.ScaleX) && Scale(C.ScaleY) && Offset(C.OffsetX) && Offset(C.OffsetY);
}

QTransform CalibrationTransform(const TPrinterCalibration& Calibration, double DpiX, double DpiY) {
  QTransform T;
  T.translate(Calibration.OffsetX * DpiX / 25.4, Calibration.OffsetY * DpiY / 25.4);
  T.scale(Calibration.ScaleX, Calibration.ScaleY);
  return T;
}

void Calibrate(QPainter& Painter, const TPrinterCalibration& Calibration) {
  if (Calibration.IsNone() || !Painter.device()) return;
  const QPaintDevice& Device = *Painter.device();
  Painter.setWorldTransform(
      CalibrationTransform(Calibration, Device.logicalDpiX(), Device.logicalDpiY()));
}

TPrinterCalibration LoadCalibration(const QString& PrinterName) {
  if (PrinterName.isEmpty()) return {};
  QSettings S = ProgramSettings();
  S.beginGroup(Group(S, PrinterName));
  TPrinterCalibration C;
  C.ScaleX = S.value("ScaleX", 1.0).toDouble();
  C.ScaleY = S.value("ScaleY", 1.0).toDouble();
  C.OffsetX = S.value("OffsetX", 0.0).toDouble();
  C.OffsetY = S.value("OffsetY", 0.0).toDouble();
  // A hand-edited or damaged entry must not distort the printout.
  return IsUsable(C) ? C : TPrinterCalibration{};
}

bool SaveCalibration(const QString& PrinterName, const TPrinterCalibration& Calibration) {
  if (PrinterName.isEmpty()) return true;
  QSettings S = ProgramSettings();
  // Every spelling of the name goes: one printer has one calibration.
  S.beginGroup(kPrinters);
  for (const QString& Name : S.childGroups())
    if (QUrl::fromPercentEncoding(Name.toLatin1()).compare(PrinterName, Qt::CaseInsensitive) == 0)
      S.remove(Name);
  S.endGroup();
  if (!Calibration.IsNone() && IsUsable(Calibration)) {
    S.beginGroup(Group(S, PrinterName));
    S.setValue("ScaleX", Calibration.ScaleX);
    S.setValue("ScaleY", Calibration.ScaleY);
    S.setValue("OffsetX", Calibration.OffsetX);
    S.setValue("OffsetY", Calibration.OffsetY);
    S.endGroup();
  }
  // Written now, so that a settings file that cannot be written is told rather than ignored.
  S.sync();
  return S.status() == QSettings::NoError;
}

namespace {
constexpr char kTapes[] = "TapeWidth";
// One key a printer, its name in lower case: the print system takes names in any letter case.
QString TapeKey(const QString& PrinterName) {
  return QString(kTapes) + "/" +
         QString::fromLatin1(QUrl::toPercentEncoding(PrinterName.toLower()));
}
}  // namespace

double LoadTapeWidth(const QString& PrinterName) {
  if (PrinterName.isEmpty()) return 0;
  const double Mm = ProgramSettings().value(TapeKey(PrinterName), 0.0).toDouble();
  return std::isfinite(Mm) && Mm > 0 && Mm < 100 ? Mm : 0;
}

bool SaveTapeWidth(const QString& PrinterName, double TapeMm) {
  if (PrinterName.isEmpty()) return true;
  QSettings S = ProgramSettings();
  if (TapeMm > 0)
    S.setValue(TapeKey(PrinterName), TapeMm);
  else
    S.remove(TapeKey(PrinterName));
  S.sync();
  return S.status() == QSettings::NoError;
}

}  // namespace qm
