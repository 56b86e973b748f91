// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the main window's dialogs and for the document's prompt.
#include <gtest/gtest.h>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/PatchModel.h"
#include "print/PrintoutExport.h"
#include "ui/Main.h"

namespace qm::test {

// Scripted answers for every question the window asks, with a log of what was asked.
class TScriptedDialogs : public TMainDialogs {
 public:
  std::deque<TSaveAnswer> SaveAnswers;  // to "Save changes of current Patchpanel?"; none: No
  // To ""x.ppf" is read-only."; none: Cancel.
  std::deque<TReadOnlyAnswer> ReadOnlyAnswers;
  std::string Panel;  // empty: the new-panel dialog is cancelled
  std::string OpenFile, SaveFile;
  std::vector<std::string> Log;

  TSaveAnswer AskSaveChanges(QWidget*) override {
    Log.push_back("ask");
    if (SaveAnswers.empty()) return TSaveAnswer::No;
    const TSaveAnswer Answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return Answer;
  }
  TReadOnlyAnswer AskReadOnly(QWidget*, const std::string& Name) override {
    Log.push_back("read-only " + Name);
    if (ReadOnlyAnswers.empty()) return TReadOnlyAnswer::Cancel;
    const TReadOnlyAnswer Answer = ReadOnlyAnswers.front();
    ReadOnlyAnswers.pop_front();
    return Answer;
  }
  std::vector<TRecoveryChoice> RecoveryChoices;  // to "Recover Unsaved Work"; none: Later
  std::vector<TRecoveryChoice> ChooseRecovery(QWidget*,
                                              const std::vector<TRecoveryCopy>& Copies) override {
    Log.push_back("recover " + std::to_string(Copies.size()));
    std::vector<TRecoveryChoice> Result = RecoveryChoices;
    Result.resize(Copies.size(), TRecoveryChoice::Later);
    return Result;
  }
  std::deque<bool> ReplaceAnswers;  // to the question about existing pages; none: No
  bool AskReplacePages(QWidget*, const std::vector<std::string>& Existing) override {
    std::string Entry = "replace";
    for (const std::string& Path : Existing) Entry += " " + ExtractFileName(Path);
    Log.push_back(Entry);
    if (ReplaceAnswers.empty()) return false;
    const bool Answer = ReplaceAnswers.front();
    ReplaceAnswers.pop_front();
    return Answer;
  }
  bool ChoosePanel(QWidget*, std::string& FileName) override {
    Log.push_back("new");
    FileName = Panel;
    return !Panel.empty();
  }
  bool ChooseOpenFile(QWidget*, std::string& FileName) override {
    Log.push_back("open");
    FileName = OpenFile;
    return !OpenFile.empty();
  }
  bool ChooseSaveFile(QWidget*, std::string& FileName) override {
    Log.push_back("save as");
    FileName = SaveFile;
    return !SaveFile.empty();
  }
  void ShowAbout(QWidget*) override { Log.push_back("about"); }
  void ShowHelp(QWidget*, bool Show) override { Log.push_back(Show ? "help on" : "help off"); }
  bool ChooseExportFile(QWidget*, std::string& FileName, TExportFormat& Format,
                        QPageLayout& Page) override {
    Log.push_back("export");
    FileName = ExportFile;
    Format = ExportFormat;
    ExportPageShown = Page;
    if (ExportPage) Page = *ExportPage;
    return !ExportFile.empty();
  }
  std::vector<std::string> Documents;  // chosen for Print Several and Export Several; none: cancel
  bool ChooseDocuments(QWidget*, const std::string& Title,
                       std::vector<std::string>& Files) override {
    Log.push_back("documents " + Title);
    Files = Documents;
    return !Documents.empty();
  }
  void ShowDesignCheck(QWidget*, const std::vector<std::string>& Problems) override {
    Log.push_back("check");
    Checked = Problems;
  }

  std::string LibraryPanel;  // chosen in New from Library; empty: cancelled
  bool ChooseLibraryPanel(QWidget*, std::string& FileName) override {
    Log.push_back("library");
    FileName = LibraryPanel;
    return !LibraryPanel.empty();
  }
  // The panel editor: the draft it was shown, and what its Save does; none: cancelled.
  std::optional<TPanelDraft> EditorShown;
  std::function<std::string(const TPanelDraft&)> EditorSaves;
  bool EditPanel(QWidget*, const TPanelDraft& Draft, std::string& Saved) override {
    Log.push_back("edit panel");
    EditorShown = Draft;
    if (!EditorSaves) return false;
    Saved = EditorSaves(Draft);
    return !Saved.empty();
  }

  std::string ExportFile;
  TExportFormat ExportFormat = TExportFormat::Pdf;
  std::optional<QPageLayout> ExportPage;  // the paper and orientation chosen, if any
  QPageLayout ExportPageShown;            // what the dialog showed
  std::vector<std::string> Checked;
};

// The window's title as the desktop shows it: Qt's unsaved-changes placeholder "[*]" as "*"
// while the window is modified and as nothing otherwise; "[*][*]" as "[*]" itself.
inline QString ShownTitle(const QWidget& Window) {
  const QString Title = Window.windowTitle();
  QString Shown;
  for (qsizetype I = 0; I < Title.size();) {
    if (Title.mid(I, 6) == "[*][*]") {
      Shown += "[*]";
      I += 6;
    } else if (Title.mid(I, 3) == "[*]") {
      if (Window.isWindowModified()) Shown += '*';
      I += 3;
    } else {
      Shown += Title[I++];
    }
  }
  return Shown;
}

// Shows nothing; keeps what it was asked to show.
class TSilentPrompt : public TUserPrompt {
 public:
  std::vector<std::string> Errors;
  void ShowError(const std::string& Text) override { Errors.push_back(Text); }
  bool OpenPanelDefinition(const std::string&, std::string&) override { return false; }
};

// Two items of one menu with the same underlined letter make that key only move between them,
// and an item without one cannot be chosen by keys: every item of every menu of the window's
// menu bar has a key of its own.
inline void ExpectOwnMenuKeys(const TMainForm& Form) {
  for (const QMenu* Menu : Form.menuBar()->findChildren<QMenu*>()) {
    std::map<QChar, QString> Taken;
    for (const QAction* A : Menu->actions()) {
      const QString Caption = A->text().section('\t', 0, 0);
      if (A->isSeparator()) continue;
      const qsizetype At = Caption.indexOf('&');
      EXPECT_TRUE(At >= 0 && At + 1 < Caption.size())
          << Caption.toStdString() << " has no underlined letter";
      if (At < 0 || At + 1 >= Caption.size()) continue;
      const auto [Other, Fresh] = Taken.emplace(Caption[At + 1].toLower(), Caption);
      EXPECT_TRUE(Fresh) << Caption.toStdString() << " and " << Other->second.toStdString();
    }
  }
}

}  // namespace qm::test
