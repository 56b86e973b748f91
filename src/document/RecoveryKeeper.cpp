// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RecoveryKeeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThreadPool>
#include <exception>

namespace qm {

TRecoveryKeeper::TRecoveryKeeper(std::function<std::optional<TRecoverySnapshot>()> Snapshot)
    : FSnapshot(std::move(Snapshot)),
      FThread(std::make_unique<QObject>()),
      FWriter(std::make_unique<QThreadPool>()) {
  FWriter->setMaxThreadCount(1);
  for (QTimer* Timer : {&FQuiet, &FLongest}) {
    Timer->setSingleShot(true);
    QObject::connect(Timer, &QTimer::timeout, FThread.get(), [this] { Write(); });
  }
  FQuiet.setInterval(5000);
  FLongest.setInterval(30000);
}

TRecoveryKeeper::~TRecoveryKeeper() {
  FWriter->waitForDone();
}

void TRecoveryKeeper::Changed() {
  if (!FStore) return;
  FQuiet.start();
  if (!FLongest.isActive()) FLongest.start();
}

void TRecoveryKeeper::Write() {
  FQuiet.stop();
  FLongest.stop();
  if (!FStore) return;
  std::optional<TRecoverySnapshot> Now = FSnapshot();
  if (!Now) {
    Drop();
    return;
  }
  TRecoveryStore* Store = FStore;
  const int64_t When = QDateTime::currentMSecsSinceEpoch();
  FWriter->start([this, Store, Copy = std::move(*Now), When] {
    std::string Failure;
    try {
      Store->Write(Copy.Document, Copy.DocumentName, Copy.PanelPath, When);
    } catch (const std::exception& E) {
      Failure = E.what();
    }
    // Told on the keeper's thread, which outlives this one (it waits for it when it goes).
    QMetaObject::invokeMethod(
        FThread.get(), [this, Failure] { Written(Failure); }, Qt::QueuedConnection);
  });
}

void TRecoveryKeeper::Written(const std::string& Failure) {
  // A newer copy of the restored work is on disk: the copy it was restored from may go. After a
  // failure the copy before stays, and the next change tries again.
  if (Failure.empty()) DiscardRestored();
  if (OnWritten) OnWritten(Failure);
}

void TRecoveryKeeper::Drop() {
  FQuiet.stop();
  FLongest.stop();
  if (!FStore) return;
  TRecoveryStore* Store = FStore;
  FWriter->start([Store] { Store->Remove(); });
  DiscardRestored();
}

void TRecoveryKeeper::Finish() {
  FWriter->waitForDone();
  QCoreApplication::sendPostedEvents(FThread.get(), QEvent::MetaCall);
}

void TRecoveryKeeper::RestoredFrom(const TRecoveryCopy& Copy) {
  FRestored = Copy;
}

void TRecoveryKeeper::DiscardRestored() {
  if (FRestored && FStore) FStore->Discard(*FRestored);
  FRestored.reset();
}

}  // namespace qm
