#include "tools/DocumentLint.h"

#include "model/DesignCheck.h"
#include "tools/DocumentLoad.h"

namespace qm {

int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err) {
  try {
    const TDocumentFile File(Document, Err);
    // The texts are measured in the printer's font.
    const std::unique_ptr<QGuiApplication> App = StartApplication();
    const std::vector<TDesignProblem> Problems = CheckDesign(File.Model);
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
