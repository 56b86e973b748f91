// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DocumentExport.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "cli/DocumentLint.h"
#include "cli/ToolDocument.h"
#include "core/Errors.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/PrintoutExport.h"
#include "print/StripPacking.h"
#include "print/TapePrintout.h"

namespace qm {
namespace {

// Turns the arguments of an export into checked options, and those options into a written file.
// Parsing settles what depends on several options together and throws TUsageError before any
// document is opened. ExportDocument then runs Export, which reads the documents, starts the Qt
// application, tells the design problems and writes to tape or paper. Failures on the way become a
// TToolFault, which leaves Export for RunReported.
struct TPaper {
  const char* Name;
  QPageSize::PageSizeId Id;
};
constexpr TPaper kPapers[] = {
    {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}, {"A3", QPageSize::A3}};

// The form of std::equal with both ends makes texts of different length unequal. The casts are
// needed because tolower is undefined for negative char values.
bool SameLetters(const std::string& A, const std::string& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}

const char* const kDpiRange = "--dpi needs a whole number of dots per inch from 10 to 600";

int DpiOf(const std::string& Text) {
  // Digits only: no sign, no blanks, no unit.
  if (Text.empty() || Text.size() > 4 ||
      !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
    throw TUsageError(kDpiRange);
  // At most four digits get here, so stoi can neither fail nor overflow; "0300" gives 300.
  const int Dpi = std::stoi(Text);
  if (Dpi < kMinPngDpi || Dpi > kMaxPngDpi) throw TUsageError(kDpiRange);
  return Dpi;
}

// The paper of the program's printer when it prints to a PDF file: the margins of a new PDF
// printer, with the chosen paper in landscape unless told otherwise.
QPageLayout PaperLayout(const TExportOptions& Options) {
  // The margins are in points: 10 of them are about 3.5 mm.
  return QPageLayout(QPageSize(Options.Paper),
                     Options.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

void Export(const TExportOptions& Options, std::ostream& Err) {
  // Every document is read before anything is measured or written.
  std::vector<std::unique_ptr<TToolDocument>> Read;
  for (const std::string& Document : Options.Documents)
    Read.push_back(std::make_unique<TToolDocument>(Document, Err));

  // Held to the end of the function, because measuring and printing need a live application; null
  // when the caller already has one.
  const std::unique_ptr<QGuiApplication> App = StartApplication();
  // Told as lint tells them, before anything is written; --strict refuses once all are told.
  bool Refused = false;
  std::vector<TPackedDocument> Documents;
  for (size_t I = 0; I < Read.size(); ++I) {
    // Caught for each document, so that the problems of the later ones are still told before the
    // export is refused.
    try {
      TellProblemsFirst(Read[I]->Model, Options.Documents[I], Options.Strict, Err);
    } catch (const TToolFault&) {
      Refused = true;
    }
    // Holds pointers into the documents owned by Read, so Read must outlive this list.
    Documents.push_back({Options.Documents[I], &Read[I]->Panel, &Read[I]->Model});
  }
  std::optional<TTapeMedia> Tape;
  if (Options.TapeMm > 0) {
    Tape = TapeForFiles(Options.TapeMm, Options.Dpi);
    for (size_t I = 0; I < Read.size(); ++I)
      if (TellProblems(CheckTape(Read[I]->Model, *Tape), Options.Documents[I], Err) > 0 &&
          Options.Strict)
        Refused = true;
  }
  // The fault is empty because the problems have already been written to Err.
  if (Refused) throw TToolFault{};
  try {
    if (Tape)
      ExportTape(Options.Output, ExportFormat(Options), *Tape, Documents,
                 ReadOnlyRule(Options.Force));
    else
      ExportPrintout(Options.Output, ExportFormat(Options), PaperLayout(Options), Options.Dpi,
                     PrintoutOf(Documents), ReadOnlyRule(Options.Force));
  } catch (const EReadOnlyFile& E) {
    throw TToolFault{E.FileName, kReadOnlyRefused};
  } catch (const EExportError& E) {
    throw TToolFault{E.FileName, "cannot be written: " + E.Reason};
  }
}

}  // namespace

double TapeWidthOf(const std::string& Text) {
  const char* const Need = "--tape needs a tape width in millimetres, such as 12";
  std::string Number = Text;
  // A bare "mm" is not shortened, and the character test below then refuses it.
  if (Number.size() > 2 && Number.compare(Number.size() - 2, 2, "mm") == 0)
    Number.resize(Number.size() - 2);
  // Digits and dots only, which keeps out forms strtod would accept, such as "1e3", "inf" or a
  // sign.
  if (Number.empty() || Number.size() > 5 ||
      Number.find_first_not_of("0123456789.") != std::string::npos)
    throw TUsageError(Need);
  char* End = nullptr;
  const double Mm = std::strtod(Number.c_str(), &End);
  // "1.2.3" passes the character test, but strtod stops at the second dot, so End falls short of
  // the end. "0" fails the second condition, as 0 stands for paper in TapeMm.
  if (End != Number.c_str() + Number.size() || !(Mm > 0)) throw TUsageError(Need);
  return Mm;
}

int TapeDpiOf(const std::string& Text) {
  // Compared as text, so "0180" is refused too.
  if (Text != "180" && Text != "360")
    throw TUsageError("--dpi with --tape needs the tape printer's resolution: 180 or 360");
  return std::stoi(Text);
}

TTapeMedia TapeForFiles(double TapeMm, int Dpi) {
  // When no head matches, the message lists the widths known at this resolution, so the user can
  // pick one.
  if (std::optional<TTapeMedia> Media = TapeOfHead(TapeMm, Dpi)) return *Media;
  std::string Widths;
  for (const TTapeHead& Head : KnownTapeHeads())
    if (Head.Dpi == Dpi) Widths += (Widths.empty() ? "" : ", ") + TapeWidthText(Head.TapeMm);
  throw TUsageError("there is no " + TapeWidthText(TapeMm) + " mm tape at " + std::to_string(Dpi) +
                    " dpi (" + Widths + " mm)");
}

QPageSize::PageSizeId PaperNamed(const std::string& Name) {
  for (const TPaper& Paper : kPapers)
    if (SameLetters(Name, Paper.Name)) return Paper.Id;
  throw TUsageError("unknown paper '" + Name + "' (A4, Letter or A3)");
}

TExportFormat ExportFormat(const TExportOptions& Options) {
  // Any other name gets a PDF, as it always did.
  return ExportFormatOf(Options.Output).value_or(TExportFormat::Pdf);
}

TExportOptions ParseExportArguments(const std::vector<std::string>& Args) {
  TExportOptions Options;
  // Remembers that an option was given, since the default paper or resolution looks the same as
  // one asked for.
  bool DpiGiven = false, PaperGiven = false;
  // Kept as text until all arguments are read: its allowed values depend on --tape, which may come
  // after --dpi.
  std::string DpiText;
  const std::vector<std::string> Files = ParseArguments(Args, Options.Help, [&](size_t& I) {
    std::string Value;
    if (Args[I] == "--force") {
      Options.Force = true;
    } else if (Args[I] == "--strict") {
      Options.Strict = true;
    } else if (Args[I] == "--portrait") {
      Options.Portrait = true;
      PaperGiven = true;
    } else if (TakesValue(Args, I, "--paper", Value,
                          "--paper needs a paper size (A4, Letter or A3)")) {
      Options.Paper = PaperNamed(Value);
      PaperGiven = true;
    } else if (TakesValue(Args, I, "--dpi", Value, kDpiRange)) {
      DpiText = Value;
      DpiGiven = true;
    } else if (TakesValue(Args, I, "--tape", Value,
                          "--tape needs a tape width in millimetres, such as 12")) {
      Options.TapeMm = TapeWidthOf(Value);
    } else {
      return false;
    }
    return true;
  });
  // Returns before the file checks, so a request for help needs no file names.
  if (Options.Help) return Options;
  if (Files.size() < 2)
    throw TUsageError("export takes one or more DOCUMENT.ppf and an OUTPUT.pdf, .svg or .png");
  // The last name is the output and the ones before it are documents, so two names are the least
  // that will do.
  Options.Documents.assign(Files.begin(), Files.end() - 1);
  // An output name among the documents is a slip that would otherwise read a PDF as a document.
  for (const std::string& Document : Options.Documents)
    if (ExportFormatOf(Document))
      throw TUsageError("'" + Document + "' is not a document: the last file is the output");
  Options.Document = Files.front();
  Options.Output = Files.back();
  CheckOutputName(Options.Output, Options.Documents, "a .pdf, .svg or .png");
  if (Options.TapeMm > 0) {
    if (PaperGiven) throw TUsageError("--paper and --portrait are for paper, not for --tape");
    if (ExportFormat(Options) == TExportFormat::Svg)
      throw TUsageError("--tape makes a .pdf or .png");
    // A tape without --dpi gets 180, replacing the default of 300 meant for a PNG.
    Options.Dpi = DpiGiven ? TapeDpiOf(DpiText) : 180;
    // Called only for its exception: a width with no tape at this resolution is refused here,
    // before any document is read.
    TapeForFiles(Options.TapeMm, Options.Dpi);
    return Options;
  }
  // The number is checked before the format, so a bad --dpi with a PDF output is told as a bad
  // number.
  if (DpiGiven) Options.Dpi = DpiOf(DpiText);
  if (DpiGiven && ExportFormat(Options) != TExportFormat::Png)
    throw TUsageError("--dpi is for a PNG output only");
  return Options;
}

std::unique_ptr<QGuiApplication> StartApplication() {
  // Static because QGuiApplication keeps references to argc and argv, which must stay valid for as
  // long as it lives.
  static int Argc = 1;
  static char Name[] = "quillmark-ppd";
  static char* Argv[] = {Name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  // Has to be set before the application is constructed, which is when Qt chooses its platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(Argc, Argv);
}

int ExportDocument(const TExportOptions& Options, std::ostream& Err) {
  return RunReported(Options.Document, Err, [&] { Export(Options, Err); });
}

}  // namespace qm
