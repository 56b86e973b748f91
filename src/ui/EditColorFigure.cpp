// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditColorFigure.h"

#include <QLabel>
#include <QPushButton>

namespace qm {

TEditColorF::TEditColorF()
    // Wide enough that the title bar shows the whole caption, also in German.
    : TEditFigureDialog("EditColorF", tr("Edit Background Field"), 300, 143) {
  Label2 = AddLabel("Label2", tr("Length"), 16, 8);
  Wdt = AddEdit("Wdt", 16, 24, 268, 21);
  Label1 = AddLabel("Label1", tr("Color"), 16, 56);
  AddColorBox(16, 72, 268, 21);
  AddUnit(Wdt);
  // What a screen reader calls each field.
  Label2->setBuddy(Wdt);
  Label1->setBuddy(Color);
  AddButtons(104);
  setTabOrder(Wdt, Color);
  setTabOrder(Color, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  Wdt->setFocus();
}

}  // namespace qm
