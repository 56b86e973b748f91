// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a document file of the labelled 2U design with 200, 2,000 and 20,000 figures, beside
// the floor of reading the same file's bytes into memory.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "FileBytes.h"
#include "LabelDesign.h"

namespace {

// The design of Count figures saved in a temporary directory.
struct TSavedDesign {
  QTemporaryDir Dir;
  std::string Path = Dir.filePath("design.ppf").toStdString();

  explicit TSavedDesign(int Count) { qm::bench::TLabelDesign(Count).Doc.SaveToFile(Path); }
};

void PerFigure(benchmark::State& State, int Figures) {
  State.counters["per_figure"] = benchmark::Counter(
      Figures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void GrowthLoad_Document(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TSavedDesign File(N);
  qm::TPatchPanel Panel;
  qm::TPatchModel Doc;
  Doc.PatchPanel = &Panel;
  for (auto _ : State) Doc.LoadFromFile(File.Path);
  if (qm::bench::CountFigures(Doc) != N) State.SkipWithError("the design did not read back");
  PerFigure(State, N);
}
BENCHMARK(GrowthLoad_Document)
    ->Name("GrowthLoad/Document")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read into memory in one piece.
void GrowthLoad_Floor(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TSavedDesign File(N);
  std::vector<char> Bytes;
  for (auto _ : State) benchmark::DoNotOptimize(qm::bench::ReadAllInto(File.Path, Bytes));
  PerFigure(State, N);
}
BENCHMARK(GrowthLoad_Floor)
    ->Name("GrowthLoad/Floor")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
