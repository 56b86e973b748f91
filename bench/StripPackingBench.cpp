// SPDX-License-Identifier: GPL-3.0-or-later
// Forty documents of the bundled panels packed onto A4 landscape pages, before anything is drawn
// (Packing/Pack; the goal is well under 0.5 s), beside the floor of cutting the same panels as the
// single printout does, with no placing (Packing/Floor). And the paper a rack of a hundred 1U
// 24-port panels takes on A3 and A4 landscape (Packing/Rack100: the pages as counters; goals 7
// and 12).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/PatchPanel.h"
#include "print/Printout.h"
#include "print/StripPacking.h"

namespace {

constexpr int kDocuments = 40;
constexpr int32_t kWidth = 2870, kHeight = 2000;  // A4 landscape's printable area, in tenths

// The bundled panels, each used in turn until there are forty documents.
struct TForty {
  std::vector<std::unique_ptr<qm::TPatchPanel>> Panels;
  std::vector<qm::TPackedDocument> Documents;

  TForty() {
    for (const auto& Entry : std::filesystem::directory_iterator(QM_SOURCE_DIR "/data/panels")) {
      if (Entry.path().extension() != ".ppd") continue;
      auto& Panel = *Panels.emplace_back(std::make_unique<qm::TPatchPanel>());
      Panel.FileName = Entry.path().string();
      Panel.LoadFromFile();
    }
    for (int I = 0; I < kDocuments && !Panels.empty(); ++I)
      Documents.push_back({"doc" + std::to_string(I) + ".ppf",
                           Panels[static_cast<size_t>(I) % Panels.size()].get(), nullptr});
  }
};

void Pack(benchmark::State& State) {
  const TForty Forty;
  for (auto _ : State) {
    const std::vector<qm::TStripPiece> Pieces =
        qm::TStripPacking::Pack(Forty.Documents, kWidth, kHeight);
    benchmark::DoNotOptimize(Pieces.data());
  }
  State.counters["pages"] =
      qm::TStripPacking::PageCount(qm::TStripPacking::Pack(Forty.Documents, kWidth, kHeight));
}
BENCHMARK(Pack)->Name("Packing/Pack")->Unit(benchmark::kMicrosecond);

void Floor(benchmark::State& State) {
  const TForty Forty;
  for (auto _ : State)
    for (const qm::TPackedDocument& D : Forty.Documents) {
      const std::vector<qm::TCopyPlace> Places =
          qm::TPrintout::CopyPlaces(*D.Panel, kWidth, kHeight);
      benchmark::DoNotOptimize(Places.data());
    }
}
BENCHMARK(Floor)->Name("Packing/Floor")->Unit(benchmark::kMicrosecond);

void Rack100(benchmark::State& State) {
  qm::TPatchPanel Panel;
  Panel.FileName = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
  Panel.LoadFromFile();
  std::vector<qm::TPackedDocument> Rack;
  for (int I = 0; I < 100; ++I)
    Rack.push_back({"dc1-rack03-patchpanel-u" + std::to_string(I) + ".ppf", &Panel, nullptr});
  // The program's PDF printer's printable areas (10 pt margins), in tenths.
  constexpr int32_t kA3Width = 4130, kA3Height = 2900, kA4Width = 2900, kA4Height = 2030;
  for (auto _ : State) {
    const std::vector<qm::TStripPiece> Pieces = qm::TStripPacking::Pack(Rack, kA4Width, kA4Height);
    benchmark::DoNotOptimize(Pieces.data());
  }
  State.counters["A3 pages"] =
      qm::TStripPacking::PageCount(qm::TStripPacking::Pack(Rack, kA3Width, kA3Height));
  State.counters["A4 pages"] =
      qm::TStripPacking::PageCount(qm::TStripPacking::Pack(Rack, kA4Width, kA4Height));
}
BENCHMARK(Rack100)->Name("Packing/Rack100")->Unit(benchmark::kMicrosecond);

}  // namespace
