// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the panel definition reader and what draws, snaps and prints a panel.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return qm::FuzzPpd(Data, Size);
}
