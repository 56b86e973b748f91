// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies on disk: written and removed by their instance, offered only once it is gone,
// a damaged one set aside rather than deleted.
#include "document/RecoveryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "core/Errors.h"
#include "core/Stream.h"

namespace qm {
namespace {

class RecoveryStoreTest : public ::testing::Test {
 protected:
  std::string Folder() const { return Dir.filePath("recovery").toStdString(); }
  QStringList Files() const {
    return QDir(Dir.filePath("recovery")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QTemporaryDir Dir;
};

TEST_F(RecoveryStoreTest, ACopyIsOfferedOnlyOnceItsInstanceIsGone) {
  auto First = std::make_unique<TRecoveryStore>(Folder());
  First->Write({'H', 1, 2}, "/docs/rack.ppf", "/panels/24.ppd", 1000);
  TRecoveryStore Second(Folder());
  EXPECT_TRUE(Second.Orphans().empty()) << "the first instance still runs";
  EXPECT_TRUE(First->Orphans().empty()) << "nor are one's own copies offered";

  const std::string Id = First->Id();
  First.reset();  // gone without removing its copy
  const std::vector<TRecoveryCopy> Copies = Second.Orphans();
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Copies[0].Id, Id);
  EXPECT_EQ(Copies[0].DocumentName, "/docs/rack.ppf");
  EXPECT_EQ(Copies[0].PanelPath, "/panels/24.ppd");
  EXPECT_EQ(Copies[0].ChangedMs, 1000);
  QFile Copy(QString::fromStdString(Copies[0].Path));
  ASSERT_TRUE(Copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(Copy.readAll(), QByteArray("H\x01\x02", 3));

  Second.Discard(Copies[0]);
  EXPECT_TRUE(Second.Orphans().empty());
  EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
}

TEST_F(RecoveryStoreTest, RemovedCopiesAreNotOfferedAndTheMostRecentComesFirst) {
  std::vector<std::string> Ids;
  for (const int64_t When : {2000, 3000, 1000}) {
    TRecoveryStore Store(Folder());
    Store.Write({'H'}, "", "/panels/24.ppd", When);
    Ids.push_back(Store.Id());
  }
  {
    TRecoveryStore Saved(Folder());
    Saved.Write({'H'}, "saved.ppf", "/panels/24.ppd", 4000);
    Saved.Remove();  // saved: nothing to recover
  }
  const std::vector<TRecoveryCopy> Copies = TRecoveryStore(Folder()).Orphans();
  ASSERT_EQ(Copies.size(), 3u);
  EXPECT_EQ(Copies[0].Id, Ids[1]);
  EXPECT_EQ(Copies[1].Id, Ids[0]);
  EXPECT_EQ(Copies[2].Id, Ids[2]);
  EXPECT_EQ(Copies[0].DocumentName, "") << "untitled";
}

TEST_F(RecoveryStoreTest, ADamagedCopyIsSetAsideAndNamed) {
  std::string Id;
  {
    TRecoveryStore Store(Folder());
    Store.Write({'H'}, "a.ppf", "/panels/24.ppd", 1);
    Id = Store.Id();
  }
  QFile Info(QDir(QString::fromStdString(Folder())).filePath(QString::fromStdString(Id) + ".json"));
  ASSERT_TRUE(Info.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Info.write("{ not json");
  Info.close();
  std::vector<std::string> Damaged;
  EXPECT_TRUE(TRecoveryStore(Folder()).Orphans(&Damaged).empty());
  ASSERT_EQ(Damaged.size(), 1u);
  EXPECT_NE(Damaged[0].find(Id), std::string::npos);
  const QString Stem = QString::fromStdString(Id);
  EXPECT_TRUE(Files().contains(Stem + ".json.damaged"));
  EXPECT_TRUE(Files().contains(Stem + "-1.ppf.damaged")) << "kept, not deleted";
  EXPECT_TRUE(TRecoveryStore(Folder()).Orphans().empty()) << "and not offered again";
}

// A copy offered by one instance is held by it until the user has answered: another instance
// does not offer it meanwhile, and does once it is released.
TEST_F(RecoveryStoreTest, AnOfferedCopyIsHeldUntilAnswered) {
  {
    TRecoveryStore Gone(Folder());
    Gone.Write({'H'}, "a.ppf", "/panels/24.ppd", 1);
  }
  TRecoveryStore First(Folder()), Second(Folder());
  const std::vector<TRecoveryCopy> Offered = First.Orphans();
  ASSERT_EQ(Offered.size(), 1u);
  EXPECT_TRUE(Second.Orphans().empty()) << "the first instance is asking about it";
  EXPECT_EQ(First.Orphans().size(), 1u) << "still the first one's to offer";
  First.Release(Offered[0]);
  EXPECT_EQ(Second.Orphans().size(), 1u);
}

// The document of a copy takes a new name before the description that names it is replaced: a
// write that fails half-way (here the description) leaves the copy before it, design and
// description together.
TEST_F(RecoveryStoreTest, ACopyIsNeverPairedWithAnotherCopysDescription) {
  std::string Id;
  {
    TRecoveryStore Store(Folder());
    Id = Store.Id();
    Store.Write({'H', 'A'}, "a.ppf", "/panels/a.ppd", 1);
    const TReplaceFaults Previous =
        SetReplaceFaults([](TReplaceStep Step, const std::string& Name) {
          return Step == TReplaceStep::Rename && Name.size() > 5 &&
                         Name.compare(Name.size() - 5, 5, ".json") == 0
                     ? ENOSPC
                     : 0;
        });
    EXPECT_THROW(Store.Write({'H', 'B'}, "b.ppf", "/panels/b.ppd", 2), EStreamError);
    SetReplaceFaults(Previous);
    EXPECT_TRUE(Store.HasCopy()) << "the one before stays";
  }  // a crash: the instance goes without removing its copy
  TRecoveryStore Next(Folder());
  const std::vector<TRecoveryCopy> Copies = Next.Orphans();
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Copies[0].DocumentName, "a.ppf");
  QFile Copy(QString::fromStdString(Copies[0].Path));
  ASSERT_TRUE(Copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(Copy.readAll(), QByteArray("HA"));
  Next.Discard(Copies[0]);
  EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
}

// A description can name only a document file of its own instance: one that names another path
// is set aside as damaged, and the file it names is left alone.
TEST_F(RecoveryStoreTest, ADescriptionNamesOnlyItsOwnDocument) {
  QDir().mkpath(QString::fromStdString(Folder()));
  QFile Victim(Dir.filePath("victim.ppf"));
  ASSERT_TRUE(Victim.open(QIODevice::WriteOnly));
  Victim.write("keep");
  Victim.close();
  QFile Info(QDir(QString::fromStdString(Folder())).filePath("x.json"));
  ASSERT_TRUE(Info.open(QIODevice::WriteOnly));
  Info.write(R"({"document": "a.ppf", "panel": "p.ppd", "changed": 1, "copy": "../victim.ppf"})");
  Info.close();
  TRecoveryStore Store(Folder());
  std::vector<std::string> Damaged;
  EXPECT_TRUE(Store.Orphans(&Damaged).empty());
  EXPECT_EQ(Damaged.size(), 1u);
  EXPECT_TRUE(QFile::exists(Dir.filePath("victim.ppf")));
}

}  // namespace
}  // namespace qm
