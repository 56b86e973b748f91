// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview of tape labels: each label as it comes out of the tape printer, on a tape of its
// width, the band the printer prints drawn at the printer's dots.
#include <functional>
#include <vector>

#include "print/StripPacking.h"
#include "print/TapeMedia.h"

class QDialog;
class QWidget;

namespace qm {

// Shows the documents' tape labels on Media in a dialog "Print Preview" with Print and Close,
// run by Run. True when the user chose Print.
bool PreviewTapeLabels(QWidget* Owner, const TTapeMedia& Media,
                       const std::vector<TPackedDocument>& Documents,
                       const std::function<bool(QDialog&)>& Run);

}  // namespace qm
