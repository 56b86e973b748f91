// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
};

// The installed editor, not owned; without one every Edit answers false (cancelled).
TFigureEditor* FigureEditor();
void SetFigureEditor(TFigureEditor* Editor);

}  // namespace qm
