// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Label-tape printers: which print queues are tape printers, the tapes they take, and where on a
// tape their drivers really print. A tape label is one page whose width runs across the tape and
// whose height is the label's length along it.
#include <optional>
#include <string>
#include <vector>

namespace qm {

// How a job tells the driver the label's length.
enum class TTapeDriver {
  // A custom page size of the label's length (CustomPageSize), one length a job.
  CustomLength,
  // A long continuous size whose first part (the lead) is unprintable: the label goes after the
  // lead and the driver drops the blank tape after the last printed line.
  Continuous,
};

// One tape width on one printer: the page the driver is given for it and the band across that
// page that the printer really prints, in points from the page's left edge.
struct TTapeMedia {
  double TapeMm = 0;       // the tape's nominal width: 12
  int Dpi = 180;           // the printer's dots per inch
  double PageWidthPt = 0;  // the page across the tape
  double BandLeftPt = 0;   // the printable band across the page
  double BandRightPt = 0;
  TTapeDriver Driver = TTapeDriver::CustomLength;
  std::string PageSize;     // Continuous: the size's name in the PPD ("w35h4000")
  double PageLengthPt = 0;  // Continuous: the size's length
  double LeadPt = 0;        // Continuous: the unprintable start

  double BandMm() const { return (BandRightPt - BandLeftPt) * 25.4 / 72; }
  // The band's centre, in millimetres from the page's left edge.
  double BandCentreMm() const { return (BandLeftPt + BandRightPt) / 2 * 25.4 / 72; }
  double PageWidthMm() const { return PageWidthPt * 25.4 / 72; }
};

// The tapes of the tape driver's heads that this program knows (180 dpi, 128 pins; 360 dpi, 560
// pins), each measured by decoding what the driver sends for a page of that tape's size: the pin
// where the page's first dot lands (the driver mirrors the page across the head) and the pins
// the printer prints on that tape.
struct TTapeHead {
  double TapeMm;
  int Dpi;
  int Pins;            // of the head
  double PageWidthPt;  // the driver's own size for the tape (tz-12: 34 pt)
  int FirstDotPin;     // the pin of the page's first dot
  int PrintFrom;       // the printable pins: [PrintFrom, PrintFrom + PrintPins)
  int PrintPins;
};
const std::vector<TTapeHead>& KnownTapeHeads();

// The tape of that width for a printer of the tape driver with that resolution (180 or 360;
// Pins 0: the head of that resolution the table knows); none when it is not in the table.
std::optional<TTapeMedia> TapeOfHead(double TapeMm, int Dpi, int Pins = 0);

// A print queue that is a tape printer, read from its PPD.
struct TTapePrinter {
  TTapeDriver Driver = TTapeDriver::CustomLength;
  int Dpi = 180;
  std::vector<TTapeMedia> Tapes;  // by width
  double DefaultTapeMm = 0;       // the PPD's default size, when it is one of Tapes
  // The tape of that width; none when the printer has no such tape.
  const TTapeMedia* Tape(double TapeMm) const;
  // "6, 9, 12, 18, 24 mm".
  std::string Widths() const;
};

// The tape printer a PPD describes: every page size at most 40 mm wide and a driver whose way of
// taking a length is known (the tape driver's custom sizes, or the other's "Continuous" sizes).
// None for any other printer, which prints on paper.
std::optional<TTapePrinter> TapePrinterOf(const std::string& PpdText);

// The tape a tape printer prints on: Wanted when given, else the width Printer Setup keeps for
// the queue, else the PPD's default. Null when the printer has no such tape.
const TTapeMedia* ChosenTape(const TTapePrinter& Printer, const std::string& Queue,
                             double Wanted = 0);

// "12" for 12, "3.5" for 3.5.
std::string TapeWidthText(double TapeMm);
// The band a tape prints, in millimetres to a tenth: "9.9".
std::string TapeBandText(const TTapeMedia& Media);

}  // namespace qm
