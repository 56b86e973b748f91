// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Labels that fit: one text height for a set of port labels, the largest at which every text
// stays within its port's stretch of the strip (so that no two touch) and within the strip.
#include <vector>

#include "formats/LabelSheet.h"

namespace qm {

class TCanvas;
class TPatchPanel;
class TTextFigure;

// The lower limit a fit goes down to unless told otherwise: a font cell of 1.5 mm, since a text's
// font cell is its height less 2 mm.
constexpr double kFitLowerLimit = 3.5;

// The height, in steps of 0.1 mm, from Lower (never below kMinTextHeight) up to the strip's
// height, at which the texts of Labels (both lines counted; those with a height of their own
// left out) fit their ports; Lower when even
// that is too large for one of them, the strip's height when there are no texts. Labels must lie
// on the panel. Measure: a canvas in the metric mode, on which texts are as wide as printed.
double FitTextHeight(const TPatchPanel& Panel, const std::vector<TPortLabel>& Labels,
                     TCanvas& Measure, double Lower = kFitLowerLimit);
// The same for texts already placed (each at its port; one not at a port fits the strip).
double FitTextHeight(const TPatchPanel& Panel, const std::vector<const TTextFigure*>& Texts,
                     TCanvas& Measure, double Lower = kFitLowerLimit);

}  // namespace qm
