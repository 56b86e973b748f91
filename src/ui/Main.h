// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/LabelSheet.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/PrintoutExport.h"
#include "model/RecoveryStore.h"
#include "model/StripPacking.h"
#include "ui/RecoverForm.h"
#include "view/ScreenViewer.h"

class QAction;
class QComboBox;
class QMenu;
class QPageSetupDialog;
class QPrintDialog;
class QScrollArea;
class QThreadPool;
class QTimer;
class QToolBar;
class QToolButton;

namespace qm {

class TCalibrationBox;
class TPatchPrint;

// The answers to "Save changes of current Patchpanel?"; Cancel (also Escape) stops the command
// that asked.
enum class TSaveAnswer { Yes, No, Cancel };
// The answers to ""x.ppf" is read-only.", asked when Save meets a file it may not replace.
enum class TReadOnlyAnswer { SaveAs, Cancel };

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
  // The "Load Patchpanel" and "Save Patchpanel" file dialogs.
  virtual bool ChooseOpenFile(QWidget* Owner, std::string& FileName) = 0;
  virtual bool ChooseSaveFile(QWidget* Owner, std::string& FileName) = 0;
  virtual void ShowAbout(QWidget* Owner) = 0;
  // Shows or hides the help window.
  virtual void ShowHelp(QWidget* Owner, bool Show) = 0;
  // The "Export" file dialog; true with the chosen name, the format it asks for and the paper and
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
  // The columns of a sheet without row and port columns (its bytes); true on OK with its labels
  // placed on the panel and the columns it leaves unused. Cancelled unless answered.
  virtual bool ChooseSheetColumns(QWidget* Owner, const std::string& Sheet,
                                  const TPatchPanel& Panel, TLabelSheet& Labels);
};

// The largest zoom the window applies, in percent: at 3000 % the widest panels are some 60,000
// pixels wide, which the view still paints quickly; beyond it a typed value is taken as 3000.
constexpr int32_t kMaxZoom = 3000;

// The program's main window: owns the panel definition, the document, the view and printing,
// and runs every command from the menus, the tool bar, the view's popup menu and the keyboard.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Dialogs and Prompt are not owned; they must outlive the window.
  TMainForm(TMainDialogs& Dialogs, TUserPrompt& Prompt, QWidget* Parent = nullptr);
  ~TMainForm() override;

  std::string DocumentFileName;
  // Where the design's recovery copy goes while it has unsaved changes; none: no copy. Not
  // owned.
  TRecoveryStore* Recovery = nullptr;
  // The design changed: its recovery copy is written within 5 s of the last change and at least
  // every 30 s while changes go on, off the window's thread.
  void RecoveryChanged();
  // Writes the recovery copy now (its bytes are taken here; the file is written off the window's
  // thread), or removes it when there are no unsaved changes.
  void WriteRecovery();
  // Removes the recovery copy: the design was saved, or its changes given up.
  void DropRecovery();
  // Waits until the copies asked for are written or removed.
  void FinishRecovery();
  // Offers the copies of instances gone since, and restores, discards or keeps each as chosen.
  // A copy restored is removed once this instance's own copy of the work is written (or the work
  // is saved or given up); one that reads only in part is shown as a design without a name and
  // set aside; one kept for later, or whose panel cannot be found, is offered again next time.
  void OfferRecovery(const std::vector<TRecoveryCopy>& Copies);
  // Runs once the window has closed (its close was not refused).
  std::function<void()> OnClosed;

  TPatchPanel PatchPanel1;
  TPatchModel PatchModel1;
  TScreenViewer* ScreenViewer1 = nullptr;
  std::unique_ptr<TPatchPrint> PatchPrint1;
  std::unique_ptr<QPrintDialog> PrintDialog1;
  std::unique_ptr<QPageSetupDialog> PrinterSetupDialog1;
  TCalibrationBox* CalibrationBox1 = nullptr;  // in PrinterSetupDialog1

  QToolBar* ToolBar1 = nullptr;
  QComboBox* ZoomCombo = nullptr;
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
  // Help ▸ User Guide (F1): the guide in the desktop's browser.
  QAction* UserGuide = nullptr;
  // The folder the user guide is looked for from (see UserGuideFile); empty for the executable's.
  QString ProgramDir;

  void FormCreate();
  void ZoomComboChange();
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
  // What New and Open do once their dialogs have chosen the file.
  void NewDesign(const std::string& PanelFileName);
  void OpenDocument(const std::string& FileName);
  // A file given to the program to start with (from the file manager): a panel definition
  // (.ppd) starts a new design on it, any other file is opened as a document. A file that
  // cannot be used is reported as Open reports it; the window stays as it was.
  void OpenFile(const std::string& FileName);
  // The documents Open Recent lists, most recent first, at most kRecentDocuments; kept across
  // runs in the settings.
  static constexpr int kRecentDocuments = 8;
  std::vector<std::string> RecentDocuments() const;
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
  // Ctrl+wheel over the view: the next zoom of the zoom box's list up (Steps > 0) or down, with
  // the point under the pointer (in the scroll box's viewport) kept where it is.
  void ZoomStep(int Steps, QPoint At);
  void PrintPreviewExecute();
  void PrintCalibrationPageExecute();
  void ExportExecute();
  void PrintSeveralExecute();
  void ExportSeveralExecute();
  void CheckDesignExecute();
  void ImportLabelsExecute();
  void ExportLabelsExecute();
  void FillPortsExecute();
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
  // The save question before New and Open; false when the user cancelled, or the changes are
  // still unsaved after answering Yes. After No, the recovery copy stays until another design
  // has taken this one's place.
  bool AskToSave();
  // Restores one recovery copy after the save question; false when nothing was restored.
  bool RestoreCopy(const TRecoveryCopy& Copy);
  // A recovery copy has been written (Failure empty) or not: the window says so, once in a
  // message and in the status line until one is written.
  void RecoveryWritten(const QString& Failure);
  // The copy the design was restored from goes: its work is kept elsewhere now.
  void DiscardRestoredCopy();
  // Saves the document to FileName and names it so. A read-only file is not replaced: the user
  // is offered Save As instead. False when the document was not saved.
  bool SaveDocumentAs(const std::string& FileName);
  // Names the Undo and Redo commands after the steps they would take.
  void UpdateUndoRedo();
  bool FormCloseQuery();
  void CreatePrintDialogs();
  // Puts FileName at the head of the recent documents.
  void RememberRecent(const std::string& FileName);
  // Fills Open Recent with the recent documents that still exist.
  void FillRecentMenu();
  // Tells, in a message box and the status line, that a damaged FileName was read in part.
  void PartialOpenNote(const std::string& FileName);
  // Reads the documents chosen for Print Several or Export Several (Title) into Files; false when
  // none were chosen or a read was refused.
  bool ReadSeveral(const std::string& Title, TPackedFiles& Files);
  // Names the files an export wrote in the status line.
  void ShowExported(const std::vector<std::string>& Files);
  // The Export dialog; what it chose for paper and orientation becomes the page setup.
  bool ChooseExportFile(std::string& FileName, TExportFormat& Format);
  // Asks before an export replaces existing pages.
  TConfirmReplace ReplacePagesQuestion();
  // True, with Message in the status line, while no panel is loaded.
  bool NothingLoaded(const char* Message);
  // Whether the zoom box shows "Screen", in any letter case.
  bool ZoomShowsScreen() const;
  // Sets the view's zoom from the box while a panel is loaded; false when the box holds no zoom.
  bool ApplyZoomBox();
  // The box shows the view's zoom, the one in force, unless it reads "Screen".
  void ShowZoom();

  TMainDialogs& FDialogs;
  QTimer* FRecoveryQuiet = nullptr;              // 5 s after the last change
  QTimer* FRecoveryLongest = nullptr;            // 30 s after the first change not yet written
  std::unique_ptr<QThreadPool> FRecoveryWriter;  // one thread: copies are written in order
  bool FRecoveryFailureTold = false;             // a copy could not be written, and was told
  std::optional<TRecoveryCopy> FRestored;        // the copy the design was restored from
  int FWheelZoom = 0;  // a wheel's turn towards the next zoom step, in eighths of a degree
};

}  // namespace qm
