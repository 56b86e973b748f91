// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DocumentSession.h"

#include <QFileInfo>
#include <QObject>
#include <QUndoStack>
#include <exception>

#include "core/Errors.h"
#include "core/PathText.h"
#include "core/Stream.h"
#include "core/Translate.h"
#include "document/PanelLibrary.h"
#include "model/DesignHistory.h"

namespace qm {
namespace {

const char* const kContext = "qm::TDocumentSession";

std::string Said(const char* Text, std::initializer_list<std::string_view> Args = {}) {
  return TranslatedText(kContext, Text, Args);
}

}  // namespace

TDocumentSession::TDocumentSession(TDesignDocument& Design, TDocumentQuestions& Questions)
    : FDesign(Design),
      FDocument(Design.Model()),
      FPanel(Design.Panel()),
      FQuestions(Questions),
      FKeeper([this]() -> std::optional<TRecoverySnapshot> {
        if (!Unsaved()) return std::nullopt;
        TMemoryStream Bytes;
        FDocument.SaveToStream(Bytes);
        return TRecoverySnapshot{Bytes.Bytes(), FDesign.FileName(), FPanel.FileName};
      }),
      FListening(std::make_unique<QObject>()) {
  // The document's own questions (a moved panel, an error) are the session's.
  FDocument.Prompt = &FQuestions;
  FKeeper.OnWritten = [this](const std::string& Failure) { RecoveryWritten(Failure); };
  // Every change of the design, a step of the history or not (a reloaded panel, a partial
  // read), starts the recovery timers; the caption follows the name and the saved state.
  QObject::connect(&FDesign, &TDesignDocument::DesignChanged, FListening.get(), [this] {
    FKeeper.Changed();
    StateChanged();
  });
  QObject::connect(&FDesign, &TDesignDocument::CleanChanged, FListening.get(),
                   [this] { StateChanged(); });
  QObject::connect(&FDesign, &TDesignDocument::FileNameChanged, FListening.get(),
                   [this] { StateChanged(); });
}

TDocumentSession::~TDocumentSession() {
  FListening.reset();
  FKeeper.Finish();
}

bool TDocumentSession::Unsaved() const {
  return FDesign.IsUnsaved();
}

void TDocumentSession::StateChanged() {
  if (OnStateChanged) OnStateChanged();
}

void TDocumentSession::RecoveryWritten(const std::string& Failure) {
  if (Failure.empty()) {
    if (FFailureTold) FQuestions.ShowStatus("");
    FFailureTold = false;
    return;
  }
  // The next change tries again; the copy written before, if any, stays until then.
  const std::string Note = Said(
      QT_TRANSLATE_NOOP("qm::TDocumentSession", "Unsaved work is not being kept: %1"), {Failure});
  FQuestions.ShowStatus(Note);
  if (FFailureTold) return;
  FFailureTold = true;
  FQuestions.ShowError(Note);
}

bool TDocumentSession::AskToSave() {
  if (!Unsaved()) return true;
  switch (FQuestions.AskSaveChanges()) {
    case TSaveAnswer::Yes:
      Save();
      // A Save As cancelled, or a read-only file left alone: the changes are not given up.
      return !FDocument.Changed;
    case TSaveAnswer::No:
      // Given up only once another design has taken its place: a file dialog cancelled after
      // this keeps the design, its changes and its recovery copy.
      return true;
    case TSaveAnswer::Cancel:
      break;
  }
  return false;
}

void TDocumentSession::New() {
  if (!AskToSave()) return;
  std::string FileName;
  if (!FQuestions.ChoosePanel(FileName)) return;
  NewDesign(FileName);
}

namespace {

// A panel definition read into a panel of its own; throws EFOpenError when it cannot be.
TPatchPanel ReadPanelAside(const std::string& FileName) {
  TPatchPanel Panel;
  Panel.FileName = FileName;
  bool Read = false;
  try {
    Read = Panel.LoadFromFile();
  } catch (const EStreamError&) {
  }
  if (!Read)
    throw EFOpenError(Said(QT_TRANSLATE_NOOP("qm::TDocumentSession",
                                             "The panel definition \"%1\" cannot be read: it is "
                                             "missing, unreadable or not a panel definition."),
                           {ExtractFileName(FileName)}));
  return Panel;
}

}  // namespace

void TDocumentSession::NewOn(const std::string& PanelFileName) {
  if (!AskToSave()) return;
  NewDesign(PanelFileName);
}

void TDocumentSession::NewDesign(const std::string& FileName) {
  // Read aside, so that a definition that cannot be read (or not even opened) changes nothing:
  // the panel, its file name and the open design stay as they were.
  FDesign.SetPanel(ReadPanelAside(FileName));
  FQuestions.ShowStatus("");  // a note on the design before is no longer true
  FDocument.ClearFigures();
  FKeeper.Drop();  // the design before was saved or given up
  FDocument.SetActive(true);
  FDesign.SetFileName({});
  RememberPanel(FileName);  // the library lists it first next time
  if (OnDesignShown) OnDesignShown();
  FDocument.AnnounceChange();
  StateChanged();
}

void TDocumentSession::ReloadPanel(const std::string& FileName) {
  if (!FDocument.Active()) return;
  // Read aside: a definition that cannot be read leaves the design on the panel it has.
  const std::string& File = FileName.empty() ? FPanel.FileName : FileName;
  const bool Moved = File != FPanel.FileName;
  // Nothing of the design is replaced or given up: its figures stay where they are, and the
  // design check names those the changed panel no longer holds.
  FDesign.SetPanel(ReadPanelAside(File));
  if (Moved) FDesign.MarkUnsaved();  // the document names its panel's file
  if (OnDesignShown) OnDesignShown();
  FDocument.AnnounceChange();
  StateChanged();
}

void TDocumentSession::Open() {
  if (!AskToSave()) return;
  std::string FileName;
  if (!FQuestions.ChooseOpenFile(FileName)) return;
  OpenDocument(FileName);
}

void TDocumentSession::OpenRecent(const std::string& FileName) {
  if (AskToSave()) OpenDocument(FileName);
}

void TDocumentSession::OpenFile(const std::string& FileName) {
  // A file given to start with replaces the design shown (a restored one, say) only as Open
  // does: after the save question.
  if (!AskToSave()) return;
  const QString Suffix = QFileInfo(PathText(FileName)).suffix();
  if (Suffix.compare("ppd", Qt::CaseInsensitive) == 0)
    NewDesign(FileName);
  else
    OpenDocument(FileName);
}

void TDocumentSession::OpenDocument(const std::string& FileName) {
  // The name the design saves under always belongs to what is shown: a refused or failed open
  // keeps both, a damaged file read in part has no name.
  switch (FDocument.LoadFromFile(FileName)) {
    case TPatchModel::TLoadResult::Loaded:
      FDesign.SetFileName(FileName);
      FQuestions.ShowStatus("");
      FRecent.Remember(FileName);
      FKeeper.Drop();  // the design before was saved or given up
      break;
    case TPatchModel::TLoadResult::Partial: {
      FDesign.SetFileName({});
      const std::string Note =
          Said(QT_TRANSLATE_NOOP("qm::TDocumentSession",
                                 "What could be read is shown as a new design without a name; "
                                 "\"%1\" is unchanged."),
               {ExtractFileName(FileName)});
      // Also in the status line while that design is shown: the box is gone with its OK.
      FQuestions.ShowStatus(Note);
      FQuestions.ShowError(Note);
      FKeeper.Drop();
      FKeeper.Changed();  // changed without a step of the history
      break;
    }
    case TPatchModel::TLoadResult::Refused:
      StateChanged();
      return;
  }
  if (OnDesignShown) OnDesignShown();
  StateChanged();
}

bool TDocumentSession::NothingToSave() {
  if (FDocument.Active()) return false;
  // No dialog whose choice would come to nothing.
  FQuestions.ShowStatus(
      Said(QT_TRANSLATE_NOOP("qm::TDocumentSession",
                             "Nothing to save yet: choose a Patchpanel with New first.")),
      10000);
  return true;
}

bool TDocumentSession::Save() {
  if (NothingToSave()) return false;
  if (FileExists(FDesign.FileName())) return SaveDocumentAs(FDesign.FileName());
  return SaveAs();
}

bool TDocumentSession::SaveAs() {
  if (NothingToSave()) return false;
  std::string FileName = FDesign.FileName();  // the dialog starts at the document's own name
  if (!FQuestions.ChooseSaveFile(FileName)) return false;
  return SaveDocumentAs(FileName);
}

bool TDocumentSession::SaveDocumentAs(const std::string& FileName) {
  try {
    FDocument.SaveToFile(FileName);
  } catch (const EReadOnlyFile&) {
    // Not replaced: the user is offered Save As instead.
    if (FQuestions.AskReadOnly(ExtractFileName(FileName)) == TReadOnlyAnswer::SaveAs) SaveAs();
    return !FDocument.Changed;
  }
  FDesign.SetFileName(FileName);
  // Said, in place of a note on an earlier Open, which no longer applies.
  FQuestions.ShowStatus(Said(QT_TRANSLATE_NOOP("qm::TDocumentSession", "Saved as \"%1\"."),
                             {ExtractFileName(FileName)}));
  FKeeper.Drop();
  FRecent.Remember(FileName);
  StateChanged();
  return true;
}

bool TDocumentSession::Close() {
  // The one save question, with the outcome it has before New and Open: after Yes and a Save As
  // that saved, the design closes.
  if (!AskToSave()) return false;
  // A normal end: nothing to recover, whether the design was saved or its changes given up.
  FKeeper.Drop();
  FKeeper.Finish();
  return true;
}

void TDocumentSession::OfferRecovery(const std::vector<TRecoveryCopy>& Copies) {
  TRecoveryStore* Store = FKeeper.Store();
  if (!Store || Copies.empty()) return;
  const std::vector<TRecoveryChoice> Choices = FQuestions.ChooseRecovery(Copies);
  for (size_t I = 0; I < Copies.size(); ++I) {
    const TRecoveryCopy& Copy = Copies[I];
    const TRecoveryChoice Choice = I < Choices.size() ? Choices[I] : TRecoveryChoice::Later;
    if (Choice == TRecoveryChoice::Discard) {
      Store->Discard(Copy);
      continue;
    }
    bool Restored = false;
    if (Choice == TRecoveryChoice::Restore) {
      // Each copy on its own: one that fails is told, and the others are still answered.
      try {
        Restored = RestoreCopy(Copy);
      } catch (const std::exception& E) {
        StateChanged();
        FQuestions.ShowError(E.what());
      }
    }
    if (!Restored) Store->Release(Copy);  // offered again at the next start
  }
}

bool TDocumentSession::RestoreCopy(const TRecoveryCopy& Copy) {
  // Restore is one copy at a time: a design restored before is a changed design like any other.
  if (!AskToSave()) return false;
  TRecoveryStore& Store = *FKeeper.Store();
  TPatchModel::TLoadResult Result;
  try {
    Result = FDocument.LoadFromFile(Copy.Path);
  } catch (...) {
    // It cannot be read at all: kept for whoever wants to look at it, but not offered again.
    Store.SetAside(Copy);
    throw;
  }
  if (Result == TPatchModel::TLoadResult::Refused) return false;
  // Whatever was shown before has been given up.
  FKeeper.DiscardRestored();
  if (Result == TPatchModel::TLoadResult::Partial) {
    // Never under the document's name, so that Save cannot put half a design over the whole
    // file; the copy is set aside, not deleted.
    FDesign.SetFileName({});
    const std::string Note =
        Said(QT_TRANSLATE_NOOP("qm::TDocumentSession",
                               "The recovery copy could be read only in part. What could be read "
                               "is shown as a new design without a name; the copy was set aside "
                               "as \"%1\"."),
             {Store.SetAside(Copy)});
    FQuestions.ShowStatus(Note);
    FQuestions.ShowError(Note);
  } else {
    // Shown as the design it was: under its own name, or none, and changed.
    FDesign.SetFileName(Copy.DocumentName);
    FDesign.MarkUnsaved();
    // Kept (and held) until this instance's own copy of the work is written.
    FKeeper.RestoredFrom(Copy);
  }
  if (OnDesignShown) OnDesignShown();
  StateChanged();
  FKeeper.Write();
  FKeeper.Finish();
  return true;
}

}  // namespace qm
