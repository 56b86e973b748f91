// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FillPortsForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "canvas/Cp1252.h"
#include "model/PatchPanel.h"
#include "ui/EditDialog.h"
#include "ui/HeightChoice.h"

namespace qm {
namespace {

constexpr int kPreviewLabels = 8;

// Windows-1252 bytes of a typed text; a character without a form there is refused, never '?'.
std::string StrictCp1252(const QString& Text, const char* Field) {
  // ToCp1252Exact hands back the first refused character, or nothing when Bytes holds the whole
  // text. The message starts in lower case and has no full stop, because MakeLabels adds both
  // before showing it.
  std::string Bytes;
  if (const auto Refused = ToCp1252Exact(Text, Bytes))
    throw ELabelSheetError(0, "",
                           QCoreApplication::translate(
                               "qm::TFillPortsF",
                               "the %1 has '%2' (%3), which labels cannot hold: they are stored "
                               "in Windows-1252")
                               .arg(QCoreApplication::translate("qm::TFillPortsF", Field),
                                    QString::fromStdString(CharacterText(*Refused)),
                                    QString::fromStdString(CodePointName(*Refused)))
                               .toStdString());
  return Bytes;
}

// Min must not exceed Max, so a panel needs at least one port. The range is set before the value
// because a new QSpinBox runs from 0 to 99 and would cut a larger value. A remembered last port of
// 48 opens as 24 on a panel with 24 ports.
QSpinBox* SpinBox(QWidget* Parent, const char* Name, int Min, int Max, int Value) {
  auto* Box = new QSpinBox(Parent);
  Box->setObjectName(Name);
  Box->setRange(Min, Max);
  Box->setValue(std::clamp(Value, Min, Max));
  return Box;
}

// The buddy link makes the caption's & shortcut move the focus to Control.
QLabel* Buddy(const QString& Caption, QWidget* Control, QWidget* Parent) {
  auto* Label = new QLabel(Caption, Parent);
  Label->setBuddy(Control);
  return Label;
}

}  // namespace

// The controls are made and filled first and the signals connected last, so UpdatePreview cannot
// run while a control it reads is still null. One explicit call at the end then fills the preview
// and sets the state of OK.
TFillPortsF::TFillPortsF(const TPatchPanel& Panel, const TPortPattern* Last, QWidget* Parent)
    : QDialog(Parent), FLabelHeight(Panel.LabelHeight) {
  setObjectName("FillPortsF");
  setWindowTitle(tr("Fill Ports"));
  setModal(true);
  const auto Rows = static_cast<int>(Panel.LabelRows.size());
  const auto Ports = static_cast<int>(Panel.PortColumns.size());
  // Without Last the pattern's own defaults fill the text, numbering and colour controls; only the
  // rows and the port range are taken from the panel.
  TPortPattern Initial;
  if (Last) Initial = *Last;
  if (!Last)
    for (int R = 1; R <= Rows; ++R) Initial.Rows.push_back(R);

  RowList = new QListWidget(this);
  RowList->setObjectName("RowList");
  // Row numbers count from 1. Rows in Last that this panel lacks are dropped here: rows 1 and 3 on
  // a panel of two rows check only row 1.
  for (int R = 1; R <= Rows; ++R) {
    auto* Item = new QListWidgetItem(tr("Row %1").arg(R), RowList);
    const bool Checked =
        std::find(Initial.Rows.begin(), Initial.Rows.end(), R) != Initial.Rows.end();
    // The state is set for unchecked rows too, as an item without one shows no check box.
    Item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
  }
  RowList->setCurrentRow(0);
  // Up to four rows are visible at once; the list scrolls for more.
  RowList->setMaximumHeight(RowList->sizeHintForRow(0) * std::min(Rows, 4) + 6);

  FirstPort = SpinBox(this, "FirstPort", 1, Ports, Last ? Initial.FirstPort : 1);
  LastPort = SpinBox(this, "LastPort", 1, Ports, Last ? Initial.LastPort : Ports);
  Prefix = new QLineEdit(FromCp1252(Initial.Prefix), this);
  Prefix->setObjectName("Prefix");
  Suffix = new QLineEdit(FromCp1252(Initial.Suffix), this);
  Suffix->setObjectName("Suffix");
  Start = SpinBox(this, "Start", 0, 999999, static_cast<int>(Initial.Start));
  Step = SpinBox(this, "Step", -9999, 9999, static_cast<int>(Initial.Step));
  Digits = SpinBox(this, "Digits", 0, 9, Initial.Width);
  // A spin box shows this text in place of its minimum, so a width of 0 reads as words.
  Digits->setSpecialValueText(tr("as needed"));
  Letters = new QCheckBox(tr("&Letters instead of numbers (A ... Z, AA)"), this);
  Letters->setObjectName("Letters");
  Letters->setChecked(Initial.Letters);
  SkipIO = new QCheckBox(tr("S&kip I and O"), this);
  SkipIO->setObjectName("SkipIO");
  SkipIO->setChecked(Initial.SkipIO);
  RestartPerRow = new QCheckBox(tr("&Restart numbering in each row"), this);
  RestartPerRow->setObjectName("RestartPerRow");
  RestartPerRow->setChecked(Initial.RestartPerRow);
  const THeightChoice Height(this, FLabelHeight);
  FitHeight = Height.Fit;
  TextHeight = Height.Height;
  // Read before a remembered height replaces it, since Pattern compares the box with this value to
  // tell whether the panel's height still stands. If the box rounds 3.127 to 3.13, a box showing
  // 3.13 gives back 3.127 and not the rounded number.
  FHeightShown = TextHeight->value();
  if (Last && Initial.Height) {
    TextHeight->setValue(*Initial.Height);
    FitHeight->setChecked(false);
  }
  ColorButton = new QPushButton(tr("C&olor..."), this);
  ColorButton->setObjectName("ColorButton");
  // A push button in a dialog is an auto-default button, which would take Enter from OK while it
  // has the focus.
  ColorButton->setAutoDefault(false);
  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setObjectName("ColorDialog1");
  // Needs ColorButton to exist, as it paints the button's icon.
  SetTextColor(Initial.Color);
  Preview = new QLabel(this);
  Preview->setObjectName("Preview");
  Preview->setWordWrap(true);
  Preview->setMinimumHeight(Preview->fontMetrics().lineSpacing() * 3);
  // The preview repeats typed text, and a prefix such as <b> would otherwise be taken for markup.
  Preview->setTextFormat(Qt::PlainText);

  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OkButton = Buttons->button(QDialogButtonBox::Ok);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = Buttons->button(QDialogButtonBox::Cancel);
  CancelButton->setObjectName("CancelButton");
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* Grid = new QGridLayout;
  // Line is the current grid row; the last widget placed in a row advances it.
  int Line = 0;
  Grid->addWidget(Buddy(tr("Label &rows:"), RowList, this), Line, 0, Qt::AlignTop);
  Grid->addWidget(RowList, Line++, 1, 1, 3);
  Grid->addWidget(Buddy(tr("&First port:"), FirstPort, this), Line, 0);
  Grid->addWidget(FirstPort, Line, 1);
  Grid->addWidget(Buddy(tr("L&ast port:"), LastPort, this), Line, 2);
  Grid->addWidget(LastPort, Line++, 3);
  Grid->addWidget(Buddy(tr("&Prefix:"), Prefix, this), Line, 0);
  Grid->addWidget(Prefix, Line, 1);
  Grid->addWidget(Buddy(tr("S&uffix:"), Suffix, this), Line, 2);
  Grid->addWidget(Suffix, Line++, 3);
  Grid->addWidget(Buddy(tr("S&tart:"), Start, this), Line, 0);
  Grid->addWidget(Start, Line, 1);
  Grid->addWidget(Buddy(tr("St&ep:"), Step, this), Line, 2);
  Grid->addWidget(Step, Line++, 3);
  Grid->addWidget(Buddy(tr("&Digits:"), Digits, this), Line, 0);
  Grid->addWidget(Digits, Line++, 1);
  Grid->addWidget(Letters, Line++, 1, 1, 3);
  Grid->addWidget(SkipIO, Line++, 1, 1, 3);
  Grid->addWidget(RestartPerRow, Line++, 1, 1, 3);
  Grid->addWidget(Buddy(tr("Text &height:"), TextHeight, this), Line, 0);
  Grid->addWidget(TextHeight, Line, 1);
  Grid->addWidget(ColorButton, Line++, 3);
  Grid->addWidget(FitHeight, Line++, 1, 1, 3);
  Grid->addWidget(new QLabel(tr("Preview:"), this), Line, 0, Qt::AlignTop);
  Grid->addWidget(Preview, Line++, 1, 1, 3);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Grid);
  Layout->addWidget(Buttons);

  // Tab order follows the form from top to bottom; Enter is OK and Escape is Cancel anywhere.
  QWidget* Order[] = {RowList,     FirstPort, LastPort, Prefix,      Suffix,        Start,
                      Step,        Digits,    Letters,  SkipIO,      RestartPerRow, TextHeight,
                      ColorButton, FitHeight, OkButton, CancelButton};
  for (size_t I = 1; I < std::size(Order); ++I) setTabOrder(Order[I - 1], Order[I]);

  // Height and colour are not connected, as the preview shows neither. Checking or unchecking a
  // row arrives as itemChanged.
  const auto Update = [this] { UpdatePreview(); };
  connect(RowList, &QListWidget::itemChanged, this, Update);
  for (QSpinBox* Box : {FirstPort, LastPort, Start, Step, Digits})
    connect(Box, &QSpinBox::valueChanged, this, Update);
  for (QLineEdit* Edit : {Prefix, Suffix}) connect(Edit, &QLineEdit::textChanged, this, Update);
  for (QCheckBox* Box : {Letters, SkipIO, RestartPerRow})
    connect(Box, &QCheckBox::toggled, this, Update);
  connect(ColorButton, &QPushButton::clicked, this, [this] { ColorClick(); });
  Prefix->setFocus();
  UpdatePreview();
}

// Keeps the low 24 bits only, so 0xFF112233 is stored as 0x112233.
void TFillPortsF::SetTextColor(uint32_t Color) {
  FColor = Color & 0xFFFFFF;
  QPixmap Swatch(16, 16);
  Swatch.fill(ToQColor(FColor));
  ColorButton->setIcon(Swatch);
}

void TFillPortsF::ColorClick() {
  // The dialog works on a copy, so cancelling leaves FColor and the swatch as they were.
  uint32_t Chosen = FColor;
  if (ChooseColor(*ColorDialog1, Chosen)) SetTextColor(Chosen);
}

// Reads disabled controls too, so Width and SkipIO carry their values whichever way Letters is
// set. Height is assigned only while FitHeight is unchecked.
TPortPattern TFillPortsF::Pattern() const {
  TPortPattern P;
  for (int R = 0; R < RowList->count(); ++R)
    if (RowList->item(R)->checkState() == Qt::Checked) P.Rows.push_back(R + 1);
  P.FirstPort = FirstPort->value();
  P.LastPort = LastPort->value();
  // The field names are only marked for translation here; StrictCp1252 translates them when it
  // builds its message.
  P.Prefix = StrictCp1252(Prefix->text(), QT_TR_NOOP("prefix"));
  P.Suffix = StrictCp1252(Suffix->text(), QT_TR_NOOP("suffix"));
  P.Start = Start->value();
  P.Step = Step->value();
  P.Width = Digits->value();
  P.Letters = Letters->isChecked();
  P.SkipIO = SkipIO->isChecked();
  P.RestartPerRow = RestartPerRow->isChecked();
  // The panel's label height exactly where the box still shows it.
  if (!FitHeight->isChecked())
    P.Height = TextHeight->value() != FHeightShown ? TextHeight->value() : FLabelHeight;
  P.Color = FColor;
  return P;
}

// On false, Problem holds a sentence ready to show and Labels is unchanged, because a throw comes
// before the assignment. Only ELabelSheetError is turned into a message; other exceptions pass
// through to the caller.
bool TFillPortsF::MakeLabels(TLabelSheet& Labels, std::string& Problem) const {
  try {
    const TPortPattern P = Pattern();
    if (P.Rows.empty()) {
      Problem = tr("Choose at least one label row.").toStdString();
      return false;
    }
    Labels = PatternLabels(P);
    return true;
  } catch (const ELabelSheetError& E) {
    Problem = E.what();
    // The cast matters because toupper is undefined for negative values, which a UTF-8 byte of a
    // translated message can be where char is signed.
    Problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Problem[0])));
    Problem += '.';
    return false;
  }
}

// Runs after each connected change and builds the complete set of labels, not just those shown,
// since both the count and the state of OK depend on it.
void TFillPortsF::UpdatePreview() {
  // Digits applies to numbers and SkipIO to letters, so one of the two is always disabled.
  // Enabling or disabling emits no value signal, so this does not call itself again.
  Digits->setEnabled(!Letters->isChecked());
  SkipIO->setEnabled(Letters->isChecked());
  TLabelSheet Labels;
  std::string Problem;
  const bool Ok = MakeLabels(Labels, Problem);
  OkButton->setEnabled(Ok);
  if (!Ok) {
    Preview->setText(QString::fromStdString(Problem));
    return;
  }
  QStringList First;
  for (const TPortLabel& L : Labels.Labels) {
    if (First.size() == kPreviewLabels) break;
    First << FromCp1252(L.Line1);
  }
  const auto Count = static_cast<int>(Labels.Labels.size());
  QString Text = First.join(", ");
  // Exactly 8 labels are listed without the ellipsis; with 12, the first 8 are followed by it, and
  // the line below gives the full count.
  if (Count > kPreviewLabels) Text += QStringLiteral(", \u2026");
  Text += Count == 1 ? tr("\n1 label") : tr("\n%1 labels").arg(Count);
  Preview->setText(Text);
}

}  // namespace qm
