// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

// The new-panel dialog: picks a panel definition file (*.ppd). It is created once and reused, so
// its mode, directory and selection carry over from one run to the next. In the file mode it
// lists the definitions of one directory; in the directory mode a volume box and a directory tree
// take the list's place, and opening a directory there makes it the program's working directory.
class TNewF : public QDialog {
  Q_OBJECT

 public:
  explicit TNewF(QWidget* Parent = nullptr);

  // Full path of the selected file; empty when no entry is selected.
  QString FileName() const;
  // The directory whose files are listed.
  QString ListedDirectory() const { return FDirectory; }

  QListWidget* FileListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTreeWidget* DirectoryListBox1;
  QPushButton* Directory;
  QComboBox* DriveComboBox1;

 public slots:
  void DirectoryClick();
  void BitBtn1Click();
  // Makes Path the working directory and lists it in both lists. Does nothing if the program
  // cannot change into it.
  void OpenDirectory(const QString& Path);

 protected:
  // Tells the user that no existing file is selected. Tests replace it.
  virtual void ShowNoFileSelected();

  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  void FillFileList(bool KeepSelection);
  void FillDirectoryList();
  void FillDriveBox();
  void DirectoryActivated(QTreeWidgetItem* Item);

  QString FDirectory;
};

}  // namespace qm
