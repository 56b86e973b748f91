// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quillmark-ppd fill and labels: a new document on a panel with the labels of a CSV sheet, and a
// document's port labels written out as such a sheet. Neither needs a display.
#include <ostream>
#include <string>
#include <vector>

namespace qm {

struct TFillOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Panel;
  std::string Labels;
  std::string Output;
  bool Force = false;  // replace a read-only Output
};

struct TLabelsOptions {
  bool Help = false;
  std::string Document;
  std::string Output;  // empty: standard output
  bool Force = false;
};

// The arguments that follow the words "fill" and "labels". Throw TUsageError.
TFillOptions ParseFillArguments(const std::vector<std::string>& Args);
TLabelsOptions ParseLabelsArguments(const std::vector<std::string>& Args);

// Writes Options.Output only when the whole sheet went onto the panel; a refused sheet leaves an
// existing file as it was. Faults go to Err as "FILE: what is wrong", sheet faults as
// "FILE:LINE: column 'NAME': what is wrong". Returns the exit status, 0 or 1.
int FillDocument(const TFillOptions& Options, std::ostream& Err);

// Writes the sheet to Options.Output, or to Out without one; says on Err how many figures were
// left out for not being port labels. Returns the exit status, 0 or 1.
int ExportLabels(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err);

}  // namespace qm
