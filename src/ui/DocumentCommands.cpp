// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of a design's life: the document session's questions answered with the
// window's dialogs, File ▸ Open Recent, and the file commands handed to the session.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "core/PathText.h"
#include "core/Stream.h"
#include "document/PanelLibrary.h"
#include "ui/Main.h"
#include "ui/StartPage.h"
#include "view/Command.h"

namespace qm {

// The session asks through the window's dialogs, owned by the window; the document's own
// questions (an error, a moved panel) go to the prompt the program gave the window.
class TWindowQuestions : public TDocumentQuestions {
 public:
  TWindowQuestions(TMainForm& Form, TMainDialogs& Dialogs, TUserPrompt& Prompt)
      : FForm(Form), FDialogs(Dialogs), FPrompt(Prompt) {}

  void ShowError(const std::string& Text) override { FPrompt.ShowError(Text); }
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override {
    return FPrompt.OpenPanelDefinition(InitialName, FileName);
  }
  TSaveAnswer AskSaveChanges() override { return FDialogs.AskSaveChanges(&FForm); }
  TReadOnlyAnswer AskReadOnly(const std::string& Name) override {
    return FDialogs.AskReadOnly(&FForm, Name);
  }
  bool ChoosePanel(std::string& FileName) override {
    return FDialogs.ChoosePanel(&FForm, FileName);
  }
  bool ChooseOpenFile(std::string& FileName) override {
    return FDialogs.ChooseOpenFile(&FForm, FileName);
  }
  bool ChooseSaveFile(std::string& FileName) override {
    return FDialogs.ChooseSaveFile(&FForm, FileName);
  }
  std::vector<TRecoveryChoice> ChooseRecovery(const std::vector<TRecoveryCopy>& Copies) override {
    return FDialogs.ChooseRecovery(&FForm, Copies);
  }
  void ShowStatus(const std::string& Text, int TimeoutMs) override {
    if (Text.empty())
      FForm.statusBar()->clearMessage();
    else
      FForm.statusBar()->showMessage(QString::fromStdString(Text), TimeoutMs);
  }

 private:
  TMainForm& FForm;
  TMainDialogs& FDialogs;
  TUserPrompt& FPrompt;
};

std::vector<TRecoveryChoice> TMainDialogs::ChooseRecovery(
    QWidget*, const std::vector<TRecoveryCopy>& Copies) {
  return std::vector<TRecoveryChoice>(Copies.size(), TRecoveryChoice::Later);
}

TReadOnlyAnswer TMainDialogs::AskReadOnly(QWidget*, const std::string&) {
  return TReadOnlyAnswer::Cancel;
}

void TMainForm::CreateSession(TUserPrompt& Prompt) {
  FQuestions = std::make_unique<TWindowQuestions>(*this, FDialogs, Prompt);
  FSession = std::make_unique<TDocumentSession>(FDocument, *FQuestions);
  FSession->OnDesignShown = [this] {
    PatchModel1DataChange();                        // "Screen" fits the new panel
    ScreenViewer1->SetDrawTool(TDrawTool::Select);  // also runs UpdateToolsAndCaption
  };
  FSession->OnStateChanged = [this] { UpdateToolsAndCaption(); };
  // A disabled menu never opens to fill itself: the first entry enables it now.
  FSession->Recent().OnChange = [this] { FillRecentMenu(); };
}

void TMainForm::LoadPatchPanelExecute() {
  FSession->New();
}

bool TMainDialogs::ChooseLibraryPanel(QWidget*, std::string&) {
  return false;
}

bool TMainDialogs::EditPanel(QWidget*, const TPanelDraft&, std::string&) {
  return false;
}

void TMainForm::NewFromLibraryExecute() {
  std::string Definition;
  if (FDialogs.ChooseLibraryPanel(this, Definition)) FSession->NewOn(Definition);
}

namespace {

// The editor's fields for a panel definition: its readable description when there is one
// beside it, else its geometry.
TPanelDraft DraftOf(const TPatchPanel& Panel) {
  TPanelDraft Draft;
  const QFileInfo File(PathText(Panel.FileName));
  Draft.Name = PathBytes(File.completeBaseName());
  QFile Readable(File.dir().filePath(File.completeBaseName() + ".panel"));
  if (Readable.open(QIODevice::ReadOnly) && Draft.ReadText(Readable.readAll().toStdString()))
    return Draft;
  TPanelGeometry G;
  G.OutlineTop = Panel.OutlineTop, G.OutlineLeft = Panel.OutlineLeft;
  G.OutlineBottom = Panel.OutlineBottom, G.OutlineRight = Panel.OutlineRight;
  G.PortRadius = Panel.PortRadius, G.LabelLeft = Panel.LabelLeft;
  G.LabelWidth = Panel.LabelWidth, G.LabelHeight = Panel.LabelHeight;
  G.PortColumns.assign(Panel.PortColumns.begin(), Panel.PortColumns.end());
  G.PortRows.assign(Panel.PortRows.begin(), Panel.PortRows.end());
  G.LabelRows.assign(Panel.LabelRows.begin(), Panel.LabelRows.end());
  Draft.ReadGeometry(G);
  Draft.Description = PanelDescriptionOf(Panel.FileName);
  return Draft;
}

}  // namespace

void TMainForm::NewPanelDefinitionExecute() {
  TPanelDraft Draft;
  std::string Saved;
  if (!FDialogs.EditPanel(this, Draft, Saved)) return;
  StartPage1->Refresh();
  statusBar()->showMessage(
      tr("\"%1\" is in your panels: File > New from Library starts a design on it.")
          .arg(PathText(ExtractFileName(Saved))));
}

void TMainForm::EditPanelDefinitionExecute() {
  TPatchPanel Chosen;
  const bool Open = PatchModel1.Active();
  if (Open) {
    Chosen = PatchPanel1;
  } else {
    if (!FDialogs.ChooseLibraryPanel(this, Chosen.FileName)) return;
    if (!Chosen.LoadFromFile()) return;
  }
  std::string Saved;
  if (!FDialogs.EditPanel(this, DraftOf(Chosen), Saved)) return;
  StartPage1->Refresh();
  // The open design goes onto the panel as saved: its own file, now in the user's panels.
  if (Open) FSession->ReloadPanel(Saved);
  statusBar()->showMessage(
      tr("\"%1\" is saved in your panels.").arg(PathText(ExtractFileName(Saved))));
}

void TMainForm::LadenExecute() {
  FSession->Open();
}

void TMainForm::SpeichernExecute() {
  FSession->Save();
}

void TMainForm::SpeichernAlsExecute() {
  FSession->SaveAs();
}

void TMainForm::OpenFile(const std::string& FileName) {
  RunCommand([&] { FSession->OpenFile(FileName); }, [this] { Settle(); });
}

void TMainForm::FillRecentMenu() {
  RecentMenu->clear();
  int Number = 0;
  for (const std::string& File : FSession->Recent().Files()) {
    if (!FileExists(File)) continue;  // moved or deleted since: nothing to offer
    ++Number;
    const QString Caption =
        QString("&%1 %2").arg(Number).arg(PathText(ExtractFileName(File)).replace('&', "&&"));
    QAction* Item = RecentMenu->addAction(Caption);
    Item->setStatusTip(PathText(File));
    Item->setToolTip(PathText(File));
    connect(Item, &QAction::triggered, this, [this, File] {
      RunCommand([&] { FSession->OpenRecent(File); }, [this] { Settle(); });
    });
  }
  RecentMenu->setEnabled(Number > 0);
}

}  // namespace qm
