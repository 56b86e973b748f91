// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QUndoStack>
#include <memory>

namespace qm {

class TPatchModel;
struct TDesignState;

// The undo history of one design: one step for each user action that changes it. A step opens
// before the action touches the design and closes after it; what the figures were and are then
// becomes the step, so that undo and redo put every figure back into its slot and the document's
// bytes are exactly those of before and after. A step that changed no figure is dropped (a mere
// selection, a placement the user cancelled).
class TDesignHistory {
 public:
  explicit TDesignHistory(TPatchModel& Model);
  ~TDesignHistory();
  TDesignHistory(const TDesignHistory&) = delete;
  TDesignHistory& operator=(const TDesignHistory&) = delete;

  // Its texts name the steps ("Move"); the windows show them on the Undo and Redo commands.
  QUndoStack& Stack() { return FStack; }

  // Opens a step named Text, in the user's language: Text is the English name, marked for
  // translation in the context "qm::TDesignHistory". A step still open is closed first, and any
  // drag under way ends with it, so that no action runs into another.
  void Begin(const QString& Text);
  // Renames the open step, once the action knows what it did.
  void SetText(const QString& Text);
  bool IsOpen() const { return FOpen != nullptr; }
  // Closes the open step; true when it changed a figure and so became an undo step.
  bool Commit();
  // The whole of Action as one step, also when it throws.
  template <typename F>
  void Record(const QString& Text, F&& Action) {
    Begin(Text);
    try {
      Action();
    } catch (...) {
      Commit();
      throw;
    }
    Commit();
  }

  // Takes back the last step, or repeats the last one taken back, after closing the open one.
  // Either marks the document changed and repaints it; with nothing to do, nothing happens.
  void Undo();
  void Redo();
  // Forgets every step, the open one included: a new or opened design starts afresh.
  void Clear();

 private:
  static QString Shown(const QString& Text);

  TPatchModel& FModel;
  QUndoStack FStack;
  std::unique_ptr<TDesignState> FOpen;  // the design when the open step began
  QString FText;
};

}  // namespace qm
