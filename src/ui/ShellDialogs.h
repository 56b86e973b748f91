#pragma once
#include "model/PatchModel.h"
#include "ui/Main.h"

namespace qm {

class TAboutF;
class THowToForm;
class TNewF;

// The real answers to the questions of the main window and the document: message boxes, the
// new-panel dialog, the file dialogs, the about box and the help window.
class TShellDialogs : public TMainDialogs, public TUserPrompt {
 public:
  TNewF* NewF = nullptr;
  TAboutF* AboutF = nullptr;
  THowToForm* HowToForm = nullptr;

  TSaveAnswer AskSaveChanges(QWidget* Owner) override;
  bool ChoosePanel(QWidget* Owner, std::string& FileName) override;
  bool ChooseOpenFile(QWidget* Owner, std::string& FileName) override;
  bool ChooseSaveFile(QWidget* Owner, std::string& FileName) override;
  void ShowAbout(QWidget* Owner) override;
  void ShowHelp(QWidget* Owner, bool Show) override;

  void ShowError(const std::string& Text) override;
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override;
};

}  // namespace qm
