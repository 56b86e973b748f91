// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "model/Errors.h"
#include "model/Translate.h"

namespace qm {

int32_t TStream::ReadCount(size_t ElementSize) {
  const auto Count = ReadValue<int32_t>();
  // The product is formed in 64 bits, so a large count does not wrap. Three elements of 8 bytes
  // need 24, so with 20 bytes remaining this throws. Zero and negative counts are returned as they
  // are, for the caller to judge.
  if (Count > 0 && static_cast<uint64_t>(Count) * ElementSize > static_cast<uint64_t>(Remaining()))
    throw EReadError();
  return Count;
}

namespace {

EFOpenError OpenError(const std::string& FileName, const std::string& Reason) {
  return EFOpenError(TranslatedText(
      "qm::TFileStream", QT_TRANSLATE_NOOP("qm::TFileStream", "Cannot open file \"%1\". %2"),
      {FileName, Reason}));
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, TMode Mode) {
  FFile = std::fopen(FileName.c_str(), Mode == OpenRead ? "rb" : "wb");
  if (!FFile) {
    // Copied at once, before another library call can change errno.
    const std::string Reason = std::strerror(errno);
    if (Mode == OpenRead) throw OpenError(FileName, Reason);
    throw EFCreateError(FileName, Reason);
  }
  struct stat St {};
  if (Mode == OpenRead && fstat(fileno(FFile), &St) == 0) {
    // On Linux, opening a folder for reading succeeds and only the reads fail, so it is turned
    // away here with a clear reason.
    if (S_ISDIR(St.st_mode)) {
      // The destructor does not run for a constructor that throws, so the file has to be closed
      // here.
      std::fclose(FFile);
      FFile = nullptr;
      throw OpenError(FileName, std::strerror(EISDIR));
    }
    FSize = St.st_size;
  }
}

TFileStream::~TFileStream() {
  // A failure of this last flush goes unreported; a writer that must know calls Close first, which
  // leaves FFile null.
  if (FFile) std::fclose(FFile);
}

void TFileStream::Read(void* Buffer, size_t Count) {
  if (Count == 0) return;
  // The unlocked calls skip the stream's own locking, so a stream belongs to one thread at a time.
  const size_t Got = fread_unlocked(Buffer, 1, Count, FFile);
  // Counted before the check, so the position also reflects a short read.
  FPosition += static_cast<int64_t>(Got);
  if (Got != Count) throw EReadError();
}

void TFileStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return;
  const size_t Written = fwrite_unlocked(Buffer, 1, Count, FFile);
  FPosition += static_cast<int64_t>(Written);
  if (FPosition > FSize) FSize = FPosition;
  if (Written != Count) throw EWriteError();
}

int64_t TFileStream::Position() const {
  return FPosition;
}

int64_t TFileStream::Size() const {
  return FSize;
}

void TFileStream::Seek(int64_t Position) {
  if (std::fseek(FFile, static_cast<long>(Position), SEEK_SET) != 0) throw EReadError();
  FPosition = Position;
}

void TFileStream::Sync() {
  // The flush hands the buffered bytes to the system and fsync brings them to the disk; the other
  // way round, the buffered part would be missed.
  if (std::fflush(FFile) != 0 || fsync(fileno(FFile)) != 0) throw EWriteError();
}

void TFileStream::Close() {
  std::FILE* F = FFile;
  // Cleared before anything can throw, so the destructor does not close the file a second time.
  FFile = nullptr;
  // Asked before fclose, which ends the life of F. An earlier write error counts even when closing
  // succeeds.
  const bool Failed = std::ferror(F) != 0;
  if (std::fclose(F) != 0 || Failed) throw EWriteError();
}

void TMemoryStream::Read(void* Buffer, size_t Count) {
  // Written as a subtraction so that a huge Count cannot overflow. This relies on FPosition never
  // exceeding the size, which Seek, Read and Write keep. A read that is too long copies nothing
  // and leaves the position alone.
  if (Count > FBytes.size() - FPosition) throw EReadError();
  if (Count) std::memcpy(Buffer, FBytes.data() + FPosition, Count);
  FPosition += Count;
}

void TMemoryStream::Write(const void* Buffer, size_t Count) {
  // Overwrites in place and grows only for what sticks out: with 10 bytes and position 8, writing
  // 5 makes 13.
  if (FPosition + Count > FBytes.size()) FBytes.resize(FPosition + Count);
  if (Count) std::memcpy(FBytes.data() + FPosition, Buffer, Count);
  FPosition += Count;
}

void TMemoryStream::Seek(int64_t Position) {
  if (Position < 0 || static_cast<uint64_t>(Position) > FBytes.size()) throw EReadError();
  FPosition = static_cast<size_t>(Position);
}

namespace {

TFolderSyncObserver& FolderSyncObserver() {
  // Made on first use and returned by reference, so SetFolderSyncObserver can exchange it in
  // place.
  static TFolderSyncObserver Observer;
  return Observer;
}

// The file a path finally names, its symbolic links followed; a link's relative target is read
// from the link's own folder. Folders on the way need no following: the new file is made in the
// same folder as the target either way.
std::string FollowLinks(const std::string& FileName) {
  std::string Path = FileName;
  // The system's own limit for links in one path.
  for (int Hop = 0; Hop <= 40; ++Hop) {
    struct stat St {};
    // lstat looks at the link itself. A path that does not exist is returned as it is, so a new
    // file, or the missing target of a link, can still be created.
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    // Some links report a size of 0, and then the longest path length is used. readlink adds no
    // terminator, so the text is cut to the returned length below.
    std::string Target(static_cast<size_t>(St.st_size > 0 ? St.st_size : PATH_MAX) + 1, '\0');
    const ssize_t Length = readlink(Path.c_str(), Target.data(), Target.size());
    if (Length < 0) throw EFCreateError(FileName, std::strerror(errno));
    Target.resize(static_cast<size_t>(Length));
    if (Target.empty()) throw EFCreateError(FileName, std::strerror(ENOENT));
    if (Target.front() != '/') {
      const size_t Slash = Path.rfind('/');
      // With "/a/b" linking to "c/d", the next path is "/a/c/d".
      if (Slash != std::string::npos) Target = Path.substr(0, Slash + 1) + Target;
    }
    Path = std::move(Target);
  }
  throw EFCreateError(FileName, std::strerror(ELOOP));
}

std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  // "/a/b" gives "/a", and "/b" gives "/", where the cut alone would leave nothing.
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

void SyncFolder(const std::string& FileName, const std::string& Folder) {
  const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) throw EFCreateError(FileName, std::strerror(errno));
  const int Result = fsync(Fd);
  // Saved before close, which may overwrite it.
  const int Error = errno;
  close(Fd);
  // Some file systems cannot sync a folder at all; there is nothing more to make durable.
  if (Result != 0 && Error != EINVAL && Error != ENOTSUP)
    throw EFCreateError(FileName, std::strerror(Error));
  if (FolderSyncObserver()) FolderSyncObserver()(Folder);
}

}  // namespace

TFolderSyncObserver SetFolderSyncObserver(TFolderSyncObserver Observer) {
  // After the swap the parameter holds the former observer, so the caller can put it back later.
  std::swap(FolderSyncObserver(), Observer);
  return Observer;
}

TReplacingFile::TReplacingFile(std::string FileName, TReadOnly ReadOnly)
    : FFileName(std::move(FileName)), FTarget(FollowLinks(FFileName)) {
  struct stat Existing {};
  const bool Replaces = stat(FTarget.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode);
  // By the mode and not by access(), which says yes to root.
  if (Replaces && (Existing.st_mode & 0222) == 0 && ReadOnly == TReadOnly::Refuse)
    throw EReadOnlyFile(FFileName);
  // The temporary file goes into the target's own folder, because rename does not work across file
  // systems.
  const size_t Slash = FTarget.rfind('/');
  const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
  // Short and hidden, so that a name at the system's length limit still has room beside it.
  FTemporary = FTarget.substr(0, NameStart) + ".quillmark-XXXXXX";
  // mkstemp replaces the X's inside FTemporary, which is how Commit and the destructor know the
  // real name.
  const int Fd = mkstemp(FTemporary.data());
  if (Fd < 0) throw EFCreateError(FFileName, std::strerror(errno));
  // mkstemp makes the file private: give it what the replaced file, or a new one, would have.
  mode_t Mode;
  if (Replaces) {
    Mode = Existing.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0666 & ~022 = 0644.
    const mode_t Mask = umask(0);
    umask(Mask);
    Mode = 0666 & ~Mask;
  }
  fchmod(Fd, Mode);
  close(Fd);
}

TReplacingFile::~TReplacingFile() {
  // Without a commit only the temporary file goes; the target still has its old content.
  if (!FCommitted) std::remove(FTemporary.c_str());
}

void TReplacingFile::Commit() {
  if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0)
    throw EFCreateError(FFileName, std::strerror(errno));
  // Set before the folder is synced: the rename has already happened, even if the sync throws.
  FCommitted = true;
  SyncFolder(FFileName, FolderOf(FTarget));
}

void TReplacingFile::CommitAll(const std::vector<TReplacingFile*>& Files) {
  std::vector<std::pair<std::string, std::string>> Folders;  // folder, a file name for messages
  for (TReplacingFile* File : Files) {
    // The renames are done one by one. When one fails, the files before it stay replaced, and the
    // rest keep their old content.
    if (std::rename(File->FTemporary.c_str(), File->FTarget.c_str()) != 0)
      throw EFCreateError(File->FFileName, std::strerror(errno));
    File->FCommitted = true;
    const std::string Folder = FolderOf(File->FTarget);
    if (std::none_of(Folders.begin(), Folders.end(),
                     [&](const auto& F) { return F.first == Folder; }))
      Folders.emplace_back(Folder, File->FFileName);
  }
  // Each folder is synced once, after all renames: three files in two folders need two syncs.
  for (const auto& [Folder, FileName] : Folders) SyncFolder(FileName, Folder);
}

void WriteReplacement(TReplacingFile& File, const std::function<void(TStream&)>& Write) {
  TFileStream Stream(File.Path(), TFileStream::Create);
  Write(Stream);
  // The content must be on disk before the rename in Commit, or a crash could leave the final name
  // on an incomplete file.
  Stream.Sync();
  Stream.Close();
}

void ReplaceFile(const std::string& FileName, const std::function<void(TStream&)>& Write,
                 TReadOnly ReadOnly) {
  // An exception from Write or from the closing skips Commit, and the destructor of File then
  // clears up.
  TReplacingFile File(FileName, ReadOnly);
  WriteReplacement(File, Write);
  File.Commit();
}

bool FileExists(const std::string& Path) {
  struct stat St {};
  // stat follows links, so a link to a regular file counts, while a folder does not.
  return !Path.empty() && stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

std::string ExtractFileName(const std::string& Path) {
  const size_t Pos = Path.find_last_of("\\/");
  if (Pos != std::string::npos) return Path.substr(Pos + 1);
  // A drive is one letter and a colon at the start ("D:rack.ppd"); any other colon belongs to the
  // name, as in "rack:24.ppd".
  const bool Drive = Path.size() >= 2 && Path[1] == ':' &&
                     ((Path[0] >= 'A' && Path[0] <= 'Z') || (Path[0] >= 'a' && Path[0] <= 'z'));
  return Drive ? Path.substr(2) : Path;
}

}  // namespace qm
