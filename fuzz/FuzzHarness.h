// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work the fuzzers do with one input, as plain functions, so that the libFuzzer targets and
// the replay test run exactly the same code. Each returns 0; a fault aborts the process.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// The input as a panel definition (.ppd): read it, then draw, snap, mark colours and print it
// with a few figures placed on it.
int FuzzPpd(const uint8_t* Data, size_t Size);
// The input as a document (.ppf) of either version, on a fixed panel whatever path it names:
// read it, save it and read the saved file back (which must give the same bytes), then draw,
// drag and print what was read.
int FuzzPpf(const uint8_t* Data, size_t Size);

// The input as a label sheet (CSV) for the bundled 2U panel: read it, put its labels on a new
// document, and write them out again, which must read back to the same figures; then draw, drag
// and print the document.
int FuzzCsv(const uint8_t* Data, size_t Size);

// The panel definition the document target resolves every path to: the bundled 2U, 48-port
// panel, as .ppd bytes.
std::vector<uint8_t> FuzzPanelBytes();

}  // namespace qm
