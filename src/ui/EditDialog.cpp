// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <climits>

namespace qm {

// Supplies the colour field and the common frame of the figure edit dialogs. A derived dialog
// calls the Add helpers to place its controls, and these set the Color, BitBtn1 and BitBtn2
// pointers it uses afterwards. A click on the colour field runs ColorClick, which passes the
// current value through ChooseColor and puts it back only if the user accepts. OK goes through
// accept, where OnConfirm can keep the dialog open. Colours travel as integers with red in the
// lowest byte.
TColorBox::TColorBox(QWidget* Parent) : QLineEdit(Parent) {
  setReadOnly(true);
  SetColorValue(FColor);
}

void TColorBox::SetColorValue(uint32_t Value) {
  FColor = Value;  // all four bytes, so that an untouched edit gives the figure back its own
  setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }")
                    .arg(ToQColor(FColor).name(QColor::HexRgb)));
}

void TColorBox::mouseReleaseEvent(QMouseEvent* Event) {
  QLineEdit::mouseReleaseEvent(Event);
  // The release must fall inside the field, so dragging off it before letting go cancels the
  // click. OnClick may be unset.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && OnClick)
    OnClick();
}

// Red is the lowest byte, then green, then blue: 0xC0FFFF gives red 255, green 255, blue 192. The
// top byte is ignored.
QColor ToQColor(uint32_t Color) {
  return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                static_cast<int>((Color >> 16) & 0xFF));
}

// The reverse of ToQColor, except that the top byte comes out as 0 and the alpha of Color is
// dropped.
uint32_t FromQColor(const QColor& Color) {
  return static_cast<uint32_t>(Color.red()) | static_cast<uint32_t>(Color.green()) << 8 |
         static_cast<uint32_t>(Color.blue()) << 16;
}

// An entry of 0xFFFFFFFF is shown as plain white by ChooseColor.
const uint32_t kCustomColors[16] = {
    0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF, 0xFFFFFFFF, 0xFFFFFFFF,
    0xA0A0FF, 0xA0FFFF, 0xA0FFA0, 0xFFFFA0, 0xFFA0A0, 0xFFA0FF, 0xFFFFFFFF, 0xFFFFFFFF,
};

// Held in a variable so that the modal call can be replaced; the result is compared with
// QDialog::Accepted.
std::function<int(QColorDialog&)> RunColorDialog = [](QColorDialog& Dialog) {
  return Dialog.exec();
};

std::function<void(QDialog&, const QString&)> ShowInputError = [](QDialog& Dialog,
                                                                  const QString& Text) {
  QMessageBox::warning(&Dialog, Dialog.windowTitle(), Text);
};

TEditFigureDialog::TEditFigureDialog(const char* Name, const QString& Caption, int ClientWidth,
                                     int ClientHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(Name);
  setWindowTitle(Caption);
  setModal(true);
  // The dialogs were laid out for an 8-point sans serif of 11 pixels; the application's own
  // sans serif at that size keeps the controls' captions inside their boxes.
  QFont Font = QApplication::font();
  Font.setPixelSize(11);
  // Set before any control is added; the children inherit it, and AddLabel and AddUnit measure
  // their text with it.
  setFont(Font);
  setFixedSize(ClientWidth, ClientHeight);
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    // Centres on the area free of taskbars: a 212 by 143 dialog starts 106 left of and 71 above
    // the middle.
    move(Area.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
  }
  ColorDialog1 = new QColorDialog(QColor(Qt::yellow), this);
  ColorDialog1->setObjectName("ColorDialog1");
}

QLabel* TEditFigureDialog::AddLabel(const char* Name, const QString& Caption, int Left, int Top) {
  auto* Label = new QLabel(Caption, this);
  Label->setObjectName(Name);
  Label->move(Left, Top);
  // A label without a layout keeps a default size, which could cut off a long translated caption.
  Label->adjustSize();
  return Label;
}

QLineEdit* TEditFigureDialog::AddEdit(const char* Name, int Left, int Top, int Width, int Height) {
  auto* Edit = new QLineEdit(this);
  Edit->setObjectName(Name);
  Edit->setGeometry(Left, Top, Width, Height);
  Edit->setMaxLength(INT_MAX);  // never cut a long line short on confirming
  return Edit;
}

void TEditFigureDialog::AddColorBox(int Left, int Top, int Width, int Height) {
  Color = new TColorBox(this);
  Color->setObjectName("Color");
  Color->setGeometry(Left, Top, Width, Height);
  // The handler reads Color when it runs, so it works with the field created last.
  Color->OnClick = [this] { ColorClick(); };
}

void TEditFigureDialog::AddUnit(QLineEdit* Edit, const QString& Unit) {
  auto* Label = new QLabel(Unit, Edit);
  Label->setObjectName(Edit->objectName() + "Unit");
  Label->setForegroundRole(QPalette::PlaceholderText);
  Label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click there still lands in the edit
  // The 4 extra pixels are spare room, so the text does not fill its label exactly.
  const int Width = Label->fontMetrics().horizontalAdvance(Unit) + 4;
  // Placed from the edit's present width, so the edit must have its final geometry first; the
  // label does not follow a later resize.
  Label->setGeometry(Edit->width() - Width - 2, 0, Width, Edit->height());
  Label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  // Keeps typed text from running underneath the unit.
  Edit->setTextMargins(0, 0, Width, 0);
}

void TEditFigureDialog::accept() {
  // A false result from OnConfirm leaves the dialog open with its input intact; without a handler
  // it closes at once.
  if (OnConfirm && !OnConfirm()) return;
  QDialog::accept();
}

void TEditFigureDialog::AddButtons(int Top) {
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(16, Top, 81, 25);
  BitBtn1->setDefault(true);
  // accept is virtual, so the click reaches the override above and OnConfirm is asked.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  BitBtn2 =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"), this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(112, Top, 81, 25);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Color is written only when the dialog is accepted; on cancel the caller's value stays as it was,
// top byte included.
bool ChooseColor(QColorDialog& Dialog, uint32_t& Color) {
  // Qt keeps custom colours application-wide; set all sixteen so nothing carries over.
  for (int I = 0; I < 16; ++I)
    QColorDialog::setCustomColor(
        I, kCustomColors[I] == 0xFFFFFFFF ? QColor(Qt::white) : ToQColor(kCustomColors[I]));
  Dialog.setCurrentColor(ToQColor(Color));
  if (RunColorDialog(Dialog) != QDialog::Accepted) return false;
  Color = FromQColor(Dialog.selectedColor());
  return true;
}

void TEditFigureDialog::ColorClick() {
  // Works on a copy, so the field is not restyled unless a colour was accepted.
  uint32_t Chosen = Color->ColorValue();
  if (ChooseColor(*ColorDialog1, Chosen)) Color->SetColorValue(Chosen);
}

}  // namespace qm
