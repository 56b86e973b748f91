// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QImage>

class QLabel;

namespace qm {

// The start picture (400 x 250, stored as JPEG in the program's resources), decoded; a null
// image if it cannot be read.
QImage StartPicture();

// The look shared by the splash window and the about box: a frameless, always-on-top white
// window of 400 x 250 pixels showing the start picture with "Version 1.0" over it. A left click
// on the window, the picture or the text runs FormClick. No key closes it (the about box adds
// Escape).
class TPictureForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPictureForm(QWidget* Parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;

 public slots:
  virtual void FormClick() = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
};

}  // namespace qm
