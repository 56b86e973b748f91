// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "model/Mapping.h"

namespace qm {

class TPatchModel;
class TPatchPanel;
class TFigure;

// The printer failed while a job was running. The job has been aborted when this reaches the
// caller.
struct EPrinterError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A panel so much wider than the paper that its printout would take an absurd number of copies.
struct EPrintoutTooWide : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One print job on some printer, PDF or image. Begin starts the job with its first page and hands
// out the canvas, which lives until End or Abort. Failures throw EPrinterError.
class TPrinterJob {
 public:
  virtual ~TPrinterJob() = default;
  virtual TCanvas& Begin(const std::string& Title) = 0;
  virtual void NewPage() = 0;
  virtual void End() = 0;
  // Gives up a job after a failure. Safe in every state, also before Begin and after End.
  virtual void Abort() noexcept = 0;
};

// Where one copy of the panel goes: its page offsets, and whether it starts a new page.
struct TCopyPlace {
  TPrinterMapping Mapping;
  bool NewPage = false;
};

// How far the cut marks reach from a label row, in millimetres (from Start to Reach; none for a
// Reach of 0), and whether the middle mark above a row is drawn (a caption may stand there).
struct TCutMarks {
  double Start = 1;
  double Reach = 10;
  bool MiddleAbove = true;
};

// The printout of a document's label rows at real size, with frames, cut marks and the figures,
// so that the labels can be cut out. A panel wider than the page is printed again, shifted left,
// until every part of it is on paper. Each copy is a drawing pass of its own: its page offsets
// and its colour marks, computed from the document alone.
class TPrintout {
 public:
  // The job: the copies of Panel that CopyPlaces gives, with Document's figures when there is
  // one. The job is aborted and the error passed on when anything fails.
  static void PrintJob(TPrinterJob& Job, const TPatchPanel& Panel, TPatchModel* Document);

  // The copies of Panel on a printable area of HS x VS tenths of a millimetre. The first lies
  // 10 mm from the left and top edges. A panel wider than HS less 20 mm gets a last copy shifted
  // left so that the right end of an outline starting at X = 0 lies 10 mm inside the right edge.
  // When these two leave a gap, copies at equal steps between them close it, neighbours
  // overlapping by at least 20 mm (or half the page, on a page narrower than 40 mm) so that a
  // label at a seam is whole on one of them. Each copy goes 10 mm below the one before, or at
  // the top of a new page when it would come within 20 mm of the bottom. Throws
  // EPrintoutTooWide beyond 1000 copies.
  static std::vector<TCopyPlace> CopyPlaces(const TPatchPanel& Panel, int32_t HS, int32_t VS);

  // Frames, cut marks and the joined outlines of touching rows, for every label row. Expects
  // the printer's metric mode, where Y grows upwards.
  static void DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
                              TCoordMapFunc MapY, const TCutMarks& Marks = {});
  // The label strip of Panel with only its rows First to Last, whose frames are drawn alone.
  static TPatchPanel RowsOf(const TPatchPanel& Panel, size_t First, size_t Last);
  // Every figure of the document with one copy's mapping: fields, then bars, then texts. The
  // selection marks are cleared for good (the active figure stays active).
  // Only: when given, just the figures it takes.
  static void PrintFigures(TCanvas& Canvas, TPatchModel& Document, const TPrinterMapping& Mapping,
                           const std::function<bool(const TFigure&)>& Only = nullptr);
};

}  // namespace qm
