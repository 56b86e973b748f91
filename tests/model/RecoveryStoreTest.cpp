// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies on disk: written and removed by their instance, offered only once it is gone,
// a damaged one set aside rather than deleted.
#include "model/RecoveryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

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
  EXPECT_TRUE(Files().contains(Stem + ".ppf.damaged")) << "kept, not deleted";
  EXPECT_TRUE(TRecoveryStore(Folder()).Orphans().empty()) << "and not offered again";
}

}  // namespace
}  // namespace qm
