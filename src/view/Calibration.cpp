// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Calibration.h"

#include <QPrinter>

namespace qm {

// Looks the calibration up by printer name; output in a non-native format gets a
// default-constructed one.
TPrinterCalibration CalibrationFor(const QPrinter& Printer) {
  if (Printer.outputFormat() != QPrinter::NativeFormat) return {};
  return LoadCalibration(Printer.printerName());
}

}  // namespace qm
