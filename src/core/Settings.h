// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSettings>

namespace qm {

// The program's settings that last from one run to the next (recent documents, page setup,
// printer calibration), in the user's configuration folder.
QSettings ProgramSettings();

}  // namespace qm
