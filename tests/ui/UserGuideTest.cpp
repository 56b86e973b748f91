// SPDX-License-Identifier: GPL-3.0-or-later
// Help ▸ User Guide (F1): the guide the program finds beside its executable is handed to the
// desktop as a file URL, and a guide that is not there is reported. The desktop's handler of file
// URLs is replaced, so no browser starts.
#include "ui/UserGuide.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "WindowFakes.h"
#include "support/ErrorCapture.h"
#include "ui/Main.h"
#include "ui/Translations.h"

namespace qm {
namespace {

// Stands in for the browser: keeps the URLs it is asked to open.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> Opened;
 public slots:
  void Open(const QUrl& Url) { Opened.push_back(Url); }
};

class UserGuideTest : public ::testing::Test {
 protected:
  void SetUp() override { QDesktopServices::setUrlHandler("file", &Browser, "Open"); }
  void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

  // Makes a guide page at Path below the temporary folder.
  void Place(const QString& Path) {
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QFileInfo(Dir.filePath(Path)).path()));
    QFile Page(Dir.filePath(Path));
    ASSERT_TRUE(Page.open(QIODevice::WriteOnly));
    Page.write("<!DOCTYPE html><title>Quillmark User Guide</title>");
  }
  QAction* MenuItem() const {
    for (QAction* A : Form.findChild<QMenu*>("Help1")->actions())
      if (A->text().startsWith("&User Guide")) return A;
    return nullptr;
  }

  QTemporaryDir Dir;
  TUrlCatcher Browser;
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form{Dialogs, Prompt};
};

// The installed guide (<prefix>/bin/../share/quillmark/guide) comes before one in the build tree
// (beside the executable); the build made the guide beside build/quillmark.
TEST_F(UserGuideTest, F1AndTheMenuItemOpenTheGuideFound) {
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  const QString Installed = "share/quillmark/guide/index.html";
  const struct {
    const char* Layout;
    std::vector<QString> Pages;  // below the temporary folder
    QString ProgramDir;          // relative to the temporary folder, or absolute
    QString Expected;
  } Cases[] = {
      {"installed", {Installed}, "bin", Dir.filePath(Installed)},
      {"build tree", {"guide/index.html"}, "", Dir.filePath("guide/index.html")},
      {"both", {Installed, "bin/guide/index.html"}, "bin", Dir.filePath(Installed)},
      {"this build", {}, QM_BINARY_DIR, QM_BINARY_DIR "/guide/index.html"},
  };
  ASSERT_NE(MenuItem(), nullptr);
  test::TErrorCapture Errors;
  for (const auto& C : Cases) {
    QDir(Dir.path()).removeRecursively();
    for (const QString& Page : C.Pages) Place(Page);
    Form.ProgramDir = QDir(Dir.path()).filePath(C.ProgramDir);
    const std::vector<QUrl> Expected{QUrl::fromLocalFile(C.Expected)};
    Browser.Opened.clear();
    QTest::keyClick(&Form, Qt::Key_F1);
    EXPECT_EQ(Browser.Opened, Expected) << C.Layout << ", F1";
    Browser.Opened.clear();
    MenuItem()->trigger();
    EXPECT_EQ(Browser.Opened, Expected) << C.Layout << ", the menu item";
  }
  EXPECT_TRUE(Errors.Reported.empty()) << Errors.Reported.front();
}

// The German program shows the German guide, wherever it lies, and the English one where the
// German one is missing; the English program never shows the German guide.
TEST_F(UserGuideTest, TheGuideSpeaksTheWindowsLanguage) {
  const QString English = "share/quillmark/guide/index.html";
  const QString German = "share/quillmark/guide/de/index.html";
  const struct {
    const char* Layout;
    std::vector<QString> Pages;
    QString ProgramDir;
    QString German, English;  // expected, in each language
  } Cases[] = {
      {"installed", {English, German}, "bin", Dir.filePath(German), Dir.filePath(English)},
      {"build tree",
       {"guide/index.html", "guide/de/index.html"},
       "",
       Dir.filePath("guide/de/index.html"),
       Dir.filePath("guide/index.html")},
      {"no German guide", {English}, "bin", Dir.filePath(English), Dir.filePath(English)},
      {"this build",
       {},
       QM_BINARY_DIR,
       QM_BINARY_DIR "/guide/de/index.html",
       QM_BINARY_DIR "/guide/index.html"},
  };
  TTranslations Deutsch = LoadTranslations({"de"});
  ASSERT_TRUE(Deutsch.Program);
  test::TErrorCapture Errors;
  for (const auto& C : Cases) {
    QDir(Dir.path()).removeRecursively();
    for (const QString& Page : C.Pages) Place(Page);
    Form.ProgramDir = QDir(Dir.path()).filePath(C.ProgramDir);
    for (const bool InGerman : {true, false}) {
      if (InGerman) QCoreApplication::installTranslator(Deutsch.Program.get());
      Browser.Opened.clear();
      Form.UserGuide->trigger();
      QCoreApplication::removeTranslator(Deutsch.Program.get());
      const std::vector<QUrl> Expected{QUrl::fromLocalFile(InGerman ? C.German : C.English)};
      EXPECT_EQ(Browser.Opened, Expected) << C.Layout << (InGerman ? ", German" : ", English");
    }
  }
  EXPECT_TRUE(Errors.Reported.empty()) << Errors.Reported.front();
}

// Without a guide, the user learns where it should be instead of seeing nothing happen; a folder
// in the place of the page is no guide either.
TEST_F(UserGuideTest, AMissingGuideIsReported) {
  const std::string Expected =
      "The user guide is not installed: " +
      QDir::cleanPath(Dir.filePath("share/quillmark/guide/index.html")).toStdString() +
      " is missing.";
  for (const char* Folder : {"", "share/quillmark/guide/index.html", "bin/guide/index.html"}) {
    QDir(Dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(Folder)));
    Form.ProgramDir = Dir.filePath("bin");
    test::TErrorCapture Errors;
    Form.UserGuide->trigger();
    EXPECT_EQ(Errors.Reported, std::vector<std::string>{Expected}) << Folder;
    EXPECT_TRUE(Browser.Opened.empty()) << Folder;
  }
}

}  // namespace
}  // namespace qm

#include "UserGuideTest.moc"
