// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TapeSetupForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "print/PrinterCalibration.h"

namespace qm {

// Lets the user pick the tape and the length scale of one printer, starting from the stored
// values. OK and Cancel only end the dialog; nothing is written until Save is called, which reads
// both fields. The scale is shown in per cent but stored as a factor.
TTapeSetupForm::TTapeSetupForm(const QString& Printer, const TTapePrinter& Tapes, QWidget* Parent)
    : QDialog(Parent), FPrinter(Printer), FTapes(Tapes) {
  setObjectName("TapeSetupForm");
  setWindowTitle(tr("Printer Setup"));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  auto* Name = new QLabel(Printer, this);
  Name->setObjectName("PrinterName");
  Form->addRow(tr("Printer:"), Name);

  Tape = new QComboBox(this);
  Tape->setObjectName("TapeWidth");
  // May be null; the combo box then stays on its first entry.
  const TTapeMedia* Chosen = ChosenTape(Tapes, Printer.toStdString());
  for (const TTapeMedia& Media : Tapes.Tapes) {
    Tape->addItem(tr("%1 mm (%2 mm printable)")
                      .arg(QString::fromStdString(TapeWidthText(Media.TapeMm)),
                           QString::fromStdString(TapeBandText(Media))),
                  Media.TapeMm);
    // Matched by width, as Chosen need not point into the list walked here; the entry just added
    // is the last one.
    if (Chosen && Chosen->TapeMm == Media.TapeMm) Tape->setCurrentIndex(Tape->count() - 1);
  }
  auto* TapeLabel = new QLabel(tr("&Tape:"), this);
  TapeLabel->setBuddy(Tape);
  Tape->setAccessibleName(tr("Tape"));
  Form->addRow(TapeLabel, Tape);

  LengthScale = new QDoubleSpinBox(this);
  LengthScale->setObjectName("LengthScale");
  // Set before the value, because a spin box clamps to its range and the default one ends at
  // 99.99, below an unscaled 100 %. A ruler measured at 98 mm gives 100 / 98, entered as 102.04
  // and saved as 1.0204.
  LengthScale->setRange(kMinCalibrationScale * 100, kMaxCalibrationScale * 100);
  LengthScale->setDecimals(2);
  LengthScale->setSingleStep(0.1);
  LengthScale->setSuffix(" %");
  LengthScale->setValue(LoadCalibration(Printer).ScaleX * 100);
  LengthScale->setToolTip(
      tr("Print the tape calibration label, measure its 100 mm ruler and give 100 mm divided by "
         "what you measured, in per cent."));
  auto* ScaleLabel = new QLabel(tr("&Length scale:"), this);
  ScaleLabel->setBuddy(LengthScale);
  LengthScale->setAccessibleName(tr("Length scale"));
  Form->addRow(ScaleLabel, LengthScale);
  Layout->addLayout(Form);

  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Layout->addWidget(Buttons);
}

bool TTapeSetupForm::Save() {
  // Loaded afresh so that only ScaleX changes and the rest of the stored calibration is written
  // back as it was.
  TPrinterCalibration Calibration = LoadCalibration(FPrinter);
  Calibration.ScaleX = LengthScale->value() / 100;
  // The scale is written only once the tape has been; a failure of either leads to the warning.
  if (SaveTapeWidth(FPrinter, Tape->currentData().toDouble()) &&
      SaveCalibration(FPrinter, Calibration))
    return true;
  QMessageBox::warning(this, tr("Printer Setup"),
                       tr("The tape and calibration of \"%1\" could not be kept: the settings "
                          "cannot be written.")
                           .arg(FPrinter));
  return false;
}

}  // namespace qm
