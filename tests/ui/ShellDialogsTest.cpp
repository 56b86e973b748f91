// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShellDialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QTimer>

namespace qm {
namespace {

// Takes the rights of an ordinary user while it lives: root may write into any folder, and the
// tests run as root in CI.
class TOrdinaryUser {
 public:
  TOrdinaryUser() : FWasRoot(geteuid() == 0) {
    if (FWasRoot) {
      EXPECT_EQ(seteuid(65534), 0);  // nobody
    }
  }
  ~TOrdinaryUser() {
    if (FWasRoot) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  TOrdinaryUser(const TOrdinaryUser&) = delete;
  TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;

 private:
  bool FWasRoot;
};

// A home folder with a documents folder, a writable folder and a read-only one like the installed
// panels' folder; the environment and the working directory are restored afterwards.
class DocumentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    Root = QDir(Temp.path()).canonicalPath();
    for (const char* Sub : {"home/Documents", "work", "panels"})
      ASSERT_TRUE(QDir(Root).mkpath(Sub));
    // Everyone may look in; only "work" may be written by everyone.
    for (const char* Sub : {"", "/home", "/home/Documents", "/panels"})
      ASSERT_EQ(chmod((Root + Sub).toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(chmod((Root + "/work").toLocal8Bit().constData(), 0777), 0);
    qputenv("HOME", (Root + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (Root + "/home/.config").toLocal8Bit());
  }
  void TearDown() override {
    QDir::setCurrent(SavedDirectory);
    RestoreEnv("HOME", SavedHome);
    RestoreEnv("XDG_CONFIG_HOME", SavedConfig);
  }
  static void RestoreEnv(const char* Name, const QByteArray& Value) {
    if (Value.isNull())
      qunsetenv(Name);
    else
      qputenv(Name, Value);
  }

  QTemporaryDir Temp;
  QString Root;
  const QString SavedDirectory = QDir::currentPath();
  const QByteArray SavedHome = qgetenv("HOME");
  const QByteArray SavedConfig = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(DocumentFolderTest, WorkingDirectoryUnlessItCannotBeWritten) {
  {
    TOrdinaryUser User;
    EXPECT_EQ(DocumentFolder(Root + "/work"), Root + "/work");
    EXPECT_EQ(DocumentFolder(Root + "/panels"), Root + "/home/Documents");
    EXPECT_EQ(DocumentFolder(Root + "/gone"), Root + "/home/Documents");
  }
  ASSERT_TRUE(QDir(Root + "/home/Documents").removeRecursively());
  TOrdinaryUser User;
  EXPECT_EQ(DocumentFolder(Root + "/panels"), Root + "/home") << "no documents folder";
}

TEST_F(DocumentFolderTest, SaveAndOpenDialogsStartThere) {
  ASSERT_TRUE(QDir::setCurrent(Root + "/panels"));
  TShellDialogs Dialogs;
  for (const bool Save : {true, false}) {
    QString Started;
    QTimer::singleShot(0, [&Started] {
      if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        Started = Dialog->directory().absolutePath();
        Dialog->reject();
      }
    });
    std::string Chosen;
    TOrdinaryUser User;
    EXPECT_FALSE(Save ? Dialogs.ChooseSaveFile(nullptr, Chosen)
                      : Dialogs.ChooseOpenFile(nullptr, Chosen));
    EXPECT_EQ(Started.toStdString(), (Root + "/home/Documents").toStdString()) << Save;
  }
  EXPECT_EQ(QDir::currentPath(), Root + "/panels") << "the New dialog still lists the panels";
}

// Save As and Export start where the document is, with its name.
TEST_F(DocumentFolderTest, SaveAsAndExportStartAtTheDocumentsName) {
  ASSERT_TRUE(QDir().mkpath(Root + "/work"));
  TShellDialogs Dialogs;
  for (const bool Save : {true, false}) {
    QString Folder, Name;
    QTimer::singleShot(0, [&] {
      if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        Folder = Dialog->directory().absolutePath();
        Name = Dialog->selectedFiles().value(0);
        Dialog->reject();
      }
    });
    std::string Chosen = (Root + (Save ? "/work/rack3.ppf" : "/work/rack3.pdf")).toStdString();
    TExportFormat Format = TExportFormat::Pdf;
    QPageLayout Page;
    EXPECT_FALSE(Save ? Dialogs.ChooseSaveFile(nullptr, Chosen)
                      : Dialogs.ChooseExportFile(nullptr, Chosen, Format, Page));
    EXPECT_EQ(Folder, Root + "/work") << Save;
    EXPECT_EQ(QFileInfo(Name).fileName(), Save ? "rack3.ppf" : "rack3.pdf");
  }
}

// An export is never written over a design: a document's or panel definition's name is refused
// with a message, and nothing is chosen.
TEST_F(DocumentFolderTest, ExportRefusesTheNameOfADesign) {
  TShellDialogs Dialogs;
  for (const char* Name : {"design.ppf", "panel.PPD"}) {
    SCOPED_TRACE(Name);
    QString Warning;
    QTimer::singleShot(0, [&] {
      auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(Dialog, nullptr);
      Dialog->selectFile(Root + "/work/" + Name);
      QTimer::singleShot(0, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          Warning = Box->text();
          Box->accept();
        }
      });
      QMetaObject::invokeMethod(Dialog, "accept");
    });
    std::string Chosen;
    TExportFormat Format = TExportFormat::Pdf;
    QPageLayout Page(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    EXPECT_FALSE(Dialogs.ChooseExportFile(nullptr, Chosen, Format, Page));
    EXPECT_TRUE(Warning.contains("is a document or panel definition")) << Warning.toStdString();
  }
  EXPECT_TRUE(QDir(Root + "/work").isEmpty());
}

}  // namespace
}  // namespace qm
