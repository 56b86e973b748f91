// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanelLibraryList.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "canvas/PainterCanvas.h"
#include "core/Errors.h"
#include "core/PathText.h"
#include "core/Stream.h"
#include "document/PanelLibrary.h"
#include "model/Mapping.h"
#include "model/PatchPanel.h"

namespace qm {

namespace {
// Panels of the library are drawn as small pictures and listed with their descriptions, each item
// carrying its definition's path as data. Fill builds the items and takes their icons from
// PanelDrawing, which loads the definition, picks a zoom and paints through DrawPanelAt. Current
// and the Chosen signal hand the stored path back.
constexpr int kDrawingWidth = 160;
}  // namespace

void DrawPanelAt(QPainter& Painter, TPatchPanel& Panel, int Zoom, QPointF Corner) {
  const TScreenMapping Mapping(Zoom);
  Painter.save();
  // Takes off the outline's scaled position, so an outline that does not start at zero still lands
  // on Corner.
  Painter.translate(Corner.x() - Mapping.ScreenMapX(false, Panel.OutlineLeft),
                    Corner.y() - Mapping.ScreenMapY(false, Panel.OutlineTop));
  TPainterCanvas Canvas(Painter);
  Panel.Draw(Canvas, Mapping.MapX(), Mapping.MapY());
  Painter.restore();
}

QPixmap PanelDrawing(const std::string& Definition, int Width) {
  TPatchPanel Panel;
  Panel.FileName = Definition;
  try {
    if (!Panel.LoadFromFile()) return {};
  } catch (const EStreamError&) {
    return {};
  }
  const double Wide = Panel.OutlineRight - Panel.OutlineLeft;
  const double High = Panel.OutlineBottom - Panel.OutlineTop;
  // Negated comparisons refuse a NaN size too; the division below needs a width above zero.
  if (!(Wide > 0) || !(High > 0)) return {};
  // Zoom in per cent: 100 is 4 pixels a millimetre.
  const int Zoom = std::max(1, static_cast<int>(Width * 25 / Wide));
  const TScreenMapping Mapping(Zoom);
  // Zoom was rounded down: for Width 160, a panel 400 mm wide gets 10 and takes 160 pixels, one of
  // 483 mm gets 8 and about 155. The extra pixel holds lines on the right and bottom edges.
  QImage Image(Mapping.ScreenMapX(false, Wide) + 1, Mapping.ScreenMapY(false, High) + 1,
               QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  DrawPanelAt(Painter, Panel, Zoom, {0, 0});
  Painter.end();
  return QPixmap::fromImage(Image);
}

TPanelLibraryList::TPanelLibraryList(QWidget* Parent) : QListWidget(Parent) {
  setObjectName("PanelLibrary");
  setIconSize(QSize(kDrawingWidth, 40));
  setUniformItemSizes(false);
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSpacing(2);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* Item) {
    if (Item) emit Chosen(Item->data(Qt::UserRole).toString());
  });
}

void TPanelLibraryList::Fill() {
  clear();
  for (const TLibraryPanel& Panel : PanelLibrary()) {
    auto* Item = new QListWidgetItem(this);
    const QString Description = QString::fromStdString(Panel.Description);
    Item->setText(Panel.Own ? tr("%1 (your own)").arg(Description) : Description);
    Item->setToolTip(PathText(Panel.Definition));
    Item->setData(Qt::UserRole, PathText(Panel.Definition));
    // An unreadable definition gives a null pixmap; its row still appears, with text only.
    Item->setIcon(PanelDrawing(Panel.Definition, kDrawingWidth));
  }
  if (count() > 0) setCurrentRow(0);
}

std::string TPanelLibraryList::Current() const {
  const QListWidgetItem* Item = currentItem();
  return Item ? PathBytes(Item->data(Qt::UserRole).toString()) : std::string();
}

}  // namespace qm
