// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd rack on a DCIM export of 5,000 front ports of 100 devices: the sheet read once,
// a document made for each device and all 100 written through the safe replace, beside the
// floor of reading the export's bytes (Rack/Floor) and that of writing and syncing the
// documents' bytes (RackWrite/Floor), which is most of the time on a real disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "cli/LabelTool.h"
#include "formats/PanelDescription.h"

namespace {

constexpr int kDevices = 100;
constexpr int kPortsEach = 50;
constexpr int kPortsPerRow = 25;

struct TRackFiles {
  QTemporaryDir Dir;
  std::string Panel = Dir.filePath("panel.ppd").toStdString();
  std::string Sheet = Dir.filePath("ports.csv").toStdString();
  std::string Out = Dir.filePath("out").toStdString();

  TRackFiles() {
    // Two label rows of 25 ports: every device's 50 ports fit.
    qm::TPanelGeometry Geometry;
    Geometry.OutlineBottom = 88.9;
    Geometry.OutlineRight = 482.6;
    Geometry.PortRadius = 5;
    Geometry.LabelLeft = 41;
    Geometry.LabelWidth = 400;
    Geometry.LabelHeight = 8;
    for (int P = 0; P < kPortsPerRow; ++P) Geometry.PortColumns.push_back(49 + 16.0 * P);
    Geometry.LabelRows = {7, 51};
    Geometry.PortRows = {27, 71};
    std::ofstream(Panel, std::ios::binary) << qm::EncodePanelDefinition(Geometry);

    // The list export's shape, its columns in full, devices one after the other.
    std::string Csv = "ID,Name,Device,Label,Type,Color,Rear Port,Position,Description\r\n";
    static const char* const kColors[] = {"ff0000", "", "00ff00", "", "", "2196f3"};
    int Id = 1;
    for (int D = 1; D <= kDevices; ++D)
      for (int P = 1; P <= kPortsEach; ++P, ++Id)
        Csv += std::to_string(Id) + ",Port " + std::to_string(P) + ",pp-r" +
               std::to_string(D / 10) + "-u" + std::to_string(D) + "," +
               (P % 7 == 0 ? "" : "D-" + std::to_string(1000 + Id)) + ",8P8C," + kColors[P % 6] +
               ",Rear " + std::to_string(P) + ",1,\"Room " + std::to_string(D) + ", desk " +
               std::to_string(P) + "\"\r\n";
    std::ofstream(Sheet, std::ios::binary) << Csv;
  }
  // The rack command on these files, every device on the one panel.
  qm::TRackOptions Options() const {
    qm::TRackOptions Result;
    Result.Labels = Sheet;
    Result.Panel = Panel;
    Result.Folder = Out;
    return Result;
  }
};

void Rack(benchmark::State& State) {
  TRackFiles Files;
  const qm::TRackOptions Options = Files.Options();
  for (auto _ : State) {
    std::ostringstream Err;
    if (qm::RackDocuments(Options, Err, Err) != 0) State.SkipWithError(Err.str().c_str());
  }
  State.counters["per_device"] = benchmark::Counter(
      kDevices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Rack)->Name("Rack/Export")->Unit(benchmark::kMillisecond);

// The floor of the input: the export's bytes read into memory in one piece.
void RackReadFloor(benchmark::State& State) {
  TRackFiles Files;
  std::vector<char> Bytes;
  for (auto _ : State) benchmark::DoNotOptimize(qm::bench::ReadAllInto(Files.Sheet, Bytes));
  State.counters["bytes"] = static_cast<double>(Bytes.size());
}
BENCHMARK(RackReadFloor)->Name("Rack/Floor")->Unit(benchmark::kMillisecond);

// The floor of the output: the 100 documents' bytes written with plain POSIX calls as a safe
// replace must (a new file beside each, synced, renamed over it) and their folder synced once.
void RackWriteFloor(benchmark::State& State) {
  TRackFiles Files;
  const qm::TRackOptions Options = Files.Options();
  std::ostringstream Err;
  if (qm::RackDocuments(Options, Err, Err) != 0) State.SkipWithError(Err.str().c_str());
  std::vector<std::pair<std::string, std::string>> Documents;
  for (const auto& Entry : std::filesystem::directory_iterator(Files.Out)) {
    std::ifstream In(Entry.path(), std::ios::binary);
    Documents.emplace_back(Entry.path().string(),
                           std::string(std::istreambuf_iterator<char>(In), {}));
  }
  if (Documents.size() != kDevices) State.SkipWithError("not every device was written");
  for (auto _ : State) {
    for (const auto& [Path, Bytes] : Documents) {
      const std::string Temporary = Path + ".new";
      const int Fd = open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (Fd < 0 || write(Fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
          fsync(Fd) != 0 || close(Fd) != 0 || std::rename(Temporary.c_str(), Path.c_str()) != 0)
        State.SkipWithError("the floor could not write");
    }
    const int Folder = open(Files.Out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fsync(Folder);
    close(Folder);
  }
}
BENCHMARK(RackWriteFloor)->Name("RackWrite/Floor")->Unit(benchmark::kMillisecond);

}  // namespace
