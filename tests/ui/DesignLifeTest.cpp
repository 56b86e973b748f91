// SPDX-License-Identifier: GPL-3.0-or-later
// A design's life in the main window: New, Open, a file to start with, Restore, Save and close
// never lose work. The latest design is in its file or in a recovery copy until it is saved or
// deliberately given up, and the window says when it is not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "WindowFakes.h"
#include "core/Stream.h"
#include "document/RecoveryStore.h"
#include "model/DesignHistory.h"
#include "support/DocumentTestSupport.h"
#include "support/ModelTestSupport.h"
#include "ui/Main.h"

namespace qm {
namespace {

const std::string kPanel = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";

using test::ShownTitle;
using test::TScriptedDialogs;
using test::TSilentPrompt;

// The program started again after its first instance went, with a recovery store of its own.
struct TNextStart {
  explicit TNextStart(const std::string& Folder) : Store(Folder) {
    Form.Session().SetRecovery(&Store);
  }
  ~TNextStart() {
    Form.Session().FinishRecovery();
    Form.Session().SetRecovery(nullptr);
  }
  TRecoveryStore Store;
  TScriptedDialogs Dialogs;
  TSilentPrompt Prompt;
  TMainForm Form{Dialogs, Prompt};
};

// A window with a recovery store of its own, and the window of a later start.
class DesignLifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Form.Session().SetRecovery(Store.get());
  }
  void TearDown() override {
    Form.Session().FinishRecovery();
    Form.Session().SetRecovery(nullptr);
  }
  std::string At(const char* Name) const { return Dir.filePath(Name).toStdString(); }
  std::string Folder() const { return At("recovery"); }
  void NewPanel() {
    Dialogs.Panel = kPanel;
    Form.LoadPatchPanelExecute();
    Dialogs.Log.clear();
  }
  void AddBar(TMainForm& Window, double X) {
    Window.PatchModel1.History().Record("New Bar", [&] { Window.PatchModel1.AddBarFigure(X, 11); });
  }
  bool CopyKept() {
    Form.Session().FinishRecovery();
    return Store->HasCopy();
  }
  // The window's copy left behind as a crash leaves it: the design saved as Name, and one more
  // bar placed since.
  void Crash(const std::string& Name) {
    Dialogs.SaveFile = Name;
    Form.SpeichernAlsExecute();
    AddBar(Form, 200);
    Form.Session().WriteRecovery();
    Form.Session().FinishRecovery();
    Form.Session().SetRecovery(nullptr);
    Store.reset();  // its lock goes with the instance
  }

  QTemporaryDir Dir;
  std::unique_ptr<TRecoveryStore> Store = std::make_unique<TRecoveryStore>(Folder());
  TScriptedDialogs Dialogs;
  TSilentPrompt Prompt;
  TMainForm Form{Dialogs, Prompt};
};

// No on the save question and then Escape in the file dialog (Open or New) keeps the design,
// its changes and its recovery copy; the copy goes only once another design has taken its place.
TEST_F(DesignLifeTest, NoThenCancelKeepsTheDesignAndItsCopy) {
  NewPanel();
  AddBar(Form, 100);
  Form.Session().WriteRecovery();
  ASSERT_TRUE(CopyKept());
  Dialogs.SaveAnswers = {TSaveAnswer::No, TSaveAnswer::No};
  Dialogs.OpenFile.clear();
  Dialogs.Panel.clear();
  Form.LadenExecute();
  Form.LoadPatchPanelExecute();
  EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"ask", "open", "ask", "new"}));
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(Form.PatchModel1.BarFigures.size(), 1u);
  EXPECT_TRUE(CopyKept()) << "a crash now would lose the design";

  Dialogs.SaveAnswers = {TSaveAnswer::No};
  NewPanel();
  EXPECT_FALSE(CopyKept()) << "given up and replaced";
}

// Undoing back to the saved design leaves nothing to save: the title's mark goes, closing asks
// nothing; a redo makes it changed again.
TEST_F(DesignLifeTest, UndoBackToTheSaveLeavesNothingToSave) {
  NewPanel();
  AddBar(Form, 100);
  Dialogs.SaveFile = At("saved.ppf");
  Form.SpeichernAlsExecute();
  EXPECT_EQ(ShownTitle(Form), "Quillmark - [saved.ppf] - [19in-1U-24port.ppd]");
  AddBar(Form, 120);
  EXPECT_TRUE(Form.PatchModel1.Changed);
  EXPECT_EQ(ShownTitle(Form), "Quillmark - [saved.ppf*] - [19in-1U-24port.ppd]");
  Form.UndoExecute();
  EXPECT_FALSE(Form.PatchModel1.Changed);
  EXPECT_EQ(ShownTitle(Form), "Quillmark - [saved.ppf] - [19in-1U-24port.ppd]");
  Form.UndoExecute();
  EXPECT_TRUE(Form.PatchModel1.Changed) << "before the save";
  Form.RedoExecute();
  EXPECT_FALSE(Form.PatchModel1.Changed);
  Form.RedoExecute();
  EXPECT_TRUE(Form.PatchModel1.Changed);
  Form.UndoExecute();
  Dialogs.Log.clear();
  Form.show();
  EXPECT_TRUE(Form.close());
  EXPECT_TRUE(Dialogs.Log.empty()) << "nothing to ask about";
}

// A restored design is a changed design: a file given to start with opens only after the same
// save question as Open; Cancel keeps the restored work and its copy.
TEST_F(DesignLifeTest, AFileToStartWithAsksBeforeItReplacesARestoredDesign) {
  NewPanel();
  AddBar(Form, 100);
  Dialogs.SaveFile = At("other.ppf");
  Form.SpeichernAlsExecute();
  AddBar(Form, 140);
  Crash(At("work.ppf"));

  TNextStart Next(Folder());
  TMainForm& Started = Next.Form;
  TRecoveryStore& NextStore = Next.Store;
  Next.Dialogs.RecoveryChoices = {TRecoveryChoice::Restore};
  Started.Session().OfferRecovery(NextStore.Orphans());
  Started.Session().FinishRecovery();
  ASSERT_EQ(Started.PatchModel1.BarFigures.size(), 3u);
  ASSERT_TRUE(Started.PatchModel1.Changed);
  EXPECT_TRUE(NextStore.HasCopy()) << "the restored work has a copy of this instance's";

  Next.Dialogs.SaveAnswers = {TSaveAnswer::Cancel};
  Next.Dialogs.Log.clear();
  Started.OpenFile(At("other.ppf"));
  EXPECT_EQ(Next.Dialogs.Log, std::vector<std::string>{"ask"});
  EXPECT_EQ(Started.PatchModel1.BarFigures.size(), 3u);
  EXPECT_EQ(Started.Session().FileName(), At("work.ppf"));
  Started.Session().FinishRecovery();
  EXPECT_TRUE(NextStore.HasCopy());

  Next.Dialogs.SaveAnswers = {TSaveAnswer::No};
  Started.OpenFile(At("other.ppf"));
  EXPECT_EQ(Started.PatchModel1.BarFigures.size(), 1u);
  EXPECT_EQ(Started.Session().FileName(), At("other.ppf"));
  Started.Session().FinishRecovery();
  EXPECT_FALSE(NextStore.HasCopy()) << "given up and replaced";
}

// A copy damaged part-way is never deleted: Restore shows what could be read as a design
// without a name (so that Save cannot put it over the whole file), says so, and sets the copy
// aside as *.damaged.
TEST_F(DesignLifeTest, ADamagedCopyIsRestoredWithoutANameAndSetAside) {
  NewPanel();
  AddBar(Form, 100);
  const size_t SecondRecord = test::SavedBytes(Form.PatchModel1).size();
  AddBar(Form, 120);
  Crash(At("work.ppf"));
  TNextStart Next(Folder());
  TMainForm& Started = Next.Form;
  std::vector<TRecoveryCopy> Copies = Next.Store.Orphans();
  ASSERT_EQ(Copies.size(), 1u);
  // One damaged byte: the second figure's record no longer starts with a figure's letter.
  std::vector<uint8_t> Bytes = test::ReadFile(Copies[0].Path);
  ASSERT_GT(Bytes.size(), SecondRecord);
  Bytes[SecondRecord] = 'X';
  test::WriteFile(Copies[0].Path, Bytes);
  const std::vector<uint8_t> Damaged = test::ReadFile(Copies[0].Path);

  Next.Dialogs.RecoveryChoices = {TRecoveryChoice::Restore};
  Started.Session().OfferRecovery(Copies);
  Started.Session().FinishRecovery();
  EXPECT_TRUE(Started.PatchModel1.Active());
  EXPECT_TRUE(Started.PatchModel1.Changed);
  EXPECT_EQ(Started.Session().FileName(), "") << "a design without a name";
  ASSERT_EQ(Next.Prompt.Errors.size(), 1u);
  EXPECT_NE(Next.Prompt.Errors[0].find("read only in part"), std::string::npos);
  EXPECT_EQ(test::ReadFile(Copies[0].Path + ".damaged"), Damaged) << "set aside, not deleted";
  EXPECT_TRUE(TRecoveryStore(Folder()).Orphans().empty()) << "and not offered again";
}

// A copy that cannot be written is told (once in a message, and in the status line) and tried
// again at the next change; a copy restored from stays until this instance's own is written.
TEST_F(DesignLifeTest, ACopyThatCannotBeWrittenIsToldAndTheOldOneKept) {
  NewPanel();
  AddBar(Form, 100);
  Crash(At("work.ppf"));
  TNextStart Next(Folder());
  TMainForm& Started = Next.Form;
  TRecoveryStore& NextStore = Next.Store;
  const std::vector<TRecoveryCopy> Copies = NextStore.Orphans();
  ASSERT_EQ(Copies.size(), 1u);

  const TReplaceFaults Previous = SetReplaceFaults([](TReplaceStep Step, const std::string&) {
    return Step == TReplaceStep::Write ? ENOSPC : 0;
  });
  Next.Dialogs.RecoveryChoices = {TRecoveryChoice::Restore};
  Started.Session().OfferRecovery(Copies);
  Started.Session().FinishRecovery();
  AddBar(Started, 140);
  Started.Session().WriteRecovery();
  Started.Session().FinishRecovery();
  SetReplaceFaults(Previous);
  EXPECT_EQ(Started.PatchModel1.BarFigures.size(), 3u);
  ASSERT_EQ(Next.Prompt.Errors.size(), 1u) << "told once";
  EXPECT_EQ(Next.Prompt.Errors[0].rfind("Unsaved work is not being kept: ", 0), 0u);
  EXPECT_TRUE(Started.statusBar()->currentMessage().startsWith("Unsaved work is not being kept"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Copies[0].Path))) << "the old copy stays";

  AddBar(Started, 160);
  Started.Session().WriteRecovery();
  Started.Session().FinishRecovery();
  EXPECT_TRUE(NextStore.HasCopy());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Copies[0].Path)))
      << "a newer copy of the work is written";
  EXPECT_TRUE(Started.statusBar()->currentMessage().isEmpty());
}

// While one instance asks about a copy, another does not offer it.
TEST_F(DesignLifeTest, ACopyIsOfferedByOneInstanceAtATime) {
  NewPanel();
  AddBar(Form, 100);
  Crash(At("work.ppf"));
  TRecoveryStore First(Folder()), Second(Folder());
  const std::vector<TRecoveryCopy> Offered = First.Orphans();
  ASSERT_EQ(Offered.size(), 1u);
  EXPECT_TRUE(Second.Orphans().empty());
  {
    TScriptedDialogs Dialogs;
    TSilentPrompt Prompt;
    TMainForm Started(Dialogs, Prompt);
    Started.Session().SetRecovery(&First);
    Started.Session().OfferRecovery(Offered);  // Later
    Started.Session().SetRecovery(nullptr);
  }
  EXPECT_EQ(Second.Orphans().size(), 1u) << "released once answered";
}

// A panel definition that moved with its document is found beside it by File > Open, as the
// tool and the packed printouts find it.
TEST_F(DesignLifeTest, OpenFindsAPanelDefinitionBesideItsDocument) {
  ASSERT_TRUE(QDir().mkpath(Dir.filePath("first")));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(kPanel), Dir.filePath("first/own.ppd")));
  Dialogs.Panel = At("first/own.ppd");
  Form.LoadPatchPanelExecute();
  AddBar(Form, 100);
  Dialogs.SaveFile = At("first/doc.ppf");
  Form.SpeichernAlsExecute();
  ASSERT_TRUE(QDir().rename(Dir.filePath("first"), Dir.filePath("moved")));

  TNextStart Next(Folder());
  TMainForm& Opened = Next.Form;
  Next.Dialogs.OpenFile = At("moved/doc.ppf");
  Opened.LadenExecute();
  EXPECT_TRUE(Next.Prompt.Errors.empty()) << Next.Prompt.Errors.front();
  EXPECT_EQ(Opened.PatchPanel1.FileName, At("moved/own.ppd"));
  EXPECT_EQ(Opened.PatchModel1.BarFigures.size(), 1u);
  EXPECT_FALSE(Opened.PatchModel1.Changed);
}

}  // namespace
}  // namespace qm
