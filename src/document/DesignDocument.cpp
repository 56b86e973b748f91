// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignDocument.h"

#include <QUndoStack>

#include "model/DesignHistory.h"

namespace qm {

TDesignDocument::TDesignDocument() {
  FModel.PatchPanel = &FPanel;
  FModel.Observers.push_back(this);
  QUndoStack& Steps = FModel.History().Stack();
  // Every step, undo and redo moves the index; a load or New clears the stack, which moves it too.
  connect(&Steps, &QUndoStack::indexChanged, this, [this] { emit DesignChanged(); });
  connect(&Steps, &QUndoStack::cleanChanged, this,
          [this](bool Clean) { emit CleanChanged(Clean); });
}

TDesignDocument::~TDesignDocument() {
  // The figures go after this body has run: nothing of theirs may be announced by then.
  FModel.Observers.clear();
  disconnect(&FModel.History().Stack(), nullptr, this, nullptr);
}

void TDesignDocument::SetFileName(const std::string& FileName) {
  if (FileName == FFileName) return;
  FFileName = FileName;
  emit FileNameChanged();
}

void TDesignDocument::MarkUnsaved() {
  FModel.MarkUnsaved();
  emit DesignChanged();
}

void TDesignDocument::SetPanel(const TPatchPanel& Panel) {
  FPanel = Panel;
  emit PanelChanged();
  emit DesignChanged();
}

}  // namespace qm
