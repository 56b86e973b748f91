// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QGroupBox>
#include <QString>

#include "view/Calibration.h"

class QDoubleSpinBox;
class QPageSetupDialog;
class QPrinter;
class QPushButton;

namespace qm {

// The printer's calibration in the printer setup dialog: what the calibration page's 100 mm
// rulers measure on paper, or the scale that corrects it, for each direction, and how far the
// print must move. Measured lengths and scales follow each other.
class TCalibrationBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit TCalibrationBox(QWidget* Parent = nullptr);

  // Shows the calibration stored for Printer; a printer that prints to a file is never
  // calibrated, and the box is disabled for it.
  void Load(const QPrinter& Printer);
  // The same for the printer of that name; none (an empty name) disables the box.
  void Load(const QString& PrinterName);
  // The printer the values belong to; empty for one that prints to a file.
  const QString& PrinterName() const { return FPrinterName; }
  TPrinterCalibration Value() const;
  void SetValue(const TPrinterCalibration& Calibration);
  // Stores the values for the printer, if it is one that is calibrated.
  // Stores the values for the printer; false, once the user has been told, when the settings
  // cannot be written.
  bool Save();

  QDoubleSpinBox* MeasuredX = nullptr;  // mm
  QDoubleSpinBox* MeasuredY = nullptr;
  QDoubleSpinBox* ScaleX = nullptr;  // %
  QDoubleSpinBox* ScaleY = nullptr;
  QDoubleSpinBox* OffsetX = nullptr;  // mm, to the right
  QDoubleSpinBox* OffsetY = nullptr;  // mm, down
  QPushButton* Reset = nullptr;

 private:
  QString FPrinterName;
};

// Adds the box to Qt's printer setup dialog, below its page settings.
TCalibrationBox* AddCalibrationBox(QPageSetupDialog& Dialog);

}  // namespace qm
