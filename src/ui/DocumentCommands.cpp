// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands for a design's life: New, Open, Open Recent, a file to start with,
// Save, Save As, the save question before a design is replaced or closed, and the recovery
// copies that keep unsaved work through a crash.
#include "ui/Main.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>
#include <stdexcept>

#include "model/DesignHistory.h"
#include "model/Errors.h"
#include "model/PathText.h"
#include "model/Settings.h"
#include "model/Stream.h"
#include "view/Command.h"

namespace qm {
namespace {

// Save and Save As with no panel loaded say so instead of offering a dialog whose choice would
// come to nothing.
const char* const kNothingToSave =
    QT_TRANSLATE_NOOP("qm::TMainForm", "Nothing to save yet: choose a Patchpanel with New first.");

}  // namespace

std::vector<TRecoveryChoice> TMainDialogs::ChooseRecovery(
    QWidget*, const std::vector<TRecoveryCopy>& Copies) {
  return std::vector<TRecoveryChoice>(Copies.size(), TRecoveryChoice::Later);
}

void TMainForm::RecoveryChanged() {
  if (!Recovery) return;
  FRecoveryQuiet->start();
  if (!FRecoveryLongest->isActive()) FRecoveryLongest->start();
}

void TMainForm::WriteRecovery() {
  FRecoveryQuiet->stop();
  FRecoveryLongest->stop();
  if (!Recovery) return;
  if (!PatchModel1.Active() || !PatchModel1.Changed) {
    DropRecovery();
    return;
  }
  TMemoryStream Bytes;
  PatchModel1.SaveToStream(Bytes);
  TRecoveryStore* Store = Recovery;
  const std::string Name = DocumentFileName, Panel = PatchPanel1.FileName;
  const int64_t Now = QDateTime::currentMSecsSinceEpoch();
  FRecoveryWriter->start([this, Store, Document = Bytes.Bytes(), Name, Panel, Now] {
    QString Failure;
    try {
      Store->Write(Document, Name, Panel, Now);
    } catch (const std::exception& E) {
      Failure = QString::fromStdString(E.what());
    }
    // Told on the window's thread, which outlives this one (it waits for it when it goes).
    QMetaObject::invokeMethod(
        this, [this, Failure] { RecoveryWritten(Failure); }, Qt::QueuedConnection);
  });
}

void TMainForm::RecoveryWritten(const QString& Failure) {
  if (Failure.isEmpty()) {
    if (FRecoveryFailureTold) statusBar()->clearMessage();
    FRecoveryFailureTold = false;
    // A newer copy of the restored work is on disk: the copy it was restored from may go.
    DiscardRestoredCopy();
    return;
  }
  // The next change tries again; the copy written before, if any, stays until then.
  const QString Note = tr("Unsaved work is not being kept: %1").arg(Failure);
  statusBar()->showMessage(Note);
  if (FRecoveryFailureTold) return;
  FRecoveryFailureTold = true;
  if (PatchModel1.Prompt) PatchModel1.Prompt->ShowError(Note.toStdString());
}

void TMainForm::DiscardRestoredCopy() {
  if (FRestored && Recovery) Recovery->Discard(*FRestored);
  FRestored.reset();
}

void TMainForm::DropRecovery() {
  FRecoveryQuiet->stop();
  FRecoveryLongest->stop();
  if (!Recovery) return;
  TRecoveryStore* Store = Recovery;
  FRecoveryWriter->start([Store] { Store->Remove(); });
  // Saved or given up: the copy it was restored from has nothing more to keep.
  DiscardRestoredCopy();
}

void TMainForm::FinishRecovery() {
  FRecoveryWriter->waitForDone();
  // And what the writer had to tell the window.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TMainForm::OfferRecovery(const std::vector<TRecoveryCopy>& Copies) {
  if (!Recovery || Copies.empty()) return;
  const std::vector<TRecoveryChoice> Choices = FDialogs.ChooseRecovery(this, Copies);
  for (size_t I = 0; I < Copies.size(); ++I) {
    const TRecoveryCopy& Copy = Copies[I];
    const TRecoveryChoice Choice = I < Choices.size() ? Choices[I] : TRecoveryChoice::Later;
    if (Choice == TRecoveryChoice::Discard) {
      Recovery->Discard(Copy);
    } else if (Choice == TRecoveryChoice::Restore) {
      bool Restored = false;
      RunCommand([&] { Restored = RestoreCopy(Copy); }, [this] { Settle(); });
      if (!Restored) Recovery->Release(Copy);  // offered again at the next start
    } else {
      Recovery->Release(Copy);
    }
  }
}

bool TMainForm::RestoreCopy(const TRecoveryCopy& Copy) {
  // Restore is one copy at a time: a design restored before is a changed design like any other.
  if (!AskToSave()) return false;
  TPatchModel::TLoadResult Result;
  try {
    Result = PatchModel1.LoadFromFile(Copy.Path);
  } catch (...) {
    // It cannot be read at all: kept for whoever wants to look at it, but not offered again.
    Recovery->SetAside(Copy);
    throw;
  }
  if (Result == TPatchModel::TLoadResult::Refused) return false;
  // Whatever was shown before has been given up.
  DiscardRestoredCopy();
  if (Result == TPatchModel::TLoadResult::Partial) {
    // Never under the document's name, so that Save cannot put half a design over the whole
    // file; the copy is set aside, not deleted.
    DocumentFileName.clear();
    const QString Note =
        tr("The recovery copy could be read only in part. What could be read is shown as a new "
           "design without a name; the copy was set aside as \"%1\".")
            .arg(PathText(Recovery->SetAside(Copy)));
    statusBar()->showMessage(Note);
    if (PatchModel1.Prompt) PatchModel1.Prompt->ShowError(Note.toStdString());
  } else {
    // Shown as the design it was: under its own name, or none, and changed.
    DocumentFileName = Copy.DocumentName;
    PatchModel1.MarkUnsaved();
    // Kept (and held) until this instance's own copy of the work is written.
    FRestored = Copy;
  }
  ScreenViewer1->SetDrawTool(TDrawTool::Select);
  WriteRecovery();
  FinishRecovery();
  return true;
}

bool TMainForm::AskToSave() {
  if (!PatchModel1.Active() || !PatchModel1.Changed) return true;
  switch (FDialogs.AskSaveChanges(this)) {
    case TSaveAnswer::Yes:
      SpeichernExecute();
      // A Save As cancelled, or a read-only file left alone: the changes are not given up.
      return !PatchModel1.Changed;
    case TSaveAnswer::No:
      // Given up only once another design has taken its place: a file dialog cancelled after
      // this keeps the design, its changes and its recovery copy.
      return true;
    case TSaveAnswer::Cancel:
      break;
  }
  return false;
}

TReadOnlyAnswer TMainDialogs::AskReadOnly(QWidget*, const std::string&) {
  return TReadOnlyAnswer::Cancel;
}

void TMainForm::LoadPatchPanelExecute() {
  if (!AskToSave()) return;
  std::string FileName;
  if (!FDialogs.ChoosePanel(this, FileName)) return;
  NewDesign(FileName);
}

void TMainForm::NewDesign(const std::string& FileName) {
  // Read aside, so that a definition that cannot be read (or not even opened) changes nothing:
  // the panel, its file name and the open design stay as they were.
  TPatchPanel Chosen;
  Chosen.FileName = FileName;
  bool Read = false;
  try {
    Read = Chosen.LoadFromFile();
  } catch (const EStreamError&) {
  }
  if (!Read)
    throw EFOpenError(tr("The panel definition \"%1\" cannot be read: it is missing, unreadable "
                         "or not a panel definition.")
                          .arg(PathText(ExtractFileName(FileName)))
                          .toStdString());
  PatchPanel1 = Chosen;
  statusBar()->clearMessage();  // a note on the design before is no longer true
  PatchModel1.ClearFigures();
  DropRecovery();  // the design before was saved or given up
  PatchModel1.SetActive(true);
  if (ZoomShowsScreen()) ApplyZoomBox();  // a number in the box is not applied again here
  ShowZoom();
  ScreenViewer1->UpdateSize();
  DocumentFileName.clear();
  PatchModel1.AnnounceChange();
  ScreenViewer1->SetDrawTool(TDrawTool::Select);  // also runs UpdateToolsAndCaption
}

void TMainForm::LadenExecute() {
  if (!AskToSave()) return;
  std::string FileName;
  if (!FDialogs.ChooseOpenFile(this, FileName)) return;
  OpenDocument(FileName);
}

void TMainForm::OpenFile(const std::string& FileName) {
  RunCommand(
      [&] {
        // A file given to start with replaces the design shown (a restored one, say) only as
        // Open does: after the save question.
        if (!AskToSave()) return;
        const QString Suffix = QFileInfo(PathText(FileName)).suffix();
        if (Suffix.compare("ppd", Qt::CaseInsensitive) == 0)
          NewDesign(FileName);
        else
          OpenDocument(FileName);
      },
      [this] { Settle(); });
}

namespace {

const char* const kRecentKey = "RecentDocuments";

}  // namespace

std::vector<std::string> TMainForm::RecentDocuments() const {
  std::vector<std::string> Files;
  for (const QString& Path : ProgramSettings().value(kRecentKey).toStringList())
    if (static_cast<int>(Files.size()) < kRecentDocuments) Files.push_back(PathBytes(Path));
  return Files;
}

void TMainForm::RememberRecent(const std::string& FileName) {
  const QString Path = QFileInfo(PathText(FileName)).absoluteFilePath();
  QStringList Paths = ProgramSettings().value(kRecentKey).toStringList();
  Paths.removeAll(Path);
  Paths.prepend(Path);
  while (Paths.size() > kRecentDocuments) Paths.removeLast();
  ProgramSettings().setValue(kRecentKey, Paths);
  // A disabled menu never opens to fill itself: the first entry enables it now.
  FillRecentMenu();
}

void TMainForm::FillRecentMenu() {
  RecentMenu->clear();
  int Number = 0;
  for (const std::string& File : RecentDocuments()) {
    if (!FileExists(File)) continue;  // moved or deleted since: nothing to offer
    ++Number;
    const QString Caption =
        QString("&%1 %2").arg(Number).arg(PathText(ExtractFileName(File)).replace('&', "&&"));
    QAction* Item = RecentMenu->addAction(Caption);
    Item->setStatusTip(PathText(File));
    Item->setToolTip(PathText(File));
    connect(Item, &QAction::triggered, this, [this, File] {
      RunCommand(
          [&] {
            if (AskToSave()) OpenDocument(File);
          },
          [this] { Settle(); });
    });
  }
  RecentMenu->setEnabled(Number > 0);
}

void TMainForm::OpenDocument(const std::string& FileName) {
  // The name the design saves under always belongs to what is shown: a refused or failed open
  // keeps both, a damaged file read in part has no name.
  switch (PatchModel1.LoadFromFile(FileName)) {
    case TPatchModel::TLoadResult::Loaded:
      DocumentFileName = FileName;
      statusBar()->clearMessage();
      RememberRecent(FileName);
      DropRecovery();  // the design before was saved or given up
      break;
    case TPatchModel::TLoadResult::Partial:
      DocumentFileName.clear();
      PartialOpenNote(FileName);
      DropRecovery();
      RecoveryChanged();  // changed without a step of the history
      break;
    case TPatchModel::TLoadResult::Refused:
      UpdateToolsAndCaption();
      return;
  }
  ScreenViewer1->SetDrawTool(TDrawTool::Select);  // also runs UpdateToolsAndCaption
}

void TMainForm::PartialOpenNote(const std::string& FileName) {
  const QString Note = tr("What could be read is shown as a new design without a name; "
                          "\"%1\" is unchanged.")
                           .arg(PathText(ExtractFileName(FileName)));
  // Also in the status line while that design is shown: the box is gone with its OK.
  statusBar()->showMessage(Note);
  if (PatchModel1.Prompt) PatchModel1.Prompt->ShowError(Note.toStdString());
}

bool TMainForm::NothingLoaded(const char* Message) {
  if (PatchModel1.Active()) return false;
  statusBar()->showMessage(tr(Message), 10000);
  return true;
}

void TMainForm::SpeichernExecute() {
  if (NothingLoaded(kNothingToSave)) return;
  if (FileExists(DocumentFileName))
    SaveDocumentAs(DocumentFileName);
  else
    SpeichernAlsExecute();
}

void TMainForm::SpeichernAlsExecute() {
  if (NothingLoaded(kNothingToSave)) return;
  std::string FileName;
  if (!FDialogs.ChooseSaveFile(this, FileName)) return;
  SaveDocumentAs(FileName);
}

bool TMainForm::SaveDocumentAs(const std::string& FileName) {
  try {
    PatchModel1.SaveToFile(FileName);
  } catch (const EReadOnlyFile&) {
    if (FDialogs.AskReadOnly(this, ExtractFileName(FileName)) == TReadOnlyAnswer::SaveAs)
      SpeichernAlsExecute();
    return !PatchModel1.Changed;
  }
  DocumentFileName = FileName;
  // Said, in place of a note on an earlier Open, which no longer applies.
  statusBar()->showMessage(tr("Saved as \"%1\".").arg(PathText(ExtractFileName(FileName))));
  DropRecovery();
  RememberRecent(FileName);
  UpdateToolsAndCaption();
  return true;
}

bool TMainForm::FormCloseQuery() {
  // The one save question, with the outcome it has before New and Open: after Yes and a Save As
  // that saved, the window closes.
  return AskToSave();
}

}  // namespace qm
