// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditTextFigure.h"

#include <QLabel>
#include <QPushButton>

namespace qm {

TEditTextF::TEditTextF() : TEditFigureDialog("EditTextF", tr("Edit Text"), 207, 166) {
  Label1 = AddLabel("Label1", tr("Text"), 16, 8);
  Text = AddEdit("Text", 16, 24, 177, 21);
  Text2 = AddEdit("Text2", 16, 48, 177, 21);
  Label2 = AddLabel("Label2", tr("Height"), 16, 80);
  Height = AddEdit("Height", 16, 96, 137, 21);
  Label3 = AddLabel("Label3", tr("Color"), 160, 80);
  AddColorBox(160, 96, 33, 21);
  AddUnit(Height);
  // What a screen reader calls each field: its caption, and for the second line a name of its
  // own, as it has no caption.
  Label1->setBuddy(Text);
  Text2->setAccessibleName(tr("Text, second line"));
  Label2->setBuddy(Height);
  Label3->setBuddy(Color);
  AddButtons(128);
  setTabOrder(Text, Text2);
  setTabOrder(Text2, Height);
  setTabOrder(Height, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, Color);
  Text->setFocus();
}

}  // namespace qm
