// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "formats/LabelSheet.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace qm {

class TPatchPanel;

// Import Labels on a sheet without row and port columns (a DCIM export, a spreadsheet of ports):
// which column is the port, the text, the second line, the fill and the device, which device,
// and how the numbers run over the panel, with a live preview of the first labels. The sheet is
// read once for each choice, and the labels of the last reading are what OK gives. OK is
// offered only while the sheet reads and fits the panel.
class TSheetColumnsF : public QDialog {
  Q_OBJECT

 public:
  // Starts from the choice remembered for this header, or else from a DCIM export's columns
  // where the header has them. The device chosen is the one whose document (as rack names it)
  // has the name of Document, the open design's file; else none, until the user chooses one:
  // another device's labels would go onto this panel.
  TSheetColumnsF(std::string Sheet, const TPatchPanel& Panel, std::string Document = {},
                 QWidget* Parent = nullptr);

  QComboBox* PortBox = nullptr;
  QComboBox* TextBox = nullptr;  // these four start with "(none)"
  QComboBox* Line2Box = nullptr;
  QComboBox* FillBox = nullptr;
  QComboBox* DeviceColumnBox = nullptr;
  QComboBox* DeviceBox = nullptr;  // the devices the sheet names in the chosen column
  QComboBox* NumberingBox = nullptr;
  // Checked: the new texts get one height at which they all fit their ports; else TextHeight.
  QCheckBox* FitHeight = nullptr;
  QDoubleSpinBox* TextHeight = nullptr;
  QLabel* Preview = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The choice as the controls stand, the device included.
  TSheetColumns Columns() const;
  // The labels of the choice, placed on the panel, with the height chosen (none for a fit);
  // only while OK is enabled.
  TLabelSheet Labels() const;
  // Keeps the choice for the next sheet with this header (QSettings).
  void Remember() const;
  // The settings group of a header: the same names in any letter case give the same one.
  static QString SettingsGroup(const std::vector<std::string>& Header);

 private:
  void Choose(const TSheetColumns& Initial);
  void UpdatePreview();

  std::string FSheet;
  const TPatchPanel& FPanel;
  std::vector<std::string> FHeader;
  std::string FDocument;  // the open design's file name, without its folder
  TLabelSheet FLabels;
  bool FFilling = false;  // while the device list is refilled
};

}  // namespace qm
