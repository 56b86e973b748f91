// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that fit: importing the 48 port names of a rack's 2U panel with their height fitted
// (goal: under 10 ms), beside the floor of the same import at the strip's height; and one edit
// of 10,000 selected texts at once, the dialog's answer given (goal: one undo step, under
// 100 ms), beside the floor of setting the heights without the history.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "LabelDesign.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/DesignCheck.h"
#include "model/DesignHistory.h"
#include "model/Figure.h"
#include "model/FigureEditor.h"

namespace {

// A DCIM export's names, up to 14 characters, for both rows of the 2U panel.
qm::TLabelSheet RackSheet() {
  static const char* const kNames[] = {
      "AP-01",       "D-107",        "Printer Lobby", "Conference 3A", "Reception", "Uplink core-1",
      "Camera East", "Badge reader", "VoIP 2107",     "WAP Hall 2F",   "D-110",     "Spare"};
  std::string Csv = "row,port,text\n";
  for (int I = 0; I < 48; ++I)
    Csv +=
        std::to_string(I / 24 + 1) + "," + std::to_string(I % 24 + 1) + "," + kNames[I % 12] + "\n";
  return qm::ReadLabelSheet(Csv);
}

void Import(benchmark::State& State, bool Fit) {
  const qm::TLabelSheet Sheet = RackSheet();
  qm::TPrinterMeasure Measure;
  for (auto _ : State) {
    State.PauseTiming();
    auto D = std::make_unique<qm::bench::TLabelDesign>(0);
    State.ResumeTiming();
    qm::ApplyLabelSheet(D->Doc, Sheet, qm::TLabelFit{Fit, qm::kFitLowerLimit, &Measure.Canvas});
    benchmark::DoNotOptimize(D->Doc.TextFigures.data());
    State.PauseTiming();
    D.reset();
    State.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(Import, Fitted, true)->Name("FitImport/Fitted")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, Floor, false)->Name("FitImport/Floor")->Unit(benchmark::kMillisecond);

// A design of 10,000 texts along the strips of the 2U panel.
std::unique_ptr<qm::bench::TLabelDesign> TenThousandTexts() {
  auto D = std::make_unique<qm::bench::TLabelDesign>(0);
  for (int I = 0; I < 10000; ++I) {
    D->Doc.AddTextFigure(57.3 + 16 * (I % 24), I % 48 < 24 ? 11 : 55.45);
    D->Doc.TextFigures.back()->Line1 = "D-" + std::to_string(I);
  }
  return D;
}

// The dialog's answer for many texts: a height typed once.
class TTypedHeight : public qm::TFigureEditor {
 public:
  double Height = 5;
  bool EditText(qm::TTextFigure&, const qm::TEditLimits&) override { return false; }
  bool EditBar(qm::TBarFigure&, const qm::TEditLimits&) override { return false; }
  bool EditColor(qm::TColorFigure&, const qm::TEditLimits&) override { return false; }
  bool EditTexts(const std::vector<qm::TTextFigure*>& Texts, const qm::TEditLimits&) override {
    for (qm::TTextFigure* T : Texts) T->Height = Height;
    return true;
  }
};

void EditSeveral_History(benchmark::State& State) {
  const auto Design = TenThousandTexts();
  qm::TPatchModel& Doc = Design->Doc;
  std::vector<qm::TFigure*> Selected;
  for (const auto& T : Doc.TextFigures) Selected.push_back(T.get());
  TTypedHeight Editor;
  qm::TFigureEditor* Before = qm::FigureEditor();
  qm::SetFigureEditor(&Editor);
  for (auto _ : State) {
    Editor.Height = Editor.Height == 5 ? 6 : 5;
    Doc.History().Record("Edit Text", [&] { qm::EditFigures(Selected, *Selected.front(), {}); });
  }
  qm::SetFigureEditor(Before);
  if (Doc.History().Stack().count() != static_cast<int>(State.iterations()))
    State.SkipWithError("not one step per edit");
  State.counters["texts"] = static_cast<double>(Selected.size());
}
BENCHMARK(EditSeveral_History)->Name("EditSeveral/History")->Unit(benchmark::kMillisecond);

void EditSeveral_Floor(benchmark::State& State) {
  const auto Design = TenThousandTexts();
  double Height = 5;
  for (auto _ : State) {
    Height = Height == 5 ? 6 : 5;
    for (const auto& T : Design->Doc.TextFigures) T->Height = Height;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(EditSeveral_Floor)->Name("EditSeveral/Floor")->Unit(benchmark::kMillisecond);

}  // namespace
