// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its actions, menus, tool bar, zoom and view, and the wiring of the commands to
// their units (DocumentCommands, PrintCommands, LabelCommands).
#include "ui/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/PathText.h"
#include "core/Settings.h"
#include "core/Stream.h"
#include "model/DesignHistory.h"
#include "ui/FigureDialogs.h"
#include "ui/FormLook.h"
#include "ui/Icons.h"
#include "ui/PanelLibraryList.h"
#include "ui/StartPage.h"
#include "ui/UserGuide.h"
#include "view/Command.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

// The window's size and place, kept from one run to the next.
const char* const kGeometryKey = "MainWindow/Geometry";

// A menu item with its own caption that runs an action and mirrors its image, mark and
// shortcut; the shortcut itself stays with the action, so it works wherever the window has focus.
QAction* MenuItem(QMenu* Menu, QAction* Action, const QString& Caption = {}) {
  QAction* Item = Menu->addAction(Action->icon(), Caption.isEmpty() ? Action->text() : Caption);
  if (!Action->shortcut().isEmpty())
    Item->setText(Item->text() + '\t' + Action->shortcut().toString(QKeySequence::NativeText));
  Item->setStatusTip(Action->statusTip());
  Item->setCheckable(Action->isCheckable());
  Item->setChecked(Action->isChecked());
  QObject::connect(Item, &QAction::triggered, Action, [Action, Item] {
    Item->setChecked(Action->isChecked());  // the action decides its own mark
    Action->trigger();
  });
  QObject::connect(Action, &QAction::changed, Item,
                   [Action, Item] { Item->setChecked(Action->isChecked()); });
  return Item;
}

}  // namespace

TMainForm::TMainForm(TMainDialogs& Dialogs, TUserPrompt& Prompt, QWidget* Parent)
    : QMainWindow(Parent),
      PatchPanel1(FDocument.Panel()),
      PatchModel1(FDocument.Model()),
      FDialogs(Dialogs) {
  setObjectName("MainForm");
  InstallFigureDialogs();
  FollowDesktopLook();
  QFont Font = font();
  Font.setPixelSize(11);
  setFont(Font);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Base);
  // Not a Tab stop of its own: it shows no focus and Enter does nothing there; the view inside
  // takes the keys.
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  auto* Margin = new QWidget;
  auto* Layout = new QVBoxLayout(Margin);
  Layout->setContentsMargins(10, 10, 0, 0);  // the view keeps a 10-pixel margin left and top
  Layout->setSizeConstraint(QLayout::SetFixedSize);
  ScreenViewer1 = new TScreenViewer(Margin);
  ScreenViewer1->setObjectName("ScreenViewer1");
  Layout->addWidget(ScreenViewer1);
  ScrollBox1->setWidget(Margin);
  Pages = new QStackedWidget(this);
  Pages->setObjectName("Pages");
  Pages->addWidget(ScrollBox1);
  setCentralWidget(Pages);
  // A click on the white area around the panel is a click on empty space; the wheel zooms and
  // scrolls sideways there as over the view.
  ScreenViewer1->WatchSurroundings(Margin);
  ScreenViewer1->WatchSurroundings(ScrollBox1->viewport());
  ScrollBox1->viewport()->installEventFilter(this);

  PatchModel1.Viewer = ScreenViewer1;
  CreateSession(Prompt);
  PatchModel1.OnDataChange = [this](TPatchModel*) { PatchModel1DataChange(); };
  PatchModel1.KeepDesignCheck = true;
  ScreenViewer1->PatchModel = &PatchModel1;
  PatchPrint1 = std::make_unique<TPatchPrint>();
  PatchPrint1->PatchModel = &PatchModel1;
  InstallTapePrinting();
  ScreenViewer1->SetDrawTool(TDrawTool::None);
  ScreenViewer1->OnDrawToolChange = [this](TScreenViewer*) { ScreenViewer1DrawToolChange(); };

  CreateActions();
  CreateToolBar();
  CreateMenus();
  // While no design is open the window shows where to start; the library is listed once the
  // window stands, so that it costs the start nothing.
  StartPage1 = new TStartPage(RecentMenu, Pages);
  Pages->insertWidget(0, StartPage1);
  connect(StartPage1, &TStartPage::NewDesign, this, [this](const QString& Definition) {
    RunCommand([&] { FSession->NewOn(PathBytes(Definition)); }, [this] { Settle(); });
  });
  connect(StartPage1, &TStartPage::OpenRequested, Laden, &QAction::trigger);
  connect(StartPage1, &TStartPage::GuideRequested, UserGuide, &QAction::trigger);
  ShowPage();
  QTimer::singleShot(0, StartPage1, [this] { StartPage1->Refresh(); });
  statusBar()->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(true);

  ScreenViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ScreenViewer1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenu1->popup(ScreenViewer1->mapToGlobal(P)); });

  resize(642, 492);
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    // A screen smaller than the window (a high scale factor on a small display) gets a smaller
    // window, so that the scroll bars and the status line stay within reach.
    const QRect Area = Screen->availableGeometry();
    resize(size().boundedTo(Area.size()));
    move(Area.center() - rect().center());
  }
  // From the second start on, where and how large the user left it.
  restoreGeometry(ProgramSettings().value(kGeometryKey).toByteArray());
  QUndoStack& Steps = PatchModel1.History().Stack();
  for (auto Changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    connect(&Steps, Changed, this, [this] { UpdateUndoRedo(); });
  for (auto Changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    connect(&Steps, Changed, this, [this] { UpdateUndoRedo(); });
  UpdateUndoRedo();
  FormCreate();
  ScreenViewer1->setFocus();  // keys go to the view (arrows move the selection), not the zoom box
}

TMainForm::~TMainForm() {
  // Tearing down the widgets moves the focus out of the zoom box, and the members go before the
  // window's QObject: nothing may call back into the half-destroyed window.
  ZoomCombo->lineEdit()->disconnect(this);
  ZoomCombo->disconnect(this);
  QObject::disconnect(&PatchModel1.History().Stack(), nullptr, this, nullptr);
  FSession.reset();  // its last copies written, and told while the window still stands
}

void TMainForm::CreateActions() {
  struct TActionDef {
    QAction** Slot;
    const char* Name;
    const char* Hint;
    int Image;
    QKeySequence Shortcut;
    void (TMainForm::*Execute)();
    bool Markable;
  } const Defs[] = {
      {&NewText, "NewText", QT_TR_NOOP("Text tool"), 0, {}, &TMainForm::NewTextExecute, true},
      {&NewBar, "NewBar", QT_TR_NOOP("Bar tool"), 1, {}, &TMainForm::NewBarExecute, true},
      {&DeleteActiveFigure, "DeleteActiveFigure", QT_TR_NOOP("Deletes the selected figures."), 3,
       QKeySequence(Qt::Key_Delete), &TMainForm::DeleteActiveFigureExecute, false},
      {&LoadPatchPanel, "LoadPatchPanel", QT_TR_NOOP("Creates a new document."), 4,
       QKeySequence(Qt::CTRL | Qt::Key_N), &TMainForm::LoadPatchPanelExecute, false},
      {&Select, "Select", QT_TR_NOOP("Selection tool"), 2, {}, &TMainForm::SelectExecute, true},
      {&Print, "Print", QT_TR_NOOP("Prints the current document."), 8,
       QKeySequence(Qt::CTRL | Qt::Key_P), &TMainForm::PrintExecute, false},
      {&PrintSetup,
       "PrintSetup",
       QT_TR_NOOP("Changes the printer properties."),
       7,
       {},
       &TMainForm::PrintSetupExecute,
       false},
      {&Laden, "Laden", QT_TR_NOOP("Opens an existing document."), 5,
       QKeySequence(Qt::CTRL | Qt::Key_O), &TMainForm::LadenExecute, false},
      {&Speichern, "Speichern", QT_TR_NOOP("Saves current document."), 6,
       QKeySequence(Qt::CTRL | Qt::Key_S), &TMainForm::SpeichernExecute, false},
      {&Exit, "Exit", QT_TR_NOOP("Quits Quillmark."), -1, QKeySequence(Qt::ALT | Qt::Key_F4),
       &TMainForm::ExitExecute, false},
      {&SpeichernAls,
       "SpeichernAls",
       QT_TR_NOOP("Saves current document with a new name."),
       -1,
       {},
       &TMainForm::SpeichernAlsExecute,
       false},
      {&About,
       "About",
       QT_TR_NOOP("Displays program information."),
       9,
       {},
       &TMainForm::AboutExecute,
       false},
      {&Duplicate, "Duplicate", QT_TR_NOOP("Duplicates the selected object."), 10,
       QKeySequence(Qt::CTRL | Qt::Key_D), &TMainForm::DuplicateExecute, false},
      {&Undelete,
       "Undelete",
       QT_TR_NOOP("Restores the last deleted figure."),
       11,
       {},
       &TMainForm::UndeleteExecute,
       false},
      {&HowTo,
       "HowTo",
       QT_TR_NOOP("Helpes you to learn how this program works."),
       12,
       {},
       &TMainForm::HowToExecute,
       true},
      {&NewColor,
       "NewColor",
       QT_TR_NOOP("Background tool"),
       13,
       {},
       &TMainForm::NewColorExecute,
       true},
      {&PrintPreview,
       "PrintPreview",
       QT_TR_NOOP("Shows the pages as Print would send them."),
       -1,
       {},
       &TMainForm::PrintPreviewExecute,
       false},
      {&PrintCalibrationPage,
       "PrintCalibrationPage",
       QT_TR_NOOP("Prints rulers to measure how true the printer prints."),
       -1,
       {},
       &TMainForm::PrintCalibrationPageExecute,
       false},
      {&Export,
       "Export",
       QT_TR_NOOP("Writes the printout to a PDF, SVG or PNG file."),
       -1,
       {},
       &TMainForm::ExportExecute,
       false},
      {&PrintSeveral,
       "PrintSeveral",
       QT_TR_NOOP("Prints the label rows of several documents on shared pages."),
       -1,
       {},
       &TMainForm::PrintSeveralExecute,
       false},
      {&ExportSeveral,
       "ExportSeveral",
       QT_TR_NOOP("Writes the label rows of several documents on shared pages to a file."),
       -1,
       {},
       &TMainForm::ExportSeveralExecute,
       false},
      {&CheckDesign,
       "CheckDesign",
       QT_TR_NOOP("Lists the texts and figures that would print wrongly."),
       -1,
       {},
       &TMainForm::CheckDesignExecute,
       false},
      {&ImportLabels, "ImportLabels", QT_TR_NOOP("Labels the ports from a CSV sheet."), -1,
       QKeySequence(Qt::CTRL | Qt::Key_I), &TMainForm::ImportLabelsExecute, false},
      {&ExportLabels,
       "ExportLabels",
       QT_TR_NOOP("Writes the port labels to a CSV sheet."),
       -1,
       {},
       &TMainForm::ExportLabelsExecute,
       false},
      {&FillPorts,
       "FillPorts",
       QT_TR_NOOP("Labels ports by a pattern."),
       -1,
       {},
       &TMainForm::FillPortsExecute,
       false},
      {&SelectAll, "SelectAll", QT_TR_NOOP("Selects every figure."), -1,
       QKeySequence(QKeySequence::SelectAll), &TMainForm::SelectAllExecute, false},
      {&EditSelection,
       "EditSelection",
       QT_TR_NOOP("Opens the edit dialog for the selected figures of the active one's kind."),
       -1,
       {},
       &TMainForm::EditSelectionExecute,
       false},
      {&FitSelection,
       "FitSelection",
       QT_TR_NOOP("Gives the selected texts one height at which they all fit their ports."),
       -1,
       {},
       &TMainForm::FitSelectionExecute,
       false},
      {&UserGuide, "UserGuide", QT_TR_NOOP("Opens the user guide in the browser."), -1,
       QKeySequence(QKeySequence::HelpContents), &TMainForm::UserGuideExecute, false},
      {&Undo, "Undo", QT_TR_NOOP("Takes back the last change."), 14,
       QKeySequence(QKeySequence::Undo), &TMainForm::UndoExecute, false},
      {&Redo, "Redo", QT_TR_NOOP("Repeats the last change taken back."), 15,
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TMainForm::RedoExecute, false},
      {&NewFromLibrary,
       "NewFromLibrary",
       QT_TR_NOOP("Creates a new document on a panel of the library."),
       -1,
       {},
       &TMainForm::NewFromLibraryExecute,
       false},
      {&NewPanelDefinition,
       "NewPanelDefinition",
       QT_TR_NOOP("Describes a panel of your own and keeps it in your library."),
       -1,
       {},
       &TMainForm::NewPanelDefinitionExecute,
       false},
      {&EditPanelDefinition,
       "EditPanelDefinition",
       QT_TR_NOOP("Changes the open design's panel, or one of the library."),
       -1,
       {},
       &TMainForm::EditPanelDefinitionExecute,
       false},
  };
  for (const TActionDef& D : Defs) {
    auto* A = new QAction(D.Name, this);
    A->setObjectName(D.Name);
    A->setToolTip(tr(D.Hint));
    A->setStatusTip(tr(D.Hint));
    if (D.Image >= 0) A->setIcon(CommandIcon(D.Image));
    A->setShortcut(D.Shortcut);
    A->setShortcutContext(Qt::WindowShortcut);
    A->setCheckable(D.Markable);
    connect(A, &QAction::triggered, this, [this, Execute = D.Execute] {
      RunCommand([&] { (this->*Execute)(); }, [this] { Settle(); });
    });
    addAction(A);  // shortcuts work in the whole window
    *D.Slot = A;
  }
  Redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

void TMainForm::CreateToolBar() {
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Each button is named for screen readers as a person reads it in the menus; the hint stays
  // its description.
  auto Button = [this](QAction* Action, const char* Name, const char* Spoken) {
    ToolBar1->addAction(Action);
    QWidget* Widget = ToolBar1->widgetForAction(Action);
    Widget->setObjectName(Name);
    Widget->setAccessibleName(tr(Spoken));
  };
  Button(Select, "SelectBtn", QT_TR_NOOP("Select"));
  Button(NewText, "NewTextBtn", QT_TR_NOOP("New Text"));
  Button(NewBar, "NewBarBtn", QT_TR_NOOP("New Bar"));
  Button(NewColor, "NewColorBtn", QT_TR_NOOP("New Background field"));
  ToolBar1->addSeparator();
  Button(DeleteActiveFigure, "DeleteActiveBtn", QT_TR_NOOP("Delete"));
  Button(Undelete, "UndeleteBtn", QT_TR_NOOP("Undelete"));
  Button(Duplicate, "CopyBtn", QT_TR_NOOP("Duplicate"));
  ToolBar1->addSeparator();
  Button(LoadPatchPanel, "NewBtn", QT_TR_NOOP("New"));
  Button(Laden, "OpenBtn", QT_TR_NOOP("Open"));
  Button(Speichern, "SaveBtn", QT_TR_NOOP("Save"));
  ToolBar1->addSeparator();
  Button(Print, "PrintBtn", QT_TR_NOOP("Print"));
  Button(PrintSetup, "PrintSetupBtn", QT_TR_NOOP("Printer Setup"));
  ToolBar1->addSeparator();
  ZoomCombo = new QComboBox(ToolBar1);
  ZoomCombo->setObjectName("ZoomCombo");
  ZoomCombo->setEditable(true);
  ZoomCombo->setInsertPolicy(QComboBox::NoInsert);
  // The typed number is the zoom: an inline completion would turn "15" into "150".
  ZoomCombo->setCompleter(nullptr);
  ZoomCombo->setFixedWidth(70);
  ZoomCombo->setToolTip(tr("Changes the zoom."));
  ZoomCombo->setStatusTip(tr("Changes the zoom."));
  ZoomCombo->setEditText("100");
  ZoomCombo->setAccessibleName(tr("Zoom"));  // not its value
  ZoomCombo->lineEdit()->setAccessibleName(tr("Zoom"));
  ZoomCombo->installEventFilter(this);
  ZoomCombo->lineEdit()->installEventFilter(this);
  ToolBar1->addWidget(ZoomCombo);
  ToolBar1->addSeparator();
  Button(About, "InfoBtn", QT_TR_NOOP("About"));
  Button(HowTo, "HowToBtn", QT_TR_NOOP("Help"));
  ToolBar1->addSeparator();
  Button(Undo, "UndoBtn", QT_TR_NOOP("Undo"));
  Button(Redo, "RedoBtn", QT_TR_NOOP("Redo"));
  // The button that shows the buttons a narrow window has no room for.
  if (auto* More = ToolBar1->findChild<QToolButton*>("qt_toolbar_ext_button"))
    More->setAccessibleName(tr("More Tools"));
  Zoom = new TZoomControl(
      ZoomCombo, ScreenViewer1, ScrollBox1, [this] { return frameGeometry().width(); }, this);
  connect(ZoomCombo, &QComboBox::currentTextChanged, this,
          [this] { RunCommand([this] { Zoom->Changed(); }, [this] { Settle(); }); });
  // Typed text that is no zoom, or one past the largest, gives way to the zoom in force once
  // the typing is done.
  connect(ZoomCombo->lineEdit(), &QLineEdit::editingFinished, Zoom, &TZoomControl::Show);
}

void TMainForm::CreateMenus() {
  QMenu* File = menuBar()->addMenu(tr("&File"));
  File->setObjectName("File1");
  MenuItem(File, LoadPatchPanel, tr("&New..."));
  MenuItem(File, Laden, tr("&Open..."));
  RecentMenu = File->addMenu(tr("Open &Recent"));
  RecentMenu->setObjectName("RecentMenu");
  connect(RecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  FillRecentMenu();
  MenuItem(File, Speichern, tr("&Save..."));
  MenuItem(File, SpeichernAls, tr("Save &As..."));
  File->addSeparator();
  MenuItem(File, NewFromLibrary, tr("New from Li&brary..."));
  MenuItem(File, NewPanelDefinition, tr("New Panel &Definition..."));
  MenuItem(File, EditPanelDefinition, tr("Edit Panel De&finition..."));
  File->addSeparator();
  MenuItem(File, PrintSetup, tr("Printer Set&up"));
  MenuItem(File, Print, tr("Prin&t"));
  MenuItem(File, PrintPreview, tr("Print Pre&view..."));
  MenuItem(File, PrintCalibrationPage, tr("Print &Calibration Page..."));
  MenuItem(File, Export, tr("&Export..."));
  MenuItem(File, PrintSeveral, tr("&Print Several..."));
  MenuItem(File, ExportSeveral, tr("E&xport Several..."));
  File->addSeparator();
  MenuItem(File, ImportLabels, tr("I&mport Labels..."));
  MenuItem(File, ExportLabels, tr("Export &Labels..."));
  File->addSeparator();
  MenuItem(File, Exit, tr("Ex&it"));  // last, where every desktop program has it

  QMenu* Edit = menuBar()->addMenu(tr("&Edit"));
  Edit->setObjectName("Edit");
  MenuItem(Edit, Select, tr("&Select"));
  MenuItem(Edit, NewText, tr("New &Text"));
  MenuItem(Edit, NewBar, tr("New &Bar"));
  MenuItem(Edit, NewColor, tr("New Back&ground field"));
  Edit->addSeparator();
  MenuItem(Edit, DeleteActiveFigure, tr("&Delete Selection"));
  MenuItem(Edit, Undelete, tr("U&ndelete"));
  MenuItem(Edit, Duplicate, tr("Du&plicate"));
  Edit->addSeparator();
  MenuItem(Edit, SelectAll, tr("Select &All"));
  MenuItem(Edit, EditSelection, tr("&Edit..."));
  MenuItem(Edit, FitSelection, tr("F&it Selection"));
  Edit->addSeparator();
  MenuItem(Edit, FillPorts, tr("&Fill Ports..."));
  MenuItem(Edit, CheckDesign, tr("&Check Design..."));
  Edit->addSeparator();
  // The actions themselves, so that the items follow their changing captions.
  Edit->addAction(Undo);
  Edit->addAction(Redo);

  QMenu* Help = menuBar()->addMenu(tr("&Help"));
  Help->setObjectName("Help1");
  MenuItem(Help, HowTo, tr("&HowTo"));
  MenuItem(Help, About, tr("&About Quill Mark"));
  MenuItem(Help, UserGuide, tr("&User Guide"));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  MenuItem(PopupMenu1, Select, tr("Select"));
  MenuItem(PopupMenu1, NewText, tr("New Text"));
  MenuItem(PopupMenu1, NewBar, tr("New Bar"));
  MenuItem(PopupMenu1, NewColor, tr("New Back&ground field"));
  PopupMenu1->addSeparator();
  MenuItem(PopupMenu1, DeleteActiveFigure, tr("Delete Selection"));
  MenuItem(PopupMenu1, Undelete, tr("Undelete"));
  MenuItem(PopupMenu1, Duplicate, tr("Duplicate"));
}

QToolButton* TMainForm::ToolButton(const char* Name) const {
  return ToolBar1->findChild<QToolButton*>(Name);
}

void TMainForm::FormCreate() {
  Zoom->Start();
  SetLandscape();
  RestorePageSetup();  // what the user chose last time wins over the landscape start
  PatchModel1.HomePath = QDir::currentPath().toStdString();
  ScreenViewer1->SetDrawTool(TDrawTool::Select);  // a first click selects; marks and caption follow
}

void TMainForm::Settle() {
  ScreenViewer1->UpdateSize();
  ScreenViewer1->Repaint();
  UpdateToolsAndCaption();
}

void TMainForm::ShowPage() {
  if (!Pages || !StartPage1) return;
  QWidget* Shown = PatchModel1.Active() ? static_cast<QWidget*>(ScrollBox1) : StartPage1;
  if (Pages->currentWidget() == Shown) return;
  // The keys go to what is shown: the library's list, or the view of the design just opened.
  Pages->setCurrentWidget(Shown);
  if (Shown == StartPage1) {
    StartPage1->Panels->setFocus();
  } else {
    ScreenViewer1->setFocus();
  }
}

void TMainForm::UpdateToolsAndCaption() {
  ShowPage();
  const TDrawTool Tool = ScreenViewer1->DrawTool();
  const struct {
    TDrawTool Name;
    QAction* Action;
    Qt::CursorShape Cursor;
  } Tools[] = {{TDrawTool::Select, Select, Qt::ArrowCursor},
               {TDrawTool::NewText, NewText, Qt::PointingHandCursor},
               {TDrawTool::NewBar, NewBar, Qt::PointingHandCursor},
               {TDrawTool::NewColor, NewColor, Qt::PointingHandCursor}};
  for (const auto& T : Tools) {
    const bool Match = Tool == T.Name;
    T.Action->setChecked(Match);
    if (Match) ScrollBox1->setCursor(T.Cursor);
  }
  // Unsaved changes show as the desktop shows them: a mark right after the document's name (after
  // the program's for a design without one).
  // A name holding the mark's placeholder itself shows it as it is.
  const auto Name = [](const std::string& Path) {
    return QString::fromStdString(ExtractFileName(Path)).replace("[*]", "[*][*]");
  };
  QString Caption = "Quillmark";
  if (!PatchModel1.Active() && PatchPanel1.FileName.empty()) {
    // Nothing open yet: no empty brackets.
    setWindowTitle(Caption);
    setWindowModified(false);
    return;
  }
  if (FileExists(FSession->FileName()))
    Caption += " - [" + Name(FSession->FileName()) + "[*]]";
  else
    Caption += "[*]";
  Caption += " - [" + Name(PatchPanel1.FileName) + "]";
  setWindowTitle(Caption);
  setWindowModified(PatchModel1.Active() && PatchModel1.Changed);
}

void TMainForm::ScreenViewer1DrawToolChange() {
  UpdateToolsAndCaption();
}

void TMainForm::PatchModel1DataChange() {
  Zoom->Refit();  // "Screen" fits each panel that is opened
}

void TMainForm::SelectExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::Select);
}
void TMainForm::NewTextExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::NewText);
}
void TMainForm::NewBarExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::NewBar);
}
void TMainForm::NewColorExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::NewColor);
}

void TMainForm::DeleteActiveFigureExecute() {
  PatchModel1.History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Delete"),
                               [this] { PatchModel1.DeleteSelectedFigures(); });
}

void TMainForm::UndeleteExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::Select);
  PatchModel1.History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Undelete"),
                               [this] { PatchModel1.UndeleteFigure(); });
}

void TMainForm::DuplicateExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::Select);
  ScreenViewer1->DuplicateSelection();
}

void TMainForm::SelectAllExecute() {
  ScreenViewer1->SetDrawTool(TDrawTool::Select);
  ScreenViewer1->SelectAll();
}

void TMainForm::EditSelectionExecute() {
  ScreenViewer1->EditSelection();
}

void TMainForm::FitSelectionExecute() {
  if (!ScreenViewer1->FitSelection())
    statusBar()->showMessage(tr("Select the texts to fit first."), 10000);
}

void TMainForm::UndoExecute() {
  PatchModel1.History().Undo();
}

void TMainForm::RedoExecute() {
  PatchModel1.History().Redo();
}

void TMainForm::UpdateUndoRedo() {
  const QUndoStack& Steps = PatchModel1.History().Stack();
  const QString UndoText = Steps.canUndo() ? Steps.undoText() : QString();
  const QString RedoText = Steps.canRedo() ? Steps.redoText() : QString();
  Undo->setText(UndoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(UndoText));
  Redo->setText(RedoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(RedoText));
}

void TMainForm::ExitExecute() {
  close();
}
void TMainForm::AboutExecute() {
  FDialogs.ShowAbout(this);
}

void TMainForm::HowToExecute() {
  // The action's mark has already flipped.
  FDialogs.ShowHelp(this, HowTo->isChecked());
}

void TMainForm::UserGuideExecute() {
  OpenUserGuide(ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramDir);
}

void TMainForm::HowToHidden() {
  HowTo->setChecked(false);
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  // Inside the command boundary: a save that fails reports why and keeps the window, with the
  // design and its changes, open.
  bool MayClose = false;
  if (!RunCommand([&] { MayClose = FSession->Close(); }, [this] { Settle(); }) || !MayClose) {
    Event->ignore();
    return;
  }
  Event->accept();
  ProgramSettings().setValue(kGeometryKey, saveGeometry());
  if (OnClosed) OnClosed();
}

void TMainForm::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  Zoom->Changed();  // "Screen" refits
}

void TMainForm::FollowDesktopLook() {
  // White, as the window has always been; a dark desktop's own colours instead, so that the
  // window does not glare there (the command images turn light to match, see CommandIcon). The
  // panel and its labels draw in their printed colours either way.
  setPalette(IsDarkPalette(QGuiApplication::palette()) ? QPalette() : QPalette(Qt::white));
}

bool TMainForm::event(QEvent* Event) {
  if (Event->type() == QEvent::ApplicationPaletteChange) FollowDesktopLook();
  return QMainWindow::event(Event);
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  // Over the view and the white area around it: Ctrl+wheel zooms, Shift+wheel scrolls sideways.
  if (Watched == ScrollBox1->viewport() && Event->type() == QEvent::Wheel) {
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    const Qt::KeyboardModifiers Keys = Wheel->modifiers();
    if (Keys & Qt::ControlModifier) {
      const QPoint At = Wheel->position().toPoint();
      RunCommand([&] { Zoom->Wheel(Wheel->angleDelta().y(), At); }, [this] { Settle(); });
      return true;
    }
    if (Keys & Qt::ShiftModifier) {
      QScrollBar* Bar = ScrollBox1->horizontalScrollBar();
      const int Delta =
          Wheel->angleDelta().y() != 0 ? Wheel->angleDelta().y() : Wheel->angleDelta().x();
      Bar->setValue(Bar->value() - Delta * Bar->singleStep() * QApplication::wheelScrollLines() /
                                       QWheelEvent::DefaultDeltasPerStep);
      return true;
    }
  }
  // The zoom box would keep Del for itself; the window's Delete command must get it.
  if (Event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
    Event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

}  // namespace qm
