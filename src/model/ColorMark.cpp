// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ColorMark.h"

#include "canvas/Canvas.h"
#include "model/PatchPanel.h"

namespace qm {

std::vector<TColorMark>* TColorMarkStore::RowAt(double Y) {
  const int Row = LabelRowAt(FLabelRows, FLabelHeight, Y);
  if (Row < 0 || static_cast<size_t>(Row) >= FRows.size()) return nullptr;
  return &FRows[static_cast<size_t>(Row)];
}

uint32_t TColorMarkStore::Mark(uint32_t Color, double XStart, double XEnd, double Y) {
  std::vector<TColorMark>* List = RowAt(Y);
  if (!(XEnd >= 0)) {  // query
    if (!List) return clWhite;
    size_t C = 0;
    while (C < List->size() && (*List)[C].X <= XStart) ++C;
    if (C == List->size() || C == 0) return clWhite;
    return (*List)[C - 1].Color;
  }
  if (!List) return Color;

  // C is the first mark at or right of XStart; the span starts there or just before it.
  size_t C = 0;
  while (C < List->size() && (*List)[C].X < XStart) ++C;
  TColorMark End{XEnd, clWhite};
  size_t Start;
  if (C < List->size() && (*List)[C].X == XStart) {
    End.Color = (*List)[C].Color;
    (*List)[C].Color = Color;
    Start = C;
  } else {
    if (C > 0) End.Color = (*List)[C - 1].Color;
    List->insert(List->begin() + static_cast<std::ptrdiff_t>(C), TColorMark{XStart, Color});
    Start = C;
  }
  // Marks inside the span go; the end mark takes the colour that was in force at XEnd.
  size_t After = Start + 1;
  while (After < List->size() && (*List)[After].X <= XEnd) {
    End.Color = (*List)[After].Color;
    ++After;
  }
  List->erase(List->begin() + static_cast<std::ptrdiff_t>(Start + 1),
              List->begin() + static_cast<std::ptrdiff_t>(After));
  List->insert(List->begin() + static_cast<std::ptrdiff_t>(Start + 1), End);
  return Color;
}

void TColorMarkStore::Clear() {
  for (auto& Row : FRows) Row.clear();
}

void TColorMarkStore::Reset(const TDynamicRealArray& LabelRows, double LabelHeight) {
  Clear();
  FLabelRows = LabelRows;
  FLabelHeight = LabelHeight;
  FRows.resize(LabelRows.size());  // the rows were emptied above; they keep their capacity
}

}  // namespace qm
