#include "ui/FigureDialogs.h"

#include <cmath>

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

double Typed(const QLineEdit* Edit) {
  return ParseFloat(Edit->text().toStdString());
}

}  // namespace

bool TFigureDialogs::EditText(TTextFigure& Figure) {
  TEditTextF Dialog;
  Dialog.Text->setText(FromCp1252(Figure.Line1));
  Dialog.Text2->setText(FromCp1252(Figure.Line2));
  Dialog.Height->setText(Shown(Figure.Height, 4));
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.Line1 = ToCp1252(Dialog.Text->text());
  Figure.Line2 = ToCp1252(Dialog.Text2->text());
  if (Figure.Line1.empty() && Figure.Line2.empty()) Figure.Line1 = "{?}";
  double NewHeight = Typed(Dialog.Height);
  if (NewHeight < 0.5) NewHeight = 0.5;
  Figure.Height = NewHeight;
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

bool TFigureDialogs::EditBar(TBarFigure& Figure) {
  TEditBarF Dialog;
  Dialog.Wdt->setText(Shown(Figure.Length, 2));
  Dialog.LWdt->setText(Shown(Figure.LineWidth, 2));
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.LineWidth = Typed(Dialog.LWdt);
  if (Figure.LineWidth < 0.01) Figure.LineWidth = 0.01;
  Figure.Length = std::fabs(Typed(Dialog.Wdt));
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

bool TFigureDialogs::EditColor(TColorFigure& Figure) {
  TEditColorF Dialog;
  Dialog.Wdt->setText(Shown(Figure.Length, 2));
  Dialog.Color->SetColorValue(Figure.Color);
  if (Dialog.exec() != QDialog::Accepted) return false;

  Figure.Length = std::fabs(Typed(Dialog.Wdt));
  Figure.Color = Dialog.Color->ColorValue();
  return true;
}

void InstallFigureDialogs() {
  static TFigureDialogs Dialogs;
  SetFigureEditor(&Dialogs);
}

}  // namespace qm
