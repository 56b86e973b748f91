// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

namespace qm {

// The command images, indexed as the main window's image list: 0 text tool, 1 bar tool,
// 2 selection tool, 3 delete, 4 new, 5 open, 6 save, 7 printer setup, 8 print, 9 about,
// 10 duplicate, 11 undelete, 12 help, 13 background tool, 14 undo, 15 redo. Drawn as vectors,
// so they stay crisp at any size and screen scale.
constexpr int kImageCount = 16;
QIcon CommandIcon(int Index);

}  // namespace qm
