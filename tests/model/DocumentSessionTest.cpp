// SPDX-License-Identifier: GPL-3.0-or-later
// A model-based test of a design's life in its document session, with no window: seeded random
// runs over edit, undo, redo, Save and Save As (succeeding, or failing on a read-only file or a
// full disk), Open (good, damaged, missing, cancelled), Open Recent, a file to start with, New,
// close (each answer), a crash (the session dropped without closing), a restart with each
// recovery choice, and recovery copies that cannot be written. After every
// step it checks the rule the README gives against the files on disk:
//   within 5 s of the last change (here: at each tick of the recovery timer) and until that
//   change is saved or deliberately given up, the latest design is in its file or in a recovery
//   copy; a copy is removed only after its design was written, given up, or written again.
// A failure prints the seed and the steps that led to it. QM_DESIGN_LIFE_SEEDS and
// QM_DESIGN_LIFE_STEPS run it longer by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Stream.h"
#include "document/DocumentSession.h"
#include "document/RecoveryStore.h"
#include "model/DesignHistory.h"
#include "support/DocumentTestSupport.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;
const std::string kPanel = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";

int FromEnvironment(const char* Name, int Default) {
  const char* Value = std::getenv(Name);
  return Value && std::atoi(Value) > 0 ? std::atoi(Value) : Default;
}

// The user, by script: each question's answer is set before the step that asks it.
class TScriptedQuestions : public TDocumentQuestions {
 public:
  TSaveAnswer SaveAnswer = TSaveAnswer::No;
  std::string Panel, OpenFile, SaveFile;  // empty: the dialog is cancelled
  std::vector<TRecoveryChoice> RecoveryChoices;
  std::vector<std::string> Errors;

  void ShowError(const std::string& Text) override { Errors.push_back(Text); }
  bool OpenPanelDefinition(const std::string&, std::string&) override { return false; }
  TSaveAnswer AskSaveChanges() override { return SaveAnswer; }
  TReadOnlyAnswer AskReadOnly(const std::string&) override { return TReadOnlyAnswer::Cancel; }
  bool ChoosePanel(std::string& FileName) override { return Chosen(Panel, FileName); }
  bool ChooseOpenFile(std::string& FileName) override { return Chosen(OpenFile, FileName); }
  bool ChooseSaveFile(std::string& FileName) override { return Chosen(SaveFile, FileName); }
  std::vector<TRecoveryChoice> ChooseRecovery(const std::vector<TRecoveryCopy>&) override {
    return RecoveryChoices;
  }
  void ShowStatus(const std::string&, int) override {}

 private:
  static bool Chosen(const std::string& Answer, std::string& FileName) {
    FileName = Answer;
    return !Answer.empty();
  }
};

// The design shown and its session, as one run of the program has them.
struct TInstance {
  TInstance(TScriptedQuestions& Questions, TRecoveryStore& Store) : Session(Design, Questions) {
    Session.SetRecovery(&Store);
  }
  ~TInstance() {
    Session.FinishRecovery();
    Session.SetRecovery(nullptr);
  }
  TDesignDocument Design;
  TPatchPanel& Panel = Design.Panel();
  TPatchModel& Document = Design.Model();
  TDocumentSession Session;
};

class TDesignLife {
 public:
  explicit TDesignLife(unsigned Seed) : FRandom(Seed), FSeed(Seed) {
    FFolder = FDir.filePath("recovery").toStdString();
    for (const char* Name : {"a.ppf", "b.ppf", "c.ppf"})
      FFiles.push_back(FDir.filePath(Name).toStdString());
    FDamaged = FDir.filePath("damaged.ppf").toStdString();
    FOwnPanel = FDir.filePath("own.ppd").toStdString();
    QFile::copy(QString::fromStdString(kPanel), QString::fromStdString(FOwnPanel));
    Start();
    Do("new", [&] {
      FAsk.Panel = kPanel;
      Session().New();
    });
    // A damaged document to open: the first bytes of one with two figures.
    Edit();
    Edit();
    const Bytes Whole = test::SavedBytes(FRun->Document);
    test::WriteFile(FDamaged, Bytes(Whole.begin(), Whole.end() - 5));
    Tick();
  }
  ~TDesignLife() {
    SetReplaceFaults(nullptr);
    for (const std::string& File : FFiles) chmod(File.c_str(), 0644);
  }

  TDocumentSession& Session() { return FRun->Session; }

  // Runs Steps random steps; false, with the steps told, at the first that breaks the rule.
  bool Run(int Steps) {
    for (int I = 0; I < Steps && !::testing::Test::HasFailure(); ++I) Step();
    return !::testing::Test::HasFailure();
  }

 private:
  template <typename T>
  T Pick(std::initializer_list<T> Choices) {
    std::uniform_int_distribution<size_t> D(0, Choices.size() - 1);
    return *(Choices.begin() + static_cast<std::ptrdiff_t>(D(FRandom)));
  }
  bool Chance(int Percent) {
    return std::uniform_int_distribution<int>(1, 100)(FRandom) <= Percent;
  }
  const std::string& AnyFile() {
    return FFiles[std::uniform_int_distribution<size_t>(0, 2)(FRandom)];
  }

  // A step as the window runs a command: faults are reported at its boundary.
  template <typename F>
  void Do(const std::string& What, F&& Command) {
    FSteps += " " + What;
    try {
      Command();
    } catch (const std::exception&) {
      // Told at the command's boundary; the design stays as the session left it.
    }
  }
  void Start() {
    FStore = std::make_unique<TRecoveryStore>(FFolder);
    FAsk = {};
    FRun = std::make_unique<TInstance>(FAsk, *FStore);
  }
  void Edit() {
    TPatchModel& M = FRun->Document;
    if (!M.Active()) return;
    const double X = std::uniform_int_distribution<int>(60, 400)(FRandom);
    M.History().Record("New Bar", [&] { M.AddBarFigure(X, 11); });
  }
  void Answer() {
    const TSaveAnswer A = Pick({TSaveAnswer::Yes, TSaveAnswer::No, TSaveAnswer::Cancel});
    FAsk.SaveAnswer = A;
    FSteps += A == TSaveAnswer::Yes ? "(yes)" : A == TSaveAnswer::No ? "(no)" : "(cancel)";
    FAsk.SaveFile = Chance(80) ? AnyFile() : std::string();
    FGaveUp = A == TSaveAnswer::No;
  }
  // Saves fail now and then: a read-only file left alone, or a full disk (but for the recovery
  // copies, which have faults of their own).
  void MaybeSaveFaults() {
    if (Chance(15)) {
      for (const std::string& File : FFiles)
        if (FileExists(File)) chmod(File.c_str(), 0444);
      FSteps += "(read-only)";
    } else if (Chance(15)) {
      const std::string Folder = FFolder;
      SetReplaceFaults([Folder](TReplaceStep Step, const std::string& Name) {
        return Step == TReplaceStep::Write && Name.rfind(Folder, 0) != 0 ? ENOSPC : 0;
      });
      FSteps += "(disk full)";
    }
  }
  void ClearSaveFaults() {
    SetReplaceFaults(nullptr);
    for (const std::string& File : FFiles) chmod(File.c_str(), 0644);
  }

  void Step() {
    FGaveUp = false;
    FSteps += "\n";
    switch (std::uniform_int_distribution<int>(0, 13)(FRandom)) {
      case 0:
      case 1:
      case 2:
        FSteps += " edit";
        Edit();
        break;
      case 3:
        Do("undo", [&] { FRun->Document.History().Undo(); });
        break;
      case 4:
        Do("redo", [&] { FRun->Document.History().Redo(); });
        break;
      case 5:
        MaybeSaveFaults();
        FAsk.SaveFile = Chance(80) ? AnyFile() : std::string();
        if (Chance(50))
          Do("save", [&] { Session().Save(); });
        else
          Do("save as " + QString::fromStdString(FAsk.SaveFile).section('/', -1).toStdString(),
             [&] { Session().SaveAs(); });
        ClearSaveFaults();
        break;
      case 6: {
        Answer();
        MaybeSaveFaults();
        const std::string File = Pick<std::string>(
            {AnyFile(), FDamaged, FDir.filePath("missing.ppf").toStdString(), ""});
        FAsk.OpenFile = File;
        Do("open " + QString::fromStdString(File).section('/', -1).toStdString(),
           [&] { Session().Open(); });
        ClearSaveFaults();
        break;
      }
      case 7:
        Answer();
        FAsk.Panel = Chance(80) ? kPanel : std::string();
        Do(FAsk.Panel.empty() ? "new (cancelled)" : "new", [&] { Session().New(); });
        break;
      case 8: {
        Answer();
        const std::string File = AnyFile();
        Do("given " + QString::fromStdString(File).section('/', -1).toStdString(),
           [&] { Session().OpenFile(File); });
        break;
      }
      case 9: {
        Answer();
        MaybeSaveFaults();
        FSteps += " close";
        bool Closed = false;
        try {
          Closed = Session().Close();
        } catch (const std::exception&) {
        }
        ClearSaveFaults();
        if (Closed) {
          FSteps += "d";
          Session().FinishRecovery();
          Check(true);
          Restart();
          return;
        }
        break;
      }
      case 10:
        FSteps += " crash";
        FRun.reset();
        FStore.reset();
        Restart();
        return;
      case 13:
        // The panel definition edited and saved into the user's panels: the design goes onto
        // that file, unsaved, without a step of the history.
        if (!FRun->Document.Active()) break;
        Do("reload panel", [&] { Session().ReloadPanel(FOwnPanel); });
        break;
      case 12: {
        // Open Recent: a document of the list, which may have gone since.
        const std::vector<std::string> Recent = Session().Recent().Files();
        if (Recent.empty()) break;
        Answer();
        const std::string File =
            Recent[std::uniform_int_distribution<size_t>(0, Recent.size() - 1)(FRandom)];
        Do("recent " + QString::fromStdString(File).section('/', -1).toStdString(),
           [&] { Session().OpenRecent(File); });
        break;
      }
      case 11:
        // A tick whose copy cannot be written: the copy before it must stay.
        FSteps += " tick(recovery disk full)";
        SetReplaceFaults([](TReplaceStep Step, const std::string&) {
          return Step == TReplaceStep::Write ? ENOSPC : 0;
        });
        Session().WriteRecovery();
        Session().FinishRecovery();
        SetReplaceFaults(nullptr);
        Check();
        return;
    }
    Session().FinishRecovery();
    Check();
    Tick();
  }

  // What the timer does 5 s after a change: the copy follows the design, which from then on is
  // what must be on disk.
  void Tick() {
    Session().WriteRecovery();
    Session().FinishRecovery();
    const TPatchModel& M = FRun->Document;
    if (!M.Active() || !M.Changed) {
      FProtected.reset();
      return;
    }
    FProtected = test::SavedBytes(M);
    const std::string Copy = FStore->CopyPath();
    if (Copy.empty() || test::ReadFile(Copy) != *FProtected)
      Fail("the recovery copy does not hold the changed design at the timer's tick");
  }

  // The design protected at the last tick is still on disk, unless it was given up: No on the
  // save question and then replaced by another design, or the window closed.
  void Check(bool Closed = false) {
    if (!FProtected) return;
    const TPatchModel& M = FRun->Document;
    const bool StillShown = M.Active() && M.Changed && test::SavedBytes(M) == *FProtected;
    if (FGaveUp && (Closed || !StillShown)) {
      FProtected.reset();
      return;
    }
    if (!OnDisk(*FProtected)) Fail("the design of the last tick is on disk no more");
  }
  bool OnDisk(const Bytes& Design) const {
    for (const std::string& File : FFiles)
      if (FileExists(File) && test::ReadFile(File) == Design) return true;
    const QDir Recovery(QString::fromStdString(FFolder));
    for (const QString& Name : Recovery.entryList({"*.ppf"}, QDir::Files))
      if (test::ReadFile(Recovery.filePath(Name).toStdString()) == Design) return true;
    return false;
  }

  // The next start: each copy left is offered; the design of the last tick comes back on
  // Restore, stays on disk for Later, and is given up by Discard.
  void Restart() {
    Start();
    const std::vector<TRecoveryCopy> Copies = FStore->Orphans();
    FAsk.RecoveryChoices.clear();
    // As the window offers them: Restore for one copy at most.
    bool Restoring = false;
    for (size_t I = 0; I < Copies.size(); ++I) {
      TRecoveryChoice C =
          Pick({TRecoveryChoice::Restore, TRecoveryChoice::Later, TRecoveryChoice::Discard});
      if (C == TRecoveryChoice::Restore && Restoring) C = TRecoveryChoice::Later;
      Restoring = Restoring || C == TRecoveryChoice::Restore;
      FAsk.RecoveryChoices.push_back(C);
    }
    FSteps += "\n restart, " + std::to_string(Copies.size()) + " copies:";
    std::optional<Bytes> Restored;
    bool Discarded = false;
    for (size_t I = 0; I < Copies.size(); ++I) {
      const TRecoveryChoice C = FAsk.RecoveryChoices[I];
      FSteps += C == TRecoveryChoice::Restore ? " restore"
                : C == TRecoveryChoice::Later ? " later"
                                              : " discard";
      const Bytes Copy = test::ReadFile(Copies[I].Path);
      if (C == TRecoveryChoice::Discard && FProtected && Copy == *FProtected) Discarded = true;
      if (C == TRecoveryChoice::Restore && !Restored) Restored = Copy;
    }
    Session().OfferRecovery(Copies);
    Session().FinishRecovery();
    if (Discarded) FProtected.reset();
    if (FProtected) Check();
    if (!FRun->Document.Active()) {
      FAsk.Panel = kPanel;
      Session().New();
    }
    Tick();
  }

  void Fail(const std::string& Why) {
    ADD_FAILURE() << Why << " (seed " << FSeed << "); the steps:" << FSteps;
  }

  QTemporaryDir FDir;
  std::mt19937 FRandom;
  unsigned FSeed;
  std::string FFolder, FDamaged, FOwnPanel;
  std::vector<std::string> FFiles;
  TScriptedQuestions FAsk;
  std::unique_ptr<TRecoveryStore> FStore;
  std::unique_ptr<TInstance> FRun;
  std::optional<Bytes> FProtected;  // the design that must be on disk
  bool FGaveUp = false;             // this step answered No to the save question
  std::string FSteps;
};

// The panel definition edited and saved into the user's panels: the design goes onto that file,
// which makes it unsaved; its recovery copy follows as for any change, and is offered after a
// crash.
TEST(DocumentSession, AReloadedPanelIsKeptForRecovery) {
  QTemporaryDir Dir;
  const std::string Own = Dir.filePath("own.ppd").toStdString();
  ASSERT_TRUE(QFile::copy(QString::fromStdString(kPanel), QString::fromStdString(Own)));
  const std::string Folder = Dir.filePath("recovery").toStdString();
  TScriptedQuestions Ask;
  auto Store = std::make_unique<TRecoveryStore>(Folder);
  auto Run = std::make_unique<TInstance>(Ask, *Store);
  Ask.Panel = kPanel;
  Run->Session.New();
  Run->Document.History().Record("New Bar", [&] { Run->Document.AddBarFigure(60, 11); });
  Ask.SaveFile = Dir.filePath("a.ppf").toStdString();
  ASSERT_TRUE(Run->Session.SaveAs());
  EXPECT_FALSE(Run->Session.RecoveryPending());

  Run->Session.ReloadPanel(Own);
  EXPECT_TRUE(Run->Session.Unsaved());
  EXPECT_TRUE(Run->Session.RecoveryPending()) << "the timers run as after any change";
  Run->Session.WriteRecovery();  // what the timer does
  Run->Session.FinishRecovery();
  Run.reset();  // a crash: nothing closes, so the copy stays
  Store.reset();

  TRecoveryStore Next(Folder);
  const std::vector<TRecoveryCopy> Copies = Next.Orphans();
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Copies[0].PanelPath, Own);
  EXPECT_EQ(ExtractFileName(Copies[0].DocumentName), "a.ppf");
}

TEST(DocumentSession, NoStepLosesWork) {
  const int Seeds = FromEnvironment("QM_DESIGN_LIFE_SEEDS", 12);
  const int Steps = FromEnvironment("QM_DESIGN_LIFE_STEPS", 250);
  for (int Seed = 1; Seed <= Seeds; ++Seed) {
    TDesignLife Life(static_cast<unsigned>(Seed));
    if (!Life.Run(Steps)) break;
  }
}

}  // namespace
}  // namespace qm
