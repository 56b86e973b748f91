// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/CoordMap.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace qm {

int32_t RoundToDevice(long double Value) {
  if (std::isnan(Value)) return 0;
  constexpr long double kMin = std::numeric_limits<int32_t>::min();
  constexpr long double kMax = std::numeric_limits<int32_t>::max();
  if (Value <= kMin) return std::numeric_limits<int32_t>::min();
  if (Value >= kMax) return std::numeric_limits<int32_t>::max();
  // The default floating-point environment rounds to nearest with ties to even.
  return static_cast<int32_t>(std::nearbyintl(Value));
}

}  // namespace qm
