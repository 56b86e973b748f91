// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LabelTool.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include <QGuiApplication>

#include "cli/DocumentExport.h"
#include "cli/ToolDocument.h"
#include "core/Errors.h"
#include "core/Printable.h"
#include "core/Stream.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// A refused sheet, reported as compilers report a line.
TToolFault SheetFault(const std::string& File, const ELabelSheetError& E) {
  return {E.Line() > 0 ? File + ":" + std::to_string(E.Line()) : File,
          (E.Column().empty() ? "" : "column '" + E.Column() + "': ") + E.Reason()};
}

// Runs a write of File; its faults name the file.
template <typename TWrite>
void WriteOrFault(const std::string& File, TWrite Write) {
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

// The command line of fill and rack: the files, --force, the options that choose a numbered
// sheet's columns, and rack's --panel and --out. An option's value follows it or an '='.
struct TSheetArguments {
  TSheetArguments(const std::vector<std::string>& Args, TSheetColumns& Columns, bool Rack) {
    Files = ParseArguments(Args, Help, [&](size_t& I) {
      std::string Value;
      if (Args[I] == "--force") {
        Force = true;
      } else if (Args[I] == "--new") {
        New = true;
      } else if (TakesValue(Args, I, "--device", Value)) {
        Columns.OnlyDevice = Value;
        if (Columns.OnlyDevice.empty()) throw TUsageError("--device needs a NAME");
        ColumnsGiven = true;
      } else if (TakesValue(Args, I, "--numbering", Value)) {
        if (Value == "rows")
          Columns.Numbering = TNumbering::Rows;
        else if (Value == "alternate")
          Columns.Numbering = TNumbering::Alternate;
        else
          throw TUsageError("--numbering takes rows or alternate, not '" + Value + "'");
        ColumnsGiven = true;
      } else if (TakesValue(Args, I, "--text", Value)) {
        Columns.Text = Value;
        if (Columns.Text.empty()) throw TUsageError("--text needs a COLUMN");
        ColumnsGiven = true;
      } else if (TakesValue(Args, I, "--line2", Value)) {
        Columns.Line2 = Value;
        if (Columns.Line2.empty()) throw TUsageError("--line2 needs a COLUMN");
        ColumnsGiven = true;
      } else if (TakesValue(Args, I, "--height", Value)) {
        Height = HeightValue(Value);
      } else if (Rack && TakesValue(Args, I, "--panel", Value)) {
        Panels.push_back(Value);
      } else if (Rack && TakesValue(Args, I, "--out", Value)) {
        Folder = Value;
        if (Folder.empty()) throw TUsageError("--out needs a FOLDER");
      } else {
        return false;
      }
      return true;
    });
  }

  // fit, or millimetres from the smallest height that prints.
  static std::optional<double> HeightValue(const std::string& Value) {
    if (Value == "fit") return std::nullopt;
    const std::optional<double> Read = ReadMillimetres(Value);
    if (!Read)
      throw TUsageError("--height takes a height in mm or fit, not '" + Printable(Value) + "'");
    const double Height = *Read;
    if (Height < kMinTextHeight || Height > kMaxLabelTextHeight)
      throw TUsageError(
          "--height must be at least 2.5 mm (a smaller text prints nothing or "
          "wrongly) and at most 1000 mm, not '" +
          Printable(Value) + "'");
    return Height;
  }

  bool Help = false;
  bool Force = false;
  bool New = false;
  bool ColumnsGiven = false;
  std::optional<double> Height;
  std::vector<std::string> Files;
  std::vector<std::string> Panels;
  std::string Folder;
};

std::vector<std::string> Printables(const std::vector<std::string>& Names) {
  std::vector<std::string> Shown;
  for (const std::string& Name : Names) Shown.push_back(Printable(Name));
  return Shown;
}

// Reads a panel definition, naming it by its full path as the program's New does.
void LoadPanel(const std::string& File, TPatchPanel& Panel) {
  if (const std::string Why = WhyUnreadable(File); !Why.empty())
    throw TToolFault{File, "cannot be read: " + Why};
  std::error_code Error;
  Panel.FileName = std::filesystem::absolute(File, Error).string();
  if (Error) Panel.FileName = File;
  if (!Panel.LoadFromFile()) throw TToolFault{File, "is not a readable panel definition"};
}

TLabelSheet ReadSheet(const std::string& File, const TSheetColumns& Columns, std::ostream& Err) {
  if (const std::string Why = WhyUnreadable(InputPath(File)); !Why.empty())
    throw TToolFault{File, "cannot be read: " + Why};
  TLabelSheet Sheet;
  try {
    Sheet = ReadLabelSheetFile(InputPath(File), Columns);
  } catch (const ELabelSheetError& E) {
    throw SheetFault(File, E);
  } catch (const EStreamError& E) {
    throw TToolFault{File, std::string("cannot be read: ") + E.what()};
  }
  // Said once, and not as a fault: exports carry many columns that labels have no use for.
  if (const std::string Unused = UnusedColumnsNote(Sheet); !Unused.empty())
    Err << File << ": " << Unused << '\n';
  return Sheet;
}

// How a command gives its new texts a height: --height's, or else the one at which they all fit,
// measured as the program's printer prints them (one application and one measure a command).
class THeightRule {
 public:
  explicit THeightRule(std::optional<double> Height)
      : FHeight(Height), FApp(Height ? nullptr : StartApplication()) {
    if (!Height) FMeasure.emplace();
  }
  // Labels without a height of their own get --height's.
  void Give(TLabelSheet& Labels) const {
    if (FHeight)
      for (TPortLabel& L : Labels.Labels)
        if (!L.Height) L.Height = FHeight;
  }
  TLabelFit Fit() { return {!FHeight, kFitLowerLimit, FMeasure ? &FMeasure->Canvas : nullptr}; }

 private:
  std::optional<double> FHeight;
  std::unique_ptr<QGuiApplication> FApp;    // before the measure, which paints
  std::optional<TPrinterMeasure> FMeasure;  // only for a fit
};

// The labels of one device of a numbered sheet (Device: an index into its devices, or -1 for
// all its labels), or of a sheet of the program's own, put on the document, their heights by
// Rule. PanelChoice: the command could have given the device another panel (rack).
TLabelChanges PutLabels(TPatchModel& Model, const TLabelSheet& Sheet, const std::string& SheetFile,
                        const std::string& PanelFile, TNumbering Numbering, int32_t Device,
                        THeightRule& Rule, bool PanelChoice = false) {
  Model.SetActive(true);
  const auto Apply = [&](TLabelSheet Labels) {
    Rule.Give(Labels);
    return ApplyLabelSheet(Model, Labels, Rule.Fit());
  };
  try {
    if (!Sheet.Numbered) return Apply(Sheet);
    TLabelSheet Placed;
    try {
      Placed = PlaceNumberedLabels(Sheet, *Model.PatchPanel, Numbering, Device);
    } catch (const ELabelSheetError& E) {
      // Without a line, the fault is the panel's: a numbering that it cannot take.
      if (E.Line() == 0) throw TToolFault{PanelFile, E.Reason()};
      // In a rack, the port may well be right and the panel wrong: say whose and the way out.
      if (Device >= 0 && PanelChoice)
        throw ELabelSheetError(
            E.Line(), E.Column(),
            E.Reason() + " (device '" + Printable(Sheet.Devices[static_cast<size_t>(Device)]) +
                "' on " + Printable(std::filesystem::path(PanelFile).filename().string()) +
                "; --panel " + Printable(Sheet.Devices[static_cast<size_t>(Device)]) +
                "=PANEL.ppd gives it another panel)");
      throw;
    }
    return Apply(std::move(Placed));
  } catch (const ELabelSheetError& E) {
    throw SheetFault(SheetFile, E);
  }
}

// The document a sheet goes onto: the output as it is, to be updated, or a new one on the panel
// (with --new, or where there is none yet). An output that cannot be read, or that is a document
// on another panel, is refused before anything is written.
class TTarget {
 public:
  // Panel: the one read from PanelFile; it must outlive the target.
  TTarget(const std::string& Output, TPatchPanel& Panel, const std::string& PanelFile, bool New,
          std::ostream& Err)
      : FOutput(Output) {
    std::error_code Error;
    if (!New && std::filesystem::exists(Output, Error)) {
      FOld = std::make_unique<TToolDocument>(Output, Err);
      if (!std::filesystem::equivalent(FOld->Panel.FileName, Panel.FileName, Error))
        throw TToolFault{Output, "is a document on " + Printable(FOld->Panel.FileName) +
                                     ", not on " + Printable(PanelFile) +
                                     "; give --new to start it afresh"};
      TMemoryStream Before;
      FOld->Model.SaveToStream(Before);
      FBefore = Before.Bytes();
      return;
    }
    FNew.PatchPanel = &Panel;
  }

  TPatchModel& Model() { return FOld ? FOld->Model : FNew; }
  std::vector<uint8_t> Bytes() {
    TMemoryStream Stream;
    Model().SaveToStream(Stream);
    return Stream.Bytes();
  }
  // An existing document the sheet left as it was: it is not written again.
  bool Unchanged(const std::vector<uint8_t>& After) const { return FOld && After == FBefore; }
  // One line for the document: written (new), updated (what changed) or unchanged.
  std::string Summary(const TLabelChanges& C, const std::vector<uint8_t>& After) const {
    const std::string Name = Printable(FOutput) + ": ";
    const auto Count = [](int32_t N, const char* One, const char* Many) {
      return std::to_string(N) + " " + (N == 1 ? One : Many);
    };
    if (!FOld) return Name + "written, " + Count(C.Added, "label", "labels");
    if (Unchanged(After)) return Name + "unchanged";
    std::string Parts;
    for (const auto& [N, What] : {std::pair<int32_t, const char*>{C.Added, "added"},
                                  {C.Replaced, "replaced"},
                                  {C.Removed, "removed"}})
      if (N > 0) Parts += (Parts.empty() ? " " : ", ") + Count(N, "label", "labels") + " " + What;
    return Name + "updated:" + (Parts.empty() ? std::string(" backgrounds") : Parts);
  }

 private:
  std::string FOutput;
  std::unique_ptr<TToolDocument> FOld;
  std::vector<uint8_t> FBefore;
  TPatchModel FNew;
};

void Fill(const TFillOptions& Options, std::ostream& Out, std::ostream& Err) {
  const TLabelSheet Sheet = ReadSheet(Options.Labels, Options.Columns, Err);
  if (!Sheet.Numbered && Options.ColumnsGiven)
    throw TToolFault{Options.Labels,
                     "--device, --numbering, --text and --line2 are for a sheet without row and "
                     "port columns; this one has them"};
  if (Sheet.Devices.size() > 1)
    throw TToolFault{Options.Labels, "the sheet names " + std::to_string(Sheet.Devices.size()) +
                                         " devices, " +
                                         ListedNames(Printables(Sheet.Devices), true) +
                                         "; choose one with --device NAME"};
  TPatchPanel Panel;
  LoadPanel(Options.Panel, Panel);
  TTarget Target(Options.Output, Panel, Options.Panel, Options.New, Err);
  THeightRule Rule(Options.Height);
  const TLabelChanges Changes = PutLabels(Target.Model(), Sheet, Options.Labels, Options.Panel,
                                          Options.Columns.Numbering, -1, Rule);
  const std::vector<uint8_t> Bytes = Target.Bytes();
  if (!Target.Unchanged(Bytes))
    WriteOrFault(Options.Output, [&] {
      ReplaceFile(
          Options.Output, [&](TStream& S) { S.Write(Bytes.data(), Bytes.size()); },
          ReadOnlyRule(Options.Force));
    });
  Out << Target.Summary(Changes, Bytes) << '\n';
}

void Rack(const TRackOptions& Options, std::ostream& Out, std::ostream& Err) {
  const TLabelSheet Sheet = ReadSheet(Options.Labels, Options.Columns, Err);
  if (!Sheet.Numbered || Options.Columns.Device.empty())
    throw TToolFault{Options.Labels,
                     "rack takes a DCIM export: a sheet without row and port columns that names "
                     "the device of every port"};
  const std::vector<std::string>& Devices = Sheet.Devices;
  // A panel named for a device that is not there is most likely a misspelt name; with --device,
  // the devices of the whole sheet are the ones it may name.
  std::vector<std::string> AllDevices = Devices;
  if (!Options.Columns.OnlyDevice.empty() && !Options.DevicePanels.empty() &&
      Options.Labels != "-") {
    TSheetColumns Every = Options.Columns;
    Every.OnlyDevice.clear();
    std::ostringstream Unused;
    AllDevices = ReadSheet(Options.Labels, Every, Unused).Devices;
  }
  for (const auto& [Device, Panel] : Options.DevicePanels)
    if (std::find(AllDevices.begin(), AllDevices.end(), Device) == AllDevices.end())
      throw TToolFault{Options.Labels, "there is no device '" + Printable(Device) +
                                           "' in the sheet for --panel " + Printable(Device) + "=" +
                                           Printable(Panel)};

  struct TDeviceFile {
    std::string Device;
    std::string Panel;
    std::string Output;
    std::vector<uint8_t> Bytes;
    std::string Summary;
    bool Write = true;
  };
  std::vector<TDeviceFile> Files;
  std::vector<std::string> Unpaneled;
  std::map<std::string, size_t> ByName;  // file name -> index into Files
  for (const std::string& Device : Devices) {
    TDeviceFile F{Device, Options.Panel, {}, {}, {}, true};
    for (const auto& [Named, Panel] : Options.DevicePanels)
      if (Named == Device) F.Panel = Panel;
    if (F.Panel.empty()) Unpaneled.push_back(Printable(Device));
    const std::string Name = DeviceFileName(Device);
    // In any letter case: on a FAT or SMB folder "SW1.ppf" and "sw1.ppf" are one file.
    std::string Key = Name;
    for (char& C : Key) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (const auto [It, New] = ByName.emplace(Key, Files.size()); !New)
      throw TToolFault{Options.Labels, "the devices '" + Printable(Files[It->second].Device) +
                                           "' and '" + Printable(Device) +
                                           "' would both be written to " + Name +
                                           (DeviceFileName(Files[It->second].Device) == Name
                                                ? ""
                                                : " (names that differ only in letter case)")};
    F.Output = (std::filesystem::path(Options.Folder) / Name).string();
    Files.push_back(std::move(F));
  }
  if (!Unpaneled.empty())
    throw TToolFault{Options.Labels,
                     (Unpaneled.size() == 1 ? "the device " : "the devices ") +
                         ListedNames(Unpaneled, true) + (Unpaneled.size() == 1 ? " has" : " have") +
                         " no panel; give --panel PANEL.ppd for every device or --panel "
                         "DEVICE=PANEL.ppd for each"};

  // Every document is made before any file is written, so that a refusal writes nothing. Each
  // panel definition is read once, however many devices are on it.
  std::map<std::string, TPatchPanel> Panels;
  THeightRule Rule(Options.Height);
  for (size_t I = 0; I < Files.size(); ++I) {
    TDeviceFile& F = Files[I];
    const auto [It, New] = Panels.try_emplace(F.Panel);
    if (New) LoadPanel(F.Panel, It->second);
    TTarget Target(F.Output, It->second, F.Panel, Options.New, Err);
    const TLabelChanges Changes =
        PutLabels(Target.Model(), Sheet, Options.Labels, F.Panel, Options.Columns.Numbering,
                  static_cast<int32_t>(I), Rule, true);
    F.Bytes = Target.Bytes();
    F.Write = !Target.Unchanged(F.Bytes);
    F.Summary = Target.Summary(Changes, F.Bytes);
  }

  std::error_code Error;
  std::filesystem::create_directories(Options.Folder, Error);
  if (Error) throw TToolFault{Options.Folder, "cannot be made: " + Error.message()};
  // Each file is written whole beside its name first; the names change only once all are.
  std::vector<std::unique_ptr<TReplacingFile>> Replacing;
  for (const TDeviceFile& F : Files)
    if (F.Write)
      WriteOrFault(F.Output, [&] {
        Replacing.push_back(
            std::make_unique<TReplacingFile>(F.Output, ReadOnlyRule(Options.Force)));
        WriteReplacement(*Replacing.back(),
                         [&](TStream& S) { S.Write(F.Bytes.data(), F.Bytes.size()); });
      });
  std::vector<TReplacingFile*> Commits;
  for (const auto& File : Replacing) Commits.push_back(File.get());
  try {
    TReplacingFile::CommitAll(Commits);
  } catch (const EFCreateError& E) {
    // None of the files has changed; the one that could not take its name is named.
    throw TToolFault{E.FileName, "cannot be written: " + E.Reason};
  }
  for (const TDeviceFile& F : Files) Out << F.Summary << '\n';
}

int32_t Export(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err) {
  const TToolDocument Read(Options.Document, Err);
  const TLabelExport Labels = ExportLabelSheet(Read.Model);
  if (Options.Output.empty()) {
    const std::string Csv = WriteLabelSheet(Labels.Sheet);
    Out.write(Csv.data(), static_cast<std::streamsize>(Csv.size()));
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
  TSheetArguments Parsed(Args, Options.Columns, false);
  Options.Help = Parsed.Help;
  if (Options.Help) return Options;
  Options.Force = Parsed.Force;
  Options.ColumnsGiven = Parsed.ColumnsGiven;
  Options.Height = Parsed.Height;
  Options.New = Parsed.New;
  if (Parsed.Files.size() != 3)
    throw TUsageError("fill takes a PANEL.ppd, a LABELS.csv and an OUTPUT.ppf");
  Options.Panel = Parsed.Files[0];
  Options.Labels = Parsed.Files[1];
  Options.Output = Parsed.Files[2];
  return Options;
}

TRackOptions ParseRackArguments(const std::vector<std::string>& Args) {
  TRackOptions Options;
  TSheetArguments Parsed(Args, Options.Columns, true);
  Options.Help = Parsed.Help;
  if (Options.Help) return Options;
  Options.Height = Parsed.Height;
  Options.New = Parsed.New;
  Options.Force = Parsed.Force;
  if (Parsed.Files.size() != 1) throw TUsageError("rack takes one PORTS.csv");
  Options.Labels = Parsed.Files[0];
  for (const std::string& Panel : Parsed.Panels) {
    // At the last '=': a device's name may hold one, a panel's file name hardly.
    const size_t Equals = Panel.rfind('=');
    if (Equals == std::string::npos) {
      if (!Options.Panel.empty()) throw TUsageError("--panel without DEVICE= is given twice");
      Options.Panel = Panel;
      continue;
    }
    const std::string Device = Panel.substr(0, Equals);
    if (Device.empty() || Equals + 1 == Panel.size())
      throw TUsageError("--panel takes PANEL.ppd or DEVICE=PANEL.ppd, not '" + Panel + "'");
    for (const auto& [Named, File] : Options.DevicePanels)
      if (Named == Device) throw TUsageError("--panel " + Device + "= is given twice");
    Options.DevicePanels.emplace_back(Device, Panel.substr(Equals + 1));
  }
  if (Parsed.Folder.empty()) throw TUsageError("rack needs --out FOLDER");
  Options.Folder = Parsed.Folder;
  return Options;
}

TLabelsOptions ParseLabelsArguments(const std::vector<std::string>& Args) {
  TLabelsOptions Options;
  const std::vector<std::string> Files = FileArguments(Args, Options.Help, &Options.Force);
  if (Options.Help) return Options;
  if (Files.empty() || Files.size() > 2)
    throw TUsageError("labels takes a DOCUMENT.ppf and, if not to standard output, an OUTPUT.csv");
  Options.Document = Files[0];
  if (Files.size() == 2) {
    Options.Output = Files[1];
    CheckOutputName(Options.Output, {Options.Document}, "a .csv");
  }
  return Options;
}

int RackDocuments(const TRackOptions& Options, std::ostream& Out, std::ostream& Err) {
  return RunReported(Options.Labels, Err, [&] { Rack(Options, Out, Err); });
}

int FillDocument(const TFillOptions& Options, std::ostream& Out, std::ostream& Err) {
  return RunReported(Options.Labels, Err, [&] { Fill(Options, Out, Err); });
}

int ExportLabels(const TLabelsOptions& Options, std::ostream& Out, std::ostream& Err) {
  return RunReported(Options.Document, Err, [&] {
    if (const int32_t LeftOut = Export(Options, Out, Err); LeftOut > 0)
      Err << Options.Document << ": " << LeftOut
          << (LeftOut == 1 ? " figure is not a port label and was left out\n"
                           : " figures are not port labels and were left out\n");
  });
}

}  // namespace qm
