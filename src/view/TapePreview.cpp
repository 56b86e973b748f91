// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TapePreview.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "print/TapePrintout.h"

namespace qm {
namespace {

// A label on its tape: the tape's whole width in a light shade, the printed band on it.
QPixmap OnTape(const QImage& Band, const TTapeMedia& Media) {
  // Points are 72 to the inch, so this is the number of printer dots in one point, 2.5 at 180 dpi.
  // Sizes in points times this give pixels, at one pixel for each dot.
  const double PerPt = Media.Dpi / 72.0;
  const int Across = static_cast<int>(std::lround(Media.PageWidthPt * PerPt));
  QImage Tape(Band.width(), Across, QImage::Format_RGB32);
  Tape.fill(QColor(250, 246, 220));
  QPainter Painter(&Tape);
  // Read along, the band starts this far below the tape's top edge.
  const double Top = (Media.PageWidthPt - Media.BandRightPt) * PerPt;
  // The format needs an alpha channel: pixels with a grey above 127 become fully transparent, so
  // the tape's shade shows through instead of white. Grey 127 stays as printed, 128 vanishes.
  QImage Printed = Band.convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < Printed.height(); ++Y)
    for (int X = 0; X < Printed.width(); ++X)
      if (qGray(Printed.pixel(X, Y)) > 127) Printed.setPixel(X, Y, qRgba(0, 0, 0, 0));
  Painter.drawImage(QPointF(0, Top), Printed);
  return QPixmap::fromImage(Tape);
}

}  // namespace

// The dialog lives on this function's stack and dies when it returns, so Run has to be finished
// with it by then. Run's answer is passed on as it is.
bool PreviewTapeLabels(QWidget* Owner, const TTapeMedia& Media,
                       const std::vector<TPackedDocument>& Documents,
                       const std::function<bool(QDialog&)>& Run) {
  QDialog Dialog(Owner);
  Dialog.setWindowTitle(QCoreApplication::translate("qm::TPatchPrint", "Print Preview"));
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Caption = new QLabel(
      QCoreApplication::translate("qm::TPatchPrint", "%1 mm tape, %2 mm printable, %3 dpi")
          .arg(QString::fromStdString(TapeWidthText(Media.TapeMm)),
               QString::fromStdString(TapeBandText(Media)), QString::number(Media.Dpi)),
      &Dialog);
  Layout->addWidget(Caption);
  auto* Scroll = new QScrollArea(&Dialog);
  Scroll->setObjectName("TapePreview");
  auto* Labels = new QWidget(Scroll);
  auto* List = new QVBoxLayout(Labels);
  for (const QImage& Band : TapeImages(Media, Documents)) {
    auto* Label = new QLabel(Labels);
    Label->setPixmap(OnTape(Band, Media));
    Label->setAccessibleName(QCoreApplication::translate("qm::TPatchPrint", "Tape label"));
    List->addWidget(Label);
  }
  List->addStretch();
  // Handed over only when the list is filled: the scroll area does not resize its widget by
  // itself, so the widget takes the size its layout asks for at this moment.
  Scroll->setWidget(Labels);
  Layout->addWidget(Scroll);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, &Dialog);
  // As the default button, Print also answers the Enter key.
  Buttons
      ->addButton(QCoreApplication::translate("qm::TPatchPrint", "&Print"),
                  QDialogButtonBox::AcceptRole)
      ->setDefault(true);
  // Print has the accept role and Close the reject role, so the box's two signals are enough to
  // end the dialog either way.
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  Layout->addWidget(Buttons);
  Dialog.resize(800, 400);
  return Run(Dialog);
}

}  // namespace qm
