// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/DocumentLint.h"

#include "model/DesignCheck.h"
#include "tools/DocumentExport.h"
#include "tools/ToolDocument.h"

namespace qm {

TLintOptions ParseLintArguments(const std::vector<std::string>& Args) {
  TLintOptions Options;
  const std::vector<std::string> Files = FileArguments(Args, Options.Help);
  if (Options.Help) return Options;
  if (Files.size() != 1) throw TUsageError("lint takes one DOCUMENT.ppf");
  Options.Document = Files[0];
  return Options;
}

int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err) {
  try {
    const TToolDocument Read(Document, Err);
    // The texts are measured in the printer's font.
    const std::unique_ptr<QGuiApplication> App = StartApplication();
    const std::vector<TDesignProblem> Problems = CheckDesign(Read.Model);
    for (const TDesignProblem& Problem : Problems)
      Out << Document << ": " << Problem.Message << '\n';
    return Problems.empty() ? 0 : 1;
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    Err << Document << ": " << E.what() << '\n';
  }
  return 1;
}

}  // namespace qm
