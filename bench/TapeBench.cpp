// SPDX-License-Identifier: GPL-3.0-or-later
// Labels on tape: making the tape job (the driver's PDF, a page a label, turned and clipped to the
// band) of the 2U 48-port design, two labels of 200 figures in all (goal: at most 1.5 times the
// floor and under 100 ms), beside the floor: the same figures drawn once into a PDF of the same
// pages, neither turned nor clipped nor framed.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "LabelDesign.h"
#include "canvas/PainterCanvas.h"
#include "model/PatchPanel.h"
#include "print/Printout.h"
#include "print/TapePrintout.h"

namespace {

void TapeJob(benchmark::State& State) {
  qm::bench::TLabelDesign D(200);
  const qm::TTapeMedia Media = *qm::TapeOfHead(12, 180);
  for (auto _ : State) {
    const QByteArray Pdf =
        qm::TapePdf(Media, 1, {{"rack.ppf", D.Panel.get(), &D.Doc}}, qm::TTapePage::ForDriver);
    benchmark::DoNotOptimize(Pdf.constData());
  }
}
BENCHMARK(TapeJob)->Name("TapeJob/Print")->Unit(benchmark::kMillisecond);

void Floor(benchmark::State& State) {
  qm::bench::TLabelDesign D(200);
  const qm::TTapeMedia Media = *qm::TapeOfHead(12, 180);
  const double Length = qm::TapeLabelLengthMm(*D.Panel) * 72 / 25.4;
  const std::vector<qm::TTapeLabel> Labels = qm::TapeLabels(*D.Panel);
  for (auto _ : State) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter Writer(&Buffer);
      Writer.setResolution(1200);
      Writer.setPageLayout(QPageLayout(
          QPageSize(QSizeF(Media.PageWidthPt, Length), QPageSize::Point, {}, QPageSize::ExactMatch),
          QPageLayout::Portrait, {}));
      QPainter Painter(&Writer);
      for (size_t L = 0; L < Labels.size(); ++L) {
        if (L > 0) Writer.newPage();
        qm::TPainterCanvas Canvas(Painter);
        Canvas.SetMetricMode();
        qm::TPrintout::PrintFigures(Canvas, D.Doc, {}, [&](const qm::TFigure& F) {
          const int Row = qm::LabelRowAt(D.Panel->LabelRows, D.Panel->LabelHeight, F.Y);
          return Row >= Labels[L].FirstRow && Row <= Labels[L].LastRow;
        });
      }
    }
    benchmark::DoNotOptimize(Bytes.constData());
  }
}
BENCHMARK(Floor)->Name("TapeJob/Floor")->Unit(benchmark::kMillisecond);

}  // namespace
