// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Port labels made by a pattern: a prefix, a running number or letters, a suffix, over a stretch
// of ports in one or more label rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/LabelSheet.h"

namespace qm {

struct TPortPattern {
  std::vector<int32_t> Rows;  // label rows, from 1, numbered in this order
  int32_t FirstPort = 1;      // from 1; the last may lie left of the first to number leftwards
  int32_t LastPort = 1;
  std::string Prefix;  // Windows-1252 bytes
  std::string Suffix;
  int64_t Start = 1;
  int64_t Step = 1;
  int32_t Width = 0;             // numbers are padded with zeros to this many digits
  bool Letters = false;          // A, B, ... Z, AA, AB, ... for 1, 2, ... 26, 27, 28, ...
  bool SkipIO = false;           // letters without I and O, which read as 1 and 0
  bool RestartPerRow = false;    // every row starts again at Start; otherwise numbering runs on
  std::optional<double> Height;  // none: as the caller places texts (Fill Ports fits them)
  uint32_t Color = 0;
};

// The number or letters of one value. Letters need a value of 1 or more: throws
// ELabelSheetError otherwise.
std::string PatternNumber(const TPortPattern& Pattern, int64_t Value);

// One label per row and port, in the pattern's order. Throws ELabelSheetError when a value has
// no letters.
TLabelSheet PatternLabels(const TPortPattern& Pattern);

}  // namespace qm
