// SPDX-License-Identifier: GPL-3.0-or-later
// A file stream keeps its position itself; it must agree with the file's offset after every kind
// of step, also after a read that ran out of bytes, since the readers decide by it whether more
// records follow.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Stream.h"
#include "model/PatchPanel.h"
#include "support/PanelFixture.h"

namespace qm {
namespace {

// The offset the C library sees for the stream's file, opened again and moved as the stream was.
int64_t OffsetAfter(const std::string& Path, size_t BytesRead) {
  std::FILE* F = std::fopen(Path.c_str(), "rb");
  std::vector<char> Buffer(BytesRead);
  const size_t Got = std::fread(Buffer.data(), 1, BytesRead, F);
  const int64_t Offset = std::ftell(F);
  std::fclose(F);
  EXPECT_EQ(static_cast<int64_t>(Got), Offset);
  return Offset;
}

TEST(FileStreamPosition, FollowsReadsShortReadsAndSeeks) {
  QTemporaryDir Dir;
  const std::string Path = test::WriteFile(Dir, "ten.bin", "0123456789");
  TFileStream Stream(Path, TFileStream::OpenRead);
  char Buffer[16];
  const struct {
    size_t Read;
    bool Fails;
    int64_t Position;
  } Steps[] = {{0, false, 0}, {4, false, 4}, {5, false, 9}, {3, true, 10}, {1, true, 10}};
  size_t Total = 0;
  for (const auto& Step : Steps) {
    if (Step.Fails)
      EXPECT_THROW(Stream.Read(Buffer, Step.Read), EReadError);
    else
      Stream.Read(Buffer, Step.Read);
    Total += Step.Read;
    EXPECT_EQ(Stream.Position(), Step.Position) << "after reading " << Total << " bytes";
    EXPECT_EQ(Stream.Position(), OffsetAfter(Path, Total));
    EXPECT_EQ(Stream.Remaining(), 10 - Step.Position);
  }
  Stream.Seek(2);
  EXPECT_EQ(Stream.Position(), 2);
  Stream.Read(Buffer, 3);
  EXPECT_EQ(std::string(Buffer, 3), "234");
  EXPECT_EQ(Stream.Position(), 5);
}

TEST(FileStreamPosition, FollowsWritesAndGrowsTheSize) {
  QTemporaryDir Dir;
  const std::string Path = Dir.filePath("out.bin").toStdString();
  TFileStream Stream(Path, TFileStream::Create);
  Stream.Write("abcdef", 6);
  EXPECT_EQ(Stream.Position(), 6);
  EXPECT_EQ(Stream.Size(), 6);
  Stream.Seek(2);
  Stream.Write("XY", 2);
  EXPECT_EQ(Stream.Position(), 4);
  EXPECT_EQ(Stream.Size(), 6) << "writing inside the file does not grow it";
  Stream.Seek(6);
  Stream.Write("gh", 2);
  EXPECT_EQ(Stream.Position(), 8);
  EXPECT_EQ(Stream.Size(), 8);
  Stream.Close();
  std::FILE* F = std::fopen(Path.c_str(), "rb");
  char Back[9] = {};
  EXPECT_EQ(std::fread(Back, 1, 8, F), 8u);
  std::fclose(F);
  EXPECT_STREQ(Back, "abXYefgh");
}

// The panel reads the same from a file and from the same bytes in memory, and a read that runs
// out of bytes leaves it inactive either way.
TEST(PanelStreamReading, FileAndMemoryReadAlike) {
  test::TPanelGeometry G;
  G.Columns = {20, 30, 40, 50};
  G.LabelRows = {5, 20};
  const std::string Bytes = test::PpdBytes(G);
  QTemporaryDir Dir;
  for (const size_t Length : {Bytes.size(), Bytes.size() - 1, size_t{64}, size_t{0}}) {
    const std::string Cut = Bytes.substr(0, Length);
    TPatchPanel FromFile;
    FromFile.FileName = test::WriteFile(Dir, "p" + std::to_string(Length) + ".ppd", Cut);
    TPatchPanel FromMemory;
    TMemoryStream Stream(std::vector<uint8_t>(Cut.begin(), Cut.end()));
    EXPECT_EQ(FromFile.LoadFromFile(), Length == Bytes.size()) << Length;
    EXPECT_EQ(FromMemory.LoadFromStream(Stream), Length == Bytes.size()) << Length;
    EXPECT_EQ(FromFile.PortColumns, FromMemory.PortColumns) << Length;
    EXPECT_EQ(FromFile.LabelRows, FromMemory.LabelRows) << Length;
    EXPECT_EQ(FromFile.LabelHeight, FromMemory.LabelHeight) << Length;
  }
}

}  // namespace
}  // namespace qm
