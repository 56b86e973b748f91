// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design check: what would print wrongly or not at all — texts that run into each other or
// past their strip, figures that reach past it, empty texts — found before paper is used.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "canvas/Canvas.h"
#include "canvas/PainterCanvas.h"
#include "model/Figure.h"

namespace qm {

class TPatchModel;

struct TDesignProblem {
  enum TKind {
    TextOverlap,       // a text's box overlaps another text's box on the same strip
    TextPastLeft,      // a text's box runs past the left end of its strip
    TextPastRight,     // ... the right end
    TextTooTall,       // a text's box is taller than its strip
    TextTooSmall,      // a text below the smallest height that prints (kMinTextHeight)
    TextEmpty,         // a text with no characters, or "{?}" as the edit dialog leaves it
    FigurePastLeft,    // a bar or background field reaches past the left end of its strip
    FigurePastRight,   // ... the right end
    FigurePastTop,     // ... above the strip
    FigurePastBottom,  // ... below the strip
    PastTape,          // a figure reaches past the band a tape printer prints (CheckTape)
  };
  TKind Kind = TextEmpty;
  int Row = -1;        // the strip, from 0; -1 when the panel has none
  int Port = -1;       // the port nearest to the figure's anchor, from 0; -1 without ports
  int OtherPort = -1;  // for an overlap: the nearest port of the other text
  const TFigure* Figure = nullptr;
  const TFigure* Other = nullptr;  // for an overlap: the other text
  // What to mark on screen, in millimetres: the figure's box, then the other text's.
  std::vector<TBoundsMm> Outlines;
  // "row 1, port 3: text "Uplink" overlaps the text at port 4", in UTF-8.
  std::string Message;
};

// A canvas in the metric mode on a 1200 dpi image: texts measured on it are as wide as on the
// program's printer. Needs a QGuiApplication.
struct TPrinterMeasure {
  TPrinterMeasure();
  QImage Device;
  QPainter Painter;
  TPainterCanvas Canvas{Painter};
};

// Every problem of the document, ordered by strip and then from left to right; of a text that
// overlaps more than eight others further right, the first eight overlaps. Texts are laid
// out as printing lays them out, in tenths of a millimetre with the printer's font, measured on
// Measure (a canvas in the metric mode); the other overload measures on a 1200 dpi image like the
// program's printer and needs a QGuiApplication. An inactive document has none.
std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document, TCanvas& Measure);
std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document);
// The port whose column is nearest to X, from 0; -1 without ports.
int NearestPort(const TDynamicRealArray& Columns, double X);
// "row 1, port 3: " (either may be -1 and is then left out), as every problem begins.
std::string ProblemPlace(int Row, int Port);
// A text's lines in quotes, "Uplink / 10G", in UTF-8.
std::string QuotedLines(const TTextFigure& Text);

// What the problems of CheckDesign(Document) say, in their order: the list shown to the user.
std::vector<std::string> DesignProblemMessages(const TPatchModel& Document);

// The design check kept beside one document: the problems found by its last Check, which the
// view outlines and Print and Check Design list, so that all of them tell the same. A check
// looks again only at the figures that changed since the one before, and at the texts near them
// on their strips, so that it can follow every change. Needs a QGuiApplication.
class TDesignChecker {
 public:
  TDesignChecker();
  ~TDesignChecker();
  TDesignChecker(const TDesignChecker&) = delete;
  TDesignChecker& operator=(const TDesignChecker&) = delete;

  // Checks Document as it now is, giving what CheckDesign(Document) gives; returns how many
  // problems it has.
  size_t Check(const TPatchModel& Document);
  // The problems as of the last Check, in order; their figures are only to be compared, never
  // followed: they may have gone since. The list is made when asked for: ForEachProblem and
  // Count read the check without it.
  const std::vector<TDesignProblem>& Problems() const;
  size_t Count() const;
  void ForEachProblem(const std::function<void(const TDesignProblem&)>& Visit) const;
  std::vector<std::string> Messages() const;
  // Forgets the problems, as for a document that has none (no panel yet).
  void Clear();

  class TState;  // the check kept from one run to the next

 private:
  std::unique_ptr<TState> FState;
};

}  // namespace qm
