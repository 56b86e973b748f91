// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printout written to files instead of a printer: a PDF, or one SVG or PNG image per page, at
// real size on the paper of a given page layout, exactly as a printer with that layout gets it.
#include <QByteArray>
#include <QPageLayout>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Stream.h"

namespace qm {

class TPatchModel;
class TPatchPanel;
class TPrinterJob;
struct TPackedDocument;
struct TPrinterCalibration;

enum class TExportFormat { Pdf, Svg, Png };

// The format a file name asks for by its extension, in any letter case; none for another.
std::optional<TExportFormat> ExportFormatOf(const std::string& FileName);
// "pdf", "svg" or "png".
const char* ExportExtension(TExportFormat Format);

// The PDF of a printout has the resolution of the program's printer.
constexpr int kPrinterPdfDpi = 1200;

// The resolutions a PNG may have, in dots per inch, and the one it gets unless told otherwise.
constexpr int kMinPngDpi = 10;
constexpr int kMaxPngDpi = 600;
constexpr int kDefaultPngDpi = 300;

// The file of page Page (from 1) of a printout of Pages pages in an image format: Output itself
// for a single page, otherwise "-Page" before its extension (labels-1.svg, labels-2.svg, ...).
std::string PageFileName(const std::string& Output, int Page, int Pages);

// A file of an export that could not be written; what() says so in a sentence.
struct EExportError : std::runtime_error {
  EExportError(std::string FileName, std::string Reason);
  std::string FileName;
  std::string Reason;  // in a few lower-case words, e.g. the system's
};

// Asked, with the files' names, before the pages of a printout of several pages replace files
// that exist (the file dialog has asked only about the name chosen); false keeps them all.
using TConfirmReplace = std::function<bool(const std::vector<std::string>& Existing)>;

// Writes the printout of Panel, with Document's figures when there is one, on the paper of
// Layout (its size, orientation and margins: the printable area starts at the margins, as on a
// printer), as Format into Output: one PDF, or one image per page named by PageFileName. A PNG
// has Dpi dots per inch and records them. No existing file is replaced unless every page was
// written; an SVG or PNG printout of several pages leaves Output itself alone. Returns the files
// written, in page order. Throws EExportError when a file cannot be written, EPrintoutTooWide,
// and EReadOnlyFile for a read-only file unless ReadOnly says Replace; then nothing is written.
// Nothing is written either, and nothing returned, when ConfirmReplace declines.
// Needs a QGuiApplication.
std::vector<std::string> ExportPrintout(const std::string& Output, TExportFormat Format,
                                        const QPageLayout& Layout, int Dpi,
                                        const TPatchPanel& Panel, TPatchModel* Document,
                                        TReadOnly ReadOnly = TReadOnly::Refuse,
                                        const TConfirmReplace& ConfirmReplace = nullptr);

// What a printout draws into its job: one document's printout (TPrintout::PrintJob) or several
// documents packed (TStripPacking::PrintJob).
using TPrintoutBody = std::function<void(TPrinterJob& Job)>;
// The same export for any printout.
std::vector<std::string> ExportPrintout(const std::string& Output, TExportFormat Format,
                                        const QPageLayout& Layout, int Dpi,
                                        const TPrintoutBody& Body,
                                        TReadOnly ReadOnly = TReadOnly::Refuse,
                                        const TConfirmReplace& ConfirmReplace = nullptr);
// Writes pages made for Output: a PDF's one page list (Pages[0]) into Output, or image pages
// into the files PageFileName names, all or none, as ExportPrintout writes them. Throws
// EExportError and EReadOnlyFile; returns nothing when ConfirmReplace declines.
std::vector<std::string> WriteExportFiles(const std::string& Output, TExportFormat Format,
                                          const std::vector<QByteArray>& Pages,
                                          TReadOnly ReadOnly = TReadOnly::Refuse,
                                          const TConfirmReplace& ConfirmReplace = nullptr);
// The printout of one document alone, or of several on shared pages.
TPrintoutBody PrintoutOf(const std::vector<TPackedDocument>& Documents);

// The printout for a print system that takes PDF (CUPS): the same pages as a PDF export on the
// paper of Layout, corrected by a printer's calibration as the program's job on that printer
// corrects them. Throws EPrinterError and EPrintoutTooWide. Needs a QGuiApplication.
QByteArray PrinterPdf(const QPageLayout& Layout, const TPrinterCalibration& Calibration,
                      const TPatchPanel& Panel, TPatchModel* Document);
QByteArray PrinterPdf(const QPageLayout& Layout, const TPrinterCalibration& Calibration,
                      const TPrintoutBody& Body);

}  // namespace qm
