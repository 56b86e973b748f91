// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LabelTool.h"

#include <exception>
#include <filesystem>

#include "model/Errors.h"
#include "model/LabelSheet.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/PortLabels.h"
#include "model/Stream.h"
#include "tools/ToolDocument.h"

namespace qm {
namespace {

// A refused sheet, reported as compilers report a line.
TToolFault SheetFault(const std::string& File, const ELabelSheetError& E) {
  return {E.Line() > 0 ? File + ":" + std::to_string(E.Line()) : File,
          (E.Column().empty() ? "" : "column '" + E.Column() + "': ") + E.Reason()};
}

TReadOnly ReadOnlyRule(bool Force) {
  return Force ? TReadOnly::Replace : TReadOnly::Refuse;
}

// Runs a write of File; its faults name the file.
template <typename TWrite>
void WriteOrFault(const std::string& File, TWrite Write) {
  // Other exceptions pass through to the command's own handler, which names its input file instead
  // of File.
  try {
    Write();
  } catch (const EReadOnlyFile&) {
    throw TToolFault{File, kReadOnlyRefused};
  } catch (const EFCreateError& E) {
    throw TToolFault{File, "cannot be written: " + E.Reason};
  } catch (const EStreamError& E) {
    throw TToolFault{File, std::string("cannot be written: ") + E.what()};
  }
}

// Panel, then sheet, then output: saving is the last step, reached only when the whole sheet has
// been applied, so an earlier fault leaves the output untouched.
void Fill(const TFillOptions& Options) {
  TPatchPanel Panel;
  if (const std::string Why = WhyUnreadable(Options.Panel); !Why.empty())
    throw TToolFault{Options.Panel, "cannot be read: " + Why};
  // A document names its panel definition by its full path, as the program's New does.
  std::error_code Error;
  // The error_code overload does not throw for a failed lookup but returns an empty path, so the
  // name as given is put back below.
  Panel.FileName = std::filesystem::absolute(Options.Panel, Error).string();
  if (Error) Panel.FileName = Options.Panel;
  if (!Panel.LoadFromFile()) throw TToolFault{Options.Panel, "is not a readable panel definition"};
  TPatchModel Model;
  // The model only points to the panel, which is declared first and so outlives it.
  Model.PatchPanel = &Panel;
  Model.SetActive(true);

  if (const std::string Why = WhyUnreadable(Options.Labels); !Why.empty())
    throw TToolFault{Options.Labels, "cannot be read: " + Why};
  try {
    ApplyLabelSheet(Model, ReadLabelSheetFile(Options.Labels));
  } catch (const ELabelSheetError& E) {
    throw SheetFault(Options.Labels, E);
  } catch (const EStreamError& E) {
    throw TToolFault{Options.Labels, std::string("cannot be read: ") + E.what()};
  }

  WriteOrFault(Options.Output,
               [&] { Model.SaveToFile(Options.Output, ReadOnlyRule(Options.Force)); });
}

// Returns how many figures were left out of the sheet, for the caller to report; it is not an
// error.
int32_t Export(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err) {
  const TToolDocument Read(Options.Document, Err);
  const TLabelExport Labels = ExportLabelSheet(Read.Model);
  if (Options.Output.empty()) {
    const std::string Csv = WriteLabelSheet(Labels.Sheet);
    // Written by size, so the bytes go out as they are whatever they contain.
    Out.write(Csv.data(), static_cast<std::streamsize>(Csv.size()));
    // Output may still sit in a buffer; flushing first lets a failure such as a full disk show in
    // the stream's state, which is tested next.
    Out.flush();
    if (!Out) throw TToolFault{"quillmark-ppd", "the standard output cannot be written"};
    return Labels.LeftOut;
  }
  WriteOrFault(Options.Output, [&] {
    WriteLabelSheetFile(Options.Output, Labels.Sheet, ReadOnlyRule(Options.Force));
  });
  return Labels.LeftOut;
}

}  // namespace

TFillOptions ParseFillArguments(const std::vector<std::string>& Args) {
  TFillOptions Options;
  const std::vector<std::string> Files = FileArguments(Args, Options.Help, &Options.Force);
  if (Options.Help) return Options;
  if (Files.size() != 3)
    throw TUsageError("fill takes a PANEL.ppd, a LABELS.csv and an OUTPUT.ppf");
  Options.Panel = Files[0];
  Options.Labels = Files[1];
  Options.Output = Files[2];
  return Options;
}

TLabelsOptions ParseLabelsArguments(const std::vector<std::string>& Args) {
  TLabelsOptions Options;
  const std::vector<std::string> Files = FileArguments(Args, Options.Help, &Options.Force);
  if (Options.Help) return Options;
  // One or two files are accepted; with one, Output stays empty, which Export takes as standard
  // output.
  if (Files.empty() || Files.size() > 2)
    throw TUsageError("labels takes a DOCUMENT.ppf and, if not to standard output, an OUTPUT.csv");
  Options.Document = Files[0];
  if (Files.size() == 2) Options.Output = Files[1];
  return Options;
}

int FillDocument(const TFillOptions& Options, std::ostream& Err) {
  try {
    Fill(Options);
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    // Write failures already name the output by now, so whatever else is thrown is put down to the
    // label sheet.
    return ReportFault({Options.Labels, E.what()}, Err);
  }
  return 0;
}

// Figures left out are mentioned on Err, which keeps the notice out of a sheet written to Out, and
// the status is still 0.
int ExportLabels(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err) {
  try {
    if (const int32_t LeftOut = Export(Options, Out, Err); LeftOut > 0)
      Err << Options.Document << ": " << LeftOut
          << (LeftOut == 1 ? " figure is not a port label and was left out\n"
                           : " figures are not port labels and were left out\n");
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    return ReportFault({Options.Document, E.what()}, Err);
  }
  return 0;
}

}  // namespace qm
