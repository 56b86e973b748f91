#pragma once

namespace qm {

class TTextFigure;
class TBarFigure;
class TColorFigure;

// How a figure's Edit asks the user for its values. The model opens no window itself: the
// windows install the edit dialogs at start, and tests install what they need.
class TFigureEditor {
 public:
  virtual ~TFigureEditor() = default;
  // Each runs its modal dialog on the figure; true when the user confirmed it.
  virtual bool EditText(TTextFigure& Figure) = 0;
  virtual bool EditBar(TBarFigure& Figure) = 0;
  virtual bool EditColor(TColorFigure& Figure) = 0;
};

// The installed editor, not owned; without one every Edit answers false (cancelled).
TFigureEditor* FigureEditor();
void SetFigureEditor(TFigureEditor* Editor);

}  // namespace qm
