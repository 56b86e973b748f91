// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the bundled 2U panel at zoom 100 through the canvas, beside the same primitives drawn
// with QPainter directly.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "canvas/PainterCanvas.h"
#include "model/Mapping.h"
#include "model/PatchPanel.h"
#include "view/ScreenViewer.h"

namespace {

// Times painting one panel in two ways, through TPainterCanvas and with bare QPainter calls, on
// images of the same size. Both benchmarks share the panel held here, which is loaded on the first
// call and handed out by reference.
qm::TPatchPanel& Panel() {
  static qm::TPatchPanel P = [] {
    qm::TPatchPanel Loaded;
    Loaded.FileName = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
    Loaded.LoadFromFile();
    return Loaded;
  }();
  return P;
}

void PanelPaint_Canvas(benchmark::State& State) {
  const qm::TScreenMapping Screen(100);
  QImage Image(2000, 400, QImage::Format_RGB32);
  for (auto _ : State) {
    QPainter Painter(&Image);
    qm::TPainterCanvas Canvas(Painter);
    Canvas.SetTextAlign(qm::TA_CENTER | qm::TA_TOP);
    Panel().Draw(Canvas, Screen.MapX(), Screen.MapY());
  }
}
BENCHMARK(PanelPaint_Canvas)->Name("PanelPaint/Canvas")->Unit(benchmark::kMicrosecond);

// The floor: the same fills, circles and numbers, straight onto QPainter.
void PanelPaint_Floor(benchmark::State& State) {
  // Fetched before the loop, so loading the file is not timed here.
  const qm::TPatchPanel& P = Panel();
  QImage Image(2000, 400, QImage::Format_RGB32);
  QFont Font("Arial");
  Font.setPixelSize(19);
  for (auto _ : State) {
    QPainter Painter(&Image);
    // Panel coordinates are scaled by a fixed 4 pixels per unit throughout this function.
    Painter.fillRect(
        QRectF(P.OutlineLeft * 4, P.OutlineTop * 4, (P.OutlineRight - P.OutlineLeft) * 4,
               (P.OutlineBottom - P.OutlineTop) * 4),
        QColor(0x80, 0x80, 0x80));
    for (double Top : P.LabelRows)
      Painter.fillRect(QRectF(P.LabelLeft * 4, Top * 4, P.LabelWidth * 4, P.LabelHeight * 4),
                       Qt::white);
    Painter.setFont(Font);
    for (double Row : P.PortRows)
      for (size_t J = 0; J < P.PortColumns.size(); ++J) {
        // Keeps antialiasing and the black pen and brush to the circle; the number is drawn after
        // the restore.
        Painter.save();
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setBrush(Qt::black);
        Painter.setPen(Qt::black);
        const double R = P.PortRadius * 4;
        Painter.drawEllipse(QPointF(P.PortColumns[J] * 4, Row * 4), R, R);
        Painter.restore();
        Painter.setPen(Qt::white);
        // The point is the left end of the text's baseline, so a fixed shift of 5 pixels stands in
        // for measuring. A column at 50 gives x = 195. Numbers start again at 1 in each row.
        Painter.drawText(QPointF(P.PortColumns[J] * 4 - 5, Row * 4 + 5), QString::number(J + 1));
      }
  }
}
BENCHMARK(PanelPaint_Floor)->Name("PanelPaint/Floor")->Unit(benchmark::kMicrosecond);

}  // namespace
