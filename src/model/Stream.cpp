#include "model/Stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Errors.h"

namespace qm {

int32_t TStream::ReadCount(size_t ElementSize) {
  const auto Count = ReadValue<int32_t>();
  if (Count > 0 && static_cast<uint64_t>(Count) * ElementSize > static_cast<uint64_t>(Remaining()))
    throw EReadError();
  return Count;
}

TFileStream::TFileStream(const std::string& FileName, TMode Mode) {
  FFile = std::fopen(FileName.c_str(), Mode == OpenRead ? "rb" : "wb");
  if (!FFile) {
    const std::string Reason = std::strerror(errno);
    if (Mode == OpenRead) throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason);
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason);
  }
  struct stat St {};
  if (Mode == OpenRead && fstat(fileno(FFile), &St) == 0) {
    if (S_ISDIR(St.st_mode)) {
      std::fclose(FFile);
      FFile = nullptr;
      throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(EISDIR));
    }
    FSize = St.st_size;
  }
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

void TFileStream::Read(void* Buffer, size_t Count) {
  if (Count == 0) return;
  const size_t Done = std::fread(Buffer, 1, Count, FFile);
  FPosition += static_cast<int64_t>(Done);
  if (Done != Count) throw EReadError();
}

void TFileStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return;
  const size_t Done = std::fwrite(Buffer, 1, Count, FFile);
  FPosition += static_cast<int64_t>(Done);
  if (FPosition > FSize) FSize = FPosition;
  if (Done != Count) throw EWriteError();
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
  if (std::fflush(FFile) != 0 || fsync(fileno(FFile)) != 0) throw EWriteError();
}

void TFileStream::Close() {
  std::FILE* F = FFile;
  FFile = nullptr;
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

bool FileExists(const std::string& Path) {
  struct stat St {};
  return !Path.empty() && stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

std::string ExtractFileName(const std::string& Path) {
  const size_t Pos = Path.find_last_of("\\/:");
  return Pos == std::string::npos ? Path : Path.substr(Pos + 1);
}

}  // namespace qm
