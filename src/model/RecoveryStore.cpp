// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "model/Errors.h"
#include "model/PathText.h"
#include "model/Stream.h"

namespace qm {
namespace {

QString At(const std::string& Folder, const QString& Name) {
  return QDir(PathText(Folder)).filePath(Name);
}

void WriteBytes(const QString& Path, const QByteArray& Bytes) {
  // Goes through a temporary file and a rename, so a failed write leaves the previous copy whole.
  ReplaceFile(PathBytes(Path), [&](TStream& Stream) {
    Stream.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
  });
}

}  // namespace

// Each instance gets a random id, which names its three files, so several instances can share one
// folder. Nothing is created on disk before the first Write.
TRecoveryStore::TRecoveryStore(std::string Folder)
    : FFolder(std::move(Folder)),
      FId(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {}

TRecoveryStore::~TRecoveryStore() = default;

std::string TRecoveryStore::DefaultFolder() {
  return PathBytes(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   "/quillmark/recovery");
}

void TRecoveryStore::Write(const std::vector<uint8_t>& Document, const std::string& DocumentName,
                           const std::string& PanelPath, int64_t ChangedMs) {
  const QString Id = QString::fromStdString(FId);
  // The lock is taken once, before the first description exists, so that Orphans in another
  // instance cannot find this copy with its lock free. Later writes reuse it.
  if (!FLock) {
    if (!QDir().mkpath(PathText(FFolder)))
      throw EFCreateError(FFolder, "the folder cannot be made");
    FLock = std::make_unique<QLockFile>(At(FFolder, Id + ".lock"));
    FLock->setStaleLockTime(0);  // held for as long as this instance runs
    if (!FLock->tryLock(0)) {
      // Dropped so that the next Write tries again instead of taking the lock as held.
      FLock.reset();
      throw EFCreateError(FFolder, "its lock cannot be taken");
    }
  }
  WriteBytes(At(FFolder, Id + ".ppf"), QByteArray(reinterpret_cast<const char*>(Document.data()),
                                                  static_cast<qsizetype>(Document.size())));
  // The description last: a copy without one is not offered.
  QJsonObject Info;
  Info["document"] = PathText(DocumentName);
  Info["panel"] = PathText(PanelPath);
  // Stored as an integer and read back with toInteger, so the milliseconds keep their full
  // precision.
  Info["changed"] = static_cast<qint64>(ChangedMs);
  WriteBytes(At(FFolder, Id + ".json"), QJsonDocument(Info).toJson());
}

void TRecoveryStore::Remove() {
  const QString Id = QString::fromStdString(FId);
  // The description goes first: if the second removal does not happen, the leftover .ppf is not
  // listed by Orphans. The lock stays held for a later Write.
  QFile::remove(At(FFolder, Id + ".json"));
  QFile::remove(At(FFolder, Id + ".ppf"));
}

std::vector<TRecoveryCopy> TRecoveryStore::Orphans(std::vector<std::string>* Damaged) const {
  std::vector<TRecoveryCopy> Copies;
  const QDir Dir(PathText(FFolder));
  for (const QString& Name : Dir.entryList({"*.json"}, QDir::Files)) {
    // Cuts off ".json", five characters, leaving the id that the lock and the document share.
    const QString Id = Name.chopped(5);
    if (Id.toStdString() == FId) continue;
    // A lock that can be taken belongs to an instance that is gone: a crashed one's lock names
    // a process that no longer runs.
    QLockFile Lock(Dir.filePath(Id + ".lock"));
    Lock.setStaleLockTime(0);
    // Does not wait: a lock that is held means a running instance, whose copy is left alone. A
    // lock taken here is released at the end of this pass of the loop.
    if (!Lock.tryLock(0)) continue;
    QFile Info(Dir.filePath(Name));
    const QJsonDocument Json =
        Info.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(Info.readAll()) : QJsonDocument();
    const QString Copy = Dir.filePath(Id + ".ppf");
    // Both halves are needed to offer a copy. The added ".damaged" ending takes the description
    // out of the "*.json" listing, so it is reported only once.
    if (!Json.isObject() || !QFile::exists(Copy)) {
      // Kept for whoever wants to look at it, out of the way of the next start.
      for (const QString& Part : {Name, Id + ".ppf"})
        if (QFile::exists(Dir.filePath(Part)))
          QFile::rename(Dir.filePath(Part), Dir.filePath(Part + ".damaged"));
      if (Damaged) Damaged->push_back(PathBytes(Dir.filePath(Name)));
      continue;
    }
    const QJsonObject Object = Json.object();
    Copies.push_back({Id.toStdString(), PathBytes(Object["document"].toString()),
                      PathBytes(Object["panel"].toString()), Object["changed"].toInteger(),
                      PathBytes(Copy)});
  }
  // Newest first; copies with equal times keep the order of the listing.
  std::stable_sort(
      Copies.begin(), Copies.end(),
      [](const TRecoveryCopy& A, const TRecoveryCopy& B) { return A.ChangedMs > B.ChangedMs; });
  return Copies;
}

void TRecoveryStore::Discard(const TRecoveryCopy& Copy) const {
  const QDir Dir(PathText(FFolder));
  const QString Id = QString::fromStdString(Copy.Id);
  // Description first, as in Remove, so that a half-finished discard is not offered again.
  QFile::remove(Dir.filePath(Id + ".json"));
  QFile::remove(Dir.filePath(Id + ".ppf"));
  QFile::remove(Dir.filePath(Id + ".lock"));
}

}  // namespace qm
