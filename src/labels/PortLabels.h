// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Labels anchored at ports: where a port's label stands, putting a label sheet on a document,
// and reading one back out of it.
#include <cstdint>

#include "formats/LabelSheet.h"
#include "labels/TextFit.h"

namespace qm {

class TPatchModel;
class TPatchPanel;

// The point where a click on a port in a label row snaps: the port column's X and the middle of
// the label row. Row and Port count from 1 and must lie on the panel.
struct TPortPoint {
  double X = 0;
  double Y = 0;
};
TPortPoint PortPoint(const TPatchPanel& Panel, int32_t Row, int32_t Port);

// The stretch of a label row that belongs to a port: from the midpoint before the port to the
// midpoint after it. The outer ends mirror the neighbouring pitch; a panel of one port gives it
// the width of a new background field. Port counts from 1.
struct TPortSpan {
  double Left = 0;
  double Right = 0;
};
TPortSpan PortSpan(const TPatchPanel& Panel, int32_t Port);

// The height of the texts a sheet places at ports that have none, where the sheet gives none:
// the panel's label height, or the one height at which the sheet's texts fit (FitTextHeight).
struct TLabelFit {
  bool Fit = false;
  double Lower = kFitLowerLimit;
  // Where texts are measured for a fit; none: as on the program's printer (needs a
  // QGuiApplication).
  TCanvas* Measure = nullptr;
};

// Puts the sheet's labels on the document's panel, as one operation, updating what is there: a
// label's text replaces the lines of the text anchored at its port, which keeps its place, its
// height and its colour unless the label gives them; a port without a text gets a new one at its
// point, of the label's height or else Fit's; a label without text removes the port's text.
// With a fill column each named port gets the sheet's background, neighbouring ports of one row
// and fill sharing one field. Every other figure stays. Labels are placed in row and port order,
// whatever the sheet's order; a label that keeps its text leaves the port's text alone. Throws
// ELabelSheetError, changing nothing, when a label lies outside the
// panel, a port is named twice or a height is above twice the label strip's (the edit dialog's
// limit), or when the document has no panel. The caller repaints.
// What an import changed of the texts at ports: texts added, texts whose lines (or height or
// colour given) changed, texts taken away.
struct TLabelChanges {
  int32_t Added = 0;
  int32_t Replaced = 0;
  int32_t Removed = 0;
};
TLabelChanges ApplyLabelSheet(TPatchModel& Model, const TLabelSheet& Sheet,
                              const TLabelFit& Fit = {});

// The labels of one device of a numbered sheet at the row and port that their numbers have on
// the panel by Numbering; Device is an index into Sheet.Devices, or -1 for every label (a sheet
// without a device column, or of one device). Throws ELabelSheetError when alternate numbering
// meets a panel without exactly two label rows, or at the first line (in the sheet's order)
// whose number is not on the panel or names a port that an earlier line names.
TLabelSheet PlaceNumberedLabels(const TLabelSheet& Sheet, const TPatchPanel& Panel,
                                TNumbering Numbering, int32_t Device = -1);

// The port-anchored texts of a document and the background fields that cover whole ports, as
// the sheet whose import gives them back, in row and port order; a port under several fields
// gets the colour it shows. Every other figure is left out and counted: bars, texts and fields
// elsewhere, a second text at one port, and texts the sheet cannot hold (both lines empty, a
// line break in a line, a height that an import refuses).
struct TLabelExport {
  TLabelSheet Sheet;
  int32_t LeftOut = 0;
};
TLabelExport ExportLabelSheet(const TPatchModel& Model);

}  // namespace qm
