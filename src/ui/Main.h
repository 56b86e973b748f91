// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DesignDocument.h"
#include "document/DocumentSession.h"
#include "document/RecoveryStore.h"
#include "formats/LabelSheet.h"
#include "formats/PanelDraft.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/PrintoutExport.h"
#include "print/StripPacking.h"
#include "ui/RecoverForm.h"
#include "view/ScreenViewer.h"
#include "view/ZoomControl.h"

class QAction;
class QComboBox;
class QMenu;
class QPageSetupDialog;
class QPrintDialog;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace qm {

class TCalibrationBox;
class TStartPage;
class TPatchPrint;

// What the main window asks the user. The program answers with real dialogs; tests script it.
class TMainDialogs {
 public:
  virtual ~TMainDialogs() = default;
  // "Save changes of current Patchpanel?" with Yes, No and Cancel.
  virtual TSaveAnswer AskSaveChanges(QWidget* Owner) = 0;
  // ""x.ppf" is read-only." with Save As... and Cancel, Name being the file's name. Cancel
  // unless answered.
  virtual TReadOnlyAnswer AskReadOnly(QWidget* Owner, const std::string& Name);
  // Whether the pages of an export may replace the files of these paths; No unless answered.
  virtual bool AskReplacePages(QWidget* Owner, const std::vector<std::string>& Existing);
  // "Recover Unsaved Work": a choice for each copy, in their order; Later for all unless answered.
  virtual std::vector<TRecoveryChoice> ChooseRecovery(QWidget* Owner,
                                                      const std::vector<TRecoveryCopy>& Copies);
  // The new-panel dialog; true with the chosen definition's full path on OK.
  virtual bool ChoosePanel(QWidget* Owner, std::string& FileName) = 0;
  // The "Load Patchpanel" and "Save Patchpanel" file dialogs; Save starts at FileName as it
  // comes in (the document's own name), when there is one.
  virtual bool ChooseOpenFile(QWidget* Owner, std::string& FileName) = 0;
  virtual bool ChooseSaveFile(QWidget* Owner, std::string& FileName) = 0;
  virtual void ShowAbout(QWidget* Owner) = 0;
  // Shows or hides the help window.
  virtual void ShowHelp(QWidget* Owner, bool Show) = 0;
  // The "Export" file dialog, starting at FileName as it comes in when there is one; true with
  // the chosen name, the format it asks for and the paper and
  // orientation (Page, shown as it comes in). Declines unless answered.
  virtual bool ChooseExportFile(QWidget* Owner, std::string& FileName, TExportFormat& Format,
                                QPageLayout& Page);
  // The document files of Print Several or Export Several (Title): the open design takes part
  // only as its saved file. Declines unless answered.
  virtual bool ChooseDocuments(QWidget* Owner, const std::string& Title,
                               std::vector<std::string>& Files);
  // What the design check found: its problems, or none. Shows nothing unless answered.
  virtual void ShowDesignCheck(QWidget* Owner, const std::vector<std::string>& Problems);

  // The label sheets' file dialogs "Import Labels" and "Export Labels"; false when cancelled.
  // These three answer as a cancelled dialog unless a shell gives them dialogs.
  virtual bool ChooseLabelsToImport(QWidget* Owner, std::string& FileName);
  virtual bool ChooseLabelsToExport(QWidget* Owner, std::string& FileName);
  // The Fill Ports dialog for the panel; true with the labels it makes on OK.
  virtual bool FillPorts(QWidget* Owner, const TPatchPanel& Panel, TLabelSheet& Labels);
  // File > New from Library: true with the chosen panel's definition. Declines unless answered.
  virtual bool ChooseLibraryPanel(QWidget* Owner, std::string& FileName);
  // The panel editor on Draft; true with the definition it saved into the user's library.
  // Declines unless answered.
  virtual bool EditPanel(QWidget* Owner, const TPanelDraft& Draft, std::string& Saved);
  // The columns of a sheet without row and port columns (its bytes); true on OK with its labels
  // placed on the panel and the columns it leaves unused. Cancelled unless answered.
  // Document: the open design's file, whose device the dialog chooses.
  virtual bool ChooseSheetColumns(QWidget* Owner, const std::string& Sheet,
                                  const TPatchPanel& Panel, const std::string& Document,
                                  TLabelSheet& Labels);
};

// The program's main window: owns the panel definition, the document, the view and printing,
// and runs every command from the menus, the tool bar, the view's popup menu and the keyboard.
class TMainForm : public QMainWindow {
  Q_OBJECT

  // First of the members: PatchPanel1 and PatchModel1 are its panel and figures.
  TDesignDocument FDocument;

 public:
  // Dialogs and Prompt are not owned; they must outlive the window.
  TMainForm(TMainDialogs& Dialogs, TUserPrompt& Prompt, QWidget* Parent = nullptr);
  ~TMainForm() override;

  // The design's life: its file name, unsaved state, recovery copy and the file commands.
  TDocumentSession& Session() { return *FSession; }
  // Runs once the window has closed (its close was not refused).
  std::function<void()> OnClosed;

  // The design shown: its panel and its figures are the document's.
  TDesignDocument& Document() { return FDocument; }
  TPatchPanel& PatchPanel1;
  TPatchModel& PatchModel1;
  TScreenViewer* ScreenViewer1 = nullptr;
  std::unique_ptr<TPatchPrint> PatchPrint1;
  std::unique_ptr<QPrintDialog> PrintDialog1;
  std::unique_ptr<QPageSetupDialog> PrinterSetupDialog1;
  TCalibrationBox* CalibrationBox1 = nullptr;  // in PrinterSetupDialog1

  QToolBar* ToolBar1 = nullptr;
  QComboBox* ZoomCombo = nullptr;
  TZoomControl* Zoom = nullptr;  // keeps ZoomCombo and the view's zoom together
  QScrollArea* ScrollBox1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // File ▸ Open Recent: the last documents opened or saved, most recent first.
  QMenu* RecentMenu = nullptr;

  // The actions, in the order of the action list.
  QAction* NewText = nullptr;
  QAction* NewBar = nullptr;
  QAction* DeleteActiveFigure = nullptr;
  QAction* LoadPatchPanel = nullptr;
  QAction* Select = nullptr;
  QAction* Print = nullptr;
  QAction* PrintSetup = nullptr;
  QAction* Laden = nullptr;
  QAction* Speichern = nullptr;
  QAction* Exit = nullptr;
  QAction* SpeichernAls = nullptr;
  QAction* About = nullptr;
  QAction* Duplicate = nullptr;
  QAction* Undelete = nullptr;
  QAction* HowTo = nullptr;
  QAction* NewColor = nullptr;
  // Undo and Redo say what they take back or repeat ("Undo Move").
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
  QAction* PrintPreview = nullptr;
  QAction* PrintCalibrationPage = nullptr;
  QAction* Export = nullptr;
  // Several documents' label rows packed on shared pages.
  QAction* PrintSeveral = nullptr;
  QAction* ExportSeveral = nullptr;
  QAction* CheckDesign = nullptr;
  // Port labels from and to CSV sheets, and by pattern.
  QAction* ImportLabels = nullptr;
  QAction* ExportLabels = nullptr;
  QAction* FillPorts = nullptr;
  // The selection: every figure, its edit dialog, its texts fitted to their ports.
  QAction* SelectAll = nullptr;
  QAction* EditSelection = nullptr;
  QAction* FitSelection = nullptr;
  // Help ▸ User Guide (F1): the guide in the desktop's browser.
  QAction* UserGuide = nullptr;
  QAction* NewFromLibrary = nullptr;
  QAction* NewPanelDefinition = nullptr;
  QAction* EditPanelDefinition = nullptr;
  QStackedWidget* Pages = nullptr;  // the start page while no design is open, else the view
  TStartPage* StartPage1 = nullptr;
  // The folder the user guide is looked for from (see UserGuideFile); empty for the executable's.
  QString ProgramDir;

  void FormCreate();
  void ScreenViewer1DrawToolChange();
  void PatchModel1DataChange();
  // After a command failed: the view sized and painted for the document as it now is, the caption
  // and tool marks true to it.
  void Settle();
  void UpdateToolsAndCaption();

  void SelectExecute();
  void NewTextExecute();
  void NewBarExecute();
  void NewColorExecute();
  void DeleteActiveFigureExecute();
  void UndeleteExecute();
  void DuplicateExecute();
  void LoadPatchPanelExecute();
  void LadenExecute();
  // A file given to the program to start with (from the file manager), handed to the session;
  // a file that cannot be used is reported as Open reports it.
  void OpenFile(const std::string& FileName);
  void SpeichernExecute();
  void SpeichernAlsExecute();
  void PrintExecute();
  void PrintSetupExecute();
  void ExitExecute();
  void AboutExecute();
  void HowToExecute();
  void UserGuideExecute();
  void UndoExecute();
  void RedoExecute();
  void PrintPreviewExecute();
  void PrintCalibrationPageExecute();
  void ExportExecute();
  void PrintSeveralExecute();
  void ExportSeveralExecute();
  void CheckDesignExecute();
  void ImportLabelsExecute();
  void ExportLabelsExecute();
  void FillPortsExecute();
  void SelectAllExecute();
  void EditSelectionExecute();
  void FitSelectionExecute();
  void NewFromLibraryExecute();
  void NewPanelDefinitionExecute();
  void EditPanelDefinitionExecute();
  // The start page while no design is open, the view once one is.
  void ShowPage();
  // Printing hooks for tape printers: the print system's queues, jobs as the tool sends them.
  void InstallTapePrinting();
  // The help window was hidden: unmark HowTo.
  void HowToHidden();

  // The tool button of an action, by its object name ("SelectBtn", "NewBtn", ...).
  QToolButton* ToolButton(const char* Name) const;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  // The window's colours: white, or a dark desktop's, as the desktop's palette is now.
  void FollowDesktopLook();
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  // The session and the window's answers to its questions, made once the view exists.
  void CreateSession(TUserPrompt& Prompt);
  // Names the Undo and Redo commands after the steps they would take.
  void UpdateUndoRedo();
  void CreatePrintDialogs();
  // Fills Open Recent with the recent documents that still exist.
  void FillRecentMenu();
  // Reads the documents chosen for Print Several or Export Several (Title) into Files; false when
  // none were chosen or a read was refused.
  bool ReadSeveral(const std::string& Title, TPackedFiles& Files);
  // Names the files an export wrote in the status line.
  void ShowExported(const std::vector<std::string>& Files);
  // The Export dialog, starting at the document's name as a PDF in its folder; what it chose for
  // paper and orientation becomes the page setup.
  bool ChooseExportFile(std::string& FileName, TExportFormat& Format);
  // Asks before an export replaces existing pages.
  TConfirmReplace ReplacePagesQuestion();
  // True, with Message in the status line, while no panel is loaded.
  bool NothingLoaded(const char* Message);

  TMainDialogs& FDialogs;
  std::unique_ptr<TDocumentQuestions> FQuestions;
  std::unique_ptr<TDocumentSession> FSession;
};

}  // namespace qm
