// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NewFromLibraryForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/PathText.h"
#include "document/PanelLibrary.h"
#include "ui/PanelLibraryList.h"

namespace qm {

// Lets the user choose a panel from a library list and shows the folder where their own panels are
// kept. The constructor builds the widgets, then fills the list; OK and the list's own Chosen
// signal both accept the dialog. After that the caller reads the choice through Chosen, which asks
// the list for its current entry.
TNewFromLibraryForm::TNewFromLibraryForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName("NewFromLibraryForm");
  setWindowTitle(tr("New from Library"));
  auto* Layout = new QVBoxLayout(this);
  Panels = new TPanelLibraryList(this);
  auto* Label = new QLabel(tr("&Panels:"), this);
  Label->setBuddy(Panels);
  Panels->setAccessibleName(tr("Panels"));
  Layout->addWidget(Label);
  Layout->addWidget(Panels);
  auto* Where =
      new QLabel(tr("Your own panels are kept in %1.").arg(PathText(OwnPanelFolder())), this);
  Where->setWordWrap(true);
  Where->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Layout->addWidget(Where);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Panels, &TPanelLibraryList::Chosen, this, &QDialog::accept);
  Layout->addWidget(Buttons);
  Panels->Fill();
  // Must follow Fill, since the count decides it: with an empty list OK stays disabled and only
  // Cancel is left.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(Panels->count() > 0);
  resize(520, 460);
}

std::string TNewFromLibraryForm::Chosen() const {
  return Panels->Current();
}

}  // namespace qm
