// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "core/Errors.h"
#include "core/PathText.h"
#include "core/Stream.h"

namespace qm {
namespace {

QString At(const std::string& Folder, const QString& Name) {
  return QDir(PathText(Folder)).filePath(Name);
}

void WriteBytes(const QString& Path, const QByteArray& Bytes) {
  ReplaceFile(PathBytes(Path), [&](TStream& Stream) {
    Stream.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
  });
}

}  // namespace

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
  if (!FLock) {
    if (!QDir().mkpath(PathText(FFolder)))
      throw EFCreateError(FFolder, "the folder cannot be made");
    FLock = std::make_unique<QLockFile>(At(FFolder, Id + ".lock"));
    FLock->setStaleLockTime(0);  // held for as long as this instance runs
    if (!FLock->tryLock(0)) {
      FLock.reset();
      throw EFCreateError(FFolder, "its lock cannot be taken");
    }
  }
  // The design under a name of its own first; the description that names it is the step that
  // makes it the copy.
  const QString Copy = Id + "-" + QString::number(++FGeneration) + ".ppf";
  WriteBytes(At(FFolder, Copy), QByteArray(reinterpret_cast<const char*>(Document.data()),
                                           static_cast<qsizetype>(Document.size())));
  QJsonObject Info;
  Info["document"] = PathText(DocumentName);
  Info["panel"] = PathText(PanelPath);
  Info["changed"] = static_cast<qint64>(ChangedMs);
  Info["copy"] = Copy;
  try {
    WriteBytes(At(FFolder, Id + ".json"), QJsonDocument(Info).toJson());
  } catch (...) {
    QFile::remove(At(FFolder, Copy));
    throw;
  }
  if (!FCopy.empty()) QFile::remove(At(FFolder, QString::fromStdString(FCopy)));
  FCopy = Copy.toStdString();
}

void TRecoveryStore::Remove() {
  const QString Id = QString::fromStdString(FId);
  // The description first: a document file without one is never offered.
  QFile::remove(At(FFolder, Id + ".json"));
  if (!FCopy.empty()) QFile::remove(At(FFolder, QString::fromStdString(FCopy)));
  FCopy.clear();
}

bool TRecoveryStore::HasCopy() const {
  return !FCopy.empty() && QFile::exists(At(FFolder, QString::fromStdString(FId) + ".json"));
}

std::string TRecoveryStore::CopyPath() const {
  return HasCopy() ? PathBytes(At(FFolder, QString::fromStdString(FCopy))) : std::string();
}

namespace {

// The document file a description names: one of its own instance's, in the same folder (a
// description from before copies had generations names none: <id>.ppf). Anything else, a path
// above all, is not taken.
QString CopyFileOf(const QString& Id, const QJsonObject& Info) {
  if (!Info.contains("copy")) return Id + ".ppf";
  const QString Name = Info["copy"].toString();
  const QString Prefix = Id + "-";
  if (!Name.startsWith(Prefix) || !Name.endsWith(".ppf")) return {};
  const QString Number = Name.mid(Prefix.size(), Name.size() - Prefix.size() - 4);
  if (Number.isEmpty() ||
      !std::all_of(Number.begin(), Number.end(), [](QChar C) { return C >= '0' && C <= '9'; }))
    return {};
  return Name;
}

// Every file of an instance's copy: its description, the document files it has written.
QStringList CopyFiles(const QDir& Dir, const QString& Id) {
  QStringList Files{Id + ".json"};
  for (const QString& Name : Dir.entryList({Id + ".ppf", Id + "-*.ppf"}, QDir::Files))
    Files << Name;
  return Files;
}

}  // namespace

std::vector<TRecoveryCopy> TRecoveryStore::Orphans(std::vector<std::string>* Damaged) {
  std::vector<TRecoveryCopy> Copies;
  const QDir Dir(PathText(FFolder));
  for (const QString& Name : Dir.entryList({"*.json"}, QDir::Files)) {
    const QString Id = Name.chopped(5);
    if (Id.toStdString() == FId) continue;
    // A lock that can be taken belongs to an instance that is gone: a crashed one's lock names
    // a process that no longer runs. It is kept while the copy is offered.
    auto Held = FHeld.find(Id.toStdString());
    if (Held == FHeld.end()) {
      auto Lock = std::make_unique<QLockFile>(Dir.filePath(Id + ".lock"));
      Lock->setStaleLockTime(0);
      if (!Lock->tryLock(0)) continue;
      Held = FHeld.emplace(Id.toStdString(), std::move(Lock)).first;
    }
    QFile Info(Dir.filePath(Name));
    const QJsonDocument Json =
        Info.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(Info.readAll()) : QJsonDocument();
    const QString CopyName = Json.isObject() ? CopyFileOf(Id, Json.object()) : QString();
    if (CopyName.isEmpty() || !QFile::exists(Dir.filePath(CopyName))) {
      // Kept for whoever wants to look at it, out of the way of the next start.
      for (const QString& Part : CopyFiles(Dir, Id))
        if (QFile::exists(Dir.filePath(Part)))
          QFile::rename(Dir.filePath(Part), Dir.filePath(Part + ".damaged"));
      if (Damaged) Damaged->push_back(PathBytes(Dir.filePath(Name)));
      FHeld.erase(Held);
      continue;
    }
    const QJsonObject Object = Json.object();
    Copies.push_back({Id.toStdString(), PathBytes(Object["document"].toString()),
                      PathBytes(Object["panel"].toString()), Object["changed"].toInteger(),
                      PathBytes(Dir.filePath(CopyName))});
  }
  std::stable_sort(
      Copies.begin(), Copies.end(),
      [](const TRecoveryCopy& A, const TRecoveryCopy& B) { return A.ChangedMs > B.ChangedMs; });
  return Copies;
}

void TRecoveryStore::Discard(const TRecoveryCopy& Copy) {
  const QDir Dir(PathText(FFolder));
  const QString Id = QString::fromStdString(Copy.Id);
  for (const QString& Part : CopyFiles(Dir, Id)) QFile::remove(Dir.filePath(Part));
  FHeld.erase(Copy.Id);
  QFile::remove(Dir.filePath(Id + ".lock"));
}

std::string TRecoveryStore::SetAside(const TRecoveryCopy& Copy) {
  const QDir Dir(PathText(FFolder));
  const QString Id = QString::fromStdString(Copy.Id);
  for (const QString& Part : CopyFiles(Dir, Id))
    if (QFile::exists(Dir.filePath(Part)))
      QFile::rename(Dir.filePath(Part), Dir.filePath(Part + ".damaged"));
  FHeld.erase(Copy.Id);
  QFile::remove(Dir.filePath(Id + ".lock"));
  return Copy.Path + ".damaged";
}

void TRecoveryStore::Release(const TRecoveryCopy& Copy) {
  FHeld.erase(Copy.Id);
}

}  // namespace qm
