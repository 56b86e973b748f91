// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel library as a list: each panel's drawing and description, by keys or the mouse.
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <string>

namespace qm {

class TPatchPanel;

// Draws Panel at a zoom in per cent (100: 4 pixels a millimetre), its outline's top-left corner
// at Corner.
void DrawPanelAt(QPainter& Painter, TPatchPanel& Panel, int Zoom, QPointF Corner);

// A drawing of the panel in a definition, Width pixels wide; a null pixmap when it cannot be
// read.
QPixmap PanelDrawing(const std::string& Definition, int Width);

class TPanelLibraryList : public QListWidget {
  Q_OBJECT

 public:
  explicit TPanelLibraryList(QWidget* Parent = nullptr);
  // Lists the library as it now is; the first panel current.
  void Fill();
  // The definition of the current panel; empty without one.
  std::string Current() const;

 signals:
  // Enter, or a double click, on a panel.
  void Chosen(const QString& Definition);
};

}  // namespace qm
