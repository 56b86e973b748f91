// SPDX-License-Identifier: GPL-3.0-or-later
// The one safe replace that every file of the program and its tools is written through: links
// followed, read-only files left alone, and the folder synced after the rename.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/Stream.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class SafeReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Previous = SetFolderSyncObserver(
        [this](const std::string& Folder) { Synced.push_back(fs::canonical(Folder).string()); });
  }
  void TearDown() override { SetFolderSyncObserver(Previous); }

  std::string At(const std::string& Name) const { return Dir.filePath(Name.c_str()).toStdString(); }
  static void Write(const std::string& Path, const std::string& Text) {
    ReplaceFile(Path, [&](TStream& S) { S.Write(Text.data(), Text.size()); });
  }
  static std::string Read(const std::string& Path) {
    const Bytes B = test::ReadFile(Path);
    return {B.begin(), B.end()};
  }
  // Every name in the folder, links and hidden files included.
  std::vector<std::string> Names() const {
    std::vector<std::string> Out;
    for (const auto& E : fs::directory_iterator(Dir.path().toStdString()))
      Out.push_back(E.path().filename().string());
    std::sort(Out.begin(), Out.end());
    return Out;
  }

  QTemporaryDir Dir;
  std::vector<std::string> Synced;
  TFolderSyncObserver Previous;
};

TEST_F(SafeReplace, WritesThroughLinksAndKeepsThem) {
  fs::create_directory(At("real"));
  test::WriteFile(At("real/doc.ppf"), {'o', 'l', 'd'});
  // Absolute, relative from the link's own folder, and a chain of both.
  fs::create_symlink(At("real/doc.ppf"), At("absolute.ppf"));
  fs::create_symlink("real/doc.ppf", At("relative.ppf"));
  fs::create_symlink("relative.ppf", At("chain.ppf"));
  for (const char* Link : {"absolute.ppf", "relative.ppf", "chain.ppf"}) {
    SCOPED_TRACE(Link);
    Synced.clear();
    Write(At(Link), Link);
    EXPECT_TRUE(fs::is_symlink(At(Link)));
    EXPECT_EQ(Read(At("real/doc.ppf")), Link);
    // The folder that holds the new name is the one synced, not the link's.
    EXPECT_EQ(Synced, std::vector<std::string>{fs::canonical(At("real")).string()});
  }
  EXPECT_EQ(fs::directory_iterator(At("real"))->path().filename(), "doc.ppf") << "no stray file";

  // A link to a file not there yet makes that file.
  fs::create_symlink("real/new.ppf", At("dangling.ppf"));
  Write(At("dangling.ppf"), "new");
  EXPECT_TRUE(fs::is_symlink(At("dangling.ppf")));
  EXPECT_EQ(Read(At("real/new.ppf")), "new");
}

TEST_F(SafeReplace, LinkLoopIsRefusedWithNothingWritten) {
  fs::create_symlink("b.ppf", At("a.ppf"));
  fs::create_symlink("a.ppf", At("b.ppf"));
  const auto Before = Names();
  EXPECT_THROW(Write(At("a.ppf"), "x"), EFCreateError);
  EXPECT_EQ(Names(), Before);
}

// Decided by the mode bits, so that it holds for root too, whom access() always lets write.
TEST_F(SafeReplace, ReadOnlyFileIsReplacedOnlyWhenToldTo) {
  const std::string Target = At("locked.ppf");
  test::WriteFile(Target, {'o', 'l', 'd'});
  ASSERT_EQ(chmod(Target.c_str(), 0444), 0);
  fs::create_symlink("locked.ppf", At("link.ppf"));
  const auto Before = Names();
  for (const std::string& Path : {Target, At("link.ppf")}) {
    SCOPED_TRACE(Path);
    try {
      Write(Path, "new");
      ADD_FAILURE() << "replaced";
    } catch (const EReadOnlyFile& E) {
      EXPECT_STREQ(E.what(),
                   ("\"" + fs::path(Path).filename().string() + "\" is read-only.").c_str());
      EXPECT_EQ(E.FileName, Path);
    }
    EXPECT_EQ(Read(Target), "old");
    EXPECT_EQ(Names(), Before);
  }
  Synced.clear();
  ReplaceFile(
      Target, [](TStream& S) { S.Write("new", 3); }, TReadOnly::Replace);
  EXPECT_EQ(Read(Target), "new");
  struct stat St {};
  ASSERT_EQ(stat(Target.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0444u) << "still read-only";
  EXPECT_EQ(Synced.size(), 1u);

  // One write bit is enough to be writable.
  ASSERT_EQ(chmod(Target.c_str(), 0400 | 0020), 0);
  Write(Target, "group");
  EXPECT_EQ(Read(Target), "group");
}

TEST_F(SafeReplace, SyncsTheFolderOnlyAfterTheRename) {
  const std::string Target = At("doc.ppf");
  std::string SeenAtSync;
  SetFolderSyncObserver([&](const std::string& Folder) {
    Synced.push_back(fs::canonical(Folder).string());
    SeenAtSync = Read(Target);
  });
  Write(Target, "one");
  EXPECT_EQ(Synced, std::vector<std::string>{fs::canonical(Dir.path().toStdString()).string()});
  EXPECT_EQ(SeenAtSync, "one");

  // A write that fails renames nothing and syncs nothing.
  Synced.clear();
  EXPECT_THROW(ReplaceFile(Target, [](TStream&) { throw EWriteError(); }), EWriteError);
  EXPECT_TRUE(Synced.empty());
  EXPECT_EQ(Read(Target), "one");

  // A name without a folder is synced in the working folder.
  test::TWorkingDirectoryGuard Here;
  fs::current_path(Dir.path().toStdString());
  Synced.clear();
  Write("plain.ppf", "two");
  EXPECT_EQ(Synced, std::vector<std::string>{fs::canonical(Dir.path().toStdString()).string()});
}

// Files written together take their names after all are whole, and each folder is synced once,
// after the last rename into it.
TEST_F(SafeReplace, FilesCommittedTogetherSyncEachFolderOnce) {
  fs::create_directory(At("sub"));
  const std::string Paths[] = {At("a.ppf"), At("b.ppf"), At("sub/c.ppf")};
  Write(Paths[1], "old b");
  Synced.clear();
  std::vector<std::unique_ptr<TReplacingFile>> Files;
  for (const std::string& Name : Paths) {
    Files.push_back(std::make_unique<TReplacingFile>(Name));
    WriteReplacement(*Files.back(), [&](TStream& S) { S.Write(Name.data(), Name.size()); });
  }
  EXPECT_EQ(Read(Paths[1]), "old b") << "nothing takes its name before the commit";
  std::vector<std::string> SeenAtSync;
  SetFolderSyncObserver([&](const std::string& Folder) {
    Synced.push_back(fs::canonical(Folder).string());
    for (const std::string& Name : Paths) SeenAtSync.push_back(Read(Name));
  });
  TReplacingFile::CommitAll({Files[0].get(), Files[1].get(), Files[2].get()});
  const std::string Top = fs::canonical(Dir.path().toStdString()).string();
  EXPECT_EQ(Synced, (std::vector<std::string>{Top, Top + "/sub"}));
  for (size_t I = 0; I < 3; ++I) {
    EXPECT_EQ(Read(Paths[I]), Paths[I]);
    EXPECT_EQ(SeenAtSync[I], Paths[I]) << "every rename comes before the first sync";
  }
  Files.clear();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.ppf", "b.ppf", "sub"})) << "no file left over";
}

}  // namespace
}  // namespace qm
