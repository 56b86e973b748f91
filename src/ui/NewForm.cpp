// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NewForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "ui/FormLook.h"

namespace qm {

namespace {

// Picks one *.ppd file through a small fixed-size dialog in which a file list shares its space
// with a directory tree and a volume box. FDirectory ties them together: the three fill methods
// read it, and FileName joins it to the selected entry. A choice in the tree or the volume box
// goes through OpenDirectory, which updates FDirectory and then refills all three. The mode has no
// field of its own; it is read from which widgets are hidden.
constexpr int PathRole = Qt::UserRole;

// The tree is always fully open and only its folders' indentation shows the levels, so no
// expand/collapse marks are drawn.
class TDirectoryTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

}  // namespace

TNewF::TNewF(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FDirectory(QDir::currentPath()) {
  setObjectName("NewF");
  setWindowTitle(tr("New Patchpanel"));
  setFont(FormFont());
  setFixedSize(242, 142);

  // Created in tab order.
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setGeometry(8, 8, 129, 121);
  FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TNewF::BitBtn1Click);
  FileListBox1->installEventFilter(this);

  BitBtn1 = new QPushButton(CheckMarkPicture(), tr("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(144, 72, 89, 25);
  BitBtn1->setIconSize(QSize(18, 18));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TNewF::BitBtn1Click);

  BitBtn2 = new QPushButton(CancelPicture(), tr("Cancel"), this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(144, 104, 89, 25);
  BitBtn2->setIconSize(QSize(18, 18));
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  DirectoryListBox1 = new TDirectoryTree(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  // Together with the volume box the tree takes up the file list's place: it ends at 32 + 97 =
  // 129, as the list does at 8 + 121.
  DirectoryListBox1->setGeometry(8, 32, 129, 97);
  DirectoryListBox1->setHeaderHidden(true);
  DirectoryListBox1->setRootIsDecorated(false);
  DirectoryListBox1->setItemsExpandable(false);
  DirectoryListBox1->setExpandsOnDoubleClick(false);
  DirectoryListBox1->setIndentation(8);
  DirectoryListBox1->hide();
  connect(DirectoryListBox1, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* Item) { DirectoryActivated(Item); });

  Directory = new QPushButton(FolderTreePicture(), tr("&Directory"), this);
  Directory->setObjectName("Directory");
  Directory->setGeometry(144, 8, 89, 25);
  connect(Directory, &QPushButton::clicked, this, &TNewF::DirectoryClick);

  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  DriveComboBox1->setGeometry(8, 8, 129, 19);
  DriveComboBox1->hide();
  // activated comes only from a choice by the user, so FillDriveBox can set the current entry
  // without opening a directory in turn.
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this](int Index) { OpenDirectory(DriveComboBox1->itemText(Index)); });

  // The fill methods write into the widgets created above, so they come last.
  FillFileList(false);
  FillDirectoryList();
  FillDriveBox();
}

QString TNewF::FileName() const {
  const QList<QListWidgetItem*> Selected = FileListBox1->selectedItems();
  if (Selected.isEmpty()) return {};
  const QString Name = Selected.first()->text();
  // A root already ends in a slash: "/" and "a.ppd" give "/a.ppd", while "/home" needs the slash
  // added.
  return FDirectory.endsWith('/') ? FDirectory + Name : FDirectory + '/' + Name;
}

void TNewF::DirectoryClick() {
  // isHidden reads the widget's own flag, so the mode is known even while the dialog itself is off
  // the screen, when isVisible would be false for every child.
  if (!DirectoryListBox1->isHidden()) {
    FileListBox1->show();
    DirectoryListBox1->hide();
    Directory->setText(tr("&Directory"));
    DriveComboBox1->hide();
    BitBtn1->show();
    BitBtn2->show();
  } else {
    FileListBox1->hide();
    DirectoryListBox1->show();
    DriveComboBox1->show();
    Directory->setText(tr("OK"));
    BitBtn1->hide();
    BitBtn2->hide();
  }
}

void TNewF::BitBtn1Click() {
  const QString Path = FileName();
  // The file may have gone since the list was filled, so the disk is asked again before the dialog
  // is accepted.
  if (!Path.isEmpty() && QFileInfo(Path).isFile()) {
    accept();
    return;
  }
  ShowNoFileSelected();
}

void TNewF::ShowNoFileSelected() {
  QMessageBox Box(QMessageBox::NoIcon, tr("Error"), tr("No File Selected"), QMessageBox::Ok, this);
  Box.exec();
}

void TNewF::OpenDirectory(const QString& Path) {
  // On failure nothing has been touched yet, so the lists still match FDirectory.
  if (Path.isEmpty() || !QDir::setCurrent(Path)) return;
  // Read back rather than copied from Path, so that a relative path is stored as an absolute one.
  FDirectory = QDir::currentPath();
  // The old selection belonged to another directory; a file of the same name here must not inherit
  // it.
  FillFileList(false);
  FillDirectoryList();
  FillDriveBox();
}

void TNewF::DirectoryActivated(QTreeWidgetItem* Item) {
  // The path is taken out as a string of its own first, because OpenDirectory rebuilds the tree
  // and so deletes Item.
  if (Item) OpenDirectory(Item->data(0, PathRole).toString());
}

void TNewF::keyPressEvent(QKeyEvent* Event) {
  // Esc stands for the Cancel button, which the directory mode hides; there it does nothing.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    if (!BitBtn2->isHidden() && BitBtn2->isEnabled()) BitBtn2->click();
    // Returning here keeps the key from QDialog, which would reject the dialog on Esc by itself.
    return;
  }
  QDialog::keyPressEvent(Event);
}

bool TNewF::eventFilter(QObject* Watched, QEvent* Event) {
  // With nothing selected the list's focus frame stands on an entry without selecting it. The
  // first arrow key selects that entry rather than moving past it, which on a one-entry list
  // would leave nothing selected.
  if (Watched == FileListBox1 && Event->type() == QEvent::KeyPress && FileListBox1->count() > 0 &&
      FileListBox1->selectedItems().isEmpty()) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Down || Key == Qt::Key_Up) {
      const int Current = FileListBox1->currentRow();
      // Without a current row, Down takes the first entry and Up the last: with three entries, row
      // 0 or row 2.
      FileListBox1->setCurrentRow(Current >= 0          ? Current
                                  : Key == Qt::Key_Down ? 0
                                                        : FileListBox1->count() - 1);
      // The key is used up; passed on, it would make the list move one entry further.
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void TNewF::showEvent(QShowEvent* Event) {
  // Files may have come or gone since the last run; keep the selected entry if it is still there.
  FillFileList(true);
  FillDirectoryList();
  // The keyboard starts in the list of the mode the dialog is in.
  if (FileListBox1->isHidden())
    DirectoryListBox1->setFocus();
  else
    FileListBox1->setFocus();
  // On the screen's middle rather than over the main window, wherever that stands.
  CentreOnScreen(this);
  QDialog::showEvent(Event);
}

void TNewF::FillFileList(bool KeepSelection) {
  const QList<QListWidgetItem*> Selected = FileListBox1->selectedItems();
  // The name is copied before clear() deletes the items that Selected points to.
  const QString SelectedName =
      KeepSelection && !Selected.isEmpty() ? Selected.first()->text() : QString();
  FileListBox1->clear();
  FileListBox1->addItems(
      QDir(FDirectory).entryList({"*.ppd"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  // Leaves the list without a current entry, so FileName returns an empty string until something
  // is selected.
  FileListBox1->setCurrentRow(-1);
  if (SelectedName.isEmpty()) return;
  const QList<QListWidgetItem*> Found = FileListBox1->findItems(SelectedName, Qt::MatchExactly);
  if (!Found.isEmpty()) FileListBox1->setCurrentItem(Found.first());
}

void TNewF::FillDirectoryList() {
  // Like a directory tree opened at the current directory: its ancestors from the root down,
  // each as an open folder, then its subdirectories.
  DirectoryListBox1->clear();
  const QIcon Open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon Closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  QStringList Chain;
  // Walks upwards and prepends, so /home/me yields "/", "/home", "/home/me". The directory itself
  // is added before the first test, so the chain has at least one entry.
  for (QDir Dir(FDirectory);;) {
    Chain.prepend(Dir.absolutePath());
    if (Dir.isRoot() || !Dir.cdUp()) break;
  }
  QTreeWidgetItem* Parent = nullptr;
  for (const QString& Path : Chain) {
    // fileName() of a root is empty, so a root shows its whole path.
    const QString Name = QDir(Path).isRoot() ? Path : QFileInfo(Path).fileName();
    auto* Item = Parent ? new QTreeWidgetItem(Parent, {Name})
                        : new QTreeWidgetItem(DirectoryListBox1, {Name});
    Item->setIcon(0, Open);
    Item->setData(0, PathRole, Path);
    // Each folder becomes the parent of the next; after the loop Parent is the item of FDirectory,
    // under which the subdirectories go.
    Parent = Item;
  }
  const QDir Current(FDirectory);
  for (const QString& Name :
       Current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* Item = new QTreeWidgetItem(Parent, {Name});
    Item->setIcon(0, Closed);
    Item->setData(0, PathRole, Current.absoluteFilePath(Name));
  }
  // The user cannot expand items in this tree, so anything left closed here would be out of reach.
  DirectoryListBox1->expandAll();
  DirectoryListBox1->setCurrentItem(Parent);
}

void TNewF::FillDriveBox() {
  // "/" is there even if no volume is reported; the usual second copy from mountedVolumes is
  // removed below.
  QStringList Roots{"/"};
  for (const QStorageInfo& Volume : QStorageInfo::mountedVolumes()) {
    if (Volume.isValid() && Volume.isReady()) Roots << Volume.rootPath();
  }
  Roots.removeDuplicates();
  Roots.sort();
  DriveComboBox1->clear();
  DriveComboBox1->addItems(Roots);
  // Selects the volume that FDirectory lies on, which need not be the first in the sorted list.
  DriveComboBox1->setCurrentText(QStorageInfo(FDirectory).rootPath());
}

}  // namespace qm
