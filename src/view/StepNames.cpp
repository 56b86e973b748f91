// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/StepNames.h"

#include <QtGlobal>

namespace qm {

// As TScreenViewer names the steps of placing and editing a figure.
const std::array<const char*, 6> kComposedStepNames = {
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Text"),
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Bar"),
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "New Background Field"),
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Text"),
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Bar"),
    QT_TRANSLATE_NOOP("qm::TDesignHistory", "Edit Background Field"),
};

}  // namespace qm
