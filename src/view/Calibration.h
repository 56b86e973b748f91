// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration of the printer a job goes to. The store itself is the model's, so that the
// command-line tool reads the same settings.
#include "print/PrinterCalibration.h"

class QPrinter;

namespace qm {

// The calibration a job on Printer gets: the stored one of a real printer, none when it prints to
// a file.
TPrinterCalibration CalibrationFor(const QPrinter& Printer);

}  // namespace qm
