// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo history adds to an action: one step around moving a figure (the design taken
// before, taken after, compared, the changed slot kept), on the 200-figure design and on the
// stress design of 10,000, beside the floor of writing the design's records into memory once.
// Undo and redo of such a step are timed too, as a pair that leaves the design as it was; and the
// step again with the document session listening (its recovery timers restarted, the state told).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "LabelDesign.h"

#include "core/Stream.h"
#include "document/DocumentSession.h"
#include "model/DesignHistory.h"

namespace {

using TDesign = qm::bench::TLabelDesign;

void UndoStep_History(benchmark::State& State) {
  TDesign D(static_cast<int>(State.range(0)));
  qm::TTextFigure& Name = *D.Doc.TextFigures[8];
  bool Right = false;
  for (auto _ : State) {
    Right = !Right;
    D.Doc.History().Record("Move", [&] { Name.X += Right ? 16 : -16; });
  }
  if (D.Doc.History().Stack().count() != static_cast<int>(State.iterations()))
    State.SkipWithError("not one step per move");
}
BENCHMARK(UndoStep_History)
    ->Name("UndoStep/History")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// A session that is never asked anything while figures move.
class TNoQuestions : public qm::TDocumentQuestions {
 public:
  void ShowError(const std::string&) override {}
  bool OpenPanelDefinition(const std::string&, std::string&) override { return false; }
  qm::TSaveAnswer AskSaveChanges() override { return qm::TSaveAnswer::Cancel; }
  qm::TReadOnlyAnswer AskReadOnly(const std::string&) override {
    return qm::TReadOnlyAnswer::Cancel;
  }
  bool ChoosePanel(std::string&) override { return false; }
  bool ChooseOpenFile(std::string&) override { return false; }
  bool ChooseSaveFile(std::string&) override { return false; }
  std::vector<qm::TRecoveryChoice> ChooseRecovery(const std::vector<qm::TRecoveryCopy>&) override {
    return {};
  }
  void ShowStatus(const std::string&, int) override {}
};

void UndoStep_Session(benchmark::State& State) {
  qm::TDesignDocument Design;
  Design.SetPanel(*qm::bench::LoadBundledPanel());
  qm::TPatchModel& Doc = Design.Model();
  Doc.SetActive(true);
  qm::bench::BuildLabelDesign(Doc, static_cast<int>(State.range(0)));
  TNoQuestions Questions;
  QTemporaryDir Dir;
  qm::TRecoveryStore Store(Dir.filePath("recovery").toStdString());
  qm::TDocumentSession Session(Design, Questions);
  Session.SetRecovery(&Store);
  int Told = 0;
  Session.OnStateChanged = [&Told] { ++Told; };
  qm::TTextFigure& Name = *Doc.TextFigures[8];
  bool Right = false;
  for (auto _ : State) {
    Right = !Right;
    Doc.History().Record("Move", [&] { Name.X += Right ? 16 : -16; });
  }
  if (Told < static_cast<int>(State.iterations())) State.SkipWithError("a step not told");
  Session.SetRecovery(nullptr);
}
BENCHMARK(UndoStep_Session)
    ->Name("UndoStep/Session")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void UndoStep_Floor(benchmark::State& State) {
  TDesign D(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    qm::TMemoryStream Stream;
    D.Doc.SaveToStream(Stream);
    benchmark::DoNotOptimize(Stream.Bytes().data());
  }
}
BENCHMARK(UndoStep_Floor)
    ->Name("UndoStep/Floor")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void UndoRedo_History(benchmark::State& State) {
  TDesign D(static_cast<int>(State.range(0)));
  qm::TTextFigure& Name = *D.Doc.TextFigures[8];
  D.Doc.History().Record("Move", [&] { Name.X += 16; });
  for (auto _ : State) {
    D.Doc.History().Undo();
    D.Doc.History().Redo();
  }
}
BENCHMARK(UndoRedo_History)->Name("UndoRedo/History")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
