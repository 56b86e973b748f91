#include "tools/DocumentExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "model/Errors.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/PrintoutExport.h"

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

const char* const kDpiRange = "--dpi needs a whole number of dots per inch from 10 to 600";

int DpiOf(const std::string& Text) {
  // Digits only: no sign, no blanks, no unit.
  if (Text.empty() || Text.size() > 4 ||
      !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
    throw TUsageError(kDpiRange);
  const int Dpi = std::stoi(Text);
  if (Dpi < kMinPngDpi || Dpi > kMaxPngDpi) throw TUsageError(kDpiRange);
  return Dpi;
}

QPageSize::PageSizeId PaperNamed(const std::string& Name) {
  for (const TPaper& Paper : kPapers)
    if (SameLetters(Name, Paper.Name)) return Paper.Id;
  throw TUsageError("unknown paper '" + Name + "' (A4, Letter or A3)");
}

// A fault that ends the export, with the file it concerns.
struct TExportFault {
  std::string File;
  std::string Message;
};

// What the document asks the user goes to stderr. Nobody is there to pick a panel definition in
// the open dialog, so it counts as cancelled; either way the export must not go on.
class TConsolePrompt : public TUserPrompt {
 public:
  TConsolePrompt(const std::string& Document, std::ostream& Err) : FDocument(Document), FErr(Err) {}

  void ShowError(const std::string& Text) override {
    FErr << FDocument << ": " << Text << '\n';
    Failed = true;
  }
  bool OpenPanelDefinition(const std::string& InitialName, std::string&) override {
    FErr << FDocument << ": \"" << InitialName
         << "\" was looked for at the path the document names, in the working directory and"
            " beside the document\n";
    Failed = true;
    return false;
  }

  bool Failed = false;

 private:
  std::string FDocument;
  std::ostream& FErr;
};

// Why a file cannot be read, or empty when it can.
std::string WhyUnreadable(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return std::strerror(errno);
  struct stat St {};
  const bool Directory = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode);
  close(Fd);
  return Directory ? std::strerror(EISDIR) : std::string();
}

// The document and its panel definition, read as the program opens a document. Throws
// TExportFault; what the reader reports through the model's prompt has gone to stderr by then.
void LoadDocument(TPatchModel& Model, const TConsolePrompt& Prompt, const std::string& Document) {
  if (const std::string Why = WhyUnreadable(Document); !Why.empty())
    throw TExportFault{Document, "cannot be read: " + Why};
  TPatchModel::TLoadResult Result;
  try {
    Result = Model.LoadFromFile(Document);
  } catch (const std::exception& E) {
    // The messages name the file they concern.
    throw TExportFault{Document, E.what()};
  }
  // Whatever was refused or read only in part has been reported through the prompt.
  if (Prompt.Failed || Result != TPatchModel::TLoadResult::Loaded) throw TExportFault{};
}

// The paper of the program's printer when it prints to a PDF file: the margins of a new PDF
// printer, with the chosen paper in landscape unless told otherwise.
QPageLayout PaperLayout(const TExportOptions& Options) {
  return QPageLayout(QPageSize(Options.Paper),
                     Options.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

void Export(const TExportOptions& Options, std::ostream& Err) {
  TPatchPanel Panel;
  TConsolePrompt Prompt(Options.Document, Err);
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  // A panel definition that has moved with the document is found beside it.
  std::error_code Error;
  Model.HomePath = std::filesystem::absolute(Options.Document, Error).parent_path().string();
  LoadDocument(Model, Prompt, Options.Document);

  const std::unique_ptr<QGuiApplication> App = StartApplication();
  try {
    ExportPrintout(Options.Output, ExportFormat(Options), PaperLayout(Options), Options.Dpi, Panel,
                   &Model);
  } catch (const EExportError& E) {
    throw TExportFault{E.FileName, "cannot be written: " + E.Reason};
  }
}

}  // namespace

TExportFormat ExportFormat(const TExportOptions& Options) {
  // Any other name gets a PDF, as it always did.
  return ExportFormatOf(Options.Output).value_or(TExportFormat::Pdf);
}

TExportOptions ParseExportArguments(const std::vector<std::string>& Args) {
  TExportOptions Options;
  std::vector<std::string> Files;
  bool InOptions = true;
  bool DpiGiven = false;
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
    } else if (InOptions && Arg == "--dpi") {
      if (++I == Args.size()) throw TUsageError(kDpiRange);
      Options.Dpi = DpiOf(Args[I]);
      DpiGiven = true;
    } else if (InOptions && Arg.rfind("--dpi=", 0) == 0) {
      Options.Dpi = DpiOf(Arg.substr(6));
      DpiGiven = true;
    } else if (InOptions && Arg.size() > 1 && Arg[0] == '-') {
      throw TUsageError("unknown option '" + Arg + "'");
    } else {
      Files.push_back(Arg);
    }
  }
  if (Files.size() != 2)
    throw TUsageError("export takes a DOCUMENT.ppf and an OUTPUT.pdf, .svg or .png");
  Options.Document = Files[0];
  Options.Output = Files[1];
  if (DpiGiven && ExportFormat(Options) != TExportFormat::Png)
    throw TUsageError("--dpi is for a PNG output only");
  return Options;
}

std::unique_ptr<QGuiApplication> StartApplication() {
  static int Argc = 1;
  static char Name[] = "quillmark-ppd";
  static char* Argv[] = {Name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(Argc, Argv);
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
