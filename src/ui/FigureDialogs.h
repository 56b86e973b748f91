// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/FigureEditor.h"

namespace qm {

// The figures' edit dialogs: a fresh dialog for every edit, filled from the figure and, when
// confirmed, read back into it.
class TFigureDialogs : public TFigureEditor {
 public:
  bool EditText(TTextFigure& Figure, const TEditLimits& Limits) override;
  bool EditBar(TBarFigure& Figure, const TEditLimits& Limits) override;
  bool EditColor(TColorFigure& Figure, const TEditLimits& Limits) override;
  bool EditTexts(const std::vector<TTextFigure*>& Figures, const TEditLimits& Limits) override;
  bool EditBars(const std::vector<TBarFigure*>& Figures, const TEditLimits& Limits) override;
  bool EditColors(const std::vector<TColorFigure*>& Figures, const TEditLimits& Limits) override;
};

// Installs the edit dialogs as the figures' editor for the rest of the run.
void InstallFigureDialogs();

}  // namespace qm
