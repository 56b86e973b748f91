// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printer Setup for a tape printer: the tape in it, where a paper printer has paper and
// orientation, and its calibration along the tape, which the tape calibration label measures.
#include <QDialog>
#include <QString>

#include "print/TapeMedia.h"

class QComboBox;
class QDoubleSpinBox;

namespace qm {

class TTapeSetupForm : public QDialog {
  Q_OBJECT

 public:
  // Shows the tape kept for Printer (else the PPD's default) and its length scale.
  TTapeSetupForm(const QString& Printer, const TTapePrinter& Tapes, QWidget* Parent = nullptr);

  // Keeps the tape and the scale for the printer; false, once the user has been told, when the
  // settings cannot be written.
  bool Save();

  QComboBox* Tape = nullptr;
  QDoubleSpinBox* LengthScale = nullptr;  // %: the calibration along the tape

 private:
  QString FPrinter;
  TTapePrinter FTapes;
};

}  // namespace qm
