// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the undo steps that the view puts together from a figure's kind ("New " + "Bar"),
// so that lupdate finds them whole: the history translates a step's name as one text.
#include <array>

namespace qm {

extern const std::array<const char*, 6> kComposedStepNames;

}  // namespace qm
