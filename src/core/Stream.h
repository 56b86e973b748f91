// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// A byte stream. Read delivers exactly the bytes asked for or throws EReadError; Write writes all
// of them or throws EWriteError.
class TStream {
 public:
  virtual ~TStream() = default;
  virtual void Read(void* Buffer, size_t Count) = 0;
  virtual void Write(const void* Buffer, size_t Count) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  virtual void Seek(int64_t Position) = 0;

  int64_t Remaining() const { return Size() - Position(); }

  template <typename T>
  T ReadValue() {
    T Value;
    Read(&Value, sizeof Value);
    return Value;
  }
  template <typename T>
  void WriteValue(const T& Value) {
    Write(&Value, sizeof Value);
  }
  // A signed 32-bit count; ReadCount refuses one larger than the bytes left for ElementSize-sized
  // elements, as a short read would.
  int32_t ReadCount(size_t ElementSize);
};

static_assert(sizeof(double) == 8 && sizeof(int32_t) == 4, "the file formats need these sizes");

// A file opened for reading, or created (replacing any file of that name) for writing. A pipe,
// terminal or other file whose size the system does not know is read to its end when opened.
class TFileStream : public TStream {
 public:
  enum TMode { OpenRead, Create };
  TFileStream(const std::string& FileName, TMode Mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  void Read(void* Buffer, size_t Count) override;
  void Write(const void* Buffer, size_t Count) override;
  int64_t Position() const override;
  int64_t Size() const override;
  void Seek(int64_t Position) override;
  // Flushes the buffered bytes and waits until the system has them on the disk; throws
  // EWriteError when they did not get there.
  void Sync();
  // Flushes and closes; throws EWriteError when the data did not reach the file.
  void Close();

 private:
  std::FILE* FFile = nullptr;
  int64_t FSize = 0;
  // The whole content of a file that is not a regular one, read when opened.
  std::vector<uint8_t> FContent;
  bool FInMemory = false;
  // Kept here rather than asked of the C library, which costs a system call each time.
  int64_t FPosition = 0;
};

// A stream over bytes in memory, for tests and in-memory documents.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> Bytes) : FBytes(std::move(Bytes)) {}

  void Read(void* Buffer, size_t Count) override;
  void Write(const void* Buffer, size_t Count) override;
  int64_t Position() const override { return static_cast<int64_t>(FPosition); }
  int64_t Size() const override { return static_cast<int64_t>(FBytes.size()); }
  void Seek(int64_t Position) override;
  const std::vector<uint8_t>& Bytes() const { return FBytes; }

 private:
  std::vector<uint8_t> FBytes;
  size_t FPosition = 0;
};

// Whether a writer may replace a file whose write permission bits are all clear.
enum class TReadOnly { Refuse, Replace };

// A new file beside FileName that takes its name only on Commit, so that a failure on the way
// leaves an existing file as it was; uncommitted, it is removed. A symbolic link is followed to
// the file it names, which is the one replaced, so that the link stays. Only a regular file is
// replaced: a folder, device, pipe or socket of that name is refused. The new file gets the
// permissions, owner, group and extended attributes (access lists among them) of the file it
// replaces, as far as the user may set them, or those of a new file. A read-only file is refused
// with EReadOnlyFile unless ReadOnly says Replace; other failures throw EFCreateError.
class TReplacingFile {
 public:
  explicit TReplacingFile(std::string FileName, TReadOnly ReadOnly = TReadOnly::Refuse);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Where to write the new content.
  const std::string& Path() const { return FTemporary; }
  // The name given, for messages.
  const std::string& FileName() const { return FFileName; }
  // Renames the new file over the target and syncs the folder, so that the new name survives a
  // power cut as the content does.
  void Commit();
  // All or nothing: renames each file over its target, then syncs each of their folders once
  // (many files in one folder pay for one folder sync). When a rename fails, the files already
  // renamed get their old content back, or are removed where there was none, and the error
  // names the file that failed.
  static void CommitAll(const std::vector<TReplacingFile*>& Files);

 private:
  std::string FFileName;  // as given, for messages
  std::string FTarget;    // the file replaced: FFileName with its links followed
  std::string FTemporary;
  bool FCommitted = false;
};

// The one way every file of the program and its tools is written: Write fills a new file beside
// FileName, which is flushed to disk, closed and only then renamed over FileName. Any failure
// leaves FileName as it was and throws (EFCreateError, EWriteError, EReadOnlyFile or what Write
// threw).
void ReplaceFile(const std::string& FileName, const std::function<void(TStream&)>& Write,
                 TReadOnly ReadOnly = TReadOnly::Refuse);
// Write fills File's new content, which is flushed to disk and closed; File is not committed,
// so that several files can be written before any takes its name.
void WriteReplacement(TReplacingFile& File, const std::function<void(TStream&)>& Write);

// Told of each folder a replace has synced after its rename: the one step of a save that leaves
// nothing in any file to look at. Empty by default; returns the observer it replaces.
using TFolderSyncObserver = std::function<void(const std::string& Folder)>;
TFolderSyncObserver SetFolderSyncObserver(TFolderSyncObserver Observer);

// The steps of a replace where the system can fail it. Tests make a step fail through
// SetReplaceFaults, as a full disk, a file-size limit or a name the folder refuses would.
enum class TReplaceStep { Create, Write, Sync, Rename };
// Asked before each step with the name given for the file; a nonzero errno makes the step fail
// with it. Empty by default; returns the one it replaces. Not for use while files are written.
using TReplaceFaults = std::function<int(TReplaceStep Step, const std::string& FileName)>;
TReplaceFaults SetReplaceFaults(TReplaceFaults Faults);

// Whether a regular file exists under the path.
bool FileExists(const std::string& Path);
// The file-name part of a path: what follows its last '\' or '/', or else a leading drive (a
// letter and a colon).
std::string ExtractFileName(const std::string& Path);

}  // namespace qm
