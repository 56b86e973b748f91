// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecoverForm.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/PathText.h"
#include "core/Stream.h"

namespace qm {

// Asks what to do with each recovered copy: one grid row per copy, with radio buttons for Restore,
// Discard and Later. The rows follow the order of the copies passed in, and FButtons keeps their
// buttons in that order, so Choices and Button can use the same index. At most one row can stand
// on Restore, and the answers count only once the dialog has been accepted.
TRecoverForm::TRecoverForm(std::vector<TRecoveryCopy> Copies, QWidget* Parent)
    : QDialog(Parent), FCopies(std::move(Copies)) {
  setObjectName("RecoverForm");
  setWindowTitle(tr("Recover Unsaved Work"));
  auto* Layout = new QVBoxLayout(this);
  auto* Intro = new QLabel(
      tr("Quillmark ended without saving these designs. Restore opens one as a changed design; "
         "Later keeps it for the next start."),
      this);
  Intro->setWordWrap(true);
  Layout->addWidget(Intro);
  auto* Grid = new QGridLayout;
  Layout->addLayout(Grid);
  for (size_t I = 0; I < FCopies.size(); ++I) {
    const TRecoveryCopy& Copy = FCopies[I];
    const QString Name =
        Copy.DocumentName.empty() ? tr("Untitled") : PathText(ExtractFileName(Copy.DocumentName));
    const QString When =
        QDateTime::fromMSecsSinceEpoch(Copy.ChangedMs).toString("yyyy-MM-dd hh:mm");
    // A panel definition gone from where the copy names it is said here: Restore then asks
    // where it is, and Discard lets the copy go.
    const QString Panel = PathText(ExtractFileName(Copy.PanelPath)).toHtmlEscaped();
    // The label shows rich text, so both names are escaped; a file name holding < or & would
    // otherwise be read as markup.
    auto* What =
        new QLabel(tr("<b>%1</b><br>%2, changed %3")
                       .arg(Name.toHtmlEscaped(),
                            FileExists(Copy.PanelPath)
                                ? Panel
                                : tr("%1 (not found: Restore asks where it is)").arg(Panel),
                            When),
                   this);
    const int Row = static_cast<int>(I);
    Grid->addWidget(What, Row, 0);
    // A group for each row keeps the rows independent; radio buttons with the same parent would
    // otherwise exclude one another across the whole dialog.
    auto* Group = new QButtonGroup(this);
    std::vector<QRadioButton*> Buttons;
    int Column = 1;
    for (const QString& Caption : {tr("&Restore"), tr("&Discard"), tr("&Later")}) {
      // Rows after the first lose the ampersand, so that a shortcut key is not shared by several
      // rows.
      auto* Button = new QRadioButton(QString(Caption).remove(I == 0 ? QString() : "&"), this);
      Button->setAccessibleName(tr("%1 %2").arg(QString(Caption).remove('&'), Name));
      Group->addButton(Button);
      Grid->addWidget(Button, Row, Column++);
      Buttons.push_back(Button);
    }
    (I == 0 ? Buttons[0] : Buttons[2])->setChecked(true);
    FButtons.push_back(Buttons);
  }
  // One design at a time: choosing Restore for a copy leaves the one chosen before for later.
  for (size_t I = 0; I < FButtons.size(); ++I)
    connect(FButtons[I][0], &QRadioButton::toggled, this, [this, I](bool On) {
      if (!On) return;
      // With row 0 on Restore, choosing Restore in row 2 moves row 0 to Later, while a row on
      // Discard stays as it is. The button switched off here runs this handler again with On
      // false, which returns at once.
      for (size_t J = 0; J < FButtons.size(); ++J)
        if (J != I && FButtons[J][0]->isChecked()) FButtons[J][2]->setChecked(true);
    });
  auto* Box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  Box->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(Box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  Layout->addWidget(Box);
}

std::vector<TRecoverForm::TChoice> TRecoverForm::Choices() const {
  std::vector<TChoice> Result(FButtons.size(), TChoice::Later);
  // Closing with Escape, or asking before the dialog is accepted, leaves all copies on Later, so
  // nothing is discarded without OK.
  if (result() != QDialog::Accepted) return Result;
  for (size_t I = 0; I < FButtons.size(); ++I)
    Result[I] = FButtons[I][0]->isChecked()   ? TChoice::Restore
                : FButtons[I][1]->isChecked() ? TChoice::Discard
                                              : TChoice::Later;
  return Result;
}

// The value of Choice is the column index, so the captions in the constructor must keep the order
// of TChoice. An index out of range throws std::out_of_range.
QRadioButton* TRecoverForm::Button(size_t Copy, TChoice Choice) const {
  return FButtons.at(Copy).at(static_cast<size_t>(Choice));
}

}  // namespace qm
