#pragma once
// quillmark-ppd export: a document (.ppf) printed into a PDF file at real size, through the
// program's own printing, with neither a display nor a printer.
#include <QPageSize>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ToolDocument.h"

namespace qm {

struct TExportOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Document;
  std::string Output;
  QPageSize::PageSizeId Paper = QPageSize::A4;
  bool Portrait = false;  // the program's printer is turned to landscape
};

// The arguments that follow the word "export". Throws TUsageError.
TExportOptions ParseExportArguments(const std::vector<std::string>& Args);

// Loads the document with its panel definition and prints it into Options.Output on a PDF
// printer set up as the program's printer is. Faults go to Err as "FILE: what is wrong". Returns
// the exit status: 0, or 1 when the output was not written (an existing file is then kept).
// Starts a QGuiApplication on the offscreen platform for the printing when there is no
// application yet.
int ExportDocument(const TExportOptions& Options, std::ostream& Err);

}  // namespace qm
