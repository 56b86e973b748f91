// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printout on label tape: each label row of a design (rows that touch, joined, as on paper)
// is one tape label at real size along the tape, its frame's ends 0.5 mm outside the strip as on
// paper, its strip centred across the band the printer really prints. Nothing is scaled to fit:
// what would fall outside the band is said by CheckTape and left off the tape.
#include <QByteArray>
#include <QImage>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "core/Stream.h"
#include "model/DesignCheck.h"
#include "print/PrintoutExport.h"
#include "print/StripPacking.h"
#include "print/TapeMedia.h"

namespace qm {

class TPatchModel;
class TPatchPanel;

// One tape label: the rows it holds, from FirstRow to LastRow (touching rows), and their extent.
struct TTapeLabel {
  int FirstRow = 0;
  int LastRow = 0;
  double TopMm = 0;     // of the first row
  double BottomMm = 0;  // of the last
};

// The tape labels of Panel, in the order of its rows.
std::vector<TTapeLabel> TapeLabels(const TPatchPanel& Panel);
// A label's length along the tape, frame end to frame end: the strip and 0.5 mm at each end.
double TapeLabelLengthMm(const TPatchPanel& Panel);

// What of the document's figures would fall outside the band Media prints, each said as "row 1,
// port 5: the text "Uplink" does not fit on 12 mm tape (9.9 mm printable)". Measure: a canvas in
// the metric mode on which texts are as wide as printed (TPrinterMeasure).
std::vector<TDesignProblem> CheckTape(const TPatchModel& Document, const TTapeMedia& Media,
                                      TCanvas& Measure);
std::vector<TDesignProblem> CheckTape(const TPatchModel& Document, const TTapeMedia& Media);

// How a tape page lies: along the page, as one reads the label (files), or turned for the
// driver, whose page runs across the tape and is as long as the label (or the continuous size).
enum class TTapePage { Along, ForDriver };

// The tape labels of the documents in order, one page each, as a PDF. ScaleX, the printer's
// calibration along the tape, scales each label's length (1 for files, which are never
// calibrated). Throws EPrinterError. Needs a QGuiApplication.
QByteArray TapePdf(const TTapeMedia& Media, double ScaleX,
                   const std::vector<TPackedDocument>& Documents, TTapePage Page);

// The tape labels as 1-bit images at the printer's dots: as long as the label, as wide as the
// printable band. Needs a QGuiApplication.
std::vector<QImage> TapeImages(const TTapeMedia& Media,
                               const std::vector<TPackedDocument>& Documents);

// Writes the documents' tape labels into Output: one PDF, a page a label, or one PNG a label
// (named as PageFileName names pages). All or nothing, as ExportPrintout. Returns the files.
std::vector<std::string> ExportTape(const std::string& Output, TExportFormat Format,
                                    const TTapeMedia& Media,
                                    const std::vector<TPackedDocument>& Documents,
                                    TReadOnly ReadOnly = TReadOnly::Refuse,
                                    const TConfirmReplace& ConfirmReplace = nullptr);

// The tape calibration label: a 100 mm ruler along the tape, a tick every millimetre, longer
// every 5 and 10 mm, centred on the band; never calibrated. A PDF page for the driver, or along.
QByteArray TapeRulerPdf(const TTapeMedia& Media, TTapePage Page);
constexpr double kTapeRulerMm = 100;
// Its page along the tape: the ruler and 2 mm before and after it.
constexpr double kTapeRulerPageMm = kTapeRulerMm + 4;

}  // namespace qm
