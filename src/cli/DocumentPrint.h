// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quillmark-ppd print, printers and calibration: a document printed on a print queue as the
// program prints it, the queues listed, and a queue's calibration, which the program's Printer
// Setup keeps too. The queues are CUPS's, reached through libcups; no window and no Qt print
// support.
#include <QPageSize>
#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "print/PrintSystem.h"

namespace qm {

// The most copies a job may ask for.
constexpr int kMaxCopies = 999;

struct TPrintOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Document;
  std::string Printer;  // empty: the default queue
  int Copies = 1;
  QPageSize::PageSizeId Paper = QPageSize::A4;
  bool Portrait = false;  // the program's printer is turned to landscape
  bool Strict = false;    // a design with problems is not printed
  double TapeMm = 0;      // --tape: the tape in a tape printer; 0: the one chosen for it
};

// The arguments that follow the word "print". Throws TUsageError.
TPrintOptions ParsePrintArguments(const std::vector<std::string>& Args);

// Loads the document, prints its printout as a PDF on the queue's paper with the queue's
// calibration and hands it to the queue. Returns the exit status: 0 once the queue has taken the
// job (a stopped queue holds it: a warning says so), 1 when nothing was printed.
int PrintDocument(const TPrintOptions& Options, std::ostream& Out, std::ostream& Err);

// The arguments that follow the word "printers": only -h or --help. Throws TUsageError.
bool ParsePrintersArguments(const std::vector<std::string>& Args);

// Writes the queues one a line, the default one followed by " (default)". Returns 0, or 1 when
// the print system does not answer.
int ListPrinters(std::ostream& Out, std::ostream& Err);

struct TCalibrationOptions {
  bool Help = false;
  std::string Printer;
  std::optional<double> ScaleX, ScaleY;    // per cent
  std::optional<double> OffsetX, OffsetY;  // millimetres
  bool Reset = false;
  bool Changes() const { return Reset || ScaleX || ScaleY || OffsetX || OffsetY; }
};

// The arguments that follow the word "calibration". Throws TUsageError, also for a value out of
// the range that Printer Setup takes.
TCalibrationOptions ParseCalibrationArguments(const std::vector<std::string>& Args);

// Changes the printer's stored calibration as the options say (values not given stay) or resets
// it, then writes it to Out. Warns when the print system answers and has no such queue. Returns
// the exit status.
int RunCalibration(const TCalibrationOptions& Options, std::ostream& Out, std::ostream& Err);

}  // namespace qm
