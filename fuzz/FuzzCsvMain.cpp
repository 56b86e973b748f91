// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the label sheet reader, and putting a sheet on a document and back out.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return qm::FuzzCsv(Data, Size);
}
