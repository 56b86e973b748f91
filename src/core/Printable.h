// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes from files quoted in messages: a message box or a terminal shows them as they are, so
// what would not show, or would act (a terminal's escape sequences), is written as an escape.
#include <string>
#include <string_view>

namespace qm {

// The text (UTF-8) with every control character (C0, DEL and C1) and every byte that is no part
// of valid UTF-8 as \xNN, and the invisible characters that join, break or reorder a line (format
// characters such as U+200E or U+FEFF, U+2028, U+2029) as \uNNNN. Everything else stays as it
// is, a backslash too.
std::string Printable(std::string_view Utf8);

// A message written for a terminal ("the column x is missing") as a window shows it: a capital
// first letter and a full stop.
std::string Sentence(std::string Text);

}  // namespace qm
