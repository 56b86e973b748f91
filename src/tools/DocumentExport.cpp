/*
 * Turns the arguments of an export into options and carries the export out, turning failures into
 * a line on the error stream and exit status 1. Data runs from the loaded model and panel through
 * the print routine, which draws on a canvas over a QPainter, into a QPdfWriter that writes to the
 * path of a replacing file. That file is committed last, after the print job has ended. Objects
 * are declared so that each is destroyed before what it refers to.
 */
#include "tools/DocumentExport.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "canvas/PainterCanvas.h"
#include "model/Errors.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/Printout.h"
#include "model/Stream.h"
#include "tools/ToolDocument.h"

namespace qm {
namespace {

struct TPaper {
  const char* Name;
  QPageSize::PageSizeId Id;
};
constexpr TPaper kPapers[] = {
    {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}, {"A3", QPageSize::A3}};

// Compares without regard to case, so "letter" finds "Letter". The four-iterator std::equal also
// demands equal lengths, so "A" does not match "A4". The casts are needed because tolower is
// undefined for negative char values.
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

// The PDF as a print job at the printer's high resolution, through Qt's PDF writer: the same
// engine as the program's PDF printer, without the print system or any window.
class TPdfJob : public TPrinterJob {
 public:
  explicit TPdfJob(QPdfWriter& Writer) : FWriter(Writer) {}
  // An exception thrown while pages are drawn still closes the painter here, before the writer it
  // paints on is destroyed.
  ~TPdfJob() override { Abort(); }
  TPdfJob(const TPdfJob&) = delete;
  TPdfJob& operator=(const TPdfJob&) = delete;

  // A job still running is dropped first. The canvas returned belongs to this object and is valid
  // until End, Abort or the next Begin.
  TCanvas& Begin(const std::string& Title) override {
    Abort();
    FWriter.setTitle(QFile::decodeName(QByteArray::fromStdString(Title)));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(&FWriter)) {
      // With no painter left, NewPage and End report a missing job instead of using one that never
      // began.
      FPainter.reset();
      throw EPrinterError("the PDF could not be started");
    }
    FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
    return *FCanvas;
  }
  void NewPage() override {
    if (!FPainter || !FWriter.newPage()) throw EPrinterError("no new page could be started");
  }
  void End() override {
    if (!FPainter) throw EPrinterError("no job is running");
    // The canvas refers to the painter, so it goes first. The result of end() is kept so that the
    // painter is released even when the failure is thrown.
    FCanvas.reset();
    const bool Ended = FPainter->end();
    FPainter.reset();
    if (!Ended) throw EPrinterError("the PDF could not be finished");
  }
  // May be called at any time, also with no job or after End, since every step allows for null
  // pointers.
  void Abort() noexcept override {
    FCanvas.reset();
    if (FPainter && FPainter->isActive()) FPainter->end();
    FPainter.reset();
  }

 private:
  QPdfWriter& FWriter;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterCanvas> FCanvas;
};

// The program's printer as a PDF: its high resolution and the margins of a new PDF printer, with
// the chosen paper in landscape unless told otherwise.
void SetUpPdfWriter(QPdfWriter& Writer, const TExportOptions& Options) {
  // At 1200 dots per inch a point is 1200 / 72, about 16.7 dots, so the 10-point margins below are
  // about 167 dots wide.
  Writer.setResolution(1200);
  Writer.setPageLayout(QPageLayout(
      QPageSize(Options.Paper), Options.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
      QMarginsF(10, 10, 10, 10), QPageLayout::Point));
}

// Fonts and PDF pages need a GUI application, but no screen: Qt's offscreen platform serves,
// unless the user has named a platform. Reading the document needs none.
std::unique_ptr<QGuiApplication> StartApplication() {
  // QGuiApplication keeps references to the argument count and array, which must live as long as
  // it does; hence the statics.
  static int Argc = 1;
  static char Name[] = "quillmark-ppd";
  static char* Argv[] = {Name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(Argc, Argv);
}

// The document is loaded before the output is opened, so one that cannot be read never gets as far
// as the output file.
void Export(const TExportOptions& Options, std::ostream& Err) {
  TPatchPanel Panel;
  TConsolePrompt Prompt(Options.Document, Err);
  TPatchModel Model;
  Model.PatchPanel = &Panel;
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
  // Created before the writer and therefore destroyed after it, so the application is there for as
  // long as pages are written.
  const std::unique_ptr<QGuiApplication> App = StartApplication();
  QPdfWriter Writer(QFile::decodeName(QByteArray::fromStdString(Output->Path())));
  SetUpPdfWriter(Writer, Options);
  try {
    // The job's scope closes before Commit, so no painter is active on the writer by then.
    TPdfJob Job(Writer);
    TPrintout::PrintJob(Job, Panel, &Model);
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
      // The next argument is taken as the size whatever it looks like: "--paper --portrait" fails
      // as an unknown paper.
      if (++I == Args.size()) throw TUsageError("--paper needs a paper size (A4, Letter or A3)");
      Options.Paper = PaperNamed(Args[I]);
    } else if (InOptions && Arg.rfind("--paper=", 0) == 0) {
      // The prefix has 8 characters, so "--paper=A3" leaves "A3"; an empty size is refused by
      // PaperNamed. When the option is repeated, the last one wins.
      Options.Paper = PaperNamed(Arg.substr(8));
    } else if (InOptions && Arg.size() > 1 && Arg[0] == '-') {
      // A lone "-" is not an option and counts as a file name, as does everything after "--".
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
    // A fault without a file prints nothing more but still gives status 1.
    if (!Fault.File.empty()) Err << Fault.File << ": " << Fault.Message << '\n';
    return 1;
  } catch (const std::exception& E) {
    Err << Options.Document << ": " << E.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace qm
