// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Stream.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "core/Errors.h"
#include "core/Translate.h"

namespace qm {

int32_t TStream::ReadCount(size_t ElementSize) {
  const auto Count = ReadValue<int32_t>();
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
    const std::string Reason = std::strerror(errno);
    if (Mode == OpenRead) throw OpenError(FileName, Reason);
    throw EFCreateError(FileName, Reason);
  }
  struct stat St {};
  if (Mode == OpenRead && fstat(fileno(FFile), &St) == 0) {
    if (S_ISDIR(St.st_mode)) {
      std::fclose(FFile);
      FFile = nullptr;
      throw OpenError(FileName, std::strerror(EISDIR));
    }
    if (S_ISREG(St.st_mode)) {
      FSize = St.st_size;
    } else {
      // A pipe or standard input says nothing of its size: what it holds is what it gives.
      FInMemory = true;
      uint8_t Chunk[65536];
      size_t Got;
      while ((Got = fread_unlocked(Chunk, 1, sizeof Chunk, FFile)) > 0)
        FContent.insert(FContent.end(), Chunk, Chunk + Got);
      const bool Failed = std::ferror(FFile) != 0;
      std::fclose(FFile);
      FFile = nullptr;
      if (Failed) throw OpenError(FileName, std::strerror(EIO));
      FSize = static_cast<int64_t>(FContent.size());
    }
  }
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

void TFileStream::Read(void* Buffer, size_t Count) {
  if (Count == 0) return;
  if (FInMemory) {
    if (Count > static_cast<uint64_t>(FSize - FPosition)) throw EReadError();
    std::memcpy(Buffer, FContent.data() + FPosition, Count);
    FPosition += static_cast<int64_t>(Count);
    return;
  }
  const size_t Got = fread_unlocked(Buffer, 1, Count, FFile);
  FPosition += static_cast<int64_t>(Got);
  if (Got != Count) throw EReadError();
}

void TFileStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return;
  if (!FFile) throw EWriteError();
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
  if (FInMemory) {
    if (Position < 0 || Position > FSize) throw EReadError();
    FPosition = Position;
    return;
  }
  if (std::fseek(FFile, static_cast<long>(Position), SEEK_SET) != 0) throw EReadError();
  FPosition = Position;
}

void TFileStream::Sync() {
  if (!FFile) throw EWriteError();
  if (std::fflush(FFile) != 0 || fsync(fileno(FFile)) != 0) throw EWriteError();
}

void TFileStream::Close() {
  std::FILE* F = FFile;
  FFile = nullptr;
  if (!F) return;
  const bool Failed = std::ferror(F) != 0;
  if (std::fclose(F) != 0 || Failed) throw EWriteError();
}

void TMemoryStream::Read(void* Buffer, size_t Count) {
  if (Count > FBytes.size() - FPosition) throw EReadError();
  if (Count) std::memcpy(Buffer, FBytes.data() + FPosition, Count);
  FPosition += Count;
}

void TMemoryStream::Write(const void* Buffer, size_t Count) {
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
  static TFolderSyncObserver Observer;
  return Observer;
}

TReplaceFaults& ReplaceFaults() {
  static TReplaceFaults Faults;
  return Faults;
}

// The errno a test has a step fail with, 0 to run it.
int InjectedFault(TReplaceStep Step, const std::string& FileName) {
  return ReplaceFaults() ? ReplaceFaults()(Step, FileName) : 0;
}

// The file a path finally names, its symbolic links followed; a link's relative target is read
// from the link's own folder. Folders on the way need no following: the new file is made in the
// same folder as the target either way.
std::string FollowLinks(const std::string& FileName) {
  std::string Path = FileName;
  // The system's own limit for links in one path.
  for (int Hop = 0; Hop <= 40; ++Hop) {
    struct stat St {};
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    std::string Target(static_cast<size_t>(St.st_size > 0 ? St.st_size : PATH_MAX) + 1, '\0');
    const ssize_t Length = readlink(Path.c_str(), Target.data(), Target.size());
    if (Length < 0) throw EFCreateError(FileName, std::strerror(errno));
    Target.resize(static_cast<size_t>(Length));
    if (Target.empty()) throw EFCreateError(FileName, std::strerror(ENOENT));
    if (Target.front() != '/') {
      const size_t Slash = Path.rfind('/');
      if (Slash != std::string::npos) Target = Path.substr(0, Slash + 1) + Target;
    }
    Path = std::move(Target);
  }
  throw EFCreateError(FileName, std::strerror(ELOOP));
}

std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

void SyncFolder(const std::string& FileName, const std::string& Folder) {
  const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) throw EFCreateError(FileName, std::strerror(errno));
  const int Result = fsync(Fd);
  const int Error = errno;
  close(Fd);
  // Some file systems cannot sync a folder at all; there is nothing more to make durable.
  if (Result != 0 && Error != EINVAL && Error != ENOTSUP)
    throw EFCreateError(FileName, std::strerror(Error));
  if (FolderSyncObserver()) FolderSyncObserver()(Folder);
}

// A new, empty file with a hidden name of its own beside Target (the folder part of Target
// followed by ".quillmark-" and six random letters), created with Mode less the process's umask,
// as any new file is. Short, so that a name at the system's length limit still has room beside it.
// Returns its descriptor, or -1 with errno set.
int CreateBeside(const std::string& Target, mode_t Mode, std::string& Path) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const size_t Slash = Target.rfind('/');
  const std::string Folder = Target.substr(0, Slash == std::string::npos ? 0 : Slash + 1);
  for (int Try = 0; Try < 100; ++Try) {
    unsigned char Random[6];
    if (getrandom(Random, sizeof Random, 0) != static_cast<ssize_t>(sizeof Random)) return -1;
    Path = Folder + ".quillmark-";
    for (const unsigned char R : Random) Path += kLetters[R % (sizeof kLetters - 1)];
    const int Fd = open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
    if (Fd >= 0 || errno != EEXIST) return Fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the new file Fd what the file it replaces has: owner and group (as far as this user may
// set them; ownership first, since changing it clears the set-id bits), permissions, and extended
// attributes, which hold the access lists. What the file system cannot keep is let go.
void KeepAttributes(int Fd, const std::string& Target, const struct stat& Existing) {
  if (fchown(Fd, Existing.st_uid, Existing.st_gid) != 0)
    (void)!fchown(Fd, static_cast<uid_t>(-1), Existing.st_gid);
  fchmod(Fd, Existing.st_mode & 07777);
  const ssize_t Size = listxattr(Target.c_str(), nullptr, 0);
  if (Size <= 0) return;
  std::string Names(static_cast<size_t>(Size), '\0');
  const ssize_t Got = listxattr(Target.c_str(), Names.data(), Names.size());
  if (Got <= 0) return;
  Names.resize(static_cast<size_t>(Got));
  for (size_t At = 0; At < Names.size();) {
    const std::string Name = Names.c_str() + At;
    At += Name.size() + 1;
    const ssize_t Length = getxattr(Target.c_str(), Name.c_str(), nullptr, 0);
    if (Length < 0) continue;
    std::string Value(static_cast<size_t>(Length), '\0');
    const ssize_t Read = getxattr(Target.c_str(), Name.c_str(), Value.data(), Value.size());
    if (Read >= 0) fsetxattr(Fd, Name.c_str(), Value.data(), static_cast<size_t>(Read), 0);
  }
}

// Keeps what Target holds under a new hidden name beside it, Old: a second link to it, which
// costs nothing, or a copy where the file system has no links. False, with errno set, when
// neither could be made.
bool KeepOldContent(const std::string& Target, std::string& Old) {
  int Fd = CreateBeside(Target, 0600, Old);
  if (Fd < 0) return false;
  close(Fd);
  unlink(Old.c_str());
  if (link(Target.c_str(), Old.c_str()) == 0) return true;
  Fd = CreateBeside(Target, 0600, Old);
  if (Fd < 0) return false;
  const int In = open(Target.c_str(), O_RDONLY | O_CLOEXEC);
  bool Copied = In >= 0;
  char Buffer[65536];
  ssize_t Got = 0;
  while (Copied && (Got = read(In, Buffer, sizeof Buffer)) > 0)
    Copied = write(Fd, Buffer, static_cast<size_t>(Got)) == Got;
  Copied = Copied && Got == 0 && fsync(Fd) == 0;
  const int Error = errno;
  if (In >= 0) close(In);
  close(Fd);
  if (!Copied) {
    unlink(Old.c_str());
    errno = Error;
  }
  return Copied;
}

// A stream that fails its writes as a test has asked, before the file's own.
class TFaultingStream : public TStream {
 public:
  TFaultingStream(TStream& Inner, const std::string& FileName) : FInner(Inner), FName(FileName) {}
  void Read(void* Buffer, size_t Count) override { FInner.Read(Buffer, Count); }
  void Write(const void* Buffer, size_t Count) override {
    if (InjectedFault(TReplaceStep::Write, FName) != 0) throw EWriteError();
    FInner.Write(Buffer, Count);
  }
  int64_t Position() const override { return FInner.Position(); }
  int64_t Size() const override { return FInner.Size(); }
  void Seek(int64_t Position) override { FInner.Seek(Position); }

 private:
  TStream& FInner;
  const std::string& FName;
};

}  // namespace

TFolderSyncObserver SetFolderSyncObserver(TFolderSyncObserver Observer) {
  std::swap(FolderSyncObserver(), Observer);
  return Observer;
}

TReplaceFaults SetReplaceFaults(TReplaceFaults Faults) {
  std::swap(ReplaceFaults(), Faults);
  return Faults;
}

TReplacingFile::TReplacingFile(std::string FileName, TReadOnly ReadOnly)
    : FFileName(std::move(FileName)), FTarget(FollowLinks(FFileName)) {
  struct stat Existing {};
  const bool Exists = stat(FTarget.c_str(), &Existing) == 0;
  if (Exists && S_ISDIR(Existing.st_mode)) throw EFCreateError(FFileName, std::strerror(EISDIR));
  // A device, pipe or socket is where data goes, not a file to put a new one in place of.
  if (Exists && !S_ISREG(Existing.st_mode))
    throw EFCreateError(FFileName, TranslatedText("qm::EStreamError",
                                                  QT_TRANSLATE_NOOP("qm::EStreamError",
                                                                    "It is not a regular file.")));
  // By the mode and not by access(), which says yes to root.
  if (Exists && (Existing.st_mode & 0222) == 0 && ReadOnly == TReadOnly::Refuse)
    throw EReadOnlyFile(FFileName);
  if (const int Fault = InjectedFault(TReplaceStep::Create, FFileName))
    throw EFCreateError(FFileName, std::strerror(Fault));
  // A new file gets what the umask leaves of 0666, as any file the user makes; the umask is
  // applied by the system, not changed to be read, since another thread may be creating a file.
  const int Fd = CreateBeside(FTarget, Exists ? 0600 : 0666, FTemporary);
  if (Fd < 0) throw EFCreateError(FFileName, std::strerror(errno));
  if (Exists) KeepAttributes(Fd, FTarget, Existing);
  close(Fd);
}

TReplacingFile::~TReplacingFile() {
  if (!FCommitted) std::remove(FTemporary.c_str());
}

void TReplacingFile::Commit() {
  CommitAll({this});
}

void TReplacingFile::CommitAll(const std::vector<TReplacingFile*>& Files) {
  // The content each target had, kept under a second name until every rename has been done.
  struct TKept {
    std::string Old;  // empty: the target did not exist
  };
  std::vector<TKept> Kept(Files.size());
  const auto DropKept = [&] {
    for (const TKept& K : Kept)
      if (!K.Old.empty()) unlink(K.Old.c_str());
  };
  if (Files.size() > 1) {
    for (size_t I = 0; I < Files.size(); ++I) {
      const std::string& Target = Files[I]->FTarget;
      struct stat St {};
      if (lstat(Target.c_str(), &St) != 0) continue;
      std::string Old;
      if (!KeepOldContent(Target, Old)) {
        const int Error = errno;
        DropKept();
        throw EFCreateError(Files[I]->FFileName, std::strerror(Error));
      }
      Kept[I].Old = Old;
    }
  }
  std::vector<std::pair<std::string, std::string>> Folders;  // folder, a file name for messages
  for (size_t I = 0; I < Files.size(); ++I) {
    TReplacingFile* File = Files[I];
    int Error = InjectedFault(TReplaceStep::Rename, File->FFileName);
    if (Error == 0 && std::rename(File->FTemporary.c_str(), File->FTarget.c_str()) != 0)
      Error = errno;
    if (Error != 0) {
      // Every file renamed before this one goes back to what it was.
      for (size_t J = 0; J < I; ++J) {
        TReplacingFile* Done = Files[J];
        if (Kept[J].Old.empty()) {
          unlink(Done->FTarget.c_str());
        } else if (std::rename(Kept[J].Old.c_str(), Done->FTarget.c_str()) == 0) {
          Kept[J].Old.clear();
        }
      }
      DropKept();
      throw EFCreateError(File->FFileName, std::strerror(Error));
    }
    File->FCommitted = true;
    const std::string Folder = FolderOf(File->FTarget);
    if (std::none_of(Folders.begin(), Folders.end(),
                     [&](const auto& F) { return F.first == Folder; }))
      Folders.emplace_back(Folder, File->FFileName);
  }
  DropKept();
  for (const auto& [Folder, FileName] : Folders) SyncFolder(FileName, Folder);
}

void WriteReplacement(TReplacingFile& File, const std::function<void(TStream&)>& Write) {
  TFileStream Stream(File.Path(), TFileStream::Create);
  if (ReplaceFaults()) {
    TFaultingStream Faulting(Stream, File.FileName());
    Write(Faulting);
  } else {
    Write(Stream);
  }
  if (InjectedFault(TReplaceStep::Sync, File.FileName()) != 0) throw EWriteError();
  Stream.Sync();
  Stream.Close();
}

void ReplaceFile(const std::string& FileName, const std::function<void(TStream&)>& Write,
                 TReadOnly ReadOnly) {
  TReplacingFile File(FileName, ReadOnly);
  WriteReplacement(File, Write);
  File.Commit();
}

bool FileExists(const std::string& Path) {
  struct stat St {};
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
