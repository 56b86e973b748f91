// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > New from Library: a new design on a panel of the library, chosen by its drawing and
// description.
#include <QDialog>
#include <string>

namespace qm {

class TPanelLibraryList;

class TNewFromLibraryForm : public QDialog {
  Q_OBJECT

 public:
  explicit TNewFromLibraryForm(QWidget* Parent = nullptr);
  // The panel chosen; empty without one.
  std::string Chosen() const;

  TPanelLibraryList* Panels = nullptr;
};

}  // namespace qm
