// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace qm {

// The program's string table: the help window's questions under 1 to 16 and their answers under
// 101 to 116. Returns the text stored under Id, at most 299 characters of it, or an empty text
// where Id has none.
QString LoadString(int Id);

}  // namespace qm
