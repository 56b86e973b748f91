// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QIcon>

class QPalette;
class QWidget;

namespace qm {

// The dialog font of the shell's windows: "MS Sans Serif" with 11-pixel characters, falling back
// to the system's sans serif face where that typeface is missing.
QFont FormFont();

// Font with the largest pixel size whose character cell (ascent plus descent) is at most Cell
// pixels high.
QFont FontWithCellHeight(QFont Font, int Cell);

// Whether Palette is a dark desktop's: its windows darker than mid grey. The main window keeps its
// white look on any other desktop.
bool IsDarkPalette(const QPalette& Palette);

// Moves a window to the middle of its screen (its parent's screen, if it has a parent).
void CentreOnScreen(QWidget* Window);

// Small button pictures, drawn here so that no image files are needed. The icons' disabled
// (greyed) images are derived from them by the style.
QIcon CheckMarkPicture();              // 18 x 18, a green check mark (OK)
QIcon CancelPicture();                 // 18 x 18, a red cross (Cancel)
QIcon FolderTreePicture();             // 16 x 16, a small folder tree (Directory)
QIcon ArrowPicture(bool PointsRight);  // 16 x 16, a red arrow
QIcon LightBulbPicture();              // 16 x 16, a lit light bulb

}  // namespace qm
