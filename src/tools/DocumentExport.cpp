#include "tools/DocumentExport.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "canvas/RecordingCanvas.h"
#include "model/Errors.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/Stream.h"
#include "tools/ToolDocument.h"
#include "view/PatchPrint.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

struct TPaper {
  const char* Name;
  QPageSize::PageSizeId Id;
};
constexpr TPaper kPapers[] = {
    {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}, {"A3", QPageSize::A3}};

bool SameLetters(const std::string& A, const std::string& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}

QPageSize::PageSizeId PaperNamed(const std::string& Name) {
  for (const TPaper& Paper : kPapers)
    if (SameLetters(Name, Paper.Name)) return Paper.Id;
  throw TUsageError("unknown paper '" + Name + "' (A4, Letter or A3)");
}

using TExportFault = TToolFault;

// Stands in for the screen view, which the document repaints after a load. That paint is what
// fills the colour marks with the background fields' spans, and printing takes the texts'
// background colours from them, so it has to happen here too; nothing is shown.
class TOffscreenView : public TRepaintTarget {
 public:
  explicit TOffscreenView(TPatchModel& Model) : FModel(Model) {}

  void Repaint() override {
    TRecordingCanvas Canvas;
    Canvas.SetTextAlign(TA_CENTER | TA_TOP);
    FModel.Draw(Canvas, ScreenMapX, ScreenMapY);
    if (!FModel.Active()) return;
    FModel.ForEachFigure([&](TFigure& F) { F.Draw(Canvas, ScreenMapX, ScreenMapY); });
  }

 private:
  TPatchModel& FModel;
};

// The program's printer as a PDF writer: high resolution and the margins of a new printer, with
// the chosen paper in landscape unless told otherwise.
void SetUpPdfPrinter(QPrinter& Printer, const TExportOptions& Options, const std::string& File) {
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(File)));
  Printer.setPageSize(QPageSize(Options.Paper));
  Printer.setPageOrientation(Options.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

// Fonts and PDF pages need a GUI application, but no screen: Qt's offscreen platform serves,
// unless the user has named a platform. Reading the document needs none.
std::unique_ptr<QGuiApplication> StartApplication() {
  static int Argc = 1;
  static char Name[] = "quillmark-ppd";
  static char* Argv[] = {Name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(Argc, Argv);
}

void Export(const TExportOptions& Options, std::ostream& Err) {
  TPatchPanel Panel;
  TConsolePrompt Prompt(Options.Document, Err);
  TPatchModel Model;
  TOffscreenView View(Model);
  Model.PatchPanel = &Panel;
  Model.Viewer = &View;
  Model.Prompt = &Prompt;
  LoadToolDocument(Model, Prompt, Options.Document);

  // The PDF takes the output's name only once the job has ended, so that a failed export leaves
  // an existing file as it was.
  std::optional<TReplacingFile> Output;
  try {
    Output.emplace(Options.Output);
  } catch (const EFCreateError& E) {
    throw TExportFault{Options.Output, "cannot be written: " + E.Reason};
  }
  const std::unique_ptr<QGuiApplication> App = StartApplication();
  QPrinter Printer(QPrinter::HighResolution);
  SetUpPdfPrinter(Printer, Options, Output->Path());
  TPatchPrint Printout;
  Printout.PatchModel = &Model;
  try {
    TQPrinterJob Job(Printer);
    Printout.PrintJob(Job, Panel);
  } catch (const EPrinterError&) {
    throw TExportFault{Options.Output, "cannot be written: the PDF printer failed"};
  }
  try {
    Output->Commit();
  } catch (const EFCreateError& E) {
    throw TExportFault{Options.Output, "cannot be written: " + E.Reason};
  }
}

}  // namespace

TExportOptions ParseExportArguments(const std::vector<std::string>& Args) {
  TExportOptions Options;
  std::vector<std::string> Files;
  bool InOptions = true;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    if (InOptions && (Arg == "-h" || Arg == "--help")) {
      Options.Help = true;
      return Options;
    }
    if (InOptions && Arg == "--") {
      InOptions = false;
    } else if (InOptions && Arg == "--portrait") {
      Options.Portrait = true;
    } else if (InOptions && Arg == "--paper") {
      if (++I == Args.size()) throw TUsageError("--paper needs a paper size (A4, Letter or A3)");
      Options.Paper = PaperNamed(Args[I]);
    } else if (InOptions && Arg.rfind("--paper=", 0) == 0) {
      Options.Paper = PaperNamed(Arg.substr(8));
    } else if (InOptions && Arg.size() > 1 && Arg[0] == '-') {
      throw TUsageError("unknown option '" + Arg + "'");
    } else {
      Files.push_back(Arg);
    }
  }
  if (Files.size() != 2) throw TUsageError("export takes a DOCUMENT.ppf and an OUTPUT.pdf");
  Options.Document = Files[0];
  Options.Output = Files[1];
  return Options;
}

int ExportDocument(const TExportOptions& Options, std::ostream& Err) {
  try {
    Export(Options, Err);
  } catch (const TExportFault& Fault) {
    if (!Fault.File.empty()) Err << Fault.File << ": " << Fault.Message << '\n';
    return 1;
  } catch (const std::exception& E) {
    Err << Options.Document << ": " << E.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace qm
