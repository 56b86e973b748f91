#pragma once
#include <cstdint>

namespace qm {

// Page offsets of the printout in tenths of a millimetre, added to positions (never lengths).
extern int32_t PrintOffsetX;
extern int32_t PrintOffsetY;

// Millimetres to tenths of a millimetre in the printer's metric mode, where Y grows upwards:
// positions get the page offset and negated Y, lengths stay positive.
int32_t PrinterMapX(bool IsPosition, double Value);
int32_t PrinterMapY(bool IsPosition, double Value);

}  // namespace qm
