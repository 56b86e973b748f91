// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace qm {

// The language of the guide that goes with the windows' texts: "en", or the code the installed
// translation gives ("de").
QString UserGuideLanguage();

// The user guide of a program whose executable lies in ProgramDir: the installed one
// (<prefix>/bin/../share/quillmark/guide) or, for a program run from its build tree, the one made
// beside it (guide/); in the windows' language (guide/de/) where that guide is there, else the
// English one. Empty when none is there.
QString UserGuideFile(const QString& ProgramDir);

// Shows the user guide in the desktop's browser. Throws when it is not installed or nothing on
// the desktop opens it, so that the user learns why no page appears.
void OpenUserGuide(const QString& ProgramDir);

}  // namespace qm
