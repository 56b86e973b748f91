// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/DocumentLint.h"

#include "model/DesignCheck.h"
#include "tools/DocumentExport.h"
#include "tools/ToolDocument.h"

namespace qm {

// The number of files is checked only when help was not asked for, so "--help" alone is accepted.
TLintOptions ParseLintArguments(const std::vector<std::string>& Args) {
  TLintOptions Options;
  const std::vector<std::string> Files = FileArguments(Args, Options.Help);
  if (Options.Help) return Options;
  if (Files.size() != 1) throw TUsageError("lint takes one DOCUMENT.ppf");
  Options.Document = Files[0];
  return Options;
}

// Writes one line per problem and returns how many there were, from which the callers choose the
// outcome.
size_t TellProblems(const TPatchModel& Model, const std::string& Document, std::ostream& To) {
  const std::vector<TDesignProblem> Problems = CheckDesign(Model);
  for (const TDesignProblem& Problem : Problems) To << Document << ": " << Problem.Message << '\n';
  return Problems.size();
}

// Without Strict the problems are only warnings and the caller goes on. With it, one problem is
// enough to stop; the fault is empty because the lines are already on Err.
void TellProblemsFirst(const TPatchModel& Model, const std::string& Document, bool Strict,
                       std::ostream& Err) {
  if (TellProblems(Model, Document, Err) > 0 && Strict) throw TToolFault{};
}

int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err) {
  try {
    // Problems found are the result and go to Out; faults in reading go to Err. Both give a
    // nonzero status from here or from ReportFault.
    const TToolDocument Read(Document, Err);
    // The texts are measured in the printer's font.
    const std::unique_ptr<QGuiApplication> App = StartApplication();
    return TellProblems(Read.Model, Document, Out) == 0 ? 0 : 1;
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    Err << Document << ": " << E.what() << '\n';
  }
  return 1;
}

}  // namespace qm
