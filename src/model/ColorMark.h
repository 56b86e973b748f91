// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "model/PatchTypes.h"

namespace qm {

// One mark: from X onwards the row has Color, up to the next mark.
struct TColorMark {
  double X = 0;
  uint32_t Color = 0;
};

// The per-row record of background colours of one drawing pass: the document's Draw resets it,
// background fields register their spans, texts ask for the colour under their anchor. Each pass
// (a screen paint, a printed copy, an export) owns its store. Each row's marks are ordered by X,
// never descending; left of the first and from the last on, the row is white.
class TColorMarkStore {
 public:
  // A non-negative XEnd registers the span [XStart, XEnd) of the label row at Y in Color and
  // returns Color; a negative XEnd asks for the background colour at XStart.
  uint32_t Mark(uint32_t Color, double XStart, double XEnd, double Y);
  void Clear();
  // Refers the store to a panel's label rows and gives it one empty list per row.
  void Reset(const TDynamicRealArray& LabelRows, double LabelHeight);
  const std::vector<std::vector<TColorMark>>& Rows() const { return FRows; }

 private:
  std::vector<TColorMark>* RowAt(double Y);

  std::vector<std::vector<TColorMark>> FRows;
  TDynamicRealArray FLabelRows;
  double FLabelHeight = 0;
};

}  // namespace qm
