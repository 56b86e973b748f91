// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A design's life: its file name, its unsaved state, its recovery copy and every sequence that
// replaces or gives up a design (New, Open, Open Recent, a file to start with, Restore, Save,
// Save As, close), with one save question wherever a design would be replaced or closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DesignDocument.h"
#include "document/RecentDocuments.h"
#include "document/RecoveryKeeper.h"
#include "document/RecoveryStore.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

class QObject;

namespace qm {

// The answers to "Save changes of current Patchpanel?"; Cancel (also Escape) stops the command
// that asked.
enum class TSaveAnswer { Yes, No, Cancel };
// The answers to ""x.ppf" is read-only.", asked when Save meets a file it may not replace.
enum class TReadOnlyAnswer { SaveAs, Cancel };
// What the user chose for a recovery copy offered at the start.
enum class TRecoveryChoice { Restore, Discard, Later };

// Everything the session asks or tells the user: the window answers with its dialogs, tests by
// script. The moved-panel question and the error box are the document's own (TUserPrompt).
class TDocumentQuestions : public TUserPrompt {
 public:
  // "Save changes of current Patchpanel?" with Yes, No and Cancel.
  virtual TSaveAnswer AskSaveChanges() = 0;
  // ""x.ppf" is read-only." with Save As... and Cancel; Name is the file's name.
  virtual TReadOnlyAnswer AskReadOnly(const std::string& Name) = 0;
  // The new-panel dialog: true with the chosen definition's path.
  virtual bool ChoosePanel(std::string& FileName) = 0;
  // The "Load Patchpanel" and "Save Patchpanel" file dialogs.
  virtual bool ChooseOpenFile(std::string& FileName) = 0;
  // FileName comes in as the name to start from (the document's own; empty for none).
  virtual bool ChooseSaveFile(std::string& FileName) = 0;
  // "Recover Unsaved Work": a choice for each copy, in their order (missing ones: Later).
  virtual std::vector<TRecoveryChoice> ChooseRecovery(const std::vector<TRecoveryCopy>& Copies) = 0;
  // A note in the status line until the next one (for TimeoutMs when not 0); empty clears it.
  virtual void ShowStatus(const std::string& Text, int TimeoutMs = 0) = 0;
};

class TDocumentSession {
 public:
  // Design is the design shown; Questions answers for the user. Neither is owned; both must
  // outlive the session.
  TDocumentSession(TDesignDocument& Design, TDocumentQuestions& Questions);
  ~TDocumentSession();
  TDocumentSession(const TDocumentSession&) = delete;
  TDocumentSession& operator=(const TDocumentSession&) = delete;

  // The file the design saves under; empty for a design without one.
  const std::string& FileName() const { return FDesign.FileName(); }
  // Unsaved changes: the history is away from the state last saved or opened.
  bool Unsaved() const;

  // The commands. Each throws the errors that end it, for the caller's command boundary.
  void New();
  // New on a panel chosen already (from the library): the save question, then a new design.
  void NewOn(const std::string& PanelFileName);
  // The open design's panel definition changed on disk (or the design goes onto another file of
  // it, FileName): the design is read again onto it, as onto a moved panel; its figures stay
  // where they are. Nothing is given up, so nothing is asked; another file is a change to save.
  void ReloadPanel(const std::string& FileName = {});
  void Open();
  void OpenRecent(const std::string& FileName);
  // A file given to start with: a panel definition (.ppd) starts a new design on it, any other
  // file is opened as a document; both after the save question, as Open.
  void OpenFile(const std::string& FileName);
  // False when the design was not saved (cancelled, read-only, nothing loaded).
  bool Save();
  bool SaveAs();
  // The save question before the design is closed; true when it may close. A design closed has
  // been saved or given up: its copy goes.
  bool Close();

  // Where recovery copies go; none: no copy. Not owned.
  void SetRecovery(TRecoveryStore* Store) { FKeeper.SetStore(Store); }
  TRecoveryStore* Recovery() const { return FKeeper.Store(); }
  // The timers' work, now: the copy written (or removed when nothing is unsaved).
  void WriteRecovery() { FKeeper.Write(); }
  // A copy is due: the design changed since the last one.
  bool RecoveryPending() const { return FKeeper.Pending(); }
  // Waits for the copies under way, and tells what they came to.
  void FinishRecovery() { FKeeper.Finish(); }
  // Offers the copies of instances gone since, and restores, discards or keeps each as chosen.
  // Restore is the open design's replacement, after the save question; a copy restored stays
  // until this instance's own copy of the work is written (or the work is saved or given up);
  // one that reads only in part is shown as a design without a name and set aside; one kept
  // for later, or whose restore was refused, is offered again at the next start.
  void OfferRecovery(const std::vector<TRecoveryCopy>& Copies);

  TRecentDocuments& Recent() { return FRecent; }

  // Another design is shown (new, opened or restored): the view fits it.
  std::function<void()> OnDesignShown;
  // The file name or the unsaved state changed: the caption follows.
  std::function<void()> OnStateChanged;

 private:
  // The save question; false when the user cancelled, or the changes are still unsaved after
  // Yes. After No the design and its copy stay until another design takes their place.
  bool AskToSave();
  void NewDesign(const std::string& PanelFileName);
  void OpenDocument(const std::string& FileName);
  bool RestoreCopy(const TRecoveryCopy& Copy);
  bool SaveDocumentAs(const std::string& FileName);
  // True, with a note, while no panel is loaded.
  bool NothingToSave();
  void RecoveryWritten(const std::string& Failure);
  void StateChanged();

  TDesignDocument& FDesign;
  TPatchModel& FDocument;  // FDesign's
  TPatchPanel& FPanel;     // FDesign's
  TDocumentQuestions& FQuestions;
  TRecentDocuments FRecent;
  TRecoveryKeeper FKeeper;
  bool FFailureTold = false;            // a copy could not be written, and it was told
  std::unique_ptr<QObject> FListening;  // the history's announcements, while the session lives
};

}  // namespace qm
