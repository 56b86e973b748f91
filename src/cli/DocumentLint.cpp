// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DocumentLint.h"

#include "cli/DocumentExport.h"
#include "cli/ToolDocument.h"
#include "model/DesignCheck.h"
#include "print/TapePrintout.h"

namespace qm {

// Checks the design of one document and writes each problem as a line with the document's name.
// Parsing yields the options; LintDocument reads the document, starts the Qt application and adds
// up the problems of the design and, if a tape is given, of the tape. The telling functions return
// their counts, from which the exit status follows, and export uses them too.
TLintOptions ParseLintArguments(const std::vector<std::string>& Args) {
  TLintOptions Options;
  std::string DpiText;
  const std::vector<std::string> Files = ParseArguments(Args, Options.Help, [&](size_t& I) {
    std::string Value;
    if (TakesValue(Args, I, "--tape", Value,
                   "--tape needs a tape width in millimetres, such as 12")) {
      Options.TapeMm = TapeWidthOf(Value);
    } else if (TakesValue(Args, I, "--dpi", Value,
                          "--dpi with --tape needs the tape printer's resolution: 180 or 360")) {
      DpiText = Value;
    } else {
      return false;
    }
    return true;
  });
  if (Options.Help) return Options;
  // Looked at after all arguments are read, so --dpi may stand before --tape.
  if (!DpiText.empty()) {
    if (Options.TapeMm <= 0) throw TUsageError("--dpi is for --tape only");
    Options.Dpi = TapeDpiOf(DpiText);
  }
  // The result is dropped; the call is there to throw when no such tape exists.
  if (Options.TapeMm > 0) TapeForFiles(Options.TapeMm, Options.Dpi);
  if (Files.size() != 1) throw TUsageError("lint takes one DOCUMENT.ppf");
  Options.Document = Files[0];
  return Options;
}

size_t TellProblems(const std::vector<TDesignProblem>& Problems, const std::string& Document,
                    std::ostream& To) {
  for (const TDesignProblem& Problem : Problems) To << Document << ": " << Problem.Message << '\n';
  return Problems.size();
}

size_t TellProblems(const TPatchModel& Model, const std::string& Document, std::ostream& To) {
  return TellProblems(CheckDesign(Model), Document, To);
}

// Throws only after all problems are written, so the fault itself carries no text.
void TellProblemsFirst(const TPatchModel& Model, const std::string& Document, bool Strict,
                       std::ostream& Err) {
  if (TellProblems(Model, Document, Err) > 0 && Strict) throw TToolFault{};
}

int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err) {
  TLintOptions Options;
  Options.Document = Document;
  return LintDocument(Options, Out, Err);
}

// Problems go to Out, faults to Err. The status is 0 only when the document was read and no
// problem was found.
int LintDocument(const TLintOptions& Options, std::ostream& Out, std::ostream& Err) {
  const std::string& Document = Options.Document;
  try {
    const TToolDocument Read(Document, Err);
    // The texts are measured in the printer's font.
    const std::unique_ptr<QGuiApplication> App = StartApplication();
    size_t Problems = TellProblems(Read.Model, Document, Out);
    // Tape problems add to the design's: 2 and 1 make 3, and the status is 1.
    if (Options.TapeMm > 0)
      Problems += TellProblems(CheckTape(Read.Model, TapeForFiles(Options.TapeMm, Options.Dpi)),
                               Document, Out);
    return Problems == 0 ? 0 : 1;
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    Err << Document << ": " << E.what() << '\n';
  }
  return 1;
}

}  // namespace qm
