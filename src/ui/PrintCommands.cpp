// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands for paper and files of the printout: Print, Printer Setup, Print
// Preview, the calibration page, Export, Print Several, Export Several and Check Design.
#include "ui/Main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <algorithm>
#include <stdexcept>

#include "core/Errors.h"
#include "core/PathText.h"
#include "core/Stream.h"
#include "model/DesignCheck.h"
#include "print/PrintSystem.h"
#include "print/TapePrintout.h"
#include "ui/CalibrationBox.h"
#include "ui/TapeSetupForm.h"
#include "view/Command.h"
#include "view/PatchPrint.h"
#include "view/TapePreview.h"

namespace qm {
namespace {

// Print, Print Preview, Export and Check Design with no panel loaded say so instead of offering
// a dialog whose choice would come to nothing, or doing nothing at all.
const char* const kNothingToPrint =
    QT_TRANSLATE_NOOP("qm::TMainForm", "Nothing to print yet: choose a Patchpanel with New first.");
const char* const kNothingToExport = QT_TRANSLATE_NOOP(
    "qm::TMainForm", "Nothing to export yet: choose a Patchpanel with New first.");
const char* const kNothingToCheck =
    QT_TRANSLATE_NOOP("qm::TMainForm", "Nothing to check yet: choose a Patchpanel with New first.");

}  // namespace

bool TMainForm::NothingLoaded(const char* Message) {
  if (PatchModel1.Active()) return false;
  statusBar()->showMessage(tr(Message), 10000);
  return true;
}

bool TMainDialogs::ChooseExportFile(QWidget*, std::string&, TExportFormat&, QPageLayout&) {
  return false;
}

void TMainDialogs::ShowDesignCheck(QWidget*, const std::vector<std::string>&) {}

bool TMainDialogs::ChooseDocuments(QWidget*, const std::string&, std::vector<std::string>&) {
  return false;
}

bool TMainDialogs::AskReplacePages(QWidget*, const std::vector<std::string>&) {
  return false;
}

void TMainForm::PrintExecute() {
  if (NothingLoaded(kNothingToPrint)) return;
  CreatePrintDialogs();
  // Printing clears the selection: the view shows the design as it now is.
  if (!PatchPrint1->Print()) return;
  PatchModel1.AnnounceChange();
  const QPrinter& Printer = *PrintDialog1->printer();
  const QString Where =
      Printer.outputFileName().isEmpty() ? Printer.printerName() : Printer.outputFileName();
  statusBar()->showMessage(tr("Sent to \"%1\".").arg(QFileInfo(Where).fileName()));
}

void TMainForm::PrintSetupExecute() {
  CreatePrintDialogs();
  // A tape printer has a tape where a paper printer has paper.
  const QPrinter& Printer = *PrinterSetupDialog1->printer();
  if (const std::optional<TTapePrinter> Tape = PatchPrint1->TapePrinterFor(Printer)) {
    TTapeSetupForm Setup(Printer.printerName(), *Tape, this);
    if (PatchPrint1->RunDialog(Setup)) (void)Setup.Save();
    return;
  }
  // The calibration belongs to the printer the dialog is for.
  CalibrationBox1->Load(*PrinterSetupDialog1->printer());
  if (PatchPrint1->PrinterSetup()) (void)CalibrationBox1->Save();
}

void TMainForm::PrintPreviewExecute() {
  if (NothingLoaded(kNothingToPrint)) return;
  CreatePrintDialogs();
  // Printing clears the selection: the view shows the design as it now is.
  if (PatchPrint1->PrintPreview()) PatchModel1.AnnounceChange();
}

void TMainForm::PrintCalibrationPageExecute() {
  CreatePrintDialogs();
  PatchPrint1->PrintCalibrationPage();
}

void TMainForm::ExportExecute() {
  if (NothingLoaded(kNothingToExport)) return;
  if (!PatchPrint1->ConfirmExport()) return;
  std::string FileName;
  TExportFormat Format = TExportFormat::Pdf;
  if (!ChooseExportFile(FileName, Format)) return;
  const std::vector<std::string> Files =
      PatchPrint1->Export(FileName, Format, ReplacePagesQuestion());
  PatchModel1.AnnounceChange();  // exporting clears the selection, as printing does
  ShowExported(Files);
}

bool TMainForm::ChooseExportFile(std::string& FileName, TExportFormat& Format) {
  // The page setup's paper and orientation, shown and changed in the dialog, as Printer Setup
  // would change them.
  QPageLayout Page = PageSetup();
  if (const std::string& Document = FSession->FileName(); !Document.empty()) {
    const QFileInfo Saved(PathText(Document));
    FileName = PathBytes(Saved.dir().filePath(Saved.completeBaseName() + ".pdf"));
  }
  if (!FDialogs.ChooseExportFile(this, FileName, Format, Page)) return false;
  SetPageSetup(Page);
  return true;
}

TConfirmReplace TMainForm::ReplacePagesQuestion() {
  return [this](const std::vector<std::string>& Existing) {
    return FDialogs.AskReplacePages(this, Existing);
  };
}

void TMainForm::ShowExported(const std::vector<std::string>& Files) {
  if (Files.empty()) return;  // the existing pages were kept
  QStringList Names;
  for (const std::string& File : Files) Names << PathText(ExtractFileName(File));
  statusBar()->showMessage(
      Names.size() == 1 ? tr("Exported to %1.").arg(Names.front())
                        : tr("Exported %1 pages: %2.").arg(Names.size()).arg(Names.join(", ")));
}

bool TMainForm::ReadSeveral(const std::string& Title, TPackedFiles& Files) {
  std::vector<std::string> Names;
  if (!FDialogs.ChooseDocuments(this, Title, Names) || Names.empty()) return false;
  if (!Files.Read(Names, PatchModel1.Prompt)) return false;
  // The open design takes part as it was saved; its changes since are not on paper.
  if (FSession->Unsaved() && !FSession->FileName().empty() &&
      std::find(Names.begin(), Names.end(), FSession->FileName()) != Names.end())
    statusBar()->showMessage(tr("%1 takes part as it was last saved.")
                                 .arg(PathText(ExtractFileName(FSession->FileName()))));
  return true;
}

void TMainForm::PrintSeveralExecute() {
  TPackedFiles Files;
  if (!ReadSeveral(tr("Print Several").toStdString(), Files)) return;
  CreatePrintDialogs();
  PatchPrint1->PrintSeveral(Files.Documents());
}

void TMainForm::ExportSeveralExecute() {
  TPackedFiles Files;
  if (!ReadSeveral(tr("Export Several").toStdString(), Files)) return;
  const std::vector<TPackedDocument> Documents = Files.Documents();
  // Asked once for all of them, before the file is chosen, as Export asks.
  const std::vector<std::string> Problems = TPatchPrint::SeveralProblems(Documents);
  if (!Problems.empty() && !PatchPrint1->ConfirmSeveralExportProblems(Problems)) return;
  std::string FileName;
  TExportFormat Format = TExportFormat::Pdf;
  if (!ChooseExportFile(FileName, Format)) return;
  // The packed pages on that paper before anything is written.
  if (!PatchPrint1->PreviewSeveral(Documents)) return;
  ShowExported(PatchPrint1->ExportSeveral(FileName, Format, Documents, ReplacePagesQuestion()));
}

void TMainForm::CheckDesignExecute() {
  if (NothingLoaded(kNothingToCheck)) return;
  PatchModel1.DesignCheck.Check(PatchModel1);
  std::vector<std::string> Problems = PatchModel1.DesignCheck.Messages();
  // On a tape printer, also what would not fit on its tape, as Print asks about it.
  if (const std::optional<TTapeMedia> Tape = PatchPrint1->TapeOf(ApplicationPrinter()))
    for (const TDesignProblem& Problem : CheckTape(PatchModel1, *Tape))
      Problems.push_back(Problem.Message);
  // The outlines on the panel, as the list tells.
  ScreenViewer1->Repaint();
  FDialogs.ShowDesignCheck(this, Problems);
}

void TMainForm::CreatePrintDialogs() {
  // Made at first use rather than with the window: asking the print system for its printers
  // would slow down every start.
  if (!PrintDialog1) {
    PrintDialog1 = CreatePrintDialog(this);
    PatchPrint1->PrintDialog = PrintDialog1.get();
  }
  if (!PrinterSetupDialog1) {
    PrinterSetupDialog1 = CreatePrinterSetupDialog(this);
    CalibrationBox1 = AddCalibrationBox(*PrinterSetupDialog1);
    PatchPrint1->SetupDialog = PrinterSetupDialog1.get();
  }
}

void TMainForm::InstallTapePrinting() {
  // Tape printers are CUPS queues with tape drivers; their jobs go as the tool sends them.
  PatchPrint1->TapePrinterOf = QueueTapePrinter;
  PatchPrint1->PrintOnTape = [this](const std::string& Queue, const TTapeMedia& Media,
                                    const std::vector<TPackedDocument>& Documents, int Copies) {
    const std::string Title = FSession->FileName().empty() ? std::string("Quillmark")
                                                           : ExtractFileName(FSession->FileName());
    PrintTape(Queue, Media, Documents, Copies, Title);
  };
  PatchPrint1->PrintTapeRuler = [](const std::string& Queue, const TTapeMedia& Media) {
    qm::PrintTapeRuler(Queue, Media);
  };
  PatchPrint1->PreviewTape = [this](const TTapeMedia& Media,
                                    const std::vector<TPackedDocument>& Documents) {
    return PreviewTapeLabels(this, Media, Documents, PatchPrint1->RunDialog);
  };
}

}  // namespace qm
