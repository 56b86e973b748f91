// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "print/Printout.h"
#include "print/PrintoutExport.h"
#include "print/StripPacking.h"
#include "print/TapeMedia.h"
#include "view/Calibration.h"

#include <QPageLayout>

class QDialog;
class QPageSetupDialog;
class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;

class QMessageBox;

namespace qm {

class TPainterCanvas;
class TPatchModel;
class TPatchPanel;

// The one printer of the application, at high resolution. Its settings (printer, paper,
// orientation, copies) last for the whole run.
QPrinter& ApplicationPrinter();
// Turns the application's printer to landscape; the main window does this once at start.
void SetLandscape();
// The page setup every print path starts from and Printer Setup shows is the application
// printer's paper and orientation, and the printer last printed on. KeepPageSetup stores
// Printer's for the next run; RestorePageSetup puts back the paper and orientation stored
// (nothing stored: the printer stays as it is), CreatePrintDialog the printer.
void KeepPageSetup(const QPrinter& Printer = ApplicationPrinter());
void RestorePageSetup();
QPageLayout PageSetup();
// Changes the paper and orientation and keeps them.
void SetPageSetup(const QPageLayout& Page);
// The print dialog on the application's printer, offering to print to a file; it starts with the
// printer last printed on when the print system still has it.
std::unique_ptr<QPrintDialog> CreatePrintDialog(QWidget* Parent);
// Keeps Printer's name in the user's settings as the one last printed on; a file is not a printer.
void RememberPrinter(const QPrinter& Printer);
// Turns Printer to the printer last printed on, when there is one and the print system has it.
void SelectLastPrinter(QPrinter& Printer);
// The platform's printer setup dialog on the application's printer.
std::unique_ptr<QPageSetupDialog> CreatePrinterSetupDialog(QWidget* Parent);
// Runs a dialog modally; true when the user confirmed it.
bool ExecDialog(QDialog& Dialog);

// A long list of problems would not fit on the screen; the first ones say what is wrong.
constexpr size_t kShownProblems = 15;
// The design's problems as the message boxes list them: the first kShownProblems, one a line,
// then "... and N more" (without a line end) when there are more.
QString ProblemLines(const std::vector<std::string>& Problems);
// Makes a message box that lists problems wide enough for a problem on one line.
void WidenForProblems(QMessageBox& Box);

// Asks whether to print a design with problems, listing them: "Print anyway" or "Cancel".
bool AskPrintAnyway(const std::vector<std::string>& Problems);
// The same before an export, with "Export anyway".
bool AskExportAnyway(const std::vector<std::string>& Problems);
// The same for several documents (Print Several, Export Several), each problem naming its file:
// they are not open, so the question sends nobody to Check Design.
bool AskPrintSeveralAnyway(const std::vector<std::string>& Problems);
bool AskExportSeveralAnyway(const std::vector<std::string>& Problems);

// A job on a QPrinter, painted with QPainter, corrected by the printer's calibration when it has
// one.
class TQPrinterJob : public TPrinterJob {
 public:
  explicit TQPrinterJob(QPrinter& Printer, const TPrinterCalibration& Calibration = {});
  ~TQPrinterJob() override;
  TQPrinterJob(const TQPrinterJob&) = delete;
  TQPrinterJob& operator=(const TQPrinterJob&) = delete;

  TCanvas& Begin(const std::string& Title) override;
  void NewPage() override;
  void End() override;
  void Abort() noexcept override;

 private:
  // The printer or output file, for messages.
  std::string Where() const;

  QPrinter& FPrinter;
  TPrinterCalibration FCalibration;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterCanvas> FCanvas;
};

// The print and printer setup commands: the dialogs on the application's printer, and the job
// that prints the document's label rows (TPrintout) on the printer the user chose; its preview,
// its export to files, and the calibration page.
class TPatchPrint {
 public:
  QPageSetupDialog* SetupDialog = nullptr;  // not owned
  QPrintDialog* PrintDialog = nullptr;      // not owned
  TPatchModel* PatchModel = nullptr;        // not owned

  // How the dialogs are run, how a job is made for the print dialog's printer (calibrated for
  // it) and without calibration, and how the user is asked to print a design with problems;
  // tests replace them.
  std::function<bool(QDialog&)> RunDialog = ExecDialog;
  std::function<std::unique_ptr<TPrinterJob>(QPrinter&)> CreateJob;
  std::function<std::unique_ptr<TPrinterJob>(QPrinter&)> CreatePlainJob;
  std::function<bool(const std::vector<std::string>&)> ConfirmProblems = AskPrintAnyway;
  std::function<bool(const std::vector<std::string>&)> ConfirmExportProblems = AskExportAnyway;
  std::function<bool(const std::vector<std::string>&)> ConfirmSeveralProblems =
      AskPrintSeveralAnyway;
  std::function<bool(const std::vector<std::string>&)> ConfirmSeveralExportProblems =
      AskExportSeveralAnyway;

  // Tape printers, which the window hooks to the print system: the tape printer a queue is
  // (none: a paper printer), and how labels and the calibration ruler get onto its tape. Without
  // them every printer is a paper printer. Printing failures throw std::runtime_error.
  std::function<std::optional<TTapePrinter>(const std::string& Queue)> TapePrinterOf;
  std::function<void(const std::string& Queue, const TTapeMedia& Media,
                     const std::vector<TPackedDocument>& Documents, int Copies)>
      PrintOnTape;
  std::function<void(const std::string& Queue, const TTapeMedia& Media)> PrintTapeRuler;
  // Shows tape labels before they are printed; true to print them.
  std::function<bool(const TTapeMedia&, const std::vector<TPackedDocument>&)> PreviewTape;

  TPatchPrint();

  // The tape printer Printer is: a queue (not a file) that TapePrinterOf finds to be one.
  std::optional<TTapePrinter> TapePrinterFor(const QPrinter& Printer) const;
  // The tape it prints on, when it is a tape printer.
  std::optional<TTapeMedia> TapeOf(const QPrinter& Printer) const;

  // Runs the printer setup dialog; true when the user confirmed it, false without a dialog.
  bool PrinterSetup();
  // Runs the print dialog and prints. False when nothing was printed: no dialog, no document,
  // an inactive document, a design whose problems the user would not print, or a cancelled
  // dialog. A printer failure throws EPrinterError.
  bool Print();
  // Qt's print preview of what Print sends to the print dialog's printer, page by page; printing
  // from it asks about the design's problems as Print does. False without a document.
  bool PrintPreview();
  // Runs the print dialog and prints the calibration page, uncalibrated. False when cancelled.
  bool PrintCalibrationPage();
  // True when there is a document to export and it has no problems, or the user exports it
  // anyway; asked once, before the file is chosen.
  bool ConfirmExport();
  // The printout into files, on the paper of the application's printer, never calibrated; a PNG
  // at 300 dpi. Returns the files written. Throws EExportError.
  std::vector<std::string> Export(const std::string& FileName, TExportFormat Format,
                                  const TConfirmReplace& ConfirmReplace = nullptr);
  // The job itself, after the dialog: one or two copies of the panel on one or two pages. The
  // job is aborted and the error passed on when anything fails.
  void PrintJob(TPrinterJob& Job, const TPatchPanel& Panel);

  // Several documents with their label rows packed on shared pages (TStripPacking): after asking
  // once about the documents' problems (declined: nothing shown, false), Qt's print preview of
  // what the print dialog's printer gets, printed from its Print button with the printer's
  // calibration as Print prints. False without documents.
  bool PrintSeveral(const std::vector<TPackedDocument>& Documents);
  // The pages Export Several is about to write, on the application printer's paper, in a
  // dialog "Export Several" whose Export button goes on and whose Cancel writes nothing. True on
  // Export; false without documents.
  bool PreviewSeveral(const std::vector<TPackedDocument>& Documents);
  // The same pages into files, as Export writes them. Returns the files written.
  std::vector<std::string> ExportSeveral(const std::string& FileName, TExportFormat Format,
                                         const std::vector<TPackedDocument>& Documents,
                                         const TConfirmReplace& ConfirmReplace = nullptr);
  // The problems of every document, each named "x.ppf: row 1, port 3: ...".
  static std::vector<std::string> SeveralProblems(const std::vector<TPackedDocument>& Documents);

 private:
  // True when the design has no problems or the user prints it anyway.
  bool ConfirmDesign();
  // The same for what does not fit on a tape, and then the labels on it; true once printed.
  bool PrintDocumentsOnTape(const std::string& Queue, const TTapeMedia& Media,
                            const std::vector<TPackedDocument>& Documents, int Copies,
                            bool Several = false);
  // The open document as the one of several printouts.
  std::vector<TPackedDocument> ThisDocument() const;
  // Runs the print dialog; what it chose becomes the page setup. False when cancelled.
  bool RunPrintDialog();
  // A document with its panel to print.
  bool HasDocument() const;
  // The preview's request: the pages into the preview, or onto paper from its Print button.
  void PaintRequested(QPrinter& Printer);
  // Qt's preview on the print dialog's printer, painting with Paint.
  void RunPreview(const std::function<void(QPrinter&)>& Paint);
  QPrinter& DialogPrinter() const;
};

}  // namespace qm
