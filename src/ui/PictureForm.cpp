// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureForm.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "ui/FormLook.h"
#include "ui/JpegImage.h"

// Resources of a static library are only linked in when something refers to them; the macro
// must stand outside any namespace.
static void InitPictureResources() {
  Q_INIT_RESOURCE(QuillMark);
}

namespace qm {

namespace {

bool IsLeftClick(const QEvent* Event) {
  return Event->type() == QEvent::MouseButtonRelease &&
         static_cast<const QMouseEvent*>(Event)->button() == Qt::LeftButton;
}

}  // namespace

QImage StartPicture() {
  InitPictureResources();
  QFile File(":/splash.jpg");
  if (!File.open(QIODevice::ReadOnly)) return {};
  return DecodeJpeg(File.readAll());
}

TPictureForm::TPictureForm(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(400, 250);
  QPalette White = palette();
  White.setColor(QPalette::Window, Qt::white);
  setPalette(White);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  const QImage Picture = StartPicture();
  Image1->setPixmap(QPixmap::fromImage(Picture));
  Image1->setGeometry(QRect(QPoint(0, 0), Picture.size()));
  Image1->installEventFilter(this);

  Label1 = new QLabel(tr("Version 1.0"), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(23, 72, 104, 22);
  // 19 pixels is the size of the letters; the character cell comes out 22 pixels high, the
  // label's height.
  QFont Font("Arial");
  Font.setBold(true);
  Font.setPixelSize(19);
  Label1->setFont(Font);
  QPalette Text = Label1->palette();
  Text.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(Text);
  Label1->setAutoFillBackground(false);  // the picture shows around the letters
  Label1->installEventFilter(this);
}

bool TPictureForm::eventFilter(QObject* Watched, QEvent* Event) {
  if ((Watched == Image1 || Watched == Label1) && IsLeftClick(Event)) {
    FormClick();
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TPictureForm::mouseReleaseEvent(QMouseEvent* Event) {
  if (IsLeftClick(Event)) {
    FormClick();
    return;
  }
  QDialog::mouseReleaseEvent(Event);
}

void TPictureForm::showEvent(QShowEvent* Event) {
  CentreOnScreen(this);
  QDialog::showEvent(Event);
}

void TPictureForm::keyPressEvent(QKeyEvent* Event) {
  // QDialog would close on Esc; these windows have no keys of their own.
  QWidget::keyPressEvent(Event);
}

}  // namespace qm
