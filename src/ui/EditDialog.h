// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <cstdint>
#include <functional>

class QColorDialog;
class QLabel;
class QPushButton;

namespace qm {

// The read-only box of the edit dialogs that shows a colour as its background; a click on it
// runs OnClick.
class TColorBox : public QLineEdit {
 public:
  explicit TColorBox(QWidget* Parent);

  uint32_t ColorValue() const { return FColor; }
  void SetColorValue(uint32_t Value);
  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  uint32_t FColor = 0;
};

QColor ToQColor(uint32_t Color);
uint32_t FromQColor(const QColor& Color);

// The custom colours every colour dialog starts with, slots A to P; 0xFFFFFFFF marks an unset
// slot, which shows white.
extern const uint32_t kCustomColors[16];

// Shows the colour dialog modally and returns its result. Tests replace it to pick a colour
// without a real dialog.
extern std::function<int(QColorDialog&)> RunColorDialog;

// Offers Color in Dialog, with the custom colours set anew; true with the chosen one in Color
// when the user confirms.
bool ChooseColor(QColorDialog& Dialog, uint32_t& Color);

// Tells the user why the dialog refused a value (a message box over it). Tests replace it.
extern std::function<void(QDialog& Dialog, const QString& Text)> ShowInputError;

// What the three edit dialogs share: a fixed-size dialog centred on the screen, OK and Cancel
// buttons, and a colour box with its colour dialog.
class TEditFigureDialog : public QDialog {
  Q_OBJECT

 public:
  TEditFigureDialog(const char* Name, const QString& Caption, int ClientWidth, int ClientHeight);

  TColorBox* Color = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK, the default button
  QPushButton* BitBtn2 = nullptr;  // Cancel, also on Escape
  QColorDialog* ColorDialog1 = nullptr;

  // Runs when the user confirms (OK, Enter): false keeps the dialog open with everything typed.
  std::function<bool()> OnConfirm;
  void accept() override;

  // The click on the colour box: the colour dialog starts from the box's colour and the custom
  // colours above (whatever an earlier edit defined is gone); a confirmed choice becomes the
  // box's colour.
  void ColorClick();

 protected:
  QLabel* AddLabel(const char* Name, const QString& Caption, int Left, int Top);
  QLineEdit* AddEdit(const char* Name, int Left, int Top, int Width, int Height);
  void AddColorBox(int Left, int Top, int Width, int Height);
  // Shows the unit at the right end inside Edit, where the typed text never runs under it.
  void AddUnit(QLineEdit* Edit, const QString& Unit = "mm");
  void AddButtons(int Top);
};

}  // namespace qm
