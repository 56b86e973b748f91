// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window shows while no design is open: the library's panels to start a design on
// (most recently used first), Open, Open Recent and the user guide.
#include <QWidget>

class QPushButton;
class QMenu;

namespace qm {

class TPanelLibraryList;

class TStartPage : public QWidget {
  Q_OBJECT

 public:
  // Recent: the window's Open Recent menu, which the page's button opens. The library is listed
  // by Refresh, not here: drawing the panels is no work for the window's start.
  TStartPage(QMenu* Recent, QWidget* Parent = nullptr);
  // Lists the library again (a panel may have been added).
  void Refresh();

  TPanelLibraryList* Panels = nullptr;
  QPushButton* OpenButton = nullptr;
  QPushButton* RecentButton = nullptr;
  QPushButton* GuideButton = nullptr;

 signals:
  void NewDesign(const QString& Definition);
  void OpenRequested();
  void GuideRequested();
};

}  // namespace qm
