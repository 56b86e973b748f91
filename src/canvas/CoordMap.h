#pragma once
#include <cstdint>

namespace qm {

// A mapping from millimetres to device units. IsPosition is true for a coordinate and false for
// a length (a size, a font height, a pen width). The horizontal and vertical mappings of one
// device are always handed on as a pair, X first.
using TCoordMapFunc = int32_t (*)(bool IsPosition, double Value);

// Rounds to the nearest integer with ties to even and saturates to the int32 range, so that a
// value no writer produces (NaN, infinity, 1e300) still yields a usable device value. NaN gives 0.
int32_t RoundToDevice(long double Value);

// Device arithmetic done in 64 bits, brought back into the int32 range by saturation.
constexpr int32_t SaturateToDevice(int64_t Value) {
  return static_cast<int32_t>(Value > INT32_MAX   ? INT32_MAX
                              : Value < INT32_MIN ? INT32_MIN
                                                  : Value);
}

}  // namespace qm
