// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the document reader of both versions, the writer, and what draws, drags and
// prints a document.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return qm::FuzzPpf(Data, Size);
}
