// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <cstdint>
#include <string>

#include "labels/PortPattern.h"

class QCheckBox;
class QColorDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qm {

class TPatchPanel;

// Edit ▸ Fill Ports...: labels for a stretch of ports in chosen label rows, made by a pattern,
// with a live preview of the first labels. OK is offered only while the pattern makes labels.
class TFillPortsF : public QDialog {
  Q_OBJECT

 public:
  // Starts from Last, fitted to this panel, or else from every row and port numbered 1 on.
  // The panel must have label rows and ports.
  TFillPortsF(const TPatchPanel& Panel, const TPortPattern* Last, QWidget* Parent = nullptr);

  QListWidget* RowList = nullptr;  // one checkable item per label row
  QSpinBox* FirstPort = nullptr;
  QSpinBox* LastPort = nullptr;
  QLineEdit* Prefix = nullptr;
  QLineEdit* Suffix = nullptr;
  QSpinBox* Start = nullptr;
  QSpinBox* Step = nullptr;
  QSpinBox* Digits = nullptr;
  QCheckBox* Letters = nullptr;
  QCheckBox* SkipIO = nullptr;
  QCheckBox* RestartPerRow = nullptr;
  // Checked: one height at which every text fits its port; else TextHeight.
  QCheckBox* FitHeight = nullptr;
  QDoubleSpinBox* TextHeight = nullptr;
  QPushButton* ColorButton = nullptr;
  QLabel* Preview = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QColorDialog* ColorDialog1 = nullptr;

  // The pattern as the controls stand. Throws ELabelSheetError for a prefix or suffix with a
  // character that has no Windows-1252 form.
  TPortPattern Pattern() const;
  // The labels of the pattern, or the reason there are none, shown in the preview.
  bool MakeLabels(TLabelSheet& Labels, std::string& Problem) const;

  uint32_t TextColor() const { return FColor; }
  void SetTextColor(uint32_t Color);
  // The colour button's click: the colour dialog, as the edit dialogs show it.
  void ColorClick();

 private:
  void UpdatePreview();

  uint32_t FColor = 0;
  double FLabelHeight;  // the panel's, given as no height so that it is kept exactly
  double FHeightShown;  // the same as the spin box shows it
};

}  // namespace qm
