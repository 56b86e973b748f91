// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Recover Unsaved Work": the copies that instances gone since left behind, each with its own
// choice: Restore, Discard or Later.
#include <QDialog>
#include <vector>

#include "document/DocumentSession.h"
#include "document/RecoveryStore.h"

class QRadioButton;

namespace qm {

class TRecoverForm : public QDialog {
  Q_OBJECT

 public:
  using TChoice = TRecoveryChoice;

  // Copies: the most recent first. One window shows one design, so Restore is taken by one copy
  // at a time: the most recent at first.
  explicit TRecoverForm(std::vector<TRecoveryCopy> Copies, QWidget* Parent = nullptr);

  const std::vector<TRecoveryCopy>& Copies() const { return FCopies; }
  // The choice made for each copy, in the order of Copies; Later for all when cancelled.
  std::vector<TChoice> Choices() const;
  // The radio buttons of a copy, for tests: Restore, Discard, Later.
  QRadioButton* Button(size_t Copy, TChoice Choice) const;

 private:
  std::vector<TRecoveryCopy> FCopies;
  std::vector<std::vector<QRadioButton*>> FButtons;
};

}  // namespace qm
