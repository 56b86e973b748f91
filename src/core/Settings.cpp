// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Settings.h"

namespace qm {

// Each call builds a new object over the same per-user store.
QSettings ProgramSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "quillmark");
}

}  // namespace qm
