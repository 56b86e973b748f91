// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "model/PatchPanel.h"
#include "view/PatchPrint.h"

namespace qm {

// The corners of a recorded rectangle or line.
struct TBox {
  int32_t X1, Y1, X2, Y2;
  bool operator==(const TBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TBox& B) {
  return Out << '(' << B.X1 << ',' << B.Y1 << ")-(" << B.X2 << ',' << B.Y2 << ')';
}

inline TBox Box(const TCanvasCall& Call) {
  return {Call.X1, Call.Y1, Call.X2, Call.Y2};
}

// Label rows 400 mm wide and 12 mm high from X = 10, on a 420 x 60 mm outline.
inline TPatchPanel RowPanel(std::vector<double> Rows) {
  TPatchPanel Panel;
  Panel.FileName = "p.ppd";
  Panel.OutlineRight = 420.0;
  Panel.OutlineBottom = 60.0;
  Panel.LabelLeft = 10.0;
  Panel.LabelWidth = 400.0;
  Panel.LabelHeight = 12.0;
  Panel.LabelRows = std::move(Rows);
  return Panel;
}

// An outline of the given size from (0, 0), with one label row 5 mm inside it.
inline TPatchPanel OutlinePanel(double Width, double Height) {
  TPatchPanel Panel;
  Panel.FileName = "p.ppd";
  Panel.OutlineRight = Width;
  Panel.OutlineBottom = Height;
  Panel.LabelLeft = 5.0;
  Panel.LabelWidth = Width - 10.0;
  Panel.LabelHeight = 10.0;
  Panel.LabelRows = {5.0};
  return Panel;
}

// A job on a recording canvas. It notes each step and can fail at a chosen one.
class TFakeJob : public TPrinterJob {
 public:
  TRecordingCanvas Canvas;
  std::vector<std::string> Events;
  std::vector<size_t> PageStarts;  // index into Canvas.Calls where each further page begins
  std::string FailAt;

  TCanvas& Begin(const std::string& Title) override {
    Step("Begin " + Title, "Begin");
    return Canvas;
  }
  void NewPage() override {
    Step("NewPage", "NewPage");
    PageStarts.push_back(Canvas.Calls.size());
  }
  void End() override { Step("End", "End"); }
  void Abort() noexcept override { Events.push_back("Abort"); }

 private:
  void Step(const std::string& Event, const std::string& Name) {
    Events.push_back(Event);
    if (FailAt == Name) throw EPrinterError("printer failed at " + Name);
  }
};

// Hands the job's steps on to a fake that outlives the job.
class TJobProxy : public TPrinterJob {
 public:
  explicit TJobProxy(TFakeJob& Target) : FTarget(Target) {}
  TCanvas& Begin(const std::string& Title) override { return FTarget.Begin(Title); }
  void NewPage() override { FTarget.NewPage(); }
  void End() override { FTarget.End(); }
  void Abort() noexcept override { FTarget.Abort(); }

 private:
  TFakeJob& FTarget;
};

}  // namespace qm
