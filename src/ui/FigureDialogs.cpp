// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FigureDialogs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/Cp1252.h"
#include "model/Figure.h"
#include "ui/EditBarFigure.h"
#include "ui/EditColorFigure.h"
#include "ui/EditTextFigure.h"
#include "ui/NumberFormat.h"

namespace qm {
namespace {

QString Shown(double Value, int Precision) {
  return QString::fromStdString(FormatFloat(Value, Precision));
}

// One number of a dialog: above 0 and at most Max millimetres, raised to Floor when below it.
struct TNumberEntry {
  QLineEdit* Edit;
  const char* Name;  // as its label calls it, marked for translation
  double Old;        // the figure's value
  double Max;
  double Floor;
  QString ShownText = {};  // what the dialog showed at the start
  double Value = 0;        // what the figure takes on confirming
};

// Reads every entry in the order of the dialog. The first one refused is named to the user,
// focused and selected, and the dialog stays open with everything typed; false then.
bool ReadEntries(QDialog& Dialog, std::vector<TNumberEntry>& Entries) {
  for (TNumberEntry& E : Entries) {
    const QString Text = E.Edit->text();
    double Typed = 0;
    const bool Number = ParseTypedFloat(Text.toStdString(), Typed);
    if (Number && Typed > 0 && Typed <= E.Max) {
      E.Value = std::max(Typed, E.Floor);
      continue;
    }
    // Only what the user types is guarded: a value from a file, left as shown, stays as it is.
    if (Text == E.ShownText) {
      E.Value = E.Old;
      continue;
    }
    const QString Name = QCoreApplication::translate("qm::TFigureDialogs", E.Name);
    QString Message =
        std::isfinite(E.Max)
            ? QCoreApplication::translate("qm::TFigureDialogs",
                                          "%1 must be above 0 mm and at most %2 mm.")
                  .arg(Name, Shown(E.Max, 4))
            : QCoreApplication::translate("qm::TFigureDialogs", "%1 must be above 0 mm.").arg(Name);
    if (!Number)
      Message = QCoreApplication::translate("qm::TFigureDialogs", "\"%1\" is not a number. %2")
                    .arg(Text, Message);
    ShowInputError(Dialog, Message);
    // Back to the dialog, with the value selected so that typing replaces it.
    Dialog.activateWindow();
    E.Edit->setFocus();
    E.Edit->selectAll();
    return false;
  }
  return true;
}

// Fills each entry's edit and makes the dialog check them all on confirming. An entry whose Old
// is not a number (figures that differ) starts empty and, left so, changes nothing.
void Guard(TEditFigureDialog& Dialog, std::vector<TNumberEntry>& Entries, int Precision) {
  for (TNumberEntry& E : Entries) {
    E.ShownText = std::isnan(E.Old) ? QString() : Shown(E.Old, Precision);
    E.Edit->setText(E.ShownText);
  }
  Dialog.OnConfirm = [&Dialog, &Entries] { return ReadEntries(Dialog, Entries); };
}

// The value Figures share, or NaN where they differ.
template <typename T, typename TGet>
double Shared(const std::vector<T*>& Figures, TGet Get) {
  for (const T* F : Figures)
    if (Get(*F) != Get(*Figures.front())) return std::nan("");
  return Get(*Figures.front());
}

// Whether Figures share the value Get gives.
template <typename T, typename TGet>
bool AllSame(const std::vector<T*>& Figures, TGet Get) {
  return std::all_of(Figures.begin(), Figures.end(),
                     [&](const T* F) { return Get(*F) == Get(*Figures.front()); });
}

// A number entry's value for every figure: unchanged where it was left empty.
template <typename T, typename TOwner>
void SetTyped(const std::vector<T*>& Figures, double Value, double TOwner::*Field) {
  if (std::isnan(Value)) return;
  for (T* F : Figures) F->*Field = Value;
}

// The colour box shows the shared colour (or the first figure's); it is set on every figure
// only when they shared it or the user chose another.
template <typename T, typename TDialog>
void TakeColor(const TDialog& Dialog, const std::vector<T*>& Figures, bool Same) {
  const uint32_t Chosen = Dialog.Color->ColorValue();
  if (!Same && Chosen == Figures.front()->Color) return;
  for (T* F : Figures) F->Color = Chosen;
}

}  // namespace

bool TFigureDialogs::EditTexts(const std::vector<TTextFigure*>& Figures,
                               const TEditLimits& Limits) {
  if (Figures.size() <= 1) return TFigureEditor::EditTexts(Figures, Limits);
  TEditTextF Dialog;
  const bool Line1Same = AllSame(Figures, [](const TTextFigure& F) { return F.Line1; });
  const bool Line2Same = AllSame(Figures, [](const TTextFigure& F) { return F.Line2; });
  if (Line1Same) Dialog.Text->setText(FromCp1252(Figures.front()->Line1));
  if (Line2Same) Dialog.Text2->setText(FromCp1252(Figures.front()->Line2));
  std::vector<TNumberEntry> Entries{{Dialog.Height,
                                     QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Height"),
                                     Shared(Figures, [](const TTextFigure& F) { return F.Height; }),
                                     Limits.MaxTextHeight, kMinTextHeight}};
  Guard(Dialog, Entries, 4);
  const bool ColorSame = AllSame(Figures, [](const TTextFigure& F) { return F.Color; });
  Dialog.Color->SetColorValue(Figures.front()->Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  // An empty line leaves the lines as they are: a line is cleared by editing one text.
  const std::string Line1 = ToCp1252(Dialog.Text->text());
  const std::string Line2 = ToCp1252(Dialog.Text2->text());
  for (TTextFigure* F : Figures) {
    if (!Line1.empty()) F->Line1 = Line1;
    if (!Line2.empty()) F->Line2 = Line2;
  }
  SetTyped(Figures, Entries[0].Value, &TTextFigure::Height);
  TakeColor(Dialog, Figures, ColorSame);
  return true;
}

bool TFigureDialogs::EditBars(const std::vector<TBarFigure*>& Figures, const TEditLimits& Limits) {
  if (Figures.size() <= 1) return TFigureEditor::EditBars(Figures, Limits);
  TEditBarF Dialog;
  std::vector<TNumberEntry> Entries{
      {Dialog.Wdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Length"),
       Shared(Figures, [](const TBarFigure& F) { return F.Length; }), Limits.MaxLength, 0},
      {Dialog.LWdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Line width"),
       Shared(Figures, [](const TBarFigure& F) { return F.LineWidth; }), Limits.MaxLineWidth,
       0.01}};
  Guard(Dialog, Entries, 2);
  const bool ColorSame = AllSame(Figures, [](const TBarFigure& F) { return F.Color; });
  Dialog.Color->SetColorValue(Figures.front()->Color);
  if (Dialog.exec() != QDialog::Accepted) return false;
  SetTyped(Figures, Entries[0].Value, &TBarFigure::Length);
  SetTyped(Figures, Entries[1].Value, &TBarFigure::LineWidth);
  TakeColor(Dialog, Figures, ColorSame);
  return true;
}

bool TFigureDialogs::EditColors(const std::vector<TColorFigure*>& Figures,
                                const TEditLimits& Limits) {
  if (Figures.size() <= 1) return TFigureEditor::EditColors(Figures, Limits);
  TEditColorF Dialog;
  std::vector<TNumberEntry> Entries{
      {Dialog.Wdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Length"),
       Shared(Figures, [](const TColorFigure& F) { return F.Length; }), Limits.MaxLength, 0}};
  Guard(Dialog, Entries, 2);
  const bool ColorSame = AllSame(Figures, [](const TColorFigure& F) { return F.Color; });
  Dialog.Color->SetColorValue(Figures.front()->Color);
  if (Dialog.exec() != QDialog::Accepted) return false;
  SetTyped(Figures, Entries[0].Value, &TColorFigure::Length);
  TakeColor(Dialog, Figures, ColorSame);
  return true;
}

bool TFigureDialogs::EditText(TTextFigure& Figure, const TEditLimits& Limits) {
  TEditTextF Dialog;
  Dialog.Text->setText(FromCp1252(Figure.Line1));
  Dialog.Text2->setText(FromCp1252(Figure.Line2));
  std::vector<TNumberEntry> Entries{{Dialog.Height,
                                     QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Height"),
                                     Figure.Height, Limits.MaxTextHeight, kMinTextHeight}};
  Guard(Dialog, Entries, 4);
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.Line1 = ToCp1252(Dialog.Text->text());
  Figure.Line2 = ToCp1252(Dialog.Text2->text());
  if (Figure.Line1.empty() && Figure.Line2.empty()) Figure.Line1 = "{?}";
  Figure.Height = Entries[0].Value;
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

bool TFigureDialogs::EditBar(TBarFigure& Figure, const TEditLimits& Limits) {
  TEditBarF Dialog;
  std::vector<TNumberEntry> Entries{
      {Dialog.Wdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Length"), Figure.Length,
       Limits.MaxLength, 0},
      {Dialog.LWdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Line width"), Figure.LineWidth,
       Limits.MaxLineWidth, 0.01}};
  Guard(Dialog, Entries, 2);
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.Length = Entries[0].Value;
  Figure.LineWidth = Entries[1].Value;
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

bool TFigureDialogs::EditColor(TColorFigure& Figure, const TEditLimits& Limits) {
  TEditColorF Dialog;
  std::vector<TNumberEntry> Entries{{Dialog.Wdt, QT_TRANSLATE_NOOP("qm::TFigureDialogs", "Length"),
                                     Figure.Length, Limits.MaxLength, 0}};
  Guard(Dialog, Entries, 2);
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.Length = Entries[0].Value;
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

void InstallFigureDialogs() {
  static TFigureDialogs Dialogs;
  SetFigureEditor(&Dialogs);
}

}  // namespace qm
