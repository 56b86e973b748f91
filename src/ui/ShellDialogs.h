// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "labels/PortPattern.h"
#include "model/PatchModel.h"
#include "ui/Main.h"

namespace qm {

class TAboutF;
class THowToForm;
class TNewF;

// The folder the document dialogs (Open, Save As) start in: the working directory, unless the
// user cannot write there, as in the installed panels' folder that the application menu starts
// the program in; then the user's documents folder, or the home folder where there is none.
QString DocumentFolder(const QString& WorkingDirectory);

// The real answers to the questions of the main window and the document: message boxes, the
// new-panel dialog, the file dialogs, the about box and the help window.
class TShellDialogs : public TMainDialogs, public TUserPrompt {
 public:
  TNewF* NewF = nullptr;
  TAboutF* AboutF = nullptr;
  THowToForm* HowToForm = nullptr;

  TSaveAnswer AskSaveChanges(QWidget* Owner) override;
  TReadOnlyAnswer AskReadOnly(QWidget* Owner, const std::string& Name) override;
  bool AskReplacePages(QWidget* Owner, const std::vector<std::string>& Existing) override;
  std::vector<TRecoveryChoice> ChooseRecovery(QWidget* Owner,
                                              const std::vector<TRecoveryCopy>& Copies) override;
  bool ChoosePanel(QWidget* Owner, std::string& FileName) override;
  bool ChooseOpenFile(QWidget* Owner, std::string& FileName) override;
  bool ChooseSaveFile(QWidget* Owner, std::string& FileName) override;
  void ShowAbout(QWidget* Owner) override;
  void ShowHelp(QWidget* Owner, bool Show) override;
  bool ChooseExportFile(QWidget* Owner, std::string& FileName, TExportFormat& Format,
                        QPageLayout& Page) override;
  void ShowDesignCheck(QWidget* Owner, const std::vector<std::string>& Problems) override;
  bool ChooseDocuments(QWidget* Owner, const std::string& Title,
                       std::vector<std::string>& Files) override;

  bool ChooseLabelsToImport(QWidget* Owner, std::string& FileName) override;
  bool ChooseLabelsToExport(QWidget* Owner, std::string& FileName) override;
  bool FillPorts(QWidget* Owner, const TPatchPanel& Panel, TLabelSheet& Labels) override;
  bool ChooseLibraryPanel(QWidget* Owner, std::string& FileName) override;
  bool EditPanel(QWidget* Owner, const TPanelDraft& Draft, std::string& Saved) override;
  bool ChooseSheetColumns(QWidget* Owner, const std::string& Sheet, const TPatchPanel& Panel,
                          const std::string& Document, TLabelSheet& Labels) override;

  void ShowError(const std::string& Text) override;
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override;

 private:
  // The Fill Ports dialog starts from the pattern last confirmed in this run.
  std::optional<TPortPattern> FLastPattern;
};

}  // namespace qm
