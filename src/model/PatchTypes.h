// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

namespace qm {

// A growable array of millimetre values whose length is its element count.
using TDynamicRealArray = std::vector<double>;

}  // namespace qm
