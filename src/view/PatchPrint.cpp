#include "view/PatchPrint.h"

#include "canvas/CoordMap.h"

namespace qm {

int32_t PrintOffsetX = 0;
int32_t PrintOffsetY = 0;

namespace {

// 10 x Value in extended precision is exact, so 44.45 mm gives 445, not 444.
int32_t Tenths(double Value) {
  return RoundToDevice(10.0L * static_cast<long double>(Value));
}

int32_t AddSaturated(int32_t A, int32_t B) {
  const int64_t S = static_cast<int64_t>(A) + B;
  return static_cast<int32_t>(S > INT32_MAX ? INT32_MAX : S < INT32_MIN ? INT32_MIN : S);
}

}  // namespace

int32_t PrinterMapX(bool IsPosition, double Value) {
  return IsPosition ? AddSaturated(Tenths(Value), PrintOffsetX) : Tenths(Value);
}

int32_t PrinterMapY(bool IsPosition, double Value) {
  if (!IsPosition) return Tenths(Value);
  const int32_t Y = AddSaturated(Tenths(Value), PrintOffsetY);
  return Y == INT32_MIN ? INT32_MAX : -Y;
}

}  // namespace qm
