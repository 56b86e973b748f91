#include "view/PatchPrint.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <utility>

#include "canvas/CoordMap.h"
#include "canvas/PainterCanvas.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {

QPrinter& ApplicationPrinter() {
  // Never destroyed: it would otherwise be torn down after the application object.
  static QPrinter* const Printer = new QPrinter(QPrinter::HighResolution);
  return *Printer;
}

void SetLandscape() {
  ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

std::unique_ptr<QPrintDialog> CreatePrintDialog(QWidget* Parent) {
  auto Dialog = std::make_unique<QPrintDialog>(&ApplicationPrinter(), Parent);
  Dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
  return Dialog;
}

std::unique_ptr<QPageSetupDialog> CreatePrinterSetupDialog(QWidget* Parent) {
  return std::make_unique<QPageSetupDialog>(&ApplicationPrinter(), Parent);
}

bool ExecDialog(QDialog& Dialog) {
  return Dialog.exec() == QDialog::Accepted;
}

// ---- TQPrinterJob ----

TQPrinterJob::TQPrinterJob(QPrinter& Printer) : FPrinter(Printer) {}

TQPrinterJob::~TQPrinterJob() {
  Abort();
}

std::string TQPrinterJob::Where() const {
  const QString Name =
      FPrinter.outputFileName().isEmpty() ? FPrinter.printerName() : FPrinter.outputFileName();
  return Name.isEmpty() ? std::string("the printer") : "\"" + Name.toStdString() + "\"";
}

TCanvas& TQPrinterJob::Begin(const std::string& Title) {
  Abort();
  // The title holds a path, whose bytes are in the file system's encoding.
  FPrinter.setDocName(QFile::decodeName(QByteArray::fromStdString(Title)));
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(&FPrinter)) {
    FPainter.reset();
    throw EPrinterError("Printing on " + Where() + " could not be started.");
  }
  FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
  return *FCanvas;
}

void TQPrinterJob::NewPage() {
  if (!FPainter || !FPrinter.newPage())
    throw EPrinterError("Printing on " + Where() + " failed: no new page could be started.");
}

void TQPrinterJob::End() {
  if (!FPainter) throw EPrinterError("Printing on " + Where() + " failed: no job is running.");
  FCanvas.reset();
  const bool Ended = FPainter->end();
  FPainter.reset();
  if (!Ended || FPrinter.printerState() == QPrinter::Error)
    throw EPrinterError("Printing on " + Where() + " failed: the job could not be finished.");
}

void TQPrinterJob::Abort() noexcept {
  FCanvas.reset();
  if (!FPainter) return;
  // Not every printer can withdraw a job (Qt's PDF and CUPS engines cannot); ending the painter
  // then closes it as far as it got.
  if (FPainter->isActive()) {
    FPrinter.abort();
    FPainter->end();
  }
  FPainter.reset();
}

// ---- TPatchPrint ----

TPatchPrint::TPatchPrint()
    : CreateJob([](QPrinter& Printer) { return std::make_unique<TQPrinterJob>(Printer); }) {}

bool TPatchPrint::PrinterSetup() {
  if (!SetupDialog) return false;
  return RunDialog(*SetupDialog);
}

bool TPatchPrint::Print() {
  if (!PrintDialog || !PatchModel || !PatchModel->Active() || !PatchModel->PatchPanel) return false;
  if (!RunDialog(*PrintDialog)) return false;
  const std::unique_ptr<TPrinterJob> Job = CreateJob(*PrintDialog->printer());
  PrintJob(*Job, *PatchModel->PatchPanel);
  return true;
}

void TPatchPrint::PrintJob(TPrinterJob& Job, const TPatchPanel& Panel) {
  TPrintout::PrintJob(Job, Panel, PatchModel);
}

}  // namespace qm
