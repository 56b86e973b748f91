// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quillmark-ppd fill, rack and labels: a new document on a panel with the labels of a CSV sheet,
// a document for every device of a DCIM export, and a document's port labels written out as a
// sheet. None needs a display.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <optional>

#include "formats/LabelSheet.h"

namespace qm {

struct TFillOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Panel;
  std::string Labels;
  std::string Output;
  bool Force = false;  // replace a read-only Output
  // How a sheet without row and port columns is read; ColumnsGiven when any of --device,
  // --numbering, --text or --line2 was given, which a sheet with them refuses.
  TSheetColumns Columns;
  bool ColumnsGiven = false;
  // --height: the height of the new texts where the sheet gives none; none: one height at
  // which they all fit (fit, the default).
  std::optional<double> Height;
  // --new: the output starts afresh; without it an existing output is updated.
  bool New = false;
};

struct TRackOptions {
  bool Help = false;
  std::string Labels;
  std::string Panel;  // of every device without a panel of its own; may be empty
  std::vector<std::pair<std::string, std::string>> DevicePanels;  // device, panel definition
  std::string Folder;
  bool Force = false;
  TSheetColumns Columns;
  std::optional<double> Height;  // as fill's
  bool New = false;              // as fill's
};

struct TLabelsOptions {
  bool Help = false;
  std::string Document;
  std::string Output;  // empty: standard output
  bool Force = false;
};

// The arguments that follow the words "fill", "rack" and "labels". Throw TUsageError.
TFillOptions ParseFillArguments(const std::vector<std::string>& Args);
TRackOptions ParseRackArguments(const std::vector<std::string>& Args);
TLabelsOptions ParseLabelsArguments(const std::vector<std::string>& Args);

// Writes Options.Output only when the whole sheet went onto the panel; a refused sheet leaves an
// existing file as it was. Faults go to Err as "FILE: what is wrong", sheet faults as
// "FILE:LINE: column 'NAME': what is wrong"; columns of the sheet that are not used are named on
// Err. Returns the exit status, 0 or 1.
int FillDocument(const TFillOptions& Options, std::ostream& Out, std::ostream& Err);

// Writes Folder/DEVICE.ppf for every device of the sheet, or nothing at all when any device or
// line is refused. Reports as FillDocument does. Returns the exit status, 0 or 1.
int RackDocuments(const TRackOptions& Options, std::ostream& Out, std::ostream& Err);

// Writes the sheet to Options.Output, or to Out without one; says on Err how many figures were
// left out for not being port labels. Returns the exit status, 0 or 1.
int ExportLabels(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err);

}  // namespace qm
