// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalibrationBox.h"

#include <QMessageBox>

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <tuple>

#include "core/Settings.h"

namespace qm {
namespace {

// Edits one printer's print scale and offset and keeps the measured ruler lengths in step with the
// scales. Load picks the printer, fills the fields through SetValue and disables the box for
// output to a file; Save stores what Value reads. The scales are the values that count, and the
// measured lengths are another view of them. Signals are blocked whenever one field of a pair sets
// the other, or the two would keep correcting each other's rounding.
QDoubleSpinBox* SpinBox(double Min, double Max, int Decimals, const QString& Suffix,
                        const QString& Name) {
  auto* Box = new QDoubleSpinBox;
  Box->setObjectName(Name);
  Box->setRange(Min, Max);
  Box->setDecimals(Decimals);
  Box->setSuffix(Suffix);
  Box->setSingleStep(Decimals > 1 ? 0.1 : 0.5);
  Box->setAccelerated(true);
  return Box;
}

// A ruler of 100 mm that measures M mm is corrected by printing 100 / M as large.
double ScaleOf(double MeasuredMm) {
  // The first 100 is the ruler's length and the second makes a percentage: 98 mm measured gives
  // 102.04 %.
  return 100.0 * 100.0 / MeasuredMm;
}
// The same formula solved for the length, so it undoes ScaleOf apart from the rounding in the
// fields.
double MeasuredOf(double ScalePercent) {
  return 100.0 * 100.0 / ScalePercent;
}

}  // namespace

TCalibrationBox::TCalibrationBox(QWidget* Parent) : QGroupBox(tr("Calibration"), Parent) {
  setObjectName("CalibrationBox");
  const double MinPercent = kMinCalibrationScale * 100, MaxPercent = kMaxCalibrationScale * 100;
  // The limits swap places because a larger scale belongs to a shorter measured ruler; the
  // smallest length comes from the largest scale.
  MeasuredX = SpinBox(MeasuredOf(MaxPercent), MeasuredOf(MinPercent), 2, " mm", "MeasuredX");
  MeasuredY = SpinBox(MeasuredOf(MaxPercent), MeasuredOf(MinPercent), 2, " mm", "MeasuredY");
  ScaleX = SpinBox(MinPercent, MaxPercent, 2, " %", "ScaleX");
  ScaleY = SpinBox(MinPercent, MaxPercent, 2, " %", "ScaleY");
  OffsetX = SpinBox(-kMaxCalibrationOffset, kMaxCalibrationOffset, 1, " mm", "OffsetX");
  OffsetY = SpinBox(-kMaxCalibrationOffset, kMaxCalibrationOffset, 1, " mm", "OffsetY");
  Reset = new QPushButton(tr("&Reset"));
  Reset->setObjectName("Reset");

  auto* Grid = new QGridLayout(this);
  Grid->addWidget(new QLabel(tr("across (X)")), 0, 1);
  Grid->addWidget(new QLabel(tr("down (Y)")), 0, 2);
  const auto Row = [&](int At, const QString& Caption, QDoubleSpinBox* X, QDoubleSpinBox* Y) {
    auto* Label = new QLabel(Caption);
    // The caption's Alt shortcut goes to the field in the X column.
    Label->setBuddy(X);
    Grid->addWidget(Label, At, 0);
    Grid->addWidget(X, At, 1);
    Grid->addWidget(Y, At, 2);
  };
  Row(1, tr("100 mm ruler &measures:"), MeasuredX, MeasuredY);
  Row(2, tr("&Scale:"), ScaleX, ScaleY);
  Row(3, tr("Move the print &by:"), OffsetX, OffsetY);
  auto* Hint =
      new QLabel(tr("Print File > Print Calibration Page on this printer and measure its rulers. "
                    "A positive offset moves the print right and down."));
  Hint->setWordWrap(true);
  Grid->addWidget(Hint, 4, 0, 1, 3);
  Grid->addWidget(Reset, 5, 2);

  // Each measured length and its scale follow each other.
  const auto Link = [](QDoubleSpinBox* Measured, QDoubleSpinBox* Scale) {
    QObject::connect(Measured, &QDoubleSpinBox::valueChanged, Scale, [=](double Mm) {
      const QSignalBlocker Quiet(Scale);
      Scale->setValue(ScaleOf(Mm));
    });
    QObject::connect(Scale, &QDoubleSpinBox::valueChanged, Measured, [=](double Percent) {
      // Without the block the rounded length would overwrite the scale just typed: 110.03 % gives
      // 90.88 mm, which turns back into 110.04 %.
      const QSignalBlocker Quiet(Measured);
      Measured->setValue(MeasuredOf(Percent));
    });
  };
  Link(MeasuredX, ScaleX);
  Link(MeasuredY, ScaleY);
  // Resets only the fields; the stored calibration stays as it is until Save.
  connect(Reset, &QPushButton::clicked, this, [this] { SetValue({}); });
  SetValue({});
}

void TCalibrationBox::SetValue(const TPrinterCalibration& C) {
  // The scales lead; the measured lengths are set quietly so that they do not round them.
  for (const auto& [Scale, Measured, Value] :
       {std::tuple{ScaleX, MeasuredX, C.ScaleX}, std::tuple{ScaleY, MeasuredY, C.ScaleY}}) {
    const QSignalBlocker Quiet(Measured);
    Scale->setValue(Value * 100);
    // Set directly because valueChanged is not sent when the scale already had this value. Reading
    // the scale back uses the number as the field rounded and limited it.
    Measured->setValue(MeasuredOf(Scale->value()));
  }
  OffsetX->setValue(C.OffsetX);
  OffsetY->setValue(C.OffsetY);
}

TPrinterCalibration TCalibrationBox::Value() const {
  // The measured lengths are left out, since each has already been turned into its scale;
  // percentages go back to factors, 102.04 to 1.0204.
  return {ScaleX->value() / 100, ScaleY->value() / 100, OffsetX->value(), OffsetY->value()};
}

void TCalibrationBox::Load(const QPrinter& Printer) {
  // Any format other than the native one becomes an empty name, which the other Load takes as a
  // printer without calibration.
  Load(Printer.outputFormat() == QPrinter::NativeFormat ? Printer.printerName() : QString());
}

void TCalibrationBox::Load(const QString& PrinterName) {
  FPrinterName = PrinterName;
  const bool Calibrated = !FPrinterName.isEmpty();
  setEnabled(Calibrated);
  setTitle(Calibrated ? tr("Calibration of \"%1\"").arg(FPrinterName)
                      : tr("Calibration (printing to a file is never calibrated)"));
  // Without a printer the defaults are shown, so values from the printer chosen before do not
  // linger in the disabled box.
  SetValue(Calibrated ? LoadCalibration(FPrinterName) : TPrinterCalibration{});
}

bool TCalibrationBox::Save() {
  // Having no printer counts as success, because there is nothing to store and the caller need not
  // stop.
  if (FPrinterName.isEmpty() || SaveCalibration(FPrinterName, Value())) return true;
  QMessageBox::warning(window(), "Quill Mark",
                       tr("The calibration of \"%1\" cannot be stored: %2 cannot be written.")
                           .arg(FPrinterName, ProgramSettings().fileName()));
  return false;
}

TCalibrationBox* AddCalibrationBox(QPageSetupDialog& Dialog) {
  // The dialog is the parent and deletes the box; the returned pointer is valid only as long as
  // the dialog lives.
  auto* Box = new TCalibrationBox(&Dialog);
  // Qt's dialog is its page settings above its buttons; the box goes between them.
  if (auto* Column = qobject_cast<QBoxLayout*>(Dialog.layout()))
    Column->insertWidget(Column->count() - 1, Box);
  else if (Dialog.layout())
    Dialog.layout()->addWidget(Box);
  return Box;
}

}  // namespace qm
