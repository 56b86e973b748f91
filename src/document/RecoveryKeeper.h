// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the recovery copy of a design with unsaved changes: written within 5 s of the last
// change and at least every 30 s while changes go on, off the caller's thread, and removed only
// once the design was saved or given up.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/RecoveryStore.h"

class QThreadPool;

namespace qm {

// What a recovery copy holds of the design at one moment.
struct TRecoverySnapshot {
  std::vector<uint8_t> Document;  // the document file's bytes
  std::string DocumentName;       // its file name; empty for a design without one
  std::string PanelPath;
};

class TRecoveryKeeper {
 public:
  // Snapshot gives the design as it is now, or nothing when it has no unsaved changes.
  explicit TRecoveryKeeper(std::function<std::optional<TRecoverySnapshot>()> Snapshot);
  ~TRecoveryKeeper();  // waits for the copies under way
  TRecoveryKeeper(const TRecoveryKeeper&) = delete;
  TRecoveryKeeper& operator=(const TRecoveryKeeper&) = delete;

  // Where the copies go; none: no copy. Not owned.
  void SetStore(TRecoveryStore* Store) { FStore = Store; }
  TRecoveryStore* Store() const { return FStore; }

  // The design changed: the timers run.
  void Changed();
  // The timers run: a copy is due.
  bool Pending() const { return FQuiet.isActive(); }
  // Writes the copy now (its bytes are taken here, the file is written off this thread), or
  // removes it when there is nothing unsaved.
  void Write();
  // Removes the copy: the design was saved, or its changes given up; so goes the copy it was
  // restored from.
  void Drop();
  // Waits until the copies asked for are written or removed, and tells what they came to.
  void Finish();
  // The design was restored from Copy: that copy stays (held) until a copy of this instance's
  // holds the work, or the work is saved or given up.
  void RestoredFrom(const TRecoveryCopy& Copy);
  // Whatever the design was restored from goes now (another design has taken its place).
  void DiscardRestored();

  // A copy was written (Failure empty) or could not be (Failure says why); on this thread.
  std::function<void(const std::string& Failure)> OnWritten;

 private:
  void Written(const std::string& Failure);

  std::function<std::optional<TRecoverySnapshot>()> FSnapshot;
  TRecoveryStore* FStore = nullptr;
  std::unique_ptr<QObject> FThread;      // the thread the copies are told on
  QTimer FQuiet;                         // 5 s after the last change
  QTimer FLongest;                       // 30 s after the first change not yet written
  std::unique_ptr<QThreadPool> FWriter;  // one thread: copies are written in order
  std::optional<TRecoveryCopy> FRestored;
};

}  // namespace qm
