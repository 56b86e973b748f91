// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel editor: a panel definition from its measurements, field by field, with a live
// drawing at real proportions. Its fields make the readable description quillmark-ppd reads, and
// each fault that reader finds stands beside the fields of its statement.
#include <QDialog>
#include <QUndoStack>
#include <map>
#include <string>

#include "formats/PanelDraft.h"
#include "model/PatchPanel.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

// The drawing of a panel geometry, as large as the widget allows at its proportions.
class TPanelDrawingView : public QWidget {
  Q_OBJECT

 public:
  explicit TPanelDrawingView(QWidget* Parent = nullptr);
  void SetGeometry(const TPanelGeometry& Geometry);
  // Draws onto Painter, Width x Height pixels.
  void Draw(QPainter& Painter, int Width, int Height) const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  mutable TPatchPanel FPanel;  // drawing it changes nothing a reader sees
  bool FValid = false;
};

class TPanelEditorForm : public QDialog {
  Q_OBJECT

 public:
  // Starts from Draft (a new panel's defaults, or the panel being edited).
  explicit TPanelEditorForm(const TPanelDraft& Draft, QWidget* Parent = nullptr);

  // The fields as a draft.
  TPanelDraft Draft() const;
  // Writes the panel into Folder (the user's own library); shows why not when it cannot. The
  // .ppd written, or empty.
  std::string Save(const std::string& Folder);

  // The fields, for tests and for the keys.
  std::map<std::string, QLineEdit*> Fields;
  QComboBox* Outline = nullptr;
  QDoubleSpinBox* RackUnits = nullptr;
  TPanelDrawingView* Drawing = nullptr;
  QLabel* Fault = nullptr;  // under the drawing: every fault, also one that spans statements
  std::map<TDraftPart, QLabel*> PartFaults;  // beside the fields of each statement
  QPushButton* SaveButton = nullptr;
  QUndoStack History;

 private:
  // Checks the fields, shows the fault (or none) and redraws.
  void Changed();
  void SetDraft(const TPanelDraft& Draft);
  // A field's edit as one undo step, merged with the next edits of the same field.
  void Edited(int Field, const TPanelDraft& Before);
  void OutlineChosen();

  TPanelDraft FShown;  // the fields as last checked
  bool FSetting = false;
};

}  // namespace qm
