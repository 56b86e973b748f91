// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a document of 10,000 figures, beside writing and reading the same bytes with
// plain stdio (the floor: for a save, written, synced and renamed as a safe save must be). Each
// document benchmark also reports `floor_ratio`: its time per iteration over that of the plain
// operation, measured in the same run right after it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "model/PatchModel.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFigures = 10000;

void WriteAll(const std::string& Path, const std::vector<char>& Bytes) {
  std::FILE* F = std::fopen(Path.c_str(), "wb");
  std::fwrite(Bytes.data(), 1, Bytes.size(), F);
  std::fclose(F);
}

// What any save that never destroys the old file must do at least: write a temporary, sync it,
// rename it over the file and sync the folder, so that the new name survives a power cut.
void WriteSynced(const std::string& Dir, const std::string& Path, const std::vector<char>& Bytes) {
  const std::string Temporary = Path + ".tmp";
  std::FILE* File = std::fopen(Temporary.c_str(), "wb");
  std::fwrite(Bytes.data(), 1, Bytes.size(), File);
  std::fflush(File);
  fsync(fileno(File));
  std::fclose(File);
  std::rename(Temporary.c_str(), Path.c_str());
  const int Folder = open(Dir.c_str(), O_RDONLY | O_DIRECTORY);
  fsync(Folder);
  close(Folder);
}

// A fresh buffer on every call, as a load makes its own.
std::vector<char> ReadAll(const std::string& Path) {
  std::vector<char> Bytes;
  qm::bench::ReadAllInto(Path, Bytes);
  return Bytes;
}

// A panel and a document of kFigures figures (a third of each kind), saved once.
struct TFixture {
  std::string Dir;
  std::string PanelPath;
  std::string DocPath;
  qm::TPatchPanel Panel;
  qm::TPatchModel Model;
  std::vector<char> Bytes;

  TFixture() {
    Dir = (std::filesystem::temp_directory_path() / ("qm-bench-" + std::to_string(getpid())))
              .string();
    std::filesystem::create_directories(Dir);
    PanelPath = Dir + "/panel.ppd";
    DocPath = Dir + "/doc.ppf";
    std::vector<double> Reals{0, 0, 80, 480, 2.5, 5, 470, 6};
    std::vector<char> Panel(Reals.size() * 8);
    std::memcpy(Panel.data(), Reals.data(), Panel.size());
    const auto AddArray = [&Panel](const std::vector<double>& Values) {
      const auto N = static_cast<int32_t>(Values.size());
      Panel.insert(Panel.end(), reinterpret_cast<const char*>(&N),
                   reinterpret_cast<const char*>(&N) + 4);
      Panel.insert(Panel.end(), reinterpret_cast<const char*>(Values.data()),
                   reinterpret_cast<const char*>(Values.data() + Values.size()));
    };
    std::vector<double> Columns;
    for (int I = 0; I < 24; ++I) Columns.push_back(20 + 18.5 * I);
    AddArray(Columns);
    AddArray({30});
    AddArray({45, 60});
    WriteAll(PanelPath, Panel);

    this->Panel.FileName = PanelPath;
    this->Panel.LoadFromFile();
    Model.PatchPanel = &this->Panel;
    Model.SetActive(true);
    for (int I = 0; I < kFigures; ++I) {
      const double X = 20 + (I % 24) * 18.5;
      const double Y = I % 2 ? 48 : 63;
      switch (I % 3) {
        case 0:
          Model.AddColorFigure(X, Y);
          break;
        case 1:
          Model.AddBarFigure(X, Y);
          break;
        default:
          Model.AddTextFigure(X, Y);
          Model.TextFigures.back()->Line1 = "Port " + std::to_string(I);
          if (I % 4 == 0) Model.TextFigures.back()->Line2 = "VLAN 20";
      }
    }
    Model.SaveToFile(DocPath);
    Bytes = ReadAll(DocPath);
  }
  ~TFixture() { std::filesystem::remove_all(Dir); }
};

TFixture& Fixture() {
  static TFixture F;
  return F;
}

// Runs Floor as many times as the benchmark loop ran and reports the ratio of the two.
template <typename F>
void ReportFloor(benchmark::State& State, Clock::duration Measured, F&& Floor) {
  const auto Iterations = State.iterations();
  const auto Start = Clock::now();
  for (benchmark::IterationCount I = 0; I < Iterations; ++I) Floor();
  const auto FloorTime = Clock::now() - Start;
  State.counters["floor_ratio"] = std::chrono::duration<double>(Measured).count() /
                                  std::chrono::duration<double>(FloorTime).count();
}

void BM_SaveDocument(benchmark::State& State) {
  TFixture& F = Fixture();
  const std::string Path = F.Dir + "/save.ppf";
  const auto Start = Clock::now();
  for (auto _ : State) F.Model.SaveToFile(Path);
  const auto Measured = Clock::now() - Start;
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(F.Bytes.size()));
  ReportFloor(State, Measured, [&] { WriteSynced(F.Dir, Path, F.Bytes); });
}

void BM_WriteBytesPlain(benchmark::State& State) {
  TFixture& F = Fixture();
  const std::string Path = F.Dir + "/plain.ppf";
  for (auto _ : State) WriteAll(Path, F.Bytes);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(F.Bytes.size()));
}

// The floor of a save that never destroys the old file.
void BM_WriteBytesSynced(benchmark::State& State) {
  TFixture& F = Fixture();
  const std::string Path = F.Dir + "/synced.ppf";
  for (auto _ : State) WriteSynced(F.Dir, Path, F.Bytes);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(F.Bytes.size()));
}

void BM_LoadDocument(benchmark::State& State) {
  TFixture& F = Fixture();
  qm::TPatchPanel Panel;
  qm::TPatchModel Model;
  Model.PatchPanel = &Panel;
  const auto Start = Clock::now();
  for (auto _ : State) Model.LoadFromFile(F.DocPath);
  const auto Measured = Clock::now() - Start;
  if (Model.TextFigures.size() + Model.BarFigures.size() + Model.ColorFigures.size() != kFigures)
    State.SkipWithError("the document did not load");
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(F.Bytes.size()));
  ReportFloor(State, Measured, [&] { benchmark::DoNotOptimize(ReadAll(F.DocPath)); });
}

void BM_ReadBytesPlain(benchmark::State& State) {
  TFixture& F = Fixture();
  for (auto _ : State) benchmark::DoNotOptimize(ReadAll(F.DocPath));
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(F.Bytes.size()));
}

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBytesPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBytesSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBytesPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
