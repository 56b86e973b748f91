#pragma once
#include <stdexcept>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "model/Mapping.h"

namespace qm {

class TPatchModel;
class TPatchPanel;

// The printer failed while a job was running. The job has been aborted when this reaches the
// caller.
struct EPrinterError : std::runtime_error {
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

// The printout of a document's label rows at real size, with frames, cut marks and the figures,
// so that the labels can be cut out. A panel wider than the page is printed a second time,
// shifted left, so that its right part comes onto the paper too. Each copy is a drawing pass of
// its own: its page offsets and its colour marks, computed from the document alone.
class TPrintout {
 public:
  // The job: one or two copies of Panel on one or two pages, with Document's figures when there
  // is one. The job is aborted and the error passed on when anything fails.
  static void PrintJob(TPrinterJob& Job, const TPatchPanel& Panel, TPatchModel* Document);

  // Frames, cut marks and the joined outlines of touching rows, for every label row. Expects
  // the printer's metric mode, where Y grows upwards.
  static void DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
                              TCoordMapFunc MapY);
  // Every figure of the document with one copy's mapping: fields, then bars, then texts. The
  // selection marks are cleared for good (the active figure stays active).
  static void PrintFigures(TCanvas& Canvas, TPatchModel& Document, const TPrinterMapping& Mapping);
};

}  // namespace qm
