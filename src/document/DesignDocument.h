// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One design: its panel, its figures with their undo history, the file it saves under and whether
// it is unsaved. Unsaved is the history's clean state and nothing else: the design differs from
// what was read or saved. What derives from the design (the view, the caption, the undo actions,
// the recovery copy) follows its signals instead of being told by hand.
#include <QObject>
#include <string>

#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {

class TDesignDocument : public QObject, private TDesignObserver {
  Q_OBJECT

 public:
  TDesignDocument();
  ~TDesignDocument() override;
  TDesignDocument(const TDesignDocument&) = delete;
  TDesignDocument& operator=(const TDesignDocument&) = delete;

  TPatchPanel& Panel() { return FPanel; }
  const TPatchPanel& Panel() const { return FPanel; }
  // The figures, wired to Panel for the document's whole life.
  TPatchModel& Model() { return FModel; }
  const TPatchModel& Model() const { return FModel; }
  TDesignHistory& History() { return FModel.History(); }

  // The file the design saves under; empty for a design without one.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& FileName);
  // A design is open (its panel loaded).
  bool IsOpen() const { return FModel.Active(); }
  // An open design that differs from what was read or last saved.
  bool IsUnsaved() const { return FModel.Active() && FModel.Changed; }
  // A change with no step of the history (a partial read, a restore, another panel file): the
  // design is unsaved until it is saved, whatever undo does.
  void MarkUnsaved();
  // The panel was replaced (a new design, a reload after the definition changed).
  void SetPanel(const TPatchPanel& Panel);

 signals:
  // The design changed: a step of the history, an undo or redo, a load, a reload of the panel,
  // or an operation of the model that announced itself.
  void DesignChanged();
  // Saved (true) or unsaved (false).
  void CleanChanged(bool Clean);
  void FileNameChanged();
  void PanelChanged();

 private:
  void DesignAnnounced() override { emit DesignChanged(); }

  TPatchPanel FPanel;
  TPatchModel FModel;
  std::string FFileName;
};

}  // namespace qm
