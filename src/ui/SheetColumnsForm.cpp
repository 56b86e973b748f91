// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SheetColumnsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "canvas/Cp1252.h"
#include "core/Printable.h"
#include "core/Settings.h"
#include "core/Stream.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/PatchPanel.h"
#include "ui/HeightChoice.h"

namespace qm {
namespace {

// Lets the user map the columns of a port sheet to label fields and shows the outcome before it is
// accepted. The constructor fills the combo boxes from the sheet's header, restores an earlier
// choice and then connects the boxes, so that a later change of one runs UpdatePreview. That
// method reads the sheet text again, refills the device list and leaves the placed labels in
// FLabels, the one result that Labels hands out. FFilling keeps changes made by the code itself
// from starting another reading. Remember stores the columns under a key derived from the header,
// where the constructor looks for them next time.
constexpr int kPreviewLabels = 6;
const char* const kNone = QT_TRANSLATE_NOOP("qm::TSheetColumnsF", "(none)");

QString Text(const std::string& Utf8) {
  return QString::fromStdString(Utf8);
}

// Only the ASCII letters move, by 32: 'P' (80) becomes 'p' (112). The bytes of other UTF-8
// characters pass unchanged, so the result depends on no locale, and an accented capital still
// differs from its small letter.
std::string Lower(const std::string& Text) {
  std::string Result = Text;
  std::transform(Result.begin(), Result.end(), Result.begin(),
                 [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; });
  return Result;
}

// Each item carries its value as data, apart from the text shown. "(none)" has an empty string
// there, which is how Chosen tells that no column is taken. A column without a name is left out,
// since its empty name would mean the same; an index in the box is therefore not a column number.
QComboBox* ColumnBox(QWidget* Parent, const char* Name, const std::vector<std::string>& Header,
                     bool Optional) {
  auto* Box = new QComboBox(Parent);
  Box->setObjectName(Name);
  if (Optional) Box->addItem(TSheetColumnsF::tr(kNone), QString());
  for (const std::string& Column : Header)
    if (!Column.empty()) Box->addItem(Text(Column), Text(Column));
  return Box;
}

// Selects the column of this name in any letter case; false when the box has none.
bool Select(QComboBox* Box, const std::string& Name) {
  // An empty name matches nothing, so the box stays where it is: on its first item when it is new,
  // which is "(none)" in the optional ones.
  for (int I = 0; I < Box->count(); ++I)
    if (!Name.empty() && Lower(Box->itemData(I).toString().toStdString()) == Lower(Name)) {
      Box->setCurrentIndex(I);
      return true;
    }
  return false;
}

// A box with no current item gives an empty string too, because its data is then an invalid
// QVariant.
std::string Chosen(const QComboBox* Box) {
  return Box->currentData().toString().toStdString();
}

}  // namespace

TSheetColumnsF::TSheetColumnsF(std::string Sheet, const TPatchPanel& Panel, std::string Document,
                               QWidget* Parent)
    : QDialog(Parent),
      FSheet(std::move(Sheet)),
      FPanel(Panel),
      FHeader(LabelSheetHeader(FSheet)),
      FDocument(ExtractFileName(Document)) {
  setObjectName("SheetColumnsF");
  setWindowTitle(tr("Label Columns"));
  setModal(true);

  PortBox = ColumnBox(this, "PortBox", FHeader, false);
  TextBox = ColumnBox(this, "TextBox", FHeader, true);
  Line2Box = ColumnBox(this, "Line2Box", FHeader, true);
  FillBox = ColumnBox(this, "FillBox", FHeader, true);
  DeviceColumnBox = ColumnBox(this, "DeviceColumnBox", FHeader, true);
  DeviceBox = new QComboBox(this);
  DeviceBox->setObjectName("DeviceBox");
  NumberingBox = new QComboBox(this);
  NumberingBox->setObjectName("NumberingBox");
  NumberingBox->addItem(tr("Along the rows"), static_cast<int>(TNumbering::Rows));
  NumberingBox->addItem(tr("Odd on top, even below"), static_cast<int>(TNumbering::Alternate));
  const THeightChoice Height(this, Panel.LabelHeight);
  FitHeight = Height.Fit;
  TextHeight = Height.Height;
  Preview = new QLabel(this);
  Preview->setObjectName("Preview");
  // The preview shows text from the sheet; as plain text, a label such as "<b>1</b>" appears as
  // written and is not taken for markup.
  Preview->setTextFormat(Qt::PlainText);
  Preview->setWordWrap(true);
  Preview->setMinimumWidth(360);

  auto* Form = new QFormLayout;
  Form->addRow(tr("&Port number from:"), PortBox);
  Form->addRow(tr("&Text:"), TextBox);
  Form->addRow(tr("Second &line:"), Line2Box);
  Form->addRow(tr("&Fill:"), FillBox);
  Form->addRow(tr("De&vice column:"), DeviceColumnBox);
  Form->addRow(tr("&Device:"), DeviceBox);
  Form->addRow(tr("&Numbering:"), NumberingBox);
  Form->addRow(QString(), FitHeight);
  Form->addRow(tr("Text &height:"), TextHeight);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OkButton = Buttons->button(QDialogButtonBox::Ok);
  CancelButton = Buttons->button(QDialogButtonBox::Cancel);
  OkButton->setDefault(true);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Form);
  Layout->addWidget(Preview);
  Layout->addWidget(Buttons);

  // The remembered choice, where this header has its columns still; else a DCIM export's.
  TSheetColumns Initial;
  QSettings Settings = ProgramSettings();
  Settings.beginGroup(SettingsGroup(FHeader));
  // "Port" marks a stored choice. Once it is there, the optional columns are taken over even when
  // empty, so a remembered "(none)" is not replaced by a default column.
  if (Settings.contains("Port")) {
    Initial.Port = Settings.value("Port").toString().toStdString();
    Initial.Text = Settings.value("Text").toString().toStdString();
    Initial.Line2 = Settings.value("Line2").toString().toStdString();
    Initial.Fill = Settings.value("Fill").toString().toStdString();
    Initial.Device = Settings.value("DeviceColumn").toString().toStdString();
    Initial.Numbering = Settings.value("Numbering").toString() == "alternate"
                            ? TNumbering::Alternate
                            : TNumbering::Rows;
  }
  Choose(Initial);

  for (QComboBox* Box :
       {PortBox, TextBox, Line2Box, FillBox, DeviceColumnBox, DeviceBox, NumberingBox})
    connect(Box, &QComboBox::currentIndexChanged, this, [this] {
      if (!FFilling) UpdatePreview();
    });
  // The boxes were set before they were connected, so the first reading has to be started here.
  UpdatePreview();
  PortBox->setFocus();
}

// A name that the header lacks leaves its box unchanged. The preview is not rebuilt here; the
// constructor does that once, after all the boxes are set.
void TSheetColumnsF::Choose(const TSheetColumns& Initial) {
  FFilling = true;
  Select(PortBox, Initial.Port);
  Select(TextBox, Initial.Text);
  Select(Line2Box, Initial.Line2);
  Select(FillBox, Initial.Fill);
  Select(DeviceColumnBox, Initial.Device);
  NumberingBox->setCurrentIndex(Initial.Numbering == TNumbering::Alternate ? 1 : 0);
  FFilling = false;
}

// Works on a copy, so FLabels keeps its own heights and the height controls can change without a
// new reading. A label that already has a height keeps it; the chosen height goes only to those
// without one.
TLabelSheet TSheetColumnsF::Labels() const {
  TLabelSheet Sheet = FLabels;
  if (!FitHeight->isChecked())
    for (TPortLabel& L : Sheet.Labels)
      if (!L.Height) L.Height = TextHeight->value();
  return Sheet;
}

TSheetColumns TSheetColumnsF::Columns() const {
  TSheetColumns C;
  C.Port = Chosen(PortBox);
  C.Text = Chosen(TextBox);
  C.Line2 = Chosen(Line2Box);
  C.Fill = Chosen(FillBox);
  C.Device = Chosen(DeviceColumnBox);
  // DeviceBox may still list the devices of an earlier reading, so its choice counts only while a
  // device column is chosen.
  C.OnlyDevice = C.Device.empty() ? std::string() : Chosen(DeviceBox);
  C.Numbering = static_cast<TNumbering>(NumberingBox->currentData().toInt());
  return C;
}

// Clears FLabels first, so that a failed reading or a device not yet chosen leaves no labels from
// the choice before. The chosen device is set aside and the sheet read without that restriction,
// because the list has to offer the other devices too.
void TSheetColumnsF::UpdatePreview() {
  FLabels = {};
  TSheetColumns C = Columns();
  const std::string Device = C.OnlyDevice;
  C.OnlyDevice.clear();  // every device, to list them all
  QString Shown;
  bool Ok = false;
  try {
    const TLabelSheet Sheet = ReadLabelSheet(FSheet, C);
    // Clearing and filling DeviceBox changes its index, which would call this method again from
    // within itself. The list is touched only after the reading succeeded, so a bad column choice
    // does not lose the device chosen.
    FFilling = true;
    DeviceBox->clear();
    for (const std::string& D : Sheet.Devices) DeviceBox->addItem(Text(D), Text(D));
    // The device chosen; at first the one the open design was made for (rack names its
    // document after it), else none.
    auto It = std::find(Sheet.Devices.begin(), Sheet.Devices.end(), Device);
    if (Device.empty())
      It = std::find_if(Sheet.Devices.begin(), Sheet.Devices.end(), [&](const std::string& D) {
        return QString::fromStdString(DeviceFileName(D))
                   .compare(QString::fromStdString(FDocument), Qt::CaseInsensitive) == 0;
      });
    // A device chosen before but absent from the new list gives -1, and the user is asked to
    // choose again; the document's name is tried only when no device was chosen.
    DeviceBox->setCurrentIndex(It == Sheet.Devices.end() ? -1 : int(It - Sheet.Devices.begin()));
    FFilling = false;
    DeviceBox->setEnabled(!Sheet.Devices.empty());
    if (!Sheet.Devices.empty() && DeviceBox->currentIndex() < 0) {
      Preview->setText(
          tr("Choose the device whose labels go on this panel: the open design is "
             "named after none of them."));
      OkButton->setEnabled(false);
      return;
    }
    // DeviceBox was filled in the order of Sheet.Devices, so its index serves as the device's
    // index; -1 stands for a sheet that names no devices.
    FLabels = PlaceNumberedLabels(Sheet, FPanel, C.Numbering,
                                  Sheet.Devices.empty() ? -1 : DeviceBox->currentIndex());
    // The placed labels come as a new sheet, so what the reading ignored is carried over to it.
    FLabels.Ignored = Sheet.Ignored;
    // With 8 labels, six lines are shown, then the ellipsis and "8 ports".
    for (size_t I = 0; I < FLabels.Labels.size() && I < kPreviewLabels; ++I) {
      const TPortLabel& L = FLabels.Labels[I];
      Shown += tr("Row %1, port %2: ").arg(L.Row).arg(L.Port);
      Shown += L.KeepText ? tr("(text kept)")
                          : FromCp1252(L.Line1) +
                                (L.Line2.empty() ? QString() : " / " + FromCp1252(L.Line2));
      Shown += '\n';
    }
    if (FLabels.Labels.size() > kPreviewLabels) Shown += QStringLiteral("\u2026\n");
    Shown += FLabels.Labels.size() == 1 ? tr("1 port") : tr("%1 ports").arg(FLabels.Labels.size());
    Ok = true;
  } catch (const ELabelSheetError& E) {
    // A flag left set would make the boxes ignore every later change.
    FFilling = false;
    FLabels = {};
    Shown = QString::fromStdString(Sentence(E.what()));
  }
  Preview->setText(Shown);
  OkButton->setEnabled(Ok);
}

void TSheetColumnsF::Remember() const {
  const TSheetColumns C = Columns();
  QSettings Settings = ProgramSettings();
  Settings.beginGroup(SettingsGroup(FHeader));
  Settings.setValue("Port", Text(C.Port));
  Settings.setValue("Text", Text(C.Text));
  Settings.setValue("Line2", Text(C.Line2));
  Settings.setValue("Fill", Text(C.Fill));
  Settings.setValue("DeviceColumn", Text(C.Device));
  Settings.setValue("Numbering", C.Numbering == TNumbering::Alternate ? "alternate" : "rows");
}

// The newline after each name keeps the borders between names in the hash: "ab", "c" gives
// "ab\nc\n", but "a", "bc" gives "a\nbc\n". The order of the columns counts as well. The first 16
// hex digits, 64 bits of the digest, make a key free of the slashes and odd characters a header
// may contain. Changing any of this loses the choices already stored.
QString TSheetColumnsF::SettingsGroup(const std::vector<std::string>& Header) {
  QCryptographicHash Hash(QCryptographicHash::Sha1);
  for (const std::string& Name : Header) {
    const std::string Key = Lower(Name);
    Hash.addData(QByteArrayView(Key.data(), static_cast<qsizetype>(Key.size())));
    Hash.addData(QByteArrayView("\n", 1));
  }
  return "LabelColumns/" + QString::fromLatin1(Hash.result().toHex().left(16));
}

}  // namespace qm
