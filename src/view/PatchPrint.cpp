// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/PatchPrint.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "canvas/CoordMap.h"
#include "canvas/Cp1252.h"
#include "canvas/PainterCanvas.h"
#include "core/PathText.h"
#include "core/Settings.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/CalibrationPage.h"
#include "print/TapePrintout.h"
#include "view/Command.h"

namespace qm {

// Printing, previewing and exporting label rows start here, on one shared QPrinter whose paper,
// orientation and queue name are carried between runs in the settings. A print command checks for
// a document, asks about its design problems and runs the print dialog, which changes the shared
// printer. The chosen printer then decides the route: tape goes to the tape callbacks, anything
// else to a page job. The page job owns a painter and canvas from Begin until End or Abort.
// Previews run the same painting code afresh for each request.
QPrinter& ApplicationPrinter() {
  // Never destroyed: it would otherwise be torn down after the application object.
  static QPrinter* const Printer = new QPrinter(QPrinter::HighResolution);
  // The first caller creates the printer, so the QApplication has to exist by then; later callers
  // share that object and see each other's changes.
  return *Printer;
}

// Sets a starting value, so it belongs before RestorePageSetup: called afterwards, it would
// override a stored Portrait.
void SetLandscape() {
  ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

namespace {

// Renaming one of these keys orphans what earlier runs stored under it: the lookup comes back
// empty and the printer keeps its current setting.
const char* const kPaperKey = "PageSetup/Paper";
const char* const kOrientationKey = "PageSetup/Orientation";
const char* const kLastPrinter = "Printing/LastPrinter";

}  // namespace

void KeepPageSetup(const QPrinter& Printer) {
  const QPageLayout Layout = Printer.pageLayout();
  QSettings Settings = ProgramSettings();
  // The paper is stored as its key text, such as "A4", not as the enum number; RestorePageSetup
  // compares against the same text.
  Settings.setValue(kPaperKey, Layout.pageSize().key());
  // These two words are the ones RestorePageSetup accepts, so both places have to change together.
  Settings.setValue(kOrientationKey,
                    Layout.orientation() == QPageLayout::Portrait ? "Portrait" : "Landscape");
  RememberPrinter(Printer);
}

void RestorePageSetup() {
  const QSettings Settings = ProgramSettings();
  const QString Paper = Settings.value(kPaperKey).toString();
  // Finds the id by trying each one until its key equals the stored text. A text that matches no
  // id leaves the paper alone.
  for (int Id = 0; Id <= QPageSize::LastPageSize; ++Id) {
    const auto Size = static_cast<QPageSize::PageSizeId>(Id);
    // The test for empty text keeps a missing setting from matching an id that has no key.
    if (!Paper.isEmpty() && QPageSize::key(Size) == Paper) {
      ApplicationPrinter().setPageSize(QPageSize(Size));
      break;
    }
  }
  const QString Orientation = Settings.value(kOrientationKey).toString();
  // Both words are checked first, because a missing or damaged value would otherwise fall through
  // to Landscape.
  if (Orientation == "Portrait" || Orientation == "Landscape")
    ApplicationPrinter().setPageOrientation(Orientation == "Portrait" ? QPageLayout::Portrait
                                                                      : QPageLayout::Landscape);
}

QPageLayout PageSetup() {
  return ApplicationPrinter().pageLayout();
}

// Only paper and orientation are taken over; margins set in Page are not applied. KeepPageSetup
// then stores the application printer's values, including its queue name as the last printer.
void SetPageSetup(const QPageLayout& Page) {
  ApplicationPrinter().setPageSize(Page.pageSize());
  ApplicationPrinter().setPageOrientation(Page.orientation());
  KeepPageSetup();
}

void RememberPrinter(const QPrinter& Printer) {
  // Returning early leaves the earlier name stored, so printing to a PDF does not make the program
  // forget the last real queue.
  if (Printer.outputFormat() != QPrinter::NativeFormat || Printer.printerName().isEmpty()) return;
  ProgramSettings().setValue(kLastPrinter, Printer.printerName());
}

void SelectLastPrinter(QPrinter& Printer) {
  const QString Name = ProgramSettings().value(kLastPrinter).toString();
  // A queue removed since the last run is not in the list, and Printer then stays on the queue it
  // has.
  if (Name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(Name)) return;
  // The paper and orientation stay as they are.
  Printer.setPrinterName(Name);
}

std::unique_ptr<QPrintDialog> CreatePrintDialog(QWidget* Parent) {
  // The queue is selected before the dialog is built on the printer, so the dialog opens with it.
  // The dialog works on the shared printer itself, and its choices outlast the dialog.
  SelectLastPrinter(ApplicationPrinter());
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

// With 17 problems this gives 15 lines and then "... and 2 more"; with exactly 15 there are just
// the 15 lines. An empty list gives an empty text.
QString ProblemLines(const std::vector<std::string>& Problems) {
  QString Text;
  for (size_t I = 0; I < Problems.size() && I < kShownProblems; ++I)
    Text += QString::fromStdString(Problems[I]) + '\n';
  if (Problems.size() > kShownProblems)
    Text += QCoreApplication::translate("qm::TPatchPrint", "... and %1 more")
                .arg(Problems.size() - kShownProblems);
  return Text;
}

void WidenForProblems(QMessageBox& Box) {
  // The width goes on the text label, under Qt's internal object name for it, because a message
  // box sizes itself from its contents. In em units it grows with the font.
  Box.setStyleSheet("QLabel#qt_msgbox_label { min-width: 34em; }");
}

namespace {

// Anyway is an untranslated literal that the callers mark with QT_TRANSLATE_NOOP; it is translated
// here, under the same context. Several changes the wording and leaves out the hint about Check
// Design.
bool AskAnyway(const std::vector<std::string>& Problems, const char* Anyway, bool Several) {
  QString Text;
  if (Several)
    Text = Problems.size() == 1
               ? QCoreApplication::translate("qm::TPatchPrint", "The designs have a problem:\n\n")
               : QCoreApplication::translate("qm::TPatchPrint", "The designs have %1 problems:\n\n")
                     .arg(Problems.size());
  else
    Text = Problems.size() == 1
               ? QCoreApplication::translate("qm::TPatchPrint", "The design has a problem:\n\n")
               : QCoreApplication::translate("qm::TPatchPrint", "The design has %1 problems:\n\n")
                     .arg(Problems.size());
  Text += ProblemLines(Problems);
  // ProblemLines ends without a newline only after "... and N more". Adding it here keeps the
  // blank line before the hint the same for 3 problems as for 20.
  if (Problems.size() > kShownProblems) Text += '\n';
  // Only the open design can be marked on the panel.
  if (!Several)
    Text += QCoreApplication::translate("qm::TPatchPrint",
                                        "\nEdit > Check Design marks them on the panel.");
  QMessageBox Box(QMessageBox::Warning, "Quill Mark", Text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  WidenForProblems(Box);
  QPushButton* Go = Box.addButton(QCoreApplication::translate("qm::TPatchPrint", Anyway),
                                  QMessageBox::AcceptRole);
  // Cancel is the default button, so pressing Enter without reading does not go ahead.
  Box.setDefaultButton(Box.addButton(QMessageBox::Cancel));
  Box.exec();
  // The clicked button is compared because exec's return value is opaque for a custom button.
  // Closing the box counts as Cancel.
  return Box.clickedButton() == Go;
}

}  // namespace

bool AskPrintAnyway(const std::vector<std::string>& Problems) {
  return AskAnyway(Problems, QT_TRANSLATE_NOOP("qm::TPatchPrint", "Print anyway"), false);
}

bool AskExportAnyway(const std::vector<std::string>& Problems) {
  return AskAnyway(Problems, QT_TRANSLATE_NOOP("qm::TPatchPrint", "Export anyway"), false);
}

bool AskPrintSeveralAnyway(const std::vector<std::string>& Problems) {
  return AskAnyway(Problems, QT_TRANSLATE_NOOP("qm::TPatchPrint", "Print anyway"), true);
}

bool AskExportSeveralAnyway(const std::vector<std::string>& Problems) {
  return AskAnyway(Problems, QT_TRANSLATE_NOOP("qm::TPatchPrint", "Export anyway"), true);
}

// ---- TQPrinterJob ----

TQPrinterJob::TQPrinterJob(QPrinter& Printer, const TPrinterCalibration& Calibration)
    : FPrinter(Printer), FCalibration(Calibration) {}

// A job dropped without End, for example by an exception, is aborted here. After End there is no
// painter left and Abort does nothing.
TQPrinterJob::~TQPrinterJob() {
  Abort();
}

namespace {

// A failure of the job, Text saying where it printed with its %1.
std::string AboutJob(const char* Text, const std::string& Where) {
  return QCoreApplication::translate("qm::TPatchPrint", Text)
      .arg(QString::fromStdString(Where))
      .toStdString();
}

}  // namespace

// A file name takes precedence, since output to a file may still carry a printer name. A queue
// named Office gives "Office" in quotes, while the fallback words stay unquoted.
std::string TQPrinterJob::Where() const {
  const QString Name =
      FPrinter.outputFileName().isEmpty() ? FPrinter.printerName() : FPrinter.outputFileName();
  //: Where a print goes, in "Printing on %1 failed"; a named printer or file is quoted instead.
  return Name.isEmpty()
             ? QCoreApplication::translate("qm::TPatchPrint", "the printer").toStdString()
             : "\"" + Name.toStdString() + "\"";
}

// A job still running is aborted first, so Begin can be called again on the same object. The
// canvas returned belongs to this job and is valid only until End, Abort or the next Begin.
TCanvas& TQPrinterJob::Begin(const std::string& Title) {
  Abort();
  // The title holds a path, whose bytes are in the file system's encoding.
  FPrinter.setDocName(PathText(Title));
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(&FPrinter)) {
    // Without a painter, a later NewPage or End reports an error instead of working on a job that
    // never started.
    FPainter.reset();
    throw EPrinterError(AboutJob(
        QT_TRANSLATE_NOOP("qm::TPatchPrint", "Printing on %1 could not be started."), Where()));
  }
  // The whole page, from the corner of the printable area, as the printer needs it to come out
  // true. Nothing of an earlier job's correction may stay: a painter begun again on the same
  // printer starts from the transform the last one left there.
  FPainter->resetTransform();
  // The correction is applied to the painter itself, so it affects what the canvas draws, and
  // drawing code needs no knowledge of it.
  Calibrate(*FPainter, FCalibration);
  FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
  return *FCanvas;
}

// Begin already opens the first page, so this is called between pages only; a call after the last
// one would add an empty sheet. The painter is tested first, so the printer is not asked for a
// page when no job is running.
void TQPrinterJob::NewPage() {
  if (!FPainter || !FPrinter.newPage())
    throw EPrinterError(
        AboutJob(QT_TRANSLATE_NOOP("qm::TPatchPrint",
                                   "Printing on %1 failed: no new page could be started."),
                 Where()));
}

void TQPrinterJob::End() {
  if (!FPainter)
    throw EPrinterError(
        AboutJob(QT_TRANSLATE_NOOP("qm::TPatchPrint", "Printing on %1 failed: no job is running."),
                 Where()));
  // The canvas is built on the painter and has to go before it.
  FCanvas.reset();
  const bool Ended = FPainter->end();
  // The painter is released before the result is examined. When End then throws, the job is
  // already closed and the destructor has nothing left to abort.
  FPainter.reset();
  if (!Ended || FPrinter.printerState() == QPrinter::Error)
    throw EPrinterError(
        AboutJob(QT_TRANSLATE_NOOP("qm::TPatchPrint",
                                   "Printing on %1 failed: the job could not be finished."),
                 Where()));
}

// Must not throw, because the destructor and Begin rely on it for clearing up. It may be called at
// any time, also twice or without a job.
void TQPrinterJob::Abort() noexcept {
  FCanvas.reset();
  if (!FPainter) return;
  // Not every printer can withdraw a job (Qt's PDF and CUPS engines cannot); ending the painter
  // then closes it as far as it got.
  if (FPainter->isActive()) {
    // The withdrawal has to come before end(), which closes the job and would leave nothing to
    // withdraw.
    FPrinter.abort();
    FPainter->end();
  }
  FPainter.reset();
}

// ---- TPatchPrint ----

TPatchPrint::TPatchPrint()
    : CreateJob([](QPrinter& Printer) {
        // The calibration is looked up for each new job, so it belongs to the printer selected at
        // that moment and not to the one at construction.
        return std::make_unique<TQPrinterJob>(Printer, CalibrationFor(Printer));
      }),
      CreatePlainJob([](QPrinter& Printer) { return std::make_unique<TQPrinterJob>(Printer); }) {}

bool TPatchPrint::PrinterSetup() {
  if (!SetupDialog || !RunDialog(*SetupDialog)) return false;
  // An accepted dialog has already changed the shared printer; this stores the result for the next
  // run. A cancelled one stores nothing.
  KeepPageSetup();
  return true;
}

QPrinter& TPatchPrint::DialogPrinter() const {
  return PrintDialog ? *PrintDialog->printer() : ApplicationPrinter();
}

// Guards the commands that dereference PatchModel and PatchPanel; the order matters, since a null
// model must stop the test before Active is called.
bool TPatchPrint::HasDocument() const {
  return PatchModel && PatchModel->Active() && PatchModel->PatchPanel;
}

namespace {

// The document's problems as they now are, in the list's words.
std::vector<std::string> ProblemsNow(TPatchModel& Document) {
  // The check refreshes the list kept in the document itself, and Messages reads that list.
  // Without it, the messages could describe the design before the latest edits.
  Document.DesignCheck.Check(Document);
  return Document.DesignCheck.Messages();
}

}  // namespace

// Dereferences PatchModel unchecked, so callers test HasDocument first. With no problems the user
// is not asked at all.
bool TPatchPrint::ConfirmDesign() {
  const std::vector<std::string> Problems = ProblemsNow(*PatchModel);
  return Problems.empty() || ConfirmProblems(Problems);
}

bool TPatchPrint::ConfirmExport() {
  if (!HasDocument()) return false;
  const std::vector<std::string> Problems = ProblemsNow(*PatchModel);
  return Problems.empty() || ConfirmExportProblems(Problems);
}

std::optional<TTapePrinter> TPatchPrint::TapePrinterFor(const QPrinter& Printer) const {
  // Output to a file is never tape, even when the printer still carries a tape queue's name.
  if (!TapePrinterOf || Printer.outputFormat() != QPrinter::NativeFormat ||
      !Printer.outputFileName().isEmpty() || Printer.printerName().isEmpty())
    return std::nullopt;
  return TapePrinterOf(Printer.printerName().toStdString());
}

// No value means either a paper printer or a tape printer for which no tape was found; callers
// take the page route in both cases.
std::optional<TTapeMedia> TPatchPrint::TapeOf(const QPrinter& Printer) const {
  const std::optional<TTapePrinter> Tape = TapePrinterFor(Printer);
  if (!Tape) return std::nullopt;
  // The media is returned as a copy, so the result does not depend on the local Tape, which ends
  // with this function.
  if (const TTapeMedia* Media = ChosenTape(*Tape, Printer.printerName().toStdString()))
    return *Media;
  return std::nullopt;
}

std::vector<TPackedDocument> TPatchPrint::ThisDocument() const {
  if (!HasDocument()) return {};
  // The name can stay empty because PrintDocumentsOnTape puts names before problems only when
  // Several is set.
  return {{std::string(), PatchModel->PatchPanel, PatchModel}};
}

bool TPatchPrint::PrintDocumentsOnTape(const std::string& Queue, const TTapeMedia& Media,
                                       const std::vector<TPackedDocument>& Documents, int Copies,
                                       bool Several) {
  std::vector<std::string> Problems;
  // Several documents' problems name their files, as SeveralProblems names them.
  for (const TPackedDocument& D : Documents) {
    // An entry without a document skips the fit check but remains in the list handed to
    // PrintOnTape.
    if (!D.Document) continue;
    for (const TDesignProblem& Problem : CheckTape(*D.Document, Media))
      Problems.push_back((Several ? ExtractFileName(D.Name) + ": " : std::string()) +
                         Problem.Message);
  }
  // Several picks the question as well as the prefix. These are problems of fitting this tape,
  // asked separately from the design's own problems.
  if (!Problems.empty() && !(Several ? ConfirmSeveralProblems : ConfirmProblems)(Problems))
    return false;
  if (!PrintOnTape) return false;
  PrintOnTape(Queue, Media, Documents, Copies);
  return true;
}

bool TPatchPrint::Print() {
  if (!PrintDialog || !HasDocument()) return false;
  // Once, before any paper is used.
  if (!ConfirmDesign()) return false;
  if (!RunPrintDialog()) return false;
  // The tape test has to follow the dialog, where the user may have switched to another queue.
  if (const std::optional<TTapeMedia> Tape = TapeOf(*PrintDialog->printer()))
    return PrintDocumentsOnTape(PrintDialog->printer()->printerName().toStdString(), *Tape,
                                ThisDocument(), PrintDialog->printer()->copyCount());
  const std::unique_ptr<TPrinterJob> Job = CreateJob(*PrintDialog->printer());
  PrintJob(*Job, *PatchModel->PatchPanel);
  return true;
}

bool TPatchPrint::RunPrintDialog() {
  QPrinter& Printer = *PrintDialog->printer();
  // Taken before the dialog runs, as the dialog writes straight into this printer.
  const QPageLayout Before = Printer.pageLayout();
  // On a queue with a driver, Qt's print dialog hands back the queue's default paper unless its
  // page properties were opened (only they offer paper and orientation): the page setup stays.
  bool PropertiesOpened = false;
  std::vector<QMetaObject::Connection> Watches;
  for (QPushButton* Button : PrintDialog->findChildren<QPushButton*>("properties"))
    Watches.push_back(QObject::connect(Button, &QPushButton::clicked,
                                       [&PropertiesOpened] { PropertiesOpened = true; }));
  const bool Accepted = RunDialog(*PrintDialog);
  // The slots refer to a local flag while the dialog outlives this call; left connected, a later
  // click would write to a variable that is gone.
  for (const QMetaObject::Connection& Watch : Watches) QObject::disconnect(Watch);
  if (!Accepted) return false;
  // For example, A4 landscape before and Letter portrait handed back gives A4 landscape again,
  // unless the properties were opened; then the dialog's values stand.
  if (!PropertiesOpened) {
    Printer.setPageSize(Before.pageSize());
    Printer.setPageOrientation(Before.orientation());
  }
  KeepPageSetup(Printer);  // what Printer Setup shows next, and the next run
  return true;
}

void TPatchPrint::PrintJob(TPrinterJob& Job, const TPatchPanel& Panel) {
  TPrintout::PrintJob(Job, Panel, PatchModel);
}

bool TPatchPrint::PrintPreview() {
  if (!HasDocument()) return false;
  if (const std::optional<TTapeMedia> Tape = TapeOf(DialogPrinter())) {
    // The chain fixes the order: look at the labels, answer for the design, then print one copy.
    // Closing the preview prints nothing, yet the command returns true because there was a
    // document.
    if (PreviewTape && PreviewTape(*Tape, ThisDocument()) && ConfirmDesign())
      PrintDocumentsOnTape(DialogPrinter().printerName().toStdString(), *Tape, ThisDocument(), 1);
    return true;
  }
  RunPreview([this](QPrinter& Printer) { PaintRequested(Printer); });
  return true;
}

// Paint runs for every paint request, so it has to produce all pages each time. It is held by
// reference, which works because the dialog is modal and destroyed before this returns.
void TPatchPrint::RunPreview(const std::function<void(QPrinter&)>& Paint) {
  QWidget* Owner = PrintDialog ? PrintDialog->parentWidget() : nullptr;
  QPrintPreviewDialog Preview(&DialogPrinter(), Owner);
  Preview.setWindowTitle(QCoreApplication::translate("qm::TPatchPrint", "Print Preview"));
  QObject::connect(&Preview, &QPrintPreviewDialog::paintRequested, &Preview,
                   [&Paint](QPrinter* Printer) { Paint(*Printer); });
  RunDialog(Preview);
}

namespace {

// The preview paints into a picture; its Print button paints onto the printer, which is where
// paper gets used.
bool ToPaper(QPrinter& Printer) {
  const QPaintEngine* Engine = Printer.paintEngine();
  // A printer without an engine counts as paper, so in doubt the question is asked.
  return !Engine || Engine->type() != QPaintEngine::Picture;
}

}  // namespace

// Reruns the check on each document and keeps their order; entries without a document add nothing.
std::vector<std::string> TPatchPrint::SeveralProblems(
    const std::vector<TPackedDocument>& Documents) {
  std::vector<std::string> Problems;
  for (const TPackedDocument& D : Documents) {
    if (!D.Document) continue;
    for (const std::string& Problem : ProblemsNow(*D.Document))
      Problems.push_back(ExtractFileName(D.Name) + ": " + Problem);
  }
  return Problems;
}

bool TPatchPrint::PrintSeveral(const std::vector<TPackedDocument>& Documents) {
  if (Documents.empty()) return false;
  // Once, before the preview from which paper is used, as Print asks before its dialog.
  const std::vector<std::string> Problems = SeveralProblems(Documents);
  if (!Problems.empty() && !ConfirmSeveralProblems(Problems)) return false;
  if (const std::optional<TTapeMedia> Tape = TapeOf(DialogPrinter())) {
    // Every document's rows in order, a label each.
    if (PreviewTape && PreviewTape(*Tape, Documents))
      PrintDocumentsOnTape(DialogPrinter().printerName().toStdString(), *Tape, Documents, 1, true);
    return true;
  }
  // The painting asks nothing, unlike PaintRequested, since the problems were settled above. Each
  // request gets a fresh job for the printer Qt passes in.
  RunPreview([&](QPrinter& Printer) {
    // A slot of Qt's: nothing may leave it.
    RunCommand([&] {
      const std::unique_ptr<TPrinterJob> Job = CreateJob(Printer);
      PrintoutOf(Documents)(*Job);
    });
  });
  return true;
}

bool TPatchPrint::PreviewSeveral(const std::vector<TPackedDocument>& Documents) {
  if (Documents.empty()) return false;
  // A printer of its own that only draws the preview: files get no calibration, and no print
  // queue is asked for anything.
  QPrinter Pages(QPrinter::HighResolution);
  Pages.setOutputFormat(QPrinter::PdfFormat);
  // ExportSeveral reads this same layout, so the previewed pages have the paper and orientation of
  // the exported ones.
  Pages.setPageLayout(DialogPrinter().pageLayout());
  QWidget* Owner = PrintDialog ? PrintDialog->parentWidget() : nullptr;
  // Declared after Pages on purpose: locals are destroyed in reverse order, so the preview widget,
  // a child of the dialog, goes before the printer it points to.
  QDialog Dialog(Owner);
  Dialog.setWindowTitle(QCoreApplication::translate("qm::TPatchPrint", "Export Several"));
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Preview = new QPrintPreviewWidget(&Pages, &Dialog);
  Preview->setObjectName("ExportPreview");
  // Page under page, each as wide as the dialog, as Qt's own preview starts.
  Preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  Preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  QObject::connect(Preview, &QPrintPreviewWidget::paintRequested, &Dialog, [&](QPrinter* Printer) {
    // A slot of Qt's: nothing may leave it.
    RunCommand([&] {
      const std::unique_ptr<TPrinterJob> Job = CreatePlainJob(*Printer);
      PrintoutOf(Documents)(*Job);
    });
  });
  Layout->addWidget(Preview);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &Dialog);
  Buttons
      ->addButton(QCoreApplication::translate("qm::TPatchPrint", "&Export"),
                  QDialogButtonBox::AcceptRole)
      ->setDefault(true);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  Layout->addWidget(Buttons);
  Dialog.resize(800, 600);
  // Requested only after the paint slot is connected, as the signal would otherwise reach nobody.
  Preview->updatePreview();
  return RunDialog(Dialog);
}

std::vector<std::string> TPatchPrint::ExportSeveral(const std::string& FileName,
                                                    TExportFormat Format,
                                                    const std::vector<TPackedDocument>& Documents,
                                                    const TConfirmReplace& ConfirmReplace) {
  // Without documents no file is touched and the list of written files is empty.
  if (Documents.empty()) return {};
  return ExportPrintout(FileName, Format, DialogPrinter().pageLayout(), kDefaultPngDpi,
                        PrintoutOf(Documents), TReadOnly::Refuse, ConfirmReplace);
}

void TPatchPrint::PaintRequested(QPrinter& Printer) {
  // A slot of Qt's: nothing may leave it.
  RunCommand([&] {
    // The qualifier is needed: the new variable already hides the function of the same name within
    // its own initializer.
    const bool ToPaper = qm::ToPaper(Printer);
    if (!HasDocument()) return;
    // Only the Print button leads to the question; asking for the preview's own painting would
    // bring it up at every redraw.
    if (ToPaper && !ConfirmDesign()) return;
    const std::unique_ptr<TPrinterJob> Job = CreateJob(Printer);
    PrintJob(*Job, *PatchModel->PatchPanel);
  });
}

// Needs the print dialog but no document, so a printer can be calibrated with nothing open.
bool TPatchPrint::PrintCalibrationPage() {
  if (!PrintDialog || !RunPrintDialog()) return false;
  QPrinter& Printer = *PrintDialog->printer();
  // A tape printer gets a ruler along its tape instead: tape has only that calibration.
  if (const std::optional<TTapeMedia> Tape = TapeOf(Printer)) {
    if (!PrintTapeRuler) return false;
    PrintTapeRuler(Printer.printerName().toStdString(), *Tape);
    return true;
  }
  TCalibrationPage Page;
  Page.Printer = ToCp1252(Printer.printerName());
  const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
  // The printable area starts at the margin, so its offset is added to get distances from the
  // paper's edge: with a left margin of 5 mm the zero lies 5 + kCalibrationZeroMm mm in.
  Page.ZeroFromLeftMm = Area.left() + kCalibrationZeroMm;
  Page.ZeroFromTopMm = Area.top() + kCalibrationZeroMm;
  // A plain job, because a calibrated one would move the marks and the measurement would include
  // the old correction.
  const std::unique_ptr<TPrinterJob> Job = CreatePlainJob(Printer);
  // Qualified to reach the free function; the bare name would find this member, which takes no
  // arguments.
  qm::PrintCalibrationPage(*Job, Page);
  return true;
}

// Does not ask about design problems; that is left to ConfirmExport, which runs before a file is
// chosen.
std::vector<std::string> TPatchPrint::Export(const std::string& FileName, TExportFormat Format,
                                             const TConfirmReplace& ConfirmReplace) {
  if (!HasDocument()) return {};
  return ExportPrintout(FileName, Format, DialogPrinter().pageLayout(), kDefaultPngDpi,
                        *PatchModel->PatchPanel, PatchModel, TReadOnly::Refuse, ConfirmReplace);
}

}  // namespace qm
