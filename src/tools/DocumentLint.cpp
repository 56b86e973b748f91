#include "tools/DocumentLint.h"

#include "model/DesignCheck.h"
#include "model/PatchPanel.h"
#include "tools/DocumentExport.h"
#include "tools/ToolDocument.h"

namespace qm {

TLintOptions ParseLintArguments(const std::vector<std::string>& Args) {
  TLintOptions Options;
  std::vector<std::string> Files;
  bool InOptions = true;
  for (const std::string& Arg : Args) {
    if (InOptions && (Arg == "-h" || Arg == "--help")) {
      Options.Help = true;
      return Options;
    }
    if (InOptions && Arg == "--")
      InOptions = false;
    else if (InOptions && Arg.size() > 1 && Arg[0] == '-')
      throw TUsageError("unknown option '" + Arg + "'");
    else
      Files.push_back(Arg);
  }
  if (Files.size() != 1) throw TUsageError("lint takes one DOCUMENT.ppf");
  Options.Document = Files[0];
  return Options;
}

int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err) {
  try {
    TPatchPanel Panel;
    TConsolePrompt Prompt(Document, Err);
    TPatchModel Model;
    Model.PatchPanel = &Panel;
    Model.Prompt = &Prompt;
    LoadToolDocument(Model, Prompt, Document);
    // The texts are measured in the printer's font.
    const std::unique_ptr<QGuiApplication> App = StartApplication();
    const std::vector<TDesignProblem> Problems = CheckDesign(Model);
    for (const TDesignProblem& Problem : Problems)
      Out << Document << ": " << Problem.Message << '\n';
    return Problems.empty() ? 0 : 1;
  } catch (const TToolFault& Fault) {
    if (!Fault.File.empty()) Err << Fault.File << ": " << Fault.Message << '\n';
  } catch (const std::exception& E) {
    Err << Document << ": " << E.what() << '\n';
  }
  return 1;
}

}  // namespace qm
