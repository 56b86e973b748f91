// SPDX-License-Identifier: GPL-3.0-or-later
// The panel editor: one change typed into a field (the description made again, read and checked
// by quillmark-ppd's reader, the fault or none shown) and the live drawing painted anew (goal:
// under 16 ms, a frame), beside the floor: the same drawing painted from the panel as read.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "ui/PanelEditorForm.h"

namespace {

qm::TPanelDraft HighDensity() {
  qm::TPanelDraft D;
  D.Name = "dense";
  D.FirstColumn = "30", D.Pitch = "9", D.Count = "48", D.PortRows = "20 34";
  D.Radius = "3.5", D.LabelLeft = "20", D.LabelWidth = "440", D.LabelRows = "4";
  D.Height = "44.45";
  return D;
}

void FieldChange(benchmark::State& State) {
  qm::TPanelEditorForm Editor(HighDensity());
  QLineEdit* Pitch = Editor.Fields["Pitch"];
  QImage Image(580, 500, QImage::Format_RGB32);
  int Step = 0;
  for (auto _ : State) {
    const QString Text = (++Step % 2) ? "9.1" : "9";
    Pitch->setText(Text);
    emit Pitch->textEdited(Text);  // as typed
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Editor.Drawing->Draw(Painter, Image.width(), Image.height());
    benchmark::DoNotOptimize(Image.constBits());
  }
}
BENCHMARK(FieldChange)->Name("PanelEditor/FieldChange")->Unit(benchmark::kMillisecond);

void Floor(benchmark::State& State) {
  qm::TPanelEditorForm Editor(HighDensity());
  QImage Image(580, 500, QImage::Format_RGB32);
  for (auto _ : State) {
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Editor.Drawing->Draw(Painter, Image.width(), Image.height());
    benchmark::DoNotOptimize(Image.constBits());
  }
}
BENCHMARK(Floor)->Name("PanelEditor/Floor")->Unit(benchmark::kMillisecond);

}  // namespace
