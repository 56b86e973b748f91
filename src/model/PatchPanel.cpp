// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PatchPanel.h"

#include <string>

#include "core/Errors.h"
#include "core/Stream.h"

namespace qm {
namespace {

// The index of the first element >= V, or the last index when there is none.
size_t FirstAtOrAbove(const TDynamicRealArray& Values, double V) {
  // An empty array gives 0, because the size test comes before any element is read; callers check
  // for emptiness before they index with the result. The negated comparison also carries a NaN V
  // to the last index. For {10, 20, 30}, V = 20 gives 1 and V = 35 gives 2.
  size_t K = 0;
  while (K + 1 < Values.size() && !(Values[K] >= V)) ++K;
  return K;
}

}  // namespace

int LabelRowAt(const TDynamicRealArray& LabelRows, double LabelHeight, double Y) {
  if (LabelRows.empty()) return -1;
  const size_t K = FirstAtOrAbove(LabelRows, Y);
  // There is no row before the first, and K - 1 would wrap around.
  if (K == 0) return 0;
  const double T1 = LabelRows[K - 1];
  const double T2 = LabelRows[K];
  // The border between two rows lies midway between their centres. Tops 10 and 30 with height 8
  // have centres 14 and 34, so the border is 5 + 15 + 4 = 24: Y = 23 gives the upper row, Y = 24
  // the lower.
  return static_cast<int>(Y < T1 / 2 + T2 / 2 + LabelHeight / 2 ? K - 1 : K);
}

void TPatchPanel::SetActive(bool) {}

void TPatchPanel::ReadRealArray(TDynamicRealArray& Values, TStream& Stream) {
  const auto Count = Stream.ReadValue<int32_t>();
  // Cleared before the count is judged, so a refused count leaves an empty array and not the old
  // values.
  Values.clear();
  // A negative count, or one announcing more reals than the file still holds, is a damaged
  // file: fail as a short read would, before allocating anything for it.
  if (Count < 0 || static_cast<int64_t>(Count) * 8 > Stream.Remaining()) throw EReadError();
  Values.resize(static_cast<size_t>(Count));
  if (Count > 0) Stream.Read(Values.data(), Values.size() * sizeof(double));
}

bool TPatchPanel::LoadFromFile() {
  if (FileName.empty()) {
    FActive = false;
    return false;
  }
  TFileStream Stream(FileName, TFileStream::OpenRead);  // an open error reaches the caller
  return LoadFromStream(Stream);
}

bool TPatchPanel::LoadFromStream(TStream& Stream) {
  try {
    // The order of these fields and of the three arrays after them is the file layout. They are
    // overwritten as they are read, so a stream that fails halfway leaves a mixture, which FActive
    // = false keeps Draw and the snapping from using.
    for (double* Field : {&OutlineTop, &OutlineLeft, &OutlineBottom, &OutlineRight, &PortRadius,
                          &LabelLeft, &LabelWidth, &LabelHeight})
      *Field = Stream.ReadValue<double>();
    ReadRealArray(PortColumns, Stream);
    ReadRealArray(PortRows, Stream);
    ReadRealArray(LabelRows, Stream);
    FActive = true;
  } catch (const EStreamError&) {
    FActive = false;
  }
  return FActive;
}

void TPatchPanel::Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY) {
  if (!FActive) return;
  const uint32_t OldBrush = Canvas.Brush.Color;

  // Painted from back to front: the labels cover the plate, and the ports cover both.
  Canvas.Brush.Color = clGray;
  Canvas.FillRect(MapX(true, OutlineLeft), MapY(true, OutlineTop), MapX(true, OutlineRight),
                  MapY(true, OutlineBottom));

  Canvas.Brush.Color = clWhite;
  for (const double Top : LabelRows)
    Canvas.FillRect(MapX(true, LabelLeft), MapY(true, Top), MapX(true, LabelLeft + LabelWidth),
                    MapY(true, Top + LabelHeight));

  Canvas.Brush.Color = clBlack;
  std::string Number;
  for (const double Row : PortRows) {
    for (size_t J = 0; J < PortColumns.size(); ++J) {
      const double Col = PortColumns[J];
      Canvas.Ellipse(MapX(true, Col - PortRadius), MapY(true, Row - PortRadius),
                     MapX(true, Col + PortRadius), MapY(true, Row + PortRadius));
      Canvas.Font.Height = MapY(false, PortRadius);
      Canvas.Font.Color = clWhite;
      // Numbering starts again at 1 in each port row.
      Number = std::to_string(J + 1);
      Canvas.TextOut(MapX(true, Col), MapY(true, Row - PortRadius / 2), Number);
    }
  }

  Canvas.Brush.Color = OldBrush;
}

void TPatchPanel::SnapToGrid(double& X, double& Y) const {
  if (!FActive) return;
  if (!PortColumns.empty()) {
    const size_t K = FirstAtOrAbove(PortColumns, X);
    if (K == 0) {
      X = PortColumns[0];
    } else {
      const double C = PortColumns[K - 1];
      const double D = PortColumns[K];
      // The gap is split at its quarter points. Between columns 10 and 20 the limits are 12.5 and
      // 17.5: X = 12 goes to 10, X = 14 to the midpoint 15, X = 18 to 20. An X beyond the last
      // column ends at D.
      if (X < 3 * C / 4 + D / 4)
        X = C;
      else if (X < C / 4 + 3 * D / 4)
        X = C / 2 + D / 2;
      else
        X = D;
    }
  }
  if (!LabelRows.empty()) {
    const int Row = LabelRowAt(LabelRows, LabelHeight, Y);
    Y = LabelRows[static_cast<size_t>(Row)] + LabelHeight / 2;
  }
}

bool TPatchPanel::NextSnapX(double X, int Direction, double& Next) const {
  if (!FActive || !(X == X)) return false;
  bool Found = false;
  const auto Consider = [&](double P) {
    // Strict comparisons, so a point already on a snap position moves on: with columns 10 and 20,
    // X = 10 to the right gives 15. Next is written only when a position is found.
    const bool Beyond = Direction > 0 ? P > X : P < X;
    const bool Nearer = !Found || (Direction > 0 ? P < Next : P > Next);
    if (Beyond && Nearer) Next = P, Found = true;
  };
  for (size_t K = 0; K < PortColumns.size(); ++K) {
    Consider(PortColumns[K]);
    // The midpoint exactly as SnapToGrid computes it, so that a step lands where a drag would.
    if (K + 1 < PortColumns.size()) Consider(PortColumns[K] / 2 + PortColumns[K + 1] / 2);
  }
  return Found;
}

}  // namespace qm
