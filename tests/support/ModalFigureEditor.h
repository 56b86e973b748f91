// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "model/FigureEditor.h"

namespace qm::test {

// Stands in for the figures' edit dialogs in tests below the windows layer: a plain modal dialog,
// so that a test answers an edit the way it answers the real one (accept or reject the active
// modal widget), and the edit's answer is that dialog's.
class TModalFigureEditor : public TFigureEditor {
 public:
  bool EditText(TTextFigure&, const TEditLimits&) override { return Run(); }
  bool EditBar(TBarFigure&, const TEditLimits&) override { return Run(); }
  bool EditColor(TColorFigure&, const TEditLimits&) override { return Run(); }

 private:
  static bool Run() {
    QDialog Dialog;
    return Dialog.exec() == QDialog::Accepted;
  }
};

}  // namespace qm::test
