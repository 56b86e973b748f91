// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quillmark-ppd export: a document (.ppf) printed into a PDF, SVG or PNG file at real size,
// through the program's own printing, with neither a display nor a printer; several documents
// have their label rows packed on shared pages.
#include <QGuiApplication>
#include <QPageSize>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ToolDocument.h"
#include "print/PrintoutExport.h"
#include "print/TapeMedia.h"

namespace qm {

struct TExportOptions {
  bool Help = false;     // -h or --help among the arguments; nothing else is then checked
  std::string Document;  // the first document
  std::vector<std::string> Documents;  // all of them, in the order given
  std::string Output;
  QPageSize::PageSizeId Paper = QPageSize::A4;
  bool Portrait = false;  // the program's printer is turned to landscape
  int Dpi = 300;          // of a PNG; with a tape, the tape printer's (180 or 360)
  double TapeMm = 0;      // --tape: tape labels of that width; 0 for paper
  bool Force = false;     // replace read-only files
  bool Strict = false;    // a design with problems is not exported
};

// The format of the output: SVG or PNG for a name ending in .svg or .png, in any letter case,
// otherwise PDF.
TExportFormat ExportFormat(const TExportOptions& Options);

// The paper of --paper: A4, Letter or A3 in any letter case. Throws TUsageError.
QPageSize::PageSizeId PaperNamed(const std::string& Name);

// The width --tape gives, in millimetres ("12" or "12mm"). Throws TUsageError.
double TapeWidthOf(const std::string& Text);
// The tape of that width on the tape driver's head of Dpi dots per inch (180 or 360), for files
// and checks made without a print queue. Throws TUsageError when there is none.
TTapeMedia TapeForFiles(double TapeMm, int Dpi);
// --dpi with --tape: 180 or 360. Throws TUsageError.
int TapeDpiOf(const std::string& Text);

// The arguments that follow the word "export". Throws TUsageError.
TExportOptions ParseExportArguments(const std::vector<std::string>& Args);

// Loads the documents with their panel definitions and prints them into Options.Output, in the
// format its extension names, on paper set up as the program's PDF printer is: one document as
// the program prints it, several packed on shared pages. Faults go to Err as "FILE: what is
// wrong". Returns the exit status: 0, or 1 when the output was not written (existing files are
// then kept). Starts a QGuiApplication when there is no application yet.
int ExportDocument(const TExportOptions& Options, std::ostream& Err);

// Fonts and pages need a GUI application, but no screen: Qt's offscreen platform serves, unless
// the user has named a platform. Null when there is an application already.
std::unique_ptr<QGuiApplication> StartApplication();

}  // namespace qm
