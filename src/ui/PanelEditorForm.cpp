// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanelEditorForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "core/Stream.h"
#include "model/PatchPanel.h"
#include "ui/PanelLibraryList.h"

namespace qm {
namespace {

// Each field: its member of the draft, its object name, its caption, its unit, its statement.
struct TFieldDef {
  // Pointer to member, so that Draft and SetDraft can copy all fields in one loop over the table.
  std::string TPanelDraft::*Member;
  // Both the object name of the line edit and its key in Fields, so it must be unique.
  const char* Name;
  // Kept untranslated, because the table is static; Tr translates it when the form is built.
  const char* Caption;
  const char* Unit;
  // Rows with the same part must stand next to each other. The constructor adds a fault label
  // where the part changes, so a part split in two would get two labels and PartFaults would keep
  // only the later one.
  TDraftPart Part;
};

// The order here is the order of the rows on the form, and a row's index is the field number that
// undo steps are compared by.
const TFieldDef kFields[] = {
    {&TPanelDraft::Name, "Name", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "File na&me:"), "",
     TDraftPart::Name},
    {&TPanelDraft::Description, "Description",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Descriptio&n:"), "", TDraftPart::Name},
    {&TPanelDraft::Width, "Width", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Panel &width:"), "mm",
     TDraftPart::Outline},
    {&TPanelDraft::Height, "Height", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Panel &height:"),
     "mm", TDraftPart::Outline},
    {&TPanelDraft::Radius, "Radius", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Port r&adius:"),
     "mm", TDraftPart::Radius},
    {&TPanelDraft::FirstColumn, "FirstColumn",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "&First port centre:"), "mm", TDraftPart::Columns},
    {&TPanelDraft::Pitch, "Pitch", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "&Pitch:"), "mm",
     TDraftPart::Columns},
    {&TPanelDraft::Count, "Count", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Port &count:"), "",
     TDraftPart::Columns},
    {&TPanelDraft::Columns, "Columns",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Or all port c&entres:"), "mm", TDraftPart::Columns},
    {&TPanelDraft::PortRows, "PortRows", QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Port &rows:"),
     "mm", TDraftPart::PortRows},
    {&TPanelDraft::LabelLeft, "LabelLeft",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Strip &left:"), "mm", TDraftPart::Label},
    {&TPanelDraft::LabelWidth, "LabelWidth",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Strip wid&th:"), "mm", TDraftPart::Label},
    {&TPanelDraft::LabelHeight, "LabelHeight",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Strip hei&ght:"), "mm", TDraftPart::Label},
    {&TPanelDraft::LabelRows, "LabelRows",
     QT_TRANSLATE_NOOP("qm::TPanelEditorForm", "Strip top&s:"), "mm", TDraftPart::LabelRows},
};
constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

// The index of a member's field in kFields.
int FieldOf(std::string TPanelDraft::*Member) {
  for (int I = 0; I < kFieldCount; ++I)
    if (kFields[I].Member == Member) return I;
  // Not reached for the width and height, the members asked for here, as both are in the table.
  return -1;
}

QString Tr(const char* Text) {
  // The context must be spelled as in the QT_TRANSLATE_NOOP entries above, or the lookup finds no
  // translation.
  return QCoreApplication::translate("qm::TPanelEditorForm", Text);
}

// One field's edit; edits that follow in the same field join it.
class TFieldEdit : public QUndoCommand {
 public:
  TFieldEdit(int Field, TPanelDraft Before, TPanelDraft After,
             std::function<void(const TPanelDraft&)> Apply)
      : FField(Field),
        FBefore(std::move(Before)),
        FAfter(std::move(After)),
        FApply(std::move(Apply)) {}
  // QUndoStack offers a command for merging only when both ids are equal and not -1, so all field
  // edits share this one.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* Other) override {
    const auto* Next = static_cast<const TFieldEdit*>(Other);
    // A different field starts a new undo step.
    if (Next->FField != FField) return false;
    // FBefore stays as it was: typing 4, 8, 2 into an empty field gives one step, whose undo goes
    // straight back to empty.
    FAfter = Next->FAfter;
    return true;
  }
  void undo() override { FApply(FBefore); }
  void redo() override {
    // The first redo is the edit itself, already in the fields.
    if (FDone) FApply(FAfter);
    FDone = true;
  }

 private:
  int FField;
  TPanelDraft FBefore, FAfter;
  std::function<void(const TPanelDraft&)> FApply;
  bool FDone = false;
};

}  // namespace

TPanelDrawingView::TPanelDrawingView(QWidget* Parent) : QWidget(Parent) {
  setObjectName("PanelDrawing");
  setMinimumSize(320, 120);
  setAccessibleName(tr("Drawing of the panel"));
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TPanelDrawingView::SetGeometry(const TPanelGeometry& Geometry) {
  // The panel as the program reads the definition these fields write; read once a change, not
  // at every repaint.
  const std::string Bytes = EncodePanelDefinition(Geometry);
  TMemoryStream Stream(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
  // Starts from a fresh panel, so nothing of the one shown before can remain.
  FPanel = TPatchPanel();
  // When the bytes cannot be read as a panel, Draw leaves the widget blank.
  FValid = FPanel.LoadFromStream(Stream);
  update();
}

void TPanelDrawingView::Draw(QPainter& Painter, int Width, int Height) const {
  if (!FValid) return;
  const double Wide = FPanel.OutlineRight - FPanel.OutlineLeft;
  const double High = FPanel.OutlineBottom - FPanel.OutlineTop;
  // Written as negated comparisons so that a NaN size is turned away too, before it is divided by.
  if (!(Wide > 0) || !(High > 0)) return;
  // Real proportions, as large as the widget allows, with a margin of 8 pixels.
  const double Scale = std::min((Width - 16) / Wide, (Height - 16) / High);
  // With an outline of 400 by 100 in a widget of 416 by 216, the scale is the smaller of 400/400
  // and 200/100, so 1, and 25 is passed. The lower bound of 1 matters when the widget is no larger
  // than its margins and the scale is zero or negative.
  DrawPanelAt(Painter, FPanel, std::max(1, static_cast<int>(std::floor(Scale * 25))), {8, 8});
}

void TPanelDrawingView::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Draw(Painter, width(), height());
}

TPanelEditorForm::TPanelEditorForm(const TPanelDraft& Start, QWidget* Parent) : QDialog(Parent) {
  setObjectName("PanelEditorForm");
  setWindowTitle(tr("Panel Definition"));
  auto* Layout = new QHBoxLayout(this);
  auto* Form = new QFormLayout;
  Layout->addLayout(Form);

  Outline = new QComboBox(this);
  Outline->setObjectName("Outline");
  // The item's data is the width that OutlineChosen writes, with 0 for "Free". Changed selects
  // these items by index, so their order must stay as it is.
  Outline->addItem(tr("19-inch rack panel"), kRack19Width);
  Outline->addItem(tr("10-inch rack panel"), kRack10Width);
  Outline->addItem(tr("Free"), 0.0);
  RackUnits = new QDoubleSpinBox(this);
  RackUnits->setObjectName("RackUnits");
  RackUnits->setRange(0.5, 20);
  RackUnits->setSingleStep(0.5);
  RackUnits->setDecimals(1);
  RackUnits->setSuffix(tr(" U"));

  const auto AddRow = [&](const QString& Caption, QWidget* Field, const char* Unit) {
    auto* Label = new QLabel(Caption, this);
    Label->setBuddy(Field);
    QString Spoken = Caption;
    // Takes the shortcut mark and the colon out of the spoken name: "File na&me:" becomes "File
    // name".
    Spoken.remove('&').remove(':');
    Field->setAccessibleName(Spoken);
    auto* Row = new QHBoxLayout;
    Row->addWidget(Field, 1);
    if (Unit && *Unit) Row->addWidget(new QLabel(Unit, this));
    Form->addRow(Label, Row);
  };
  const auto AddFault = [&](TDraftPart Part) {
    auto* Label = new QLabel(this);
    Label->setObjectName(QString("Fault%1").arg(static_cast<int>(Part)));
    Label->setWordWrap(true);
    Label->setStyleSheet("color: #b00000");
    Label->hide();
    PartFaults[Part] = Label;
    Form->addRow(Label);
  };
  for (int I = 0; I < kFieldCount; ++I) {
    const TFieldDef& F = kFields[I];
    // The outline and rack unit choosers have no row in kFields, as they only write the width and
    // height; they are placed just ahead of the width.
    if (F.Part == TDraftPart::Outline && F.Member == &TPanelDraft::Width) {
      AddRow(tr("&Outline:"), Outline, "");
      AddRow(tr("Rack un&its:"), RackUnits, "");
    }
    auto* Edit = new QLineEdit(this);
    Edit->setObjectName(F.Name);
    Fields[F.Name] = Edit;
    AddRow(Tr(F.Caption), Edit, F.Unit);
    // textEdited comes only from the user's typing, not from setText, so filling the fields from
    // code records no undo step.
    connect(Edit, &QLineEdit::textEdited, this, [this, I] {
      // The copy has to be taken first, because Changed overwrites FShown with the new text.
      const TPanelDraft Before = FShown;
      Changed();
      Edited(I, Before);
    });
    // The fault of a statement stands after its last field.
    const bool LastOfPart = I + 1 == kFieldCount || kFields[I + 1].Part != F.Part;
    if (LastOfPart) AddFault(F.Part);
  }
  Fields["Columns"]->setPlaceholderText(tr("blank: the grid above"));

  auto* Right = new QVBoxLayout;
  Drawing = new TPanelDrawingView(this);
  Right->addWidget(Drawing, 1);
  Fault = new QLabel(this);
  Fault->setObjectName("Fault");
  Fault->setWordWrap(true);
  Fault->setStyleSheet("color: #b00000");
  Right->addWidget(Fault);
  auto* Buttons = new QDialogButtonBox(this);
  auto* UndoButton = Buttons->addButton(tr("&Undo"), QDialogButtonBox::ActionRole);
  auto* RedoButton = Buttons->addButton(tr("Re&do"), QDialogButtonBox::ActionRole);
  SaveButton = Buttons->addButton(tr("Sa&ve"), QDialogButtonBox::AcceptRole);
  SaveButton->setObjectName("SaveButton");
  SaveButton->setDefault(true);
  Buttons->addButton(QDialogButtonBox::Cancel);
  connect(UndoButton, &QPushButton::clicked, &History, &QUndoStack::undo);
  connect(RedoButton, &QPushButton::clicked, &History, &QUndoStack::redo);
  connect(&History, &QUndoStack::canUndoChanged, UndoButton, &QWidget::setEnabled);
  connect(&History, &QUndoStack::canRedoChanged, RedoButton, &QWidget::setEnabled);
  // The stack signals only when its state changes, so the buttons' first state, with nothing to
  // undo or redo, is set by hand.
  UndoButton->setEnabled(false);
  RedoButton->setEnabled(false);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Right->addWidget(Buttons);
  Layout->addLayout(Right, 1);

  // Needs the fields, fault labels and drawing, all of which Changed uses. It pushes nothing on
  // the history, so the starting draft cannot be undone.
  SetDraft(Start);
  connect(Outline, &QComboBox::activated, this, [this] { OutlineChosen(); });
  connect(RackUnits, &QDoubleSpinBox::valueChanged, this, [this] {
    if (FSetting) return;
    const TPanelDraft Before = FShown;
    FSetting = true;
    // The height field is what the draft holds; the rack units are only another way to write it.
    Fields["Height"]->setText(QString::number(RackUnits->value() * kRackUnit, 'g', 10));
    FSetting = false;
    Changed();
    Edited(FieldOf(&TPanelDraft::Height), Before);
  });
  resize(900, 560);
}

void TPanelEditorForm::OutlineChosen() {
  const double Width = Outline->currentData().toDouble();
  if (Width <= 0) return;  // free: the width as typed
  const TPanelDraft Before = FShown;
  // Ten significant digits at most, without trailing zeros, so the field reads as if typed by
  // hand.
  Fields["Width"]->setText(QString::number(Width, 'g', 10));
  Changed();
  Edited(FieldOf(&TPanelDraft::Width), Before);
}

TPanelDraft TPanelEditorForm::Draft() const {
  TPanelDraft D;
  // Texts are taken as they stand, even when they are not numbers; checking them is left to
  // Changed.
  for (const TFieldDef& F : kFields) D.*F.Member = Fields.at(F.Name)->text().toStdString();
  return D;
}

void TPanelEditorForm::SetDraft(const TPanelDraft& Draft) {
  for (const TFieldDef& F : kFields) {
    QLineEdit* Edit = Fields.at(F.Name);
    const QString Text = QString::fromStdString(Draft.*F.Member);
    // setText moves the cursor to the end, so fields whose text is already right are left alone.
    if (Edit->text() != Text) Edit->setText(Text);
  }
  Changed();
}

// Brings everything that depends on the fields up to date: FShown, the outline and unit choosers,
// the fault labels and the drawing. Call it after every change of a field and before Edited, which
// takes FShown as the new state.
void TPanelEditorForm::Changed() {
  FShown = Draft();
  // The outline shown follows the width and height typed.
  if (Outline && RackUnits) {
    // atof gives 0 for an empty or unreadable text, so such a width shows as "Free".
    const double Width = std::atof(FShown.Width.c_str());
    // Without the blockers, setting the rack units would run their handler, which writes the
    // height from a value rounded to one decimal over what the user is typing.
    const QSignalBlocker Quiet(Outline), QuietUnits(RackUnits);
    Outline->setCurrentIndex(std::abs(Width - kRack19Width) < 1e-6   ? 0
                             : std::abs(Width - kRack10Width) < 1e-6 ? 1
                                                                     : 2);
    if (!FSetting) RackUnits->setValue(std::atof(FShown.Height.c_str()) / kRackUnit);
  }
  // All faults are cleared first, since at most one is shown at a time and it may have moved to
  // another part.
  for (auto& [Part, Label] : PartFaults) {
    Label->clear();
    Label->hide();
  }
  std::optional<TPanelDraft::TFault> Found = FShown.CheckName();
  if (Found && FShown.Name.empty()) Found.reset();  // a name is asked for when saving
  // Goes to the drawing only when Check finds no fault; until then the drawing keeps the last
  // geometry that passed. A fault found by Check also takes the place of one in the name.
  TPanelGeometry Geometry;
  if (std::optional<TPanelDraft::TFault> Geometric = FShown.Check(&Geometry))
    Found = Geometric;
  else
    Drawing->SetGeometry(Geometry);
  if (Found) {
    // Every part in kFields has a label; at() would throw for a part without one.
    QLabel* Beside = PartFaults.at(Found->Part);
    Beside->setText(QString::fromStdString(Found->Message));
    Beside->show();
    Fault->setText(QString::fromStdString(Found->Message));
  } else {
    Fault->clear();
  }
}

void TPanelEditorForm::Edited(int Field, const TPanelDraft& Before) {
  // push calls redo at once, which the command ignores the first time. Later undo and redo go
  // through SetDraft, which pushes nothing itself.
  History.push(
      new TFieldEdit(Field, Before, FShown, [this](const TPanelDraft& D) { SetDraft(D); }));
}

std::string TPanelEditorForm::Save(const std::string& Folder) {
  try {
    // Written from the fields as they are now, not from FShown; WriteTo reports failure by
    // throwing.
    return Draft().WriteTo(Folder);
  } catch (const std::exception& E) {
    QMessageBox::warning(this, windowTitle(),
                         tr("The panel definition was not saved: %1.").arg(E.what()));
    // An empty result tells the caller that nothing was saved, after the user has seen the reason.
    return {};
  }
}

}  // namespace qm
