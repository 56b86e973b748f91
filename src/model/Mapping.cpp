// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Mapping.h"

namespace qm {

// 10 x Value in extended precision is exact, so 44.45 mm gives 445, not 444.
int32_t Tenths(double Value) {
  return RoundToDevice(10.0L * static_cast<long double>(Value));
}

double TScreenMapping::ScreenUnmapX(int32_t Pixels) const {
  // One rounding, from extended precision: at zoom 100 pixel 29 is exactly 7.25 mm, where
  // 29 / 100 * 25 in doubles gives 7.249999..., which snaps to the wrong side of a border.
  return static_cast<double>(static_cast<long double>(Pixels) * 25 / FZoom);
}

double TScreenMapping::ScreenUnmapY(int32_t Pixels) const {
  return ScreenUnmapX(Pixels);
}

int32_t TPrinterMapping::PrinterMapX(bool IsPosition, double Value) const {
  return IsPosition ? AddSaturated(Tenths(Value), PrintOffsetX) : Tenths(Value);
}

int32_t TPrinterMapping::PrinterMapY(bool IsPosition, double Value) const {
  if (!IsPosition) return Tenths(Value);
  const int32_t Y = AddSaturated(Tenths(Value), PrintOffsetY);
  return Y == INT32_MIN ? INT32_MAX : -Y;
}

}  // namespace qm
