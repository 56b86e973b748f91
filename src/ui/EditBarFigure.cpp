// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditBarFigure.h"

#include <QLabel>
#include <QPushButton>

namespace qm {

// Builds the bar dialog from the base class's helpers, with fixed positions in pixels.
TEditBarF::TEditBarF() : TEditFigureDialog("EditBarF", tr("Edit Bar"), 212, 143) {
  Label2 = AddLabel("Label2", tr("Length"), 16, 8);
  Wdt = AddEdit("Wdt", 16, 24, 177, 21);
  Label1 = AddLabel("Label1", tr("Line width"), 16, 56);
  LWdt = AddEdit("LWdt", 16, 72, 137, 21);
  Label3 = AddLabel("Label3", tr("Color"), 160, 56);
  // Creates Color, so it has to come before the buddy and tab order calls that use it.
  AddColorBox(160, 72, 33, 21);
  AddUnit(Wdt);
  AddUnit(LWdt);
  // What a screen reader calls each field.
  Label2->setBuddy(Wdt);
  Label1->setBuddy(LWdt);
  Label3->setBuddy(Color);
  // Creates BitBtn1 and BitBtn2, which the tab order below needs.
  AddButtons(104);
  setTabOrder(Wdt, LWdt);
  setTabOrder(LWdt, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, Color);
  Wdt->setFocus();
}

}  // namespace qm
