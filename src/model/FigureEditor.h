// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

namespace qm {

class TTextFigure;
class TBarFigure;
class TColorFigure;
struct TEditLimits;

// How a figure's Edit asks the user for its values. The model opens no window itself: the
// windows install the edit dialogs at start, and tests install what they need.
class TFigureEditor {
 public:
  virtual ~TFigureEditor() = default;
  // Each runs its modal dialog on the figure; true when the user confirmed it. What the user
  // types must lie within Limits.
  virtual bool EditText(TTextFigure& Figure, const TEditLimits& Limits) = 0;
  virtual bool EditBar(TBarFigure& Figure, const TEditLimits& Limits) = 0;
  virtual bool EditColor(TColorFigure& Figure, const TEditLimits& Limits) = 0;
  // The same dialog for several figures of one kind at once: the values they share are shown,
  // the others left empty and unchanged unless typed. One figure: its own dialog; without an
  // override, several are cancelled.
  virtual bool EditTexts(const std::vector<TTextFigure*>& Figures, const TEditLimits& Limits);
  virtual bool EditBars(const std::vector<TBarFigure*>& Figures, const TEditLimits& Limits);
  virtual bool EditColors(const std::vector<TColorFigure*>& Figures, const TEditLimits& Limits);
};

// The installed editor, not owned; without one every Edit answers false (cancelled).
TFigureEditor* FigureEditor();
void SetFigureEditor(TFigureEditor* Editor);

}  // namespace qm
