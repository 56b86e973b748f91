// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a label sheet of 5,000 lines onto a tall panel of 96 ports per label row, as a new
// document and over the same labels again, beside the floor of reading the sheet's bytes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "formats/LabelSheet.h"
#include "formats/PanelDescription.h"
#include "labels/PortLabels.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace {

constexpr int kPorts = 96;
constexpr int kLines = 5000;
constexpr int kRows = (kLines + kPorts - 1) / kPorts;

// A panel definition of kRows label rows of 96 ports each, and a sheet that labels 5,000 of its
// ports with every column used, in a temporary directory.
struct TSheetFiles {
  QTemporaryDir Dir;
  std::string Panel = Dir.filePath("tall.ppd").toStdString();
  std::string Sheet = Dir.filePath("labels.csv").toStdString();

  TSheetFiles() {
    qm::TPanelGeometry Geometry;
    Geometry.OutlineBottom = kRows * 40.0;
    Geometry.OutlineRight = 19.5 * kPorts + 40;
    Geometry.PortRadius = 5.5;
    Geometry.LabelLeft = 12.0;
    Geometry.LabelWidth = 19.5 * kPorts;
    Geometry.LabelHeight = 8;
    for (int P = 0; P < kPorts; ++P) Geometry.PortColumns.push_back(20 + 19.5 * P);
    for (int R = 0; R < kRows; ++R) {
      Geometry.LabelRows.push_back(5 + 40.0 * R);
      Geometry.PortRows.push_back(25 + 40.0 * R);
    }
    std::ofstream(Panel, std::ios::binary) << qm::EncodePanelDefinition(Geometry);

    // A documentation system's export: rooms in groups of six ports sharing a fill.
    std::string Csv = "row,port,text,line2,color,fill,height\r\n";
    static const char* const kFills[] = {"#C0FFC0", "#FFFFC0", "#C0C0FF", ""};
    for (int I = 0; I < kLines; ++I) {
      const int Row = I / kPorts + 1, Port = I % kPorts + 1;
      Csv += std::to_string(Row) + "," + std::to_string(Port) + ",D-" + std::to_string(1000 + I) +
             ",\"Room " + std::to_string(Row) + "." + std::to_string(Port / 6) + ", desk\"," +
             (Port % 24 == 1 ? "#A00000" : "") + "," + kFills[(Port - 1) / 6 % 4] + "," +
             (Port % 12 == 0 ? "6.5" : "") + "\r\n";
    }
    std::ofstream(Sheet, std::ios::binary) << Csv;
  }
};

void LabelImport(benchmark::State& State, bool Again) {
  TSheetFiles Files;
  qm::TPatchPanel Panel;
  Panel.FileName = Files.Panel;
  Panel.LoadFromFile();
  qm::TPatchModel Doc;
  Doc.PatchPanel = &Panel;
  Doc.SetActive(true);
  if (Again) qm::ApplyLabelSheet(Doc, qm::ReadLabelSheetFile(Files.Sheet));
  for (auto _ : State) {
    if (!Again) {
      State.PauseTiming();
      Doc.ClearFigures();
      State.ResumeTiming();
    }
    qm::ApplyLabelSheet(Doc, qm::ReadLabelSheetFile(Files.Sheet));
  }
  size_t Texts = 0;
  for (const auto& T : Doc.TextFigures) Texts += T != nullptr;
  if (Texts != kLines) State.SkipWithError("the sheet did not go onto the panel");
  State.counters["per_line"] = benchmark::Counter(
      kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LabelImport_Sheet(benchmark::State& State) {
  LabelImport(State, false);
}
BENCHMARK(LabelImport_Sheet)->Name("LabelImport/Sheet")->Unit(benchmark::kMillisecond);

// The same sheet onto a document that has its labels already: every text is found and replaced,
// every field gives way to its new one.
void LabelImport_Again(benchmark::State& State) {
  LabelImport(State, true);
}
BENCHMARK(LabelImport_Again)->Name("LabelImport/Again")->Unit(benchmark::kMillisecond);

// Reading and checking the sheet alone, without placing anything.
void LabelImport_Read(benchmark::State& State) {
  TSheetFiles Files;
  size_t Lines = 0;
  for (auto _ : State) Lines = qm::ReadLabelSheetFile(Files.Sheet).Labels.size();
  if (Lines != kLines) State.SkipWithError("the sheet did not read");
}
BENCHMARK(LabelImport_Read)->Name("LabelImport/Read")->Unit(benchmark::kMillisecond);

// The floor: the sheet's bytes read into memory in one piece.
void LabelImport_Floor(benchmark::State& State) {
  TSheetFiles Files;
  std::vector<char> Bytes;
  for (auto _ : State) benchmark::DoNotOptimize(qm::bench::ReadAllInto(Files.Sheet, Bytes));
  State.counters["bytes"] = static_cast<double>(Bytes.size());
}
BENCHMARK(LabelImport_Floor)->Name("LabelImport/Floor")->Unit(benchmark::kMillisecond);

}  // namespace
