// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration page: rulers and a grid of known size, to be measured on paper, so that a
// printer's scale and offset can be corrected.
#include <string>

#include "print/Printout.h"

namespace qm {

struct TCalibrationPage {
  std::string Printer;  // its name, Windows-1252, for the heading
  // Where the rulers' 0 mark should lie, from the left and top edges of the paper.
  double ZeroFromLeftMm = 0;
  double ZeroFromTopMm = 0;
};

// The 0 mark of both rulers, from the corner of the printable area, in millimetres.
constexpr double kCalibrationZeroMm = 20;

// Prints one page: from the 0 mark, a 100 mm ruler along X and one along Y with millimetre
// ticks, a grid of 10 mm squares between them, and what to measure. The job is aborted and the
// error passed on when anything fails.
void PrintCalibrationPage(TPrinterJob& Job, const TCalibrationPage& Page);

}  // namespace qm
