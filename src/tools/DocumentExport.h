#pragma once
// quillmark-ppd export: a document (.ppf) printed into a PDF, SVG or PNG file at real size,
// through the program's own printing, with neither a display nor a printer.
#include <QPageSize>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/PrintoutExport.h"

namespace qm {

struct TExportOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Document;
  std::string Output;
  QPageSize::PageSizeId Paper = QPageSize::A4;
  bool Portrait = false;  // the program's printer is turned to landscape
  int Dpi = 300;          // of a PNG
};

// A command line the export cannot run with; what() says why.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format of the output: SVG or PNG for a name ending in .svg or .png, in any letter case,
// otherwise PDF.
TExportFormat ExportFormat(const TExportOptions& Options);

// The arguments that follow the word "export". Throws TUsageError.
TExportOptions ParseExportArguments(const std::vector<std::string>& Args);

// Loads the document with its panel definition and prints it into Options.Output, in the format
// its extension names, on paper set up as the program's PDF printer is. Faults go to Err as
// "FILE: what is wrong". Returns the exit status: 0, or 1 when the output was not written (an
// existing file is then kept).
int ExportDocument(const TExportOptions& Options, std::ostream& Err);

}  // namespace qm
