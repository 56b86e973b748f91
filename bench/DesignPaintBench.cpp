// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a labelled 2U design through the screen view, a drag step on it, how painting grows
// with the number of figures, and the design check a repaint after an edit runs; each beside the
// floor of the same QPainter calls made directly (PaintCapture.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "LabelDesign.h"
#include "PaintCapture.h"
#include "model/DesignCheck.h"
#include "view/ScreenViewer.h"

namespace {

using qm::bench::CapturePaint;
using qm::bench::ReplayPaint;

// A view that paints into an image whenever it repaints, as the screen would: whole, or only the
// region a drag step asks for.
class TImageViewer : public qm::TScreenViewer {
 public:
  using TScreenViewer::TScreenViewer;
  QImage Image;
  QRegion LastRegion;
  void Repaint() override { RenderInto(Image); }
  void RepaintRegion(const QRegion& Region) override {
    LastRegion = Region;
    RenderInto(Image, Region);
  }
  void RenderInto(QPaintDevice& Target) { RenderInto(Target, QRegion(rect())); }
  void RenderInto(QPaintDevice& Target, const QRegion& Region) {
    // QWidget::render puts the region's bounding corner at the offset given.
    render(&Target, Region.boundingRect().topLeft(), Region, QWidget::RenderFlags());
  }
};

// A design of Count figures in a view at the zoom, inside a window as in the program.
struct TDesign : qm::bench::TLabelDesign {
  QWidget Window;
  TImageViewer* View = new TImageViewer(&Window);

  TDesign(int Count, int ZoomPercent) : TLabelDesign(Count) {
    View->PatchModel = &Doc;
    Doc.Viewer = View;
    View->SetZoom(ZoomPercent);
    View->UpdateSize();
    View->Image = QImage(View->size(), QImage::Format_RGB32);
    View->Image.fill(Qt::white);
  }

  // What the view asks of QPainter to paint Region (the whole view without one).
  qm::bench::TCapturedPaint Capture(const QRegion& Region = QRegion()) {
    const QRegion Painted = Region.isEmpty() ? QRegion(View->rect()) : Region;
    return CapturePaint(View->size(),
                        [&](QPaintDevice& Device) { View->RenderInto(Device, Painted); });
  }
  // Whether the floor's picture is the view's, pixel for pixel.
  bool FloorPaintsTheSame(const qm::bench::TCapturedPaint& Paint,
                          const QRegion& Region = QRegion()) {
    const QRegion Painted = Region.isEmpty() ? QRegion(View->rect()) : Region;
    // Glyphs are drawn from a warm cache in both, as in every timed round.
    View->RenderInto(View->Image);
    QImage Viewed = View->Image, Replayed = View->Image;
    Viewed.fill(Qt::black);
    Replayed.fill(Qt::black);
    View->RenderInto(Viewed, Painted);
    ReplayPaint(Paint, Replayed, Region);
    return Viewed == Replayed;
  }
};

void PerFigure(benchmark::State& State, int Figures) {
  State.counters["per_figure"] = benchmark::Counter(
      Figures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole view painted through the viewer.
void RunPaint(benchmark::State& State, int Figures, int ZoomPercent) {
  TDesign D(Figures, ZoomPercent);
  for (auto _ : State) D.View->RenderInto(D.View->Image);
}

// The floor: the whole view's paint, straight onto QPainter.
void RunPaintFloor(benchmark::State& State, int Figures, int ZoomPercent) {
  TDesign D(Figures, ZoomPercent);
  const auto Paint = D.Capture();
  if (!D.FloorPaintsTheSame(Paint)) State.SkipWithError("the floor paints another picture");
  for (auto _ : State) ReplayPaint(Paint, D.View->Image);
}

// ---- The 200-figure design at zoom 100 and 300 ----

void DesignPaint_Viewer(benchmark::State& State) {
  RunPaint(State, 200, static_cast<int>(State.range(0)));
}
BENCHMARK(DesignPaint_Viewer)
    ->Name("DesignPaint/Viewer")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

void DesignPaint_Floor(benchmark::State& State) {
  RunPaintFloor(State, 200, static_cast<int>(State.range(0)));
}
BENCHMARK(DesignPaint_Floor)
    ->Name("DesignPaint/Floor")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// ---- One drag step: a snapped move that moves the selected text by a port, and the repaint of
// what the text left and entered ----

// The design with the name of port 5 on the first row selected and grabbed; Step(true) moves it
// one port right, Step(false) back.
struct TDragging {
  TDesign D;
  qm::TTextFigure& Name;
  int PX = 0, PY = 0, Pitch = 0;

  TDragging(int Figures, int ZoomPercent) : D(Figures, ZoomPercent), Name(*D.Doc.TextFigures[8]) {
    TImageViewer& V = *D.View;
    V.SetDrawTool(qm::TDrawTool::Select);
    // In the stress design other figures lie on top of it, so a click would select one of
    // those: it is made the active one first, and a press on it starts the drag.
    D.Doc.SetActiveFigure(&Name);
    const qm::TScreenMapping& Screen = V.Mapping();
    PX = Screen.ScreenMapX(true, Name.X);
    PY = Screen.ScreenMapY(true, Name.Y);
    Pitch = Screen.ScreenMapX(false, 16);
    V.LeftButtonDown(PX, PY);
  }
  bool Started() const {
    const qm::TFigurePress* Press = D.View->PressOf(Name);
    return D.Doc.ActiveFigure == &Name && Press && Press->Dragging;
  }
  void Step(bool Right) { D.View->MouseMoveTo(PX + (Right ? Pitch : 0), PY); }
  ~TDragging() { D.View->LeftButtonUp(PX, PY); }
};

void RunDragStep(benchmark::State& State, int Figures, int ZoomPercent) {
  TDragging Drag(Figures, ZoomPercent);
  if (!Drag.Started()) State.SkipWithError("no drag started");
  bool Right = false;
  for (auto _ : State) {
    Right = !Right;
    Drag.Step(Right);
  }
}

void DragStep_Viewer(benchmark::State& State) {
  RunDragStep(State, 200, static_cast<int>(State.range(0)));
}
BENCHMARK(DragStep_Viewer)
    ->Name("DragStep/Viewer")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// The floor: the repaint of one step's region, straight onto QPainter.
void RunRepaintFloor(benchmark::State& State, int Figures, int ZoomPercent) {
  TDragging Drag(Figures, ZoomPercent);
  if (!Drag.Started()) State.SkipWithError("no drag started");
  Drag.Step(true);
  const QRegion Region = Drag.D.View->LastRegion;
  if (Region.isEmpty()) State.SkipWithError("the step repainted nothing");
  const auto Paint = Drag.D.Capture(Region);
  if (!Drag.D.FloorPaintsTheSame(Paint, Region))
    State.SkipWithError("the floor paints another picture");
  for (auto _ : State) ReplayPaint(Paint, Drag.D.View->Image, Region);
}

void DragStep_Floor(benchmark::State& State) {
  RunRepaintFloor(State, 200, static_cast<int>(State.range(0)));
}
BENCHMARK(DragStep_Floor)
    ->Name("DragStep/Floor")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// ---- The same drag step in a stress design of 10,000 figures at zoom 100 ----

void DragStepStress_Viewer(benchmark::State& State) {
  RunDragStep(State, 10000, 100);
}
BENCHMARK(DragStepStress_Viewer)->Name("DragStepStress/Viewer")->Unit(benchmark::kMillisecond);

void DragStepStress_Floor(benchmark::State& State) {
  RunRepaintFloor(State, 10000, 100);
}
BENCHMARK(DragStepStress_Floor)->Name("DragStepStress/Floor")->Unit(benchmark::kMillisecond);

// ---- Growth: 200, 2,000 and 20,000 figures at zoom 100 ----

void GrowthPaint_Viewer(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  RunPaint(State, N, 100);
  PerFigure(State, N);
}
BENCHMARK(GrowthPaint_Viewer)
    ->Name("GrowthPaint/Viewer")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void GrowthPaint_Floor(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  RunPaintFloor(State, N, 100);
  PerFigure(State, N);
}
BENCHMARK(GrowthPaint_Floor)
    ->Name("GrowthPaint/Floor")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// ---- The design check that a repaint after an edit runs, beside that repaint ----

void DesignCheck_Check(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TDesign D(N, 100);
  size_t Problems = 0;
  for (auto _ : State) Problems = qm::CheckDesign(D.Doc).size();
  State.counters["problems"] = static_cast<double>(Problems);
  PerFigure(State, N);
}
BENCHMARK(DesignCheck_Check)
    ->Name("DesignCheck/Check")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// What follows every edit: the check kept beside the document, after one text moved a port on
// and back. Goal: under 4 ms for the 10,000-figure design.
void DesignCheck_Recheck(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TDesign D(N, 100);
  qm::TDesignChecker Checker;
  Checker.Check(D.Doc);
  qm::TTextFigure* Moved = nullptr;
  for (const auto& Text : D.Doc.TextFigures)
    if (Text) Moved = Text.get();
  if (!Moved) {
    State.SkipWithError("the design has no text");
    return;
  }
  const double Pitch = D.Doc.PatchPanel->PortColumns.size() > 1
                           ? D.Doc.PatchPanel->PortColumns[1] - D.Doc.PatchPanel->PortColumns[0]
                           : 10;
  double Step = Pitch;
  size_t Problems = 0;
  for (auto _ : State) {
    Moved->X += Step;
    Step = -Step;
    Problems = Checker.Check(D.Doc);
  }
  State.counters["problems"] = static_cast<double>(Problems);
}
BENCHMARK(DesignCheck_Recheck)
    ->Name("DesignCheck/Recheck")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The floor: the whole repaint itself, straight onto QPainter.
void DesignCheck_Floor(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  RunPaintFloor(State, N, 100);
  PerFigure(State, N);
}
BENCHMARK(DesignCheck_Floor)
    ->Name("DesignCheck/Floor")
    ->Arg(200)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
