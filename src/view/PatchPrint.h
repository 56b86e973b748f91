#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"

class QDialog;
class QPageSetupDialog;
class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace qm {

class TPainterCanvas;
class TPatchModel;
class TPatchPanel;

// Page offsets of the printout in tenths of a millimetre, added to positions (never lengths).
extern int32_t PrintOffsetX;
extern int32_t PrintOffsetY;

// Millimetres to tenths of a millimetre in the printer's metric mode, where Y grows upwards:
// positions get the page offset and negated Y, lengths stay positive.
int32_t PrinterMapX(bool IsPosition, double Value);
int32_t PrinterMapY(bool IsPosition, double Value);

// The printer failed while a job was running. The job has been aborted when this reaches the
// caller.
struct EPrinterError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one printer of the application, at high resolution. Its settings (printer, paper,
// orientation, copies) last for the whole run.
QPrinter& ApplicationPrinter();
// Turns the application's printer to landscape; the main window does this once at start.
void SetLandscape();
// The print dialog on the application's printer, offering to print to a file.
std::unique_ptr<QPrintDialog> CreatePrintDialog(QWidget* Parent);
// The platform's printer setup dialog on the application's printer.
std::unique_ptr<QPageSetupDialog> CreatePrinterSetupDialog(QWidget* Parent);
// Runs a dialog modally; true when the user confirmed it.
bool ExecDialog(QDialog& Dialog);

// One print job on some printer. Begin starts the job with its first page and hands out the
// canvas, which lives until End or Abort. Failures throw EPrinterError.
class TPrinterJob {
 public:
  virtual ~TPrinterJob() = default;
  virtual TCanvas& Begin(const std::string& Title) = 0;
  virtual void NewPage() = 0;
  virtual void End() = 0;
  // Gives up a job after a failure. Safe in every state, also before Begin and after End.
  virtual void Abort() noexcept = 0;
};

// A job on a QPrinter, painted with QPainter.
class TQPrinterJob : public TPrinterJob {
 public:
  explicit TQPrinterJob(QPrinter& Printer);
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
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterCanvas> FCanvas;
};

// Prints the document's label rows at real size, with frames, cut marks and the figures, so that
// the labels can be cut out. A panel wider than the page is printed a second time, shifted left,
// so that its right part comes onto the paper too.
class TPatchPrint {
 public:
  QPageSetupDialog* SetupDialog = nullptr;  // not owned
  QPrintDialog* PrintDialog = nullptr;      // not owned
  TPatchModel* PatchModel = nullptr;        // not owned

  // How the dialogs are run and how a job is made for the print dialog's printer; tests replace
  // them.
  std::function<bool(QDialog&)> RunDialog = ExecDialog;
  std::function<std::unique_ptr<TPrinterJob>(QPrinter&)> CreateJob;

  TPatchPrint();

  // Runs the printer setup dialog; true when the user confirmed it, false without a dialog.
  bool PrinterSetup();
  // Runs the print dialog and prints. False when nothing was printed: no dialog, no document,
  // an inactive document or a cancelled dialog. A printer failure throws EPrinterError.
  bool Print();
  // The job itself, after the dialog: one or two copies of the panel on one or two pages. The
  // job is aborted and the error passed on when anything fails.
  void PrintJob(TPrinterJob& Job, const TPatchPanel& Panel);

  // Frames, cut marks and the joined outlines of touching rows, for every label row. Expects
  // the printer's metric mode, where Y grows upwards.
  static void DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
                              TCoordMapFunc MapY);
  // Every figure of the document with the printer mapping: fields, then bars, then texts.
  void PrintFigures(TCanvas& Canvas);
};

}  // namespace qm
