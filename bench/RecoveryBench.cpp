// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: what the window's thread does for it (the design's bytes taken in memory;
// goals: under 2 ms for the 2U design of 200 figures, under 16 ms for 10,000), beside the floor of
// copying that many bytes, and the whole write that follows on the writer's thread.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "LabelDesign.h"
#include "core/Stream.h"
#include "document/RecoveryStore.h"

namespace {

void Recovery_WindowThread(benchmark::State& State) {
  const qm::bench::TLabelDesign D(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    qm::TMemoryStream Bytes;
    D.Doc.SaveToStream(Bytes);
    benchmark::DoNotOptimize(Bytes.Bytes().data());
  }
}
BENCHMARK(Recovery_WindowThread)
    ->Name("Recovery/WindowThread")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void Recovery_Floor(benchmark::State& State) {
  const qm::bench::TLabelDesign D(static_cast<int>(State.range(0)));
  qm::TMemoryStream Saved;
  D.Doc.SaveToStream(Saved);
  for (auto _ : State) {
    std::vector<uint8_t> Copy(Saved.Bytes().size());
    std::memcpy(Copy.data(), Saved.Bytes().data(), Copy.size());
    benchmark::DoNotOptimize(Copy.data());
  }
}
BENCHMARK(Recovery_Floor)
    ->Name("Recovery/Floor")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Off the window's thread: the copy and its description through the safe replace.
void RecoveryWrite_Store(benchmark::State& State) {
  const qm::bench::TLabelDesign D(static_cast<int>(State.range(0)));
  qm::TMemoryStream Saved;
  D.Doc.SaveToStream(Saved);
  QTemporaryDir Dir;
  qm::TRecoveryStore Store(Dir.filePath("recovery").toStdString());
  for (auto _ : State) Store.Write(Saved.Bytes(), "design.ppf", "/panels/2U.ppd", 0);
}
BENCHMARK(RecoveryWrite_Store)
    ->Name("RecoveryWrite/Store")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
