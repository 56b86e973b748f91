// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzHarness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "canvas/RecordingCanvas.h"
#include "core/Errors.h"
#include "core/Stream.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/ColorMark.h"
#include "model/DesignCheck.h"
#include "model/Figure.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/Printout.h"

namespace qm {
namespace {

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "fuzz harness: %s\n", What);
  std::abort();
}

void PutBytes(std::vector<uint8_t>& Out, const void* Data, size_t Size) {
  const auto* Bytes = static_cast<const uint8_t*>(Data);
  Out.insert(Out.end(), Bytes, Bytes + Size);
}

// Stands for any panel definition a document names: reading it never touches the file system,
// so every input resolves alike on every machine.
class TFuzzPanel : public TPatchPanel {
 public:
  bool LoadFromFile() override {
    if (FileName.empty()) return TPatchPanel::LoadFromFile();
    TMemoryStream Stream(FuzzPanelBytes());
    return LoadFromStream(Stream);
  }
};

// What the document reader says, to the user or as the note of a partial read, must be one of
// its own messages.
void CheckReaderMessage(const std::string& Text) {
  static const std::string kNotFoundHead = "The file \"";
  static const std::string kNotFoundTail = "\" could not be found.";
  const bool NotFound =
      Text.size() >= kNotFoundHead.size() + kNotFoundTail.size() &&
      Text.compare(0, kNotFoundHead.size(), kNotFoundHead) == 0 &&
      Text.compare(Text.size() - kNotFoundTail.size(), kNotFoundTail.size(), kNotFoundTail) == 0;
  // A file cut inside a record is reported by its name, and what came before it is kept.
  static const std::string kCutTail = "\" ends inside a figure record.";
  const bool Cut = Text.size() > kCutTail.size() + 1 && Text[0] == '"' &&
                   Text.compare(Text.size() - kCutTail.size(), kCutTail.size(), kCutTail) == 0;
  if (!NotFound && !Cut && Text != "The file has an incompatible version!" &&
      Text != "There is an error in the File!")
    Fail("the document reader showed a message of its own making");
}

// Answers the document's questions: checks the messages and picks the panel in the open dialog
// unless the document named no file at all.
class TFuzzPrompt : public TUserPrompt {
 public:
  void ShowError(const std::string& Text) override { CheckReaderMessage(Text); }
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override {
    if (InitialName.empty()) return false;
    FileName = "fuzz-panel.ppd";
    return true;
  }
};

// A recording canvas that keeps only the latest calls: a definition of a few kilobytes can hold
// a grid of a quarter of a million ports, and the harness looks at values, not at the record.
class TShortRecordingCanvas : public TRecordingCanvas {
 public:
  void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
    Trim();
    TRecordingCanvas::FillRect(X1, Y1, X2, Y2);
  }
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
    Trim();
    TRecordingCanvas::Rectangle(X1, Y1, X2, Y2);
  }
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
    Trim();
    TRecordingCanvas::Ellipse(X1, Y1, X2, Y2);
  }
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override {
    Trim();
    TRecordingCanvas::TextOut(X, Y, Text);
  }

 protected:
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
    Trim();
    TRecordingCanvas::DrawLine(X1, Y1, X2, Y2);
  }

 private:
  void Trim() {
    if (Calls.size() >= 1024) Calls.clear();
  }
};

// A print job on a recording canvas with a printable area of the given size.
class TFuzzJob : public TPrinterJob {
 public:
  explicit TFuzzJob(TSize PrintableMm) { Canvas.PrintableSize = PrintableMm; }
  TShortRecordingCanvas Canvas;

  TCanvas& Begin(const std::string&) override { return Canvas; }
  void NewPage() override { Canvas.Calls.clear(); }
  void End() override {}
  void Abort() noexcept override {}
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The screen view's paint, at one zoom, with every figure selected or none.
void PaintScreen(TPatchModel& Model, int32_t ZoomPercent, bool AllSelected) {
  const TScreenMapping Screen(ZoomPercent);
  const TCoordMapFunc MapX = Screen.MapX(), MapY = Screen.MapY();
  TColorMarkStore Marks;
  TShortRecordingCanvas Canvas;
  Canvas.Font.Name = "Arial";
  Canvas.SetTextAlign(TA_CENTER | TA_TOP);
  Model.Draw(Canvas, MapX, MapY, Marks);
  Canvas.Font.Color = clBlack;
  if (!Model.Active()) return;
  Model.ForEachFigure([&](TFigure& Fig) {
    const bool Was = Fig.Selected;
    Fig.Selected = AllSelected;
    Fig.Draw(Canvas, MapX, MapY, Marks);
    Fig.Selected = Was;
  });
}

void Print(TPatchModel& Model, TSize PrintableMm) {
  TFuzzJob Job(PrintableMm);
  try {
    TPrintout::PrintJob(Job, *Model.PatchPanel, &Model);
  } catch (const EPrintoutTooWide&) {
    // An outline too wide for a thousand copies is refused with a message.
  }
}

// The design check, measured as the recording canvas measures.
void Check(const TPatchModel& Model) {
  TShortRecordingCanvas Measure;
  Measure.SetMetricMode();
  CheckDesign(Model, Measure);
}

// What a user does with a design: paint it, click, drag and resize each figure with snapped
// points, duplicate, delete and undelete, and print it on a page that holds it and on one that
// does not.
void ExerciseDocument(TPatchModel& Model) {
  PaintScreen(Model, 100, false);
  PaintScreen(Model, 300, true);
  if (Model.Active()) {
    std::vector<TFigure*> Figures;
    Model.ForEachFigure([&](TFigure& Fig) { Figures.push_back(&Fig); });
    for (TFigure* Fig : Figures) {
      double X = Fig->X + 3, Y = Fig->Y + 1;
      Model.SnapToGrid(X, Y);
      TFigurePress Press;
      Fig->MouseDown(Press, Fig->X, Fig->Y);
      Fig->MouseUp(Press, Fig->X, Fig->Y);
      Model.SetActiveFigure(Fig);
      Fig->MouseDown(Press, Fig->X, Fig->Y);
      Fig->MouseMove(Press, X, Y);
      Fig->MouseUp(Press, X, Y);
      // Grab the left resize handle (bars and fields have one just outside their left end).
      double Length = 0;
      if (const auto* Bar = dynamic_cast<const TBarFigure*>(Fig)) Length = Bar->Length;
      if (const auto* Field = dynamic_cast<const TColorFigure*>(Fig)) Length = Field->Length;
      Fig->MouseDown(Press, Fig->X - Length / 2 - 1, Fig->Y);
      Fig->MouseMove(Press, X - 10, Y);
      Fig->MouseUp(Press, X - 10, Y);
      Fig->HitTest(kNaN, kInf);
    }
    Model.DuplicateActiveFigure();
    Model.DeleteActiveFigure();
    Model.UndeleteFigure();
    PaintScreen(Model, 100, false);
  }
  Check(Model);
  Print(Model, {277, 190});
  Print(Model, {100, 20});
}

// The bytes of the document as the program writes it.
std::vector<uint8_t> Saved(const TPatchModel& Model) {
  TMemoryStream Stream;
  Model.SaveToStream(Stream);
  return Stream.Bytes();
}

// Everything a document may end in besides a complete read: the stream errors reach the
// caller's error report.
bool Load(TPatchModel& Model, const std::vector<uint8_t>& Bytes) {
  TMemoryStream Stream(Bytes);
  try {
    const TPatchModel::TLoadResult Result = Model.LoadFromStream(Stream);
    if (Result == TPatchModel::TLoadResult::Partial) CheckReaderMessage(Model.LoadNote);
    return Result == TPatchModel::TLoadResult::Loaded;
  } catch (const EStreamError&) {
    return false;
  }
}

}  // namespace

std::vector<uint8_t> FuzzPanelBytes() {
  std::vector<uint8_t> Out;
  for (const double V : {0.0, 0.0, 88.9, 482.6, 5.5, 49.3, 384.0, 8.0}) PutBytes(Out, &V, 8);
  const auto PutArray = [&Out](const std::vector<double>& Values) {
    const auto N = static_cast<int32_t>(Values.size());
    PutBytes(Out, &N, 4);
    PutBytes(Out, Values.data(), Values.size() * 8);
  };
  std::vector<double> Columns;
  for (int I = 0; I < 24; ++I) Columns.push_back(57.3 + 16 * I);
  PutArray(Columns);
  PutArray({27.5, 71.95});
  PutArray({7.0, 51.45});
  return Out;
}

int FuzzPpd(const uint8_t* Data, size_t Size) {
  TPatchPanel Panel;
  TMemoryStream Stream(std::vector<uint8_t>(Data, Data + Size));
  if (!Panel.LoadFromStream(Stream)) return 0;
  // A complete read stops right after the last array; later bytes are never read.
  const size_t Expected =
      76 + 8 * (Panel.PortColumns.size() + Panel.PortRows.size() + Panel.LabelRows.size());
  if (static_cast<size_t>(Stream.Position()) != Expected)
    Fail("the panel reader did not stop at the end of the definition");

  // Snapping: the corners, the grid's own values and what no mouse produces.
  std::vector<std::pair<double, double>> Points = {
      {0, 0}, {kNaN, kNaN}, {kInf, -kInf}, {-kInf, kInf}, {1e300, -1e300}};
  Points.emplace_back(Panel.OutlineLeft, Panel.OutlineTop);
  Points.emplace_back(Panel.OutlineRight, Panel.OutlineBottom);
  for (size_t I = 0; I < Panel.PortColumns.size() && I < 64; ++I)
    Points.emplace_back(Panel.PortColumns[I] + Panel.PortRadius,
                        I < Panel.LabelRows.size() ? Panel.LabelRows[I] : Panel.LabelHeight);
  for (auto [X, Y] : Points) Panel.SnapToGrid(X, Y);

  // A document on the panel with a figure of each kind at a snapped point.
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.SetActive(true);
  double X = Panel.OutlineLeft, Y = Panel.OutlineTop;
  Model.SnapToGrid(X, Y);
  Model.AddColorFigure(X, Y);
  Model.AddBarFigure(X, Y);
  Model.AddTextFigure(X, Y);
  Model.TextFigures.back()->Line1 = "24";
  Model.AddTextFigure(X + Panel.PortRadius, Y);
  Model.TextFigures.back()->Line1 = "A";
  Model.TextFigures.back()->Line2 = "B";
  // Colour marks of the rows, asked for where the figures stand.
  TColorMarkStore Marks;
  Marks.Reset(Panel.LabelRows, Panel.LabelHeight);
  for (const double Top : Panel.LabelRows) Marks.Mark(clRed, X - 1, X + 1, Top);
  Marks.Mark(clBlack, X, -1, Y);
  ExerciseDocument(Model);
  return 0;
}

int FuzzPpf(const uint8_t* Data, size_t Size) {
  TFuzzPrompt Prompt;
  TFuzzPanel Panel;
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  const bool Complete = Load(Model, std::vector<uint8_t>(Data, Data + Size));
  if (!Model.Active()) return 0;
  if (Complete && (Model.Changed || Model.ActiveFigure))
    Fail("a complete read left the document changed or with an active figure");

  // What was read is written as it was read: the saved file reads back to the same bytes.
  const std::vector<uint8_t> First = Saved(Model);
  {
    TFuzzPanel Panel2;
    TPatchModel Model2;
    Model2.PatchPanel = &Panel2;
    Model2.Prompt = &Prompt;
    if (!Load(Model2, First)) Fail("the document's own file did not read back");
    if (!Model2.Active()) Fail("the document's own file read back inactive");
    if (Saved(Model2) != First) Fail("the document's own file read back different");
  }

  ExerciseDocument(Model);
  return 0;
}

int FuzzCsv(const uint8_t* Data, size_t Size) {
  TLabelSheet Sheet;
  try {
    Sheet = ReadLabelSheet(std::string_view(reinterpret_cast<const char*>(Data), Size));
  } catch (const ELabelSheetError&) {
    return 0;
  }
  TFuzzPanel Panel;
  Panel.FileName = "19in-2U-48port.ppd";
  if (!Panel.LoadFromFile()) Fail("the fixed panel did not load");
  if (Sheet.Numbered) {
    // A DCIM export: its first device, numbered one way or the other (the panel has two rows).
    const TNumbering Numbering = Size % 2 ? TNumbering::Alternate : TNumbering::Rows;
    try {
      Sheet = PlaceNumberedLabels(Sheet, Panel, Numbering, Sheet.Devices.empty() ? -1 : 0);
    } catch (const ELabelSheetError&) {
      return 0;
    }
    if (Sheet.Numbered) Fail("placed labels are still numbered");
  }
  const auto NewDocument = [&Panel](TPatchModel& Model) {
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
  };
  TPatchModel Model;
  NewDocument(Model);
  try {
    ApplyLabelSheet(Model, Sheet);
  } catch (const ELabelSheetError&) {
    if (!Model.TextFigures.empty() || !Model.ColorFigures.empty() || Model.Changed)
      Fail("a refused sheet changed the document");
    return 0;
  }

  // Everything an import places is a port label, and its export imports to the same figures.
  const TLabelExport Out = ExportLabelSheet(Model);
  if (Out.LeftOut != 0) Fail("the export left out a figure the import placed");
  TPatchModel Again;
  NewDocument(Again);
  try {
    // A sheet that only took labels away leaves none to export, and a sheet without labels is
    // refused: a new document is what it stands for.
    if (!Out.Sheet.Labels.empty())
      ApplyLabelSheet(Again, ReadLabelSheet(WriteLabelSheet(Out.Sheet)));
  } catch (const ELabelSheetError&) {
    Fail("the exported sheet was refused");
  }
  const std::vector<uint8_t> Before = Saved(Model);
  if (Saved(Again) != Before) Fail("the exported sheet imported to other figures");
  // The same sheet once more changes nothing.
  ApplyLabelSheet(Model, Sheet);
  if (Saved(Model) != Before) Fail("importing a sheet again changed the document");

  ExerciseDocument(Model);
  return 0;
}

}  // namespace qm
