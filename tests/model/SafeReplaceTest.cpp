// SPDX-License-Identifier: GPL-3.0-or-later
// The one safe replace that every file of the program and its tools is written through: links
// followed, read-only files left alone, and the folder synced after the rename.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Stream.h"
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

// Only a regular file is replaced: a folder, a pipe, a socket or a device (here through a link
// to the null device) is refused before anything is made, and stays what it was.
TEST_F(SafeReplace, OnlyARegularFileIsReplaced) {
  fs::create_directory(At("folder"));
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", At("device"));
  const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(Socket, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  const std::string SocketPath = At("socket");
  ASSERT_LT(SocketPath.size(), sizeof Address.sun_path);
  std::copy(SocketPath.begin(), SocketPath.end(), Address.sun_path);
  ASSERT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
  const auto Before = Names();
  const std::map<std::string, std::string> Reasons{{"folder", "Is a directory"},
                                                   {"pipe", "It is not a regular file."},
                                                   {"device", "It is not a regular file."},
                                                   {"socket", "It is not a regular file."}};
  for (const auto& [Name, Reason] : Reasons) {
    SCOPED_TRACE(Name);
    try {
      Write(At(Name), "new");
      ADD_FAILURE() << "replaced";
    } catch (const EFCreateError& E) {
      EXPECT_EQ(E.Reason, Reason);
      EXPECT_EQ(E.FileName, At(Name));
    }
    EXPECT_EQ(Names(), Before);
  }
  close(Socket);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(At("pipe")));
}

// A replaced file keeps its mode, owner, group and extended attributes; a new file gets what the
// umask leaves, without the umask being changed on the way.
TEST_F(SafeReplace, KeepsModeOwnerGroupAndAttributes) {
  const std::string Target = At("shared.ppf");
  Write(Target, "old");
  // As root, a file of another user and group (nobody:users); as a user, the user's own.
  const bool Root = geteuid() == 0;
  const uid_t Owner = Root ? 65534 : geteuid();
  const gid_t Group = Root ? 100 : getegid();
  ASSERT_EQ(chown(Target.c_str(), Owner, Group), 0);
  ASSERT_EQ(chmod(Target.c_str(), 0640), 0);
  // Where the file system has them.
  const bool Attributes = setxattr(Target.c_str(), "user.quillmark.test", "kept", 4, 0) == 0;
  Write(Target, "new");
  struct stat St {};
  ASSERT_EQ(stat(Target.c_str(), &St), 0);
  EXPECT_EQ(Read(Target), "new");
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  EXPECT_EQ(St.st_uid, Owner);
  EXPECT_EQ(St.st_gid, Group);
  if (Attributes) {
    char Value[8] = {};
    EXPECT_EQ(getxattr(Target.c_str(), "user.quillmark.test", Value, sizeof Value), 4);
    EXPECT_STREQ(Value, "kept");
  }

  const mode_t Old = umask(027);
  Write(At("new.ppf"), "new");
  EXPECT_EQ(umask(Old), 027u) << "the umask is left as it was";
  ASSERT_EQ(stat(At("new.ppf").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0640u);
}

// A fault at any step (the disk full while writing or syncing, no room for the new file) leaves
// the old file as it was and nothing beside it.
TEST_F(SafeReplace, AFaultAtAnyStepLeavesTheOldFile) {
  const std::string Target = At("doc.ppf");
  Write(Target, "old");
  const auto Before = Names();
  for (const TReplaceStep Step :
       {TReplaceStep::Create, TReplaceStep::Write, TReplaceStep::Sync, TReplaceStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(Step));
    const TReplaceFaults Previous = SetReplaceFaults(
        [Step](TReplaceStep At, const std::string&) { return At == Step ? ENOSPC : 0; });
    EXPECT_THROW(Write(Target, "new"), EStreamError);
    SetReplaceFaults(Previous);
    EXPECT_EQ(Read(Target), "old");
    EXPECT_EQ(Names(), Before);
  }
}

// Files committed together are all or nothing: when one cannot take its name, those renamed
// before it get their old content back or go again, and the error names the one that failed.
TEST_F(SafeReplace, ARenameFailingHalfWayPutsTheEarlierFilesBack) {
  const std::string Paths[] = {At("a.ppf"), At("b.ppf"), At("c.ppf"), At("d.ppf")};
  Write(Paths[1], "old b");
  Write(Paths[3], "old d");
  std::vector<std::unique_ptr<TReplacingFile>> Files;
  for (const std::string& Name : Paths) {
    Files.push_back(std::make_unique<TReplacingFile>(Name));
    WriteReplacement(*Files.back(), [&](TStream& S) { S.Write("new", 3); });
  }
  const TReplaceFaults Previous = SetReplaceFaults([&](TReplaceStep Step, const std::string& Name) {
    return Step == TReplaceStep::Rename && Name == Paths[2] ? ENAMETOOLONG : 0;
  });
  try {
    TReplacingFile::CommitAll({Files[0].get(), Files[1].get(), Files[2].get(), Files[3].get()});
    ADD_FAILURE() << "committed";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.FileName, Paths[2]);
    EXPECT_EQ(E.Reason, "File name too long");
  }
  SetReplaceFaults(Previous);
  Files.clear();
  EXPECT_EQ(Read(Paths[1]), "old b");
  EXPECT_EQ(Read(Paths[3]), "old d");
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.ppf", "d.ppf"})) << "nothing new, nothing left";
}

}  // namespace
}  // namespace qm
