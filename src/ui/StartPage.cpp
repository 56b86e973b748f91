// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StartPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PanelLibraryList.h"

namespace qm {

// Builds the page from a heading, the panel list and a row of buttons, and turns what the user
// does there into signals, without opening anything itself. The list stays empty until Refresh
// fills it, so Refresh has to run before the page is of use. Recent is the exception to the
// signals: its button opens the menu handed in.
TStartPage::TStartPage(QMenu* Recent, QWidget* Parent) : QWidget(Parent) {
  setObjectName("StartPage");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(24, 16, 24, 16);
  auto* Heading = new QLabel(tr("Start a design on a panel, or open one."), this);
  QFont Big = Heading->font();
  // A QFont has its size in pixels or in points, and the unset one reads -1. Multiplying first
  // keeps the integer division close: 13 pixels become 91 / 5 = 18.
  if (Big.pixelSize() > 0)
    Big.setPixelSize(Big.pixelSize() * 7 / 5);
  else
    Big.setPointSizeF(Big.pointSizeF() * 1.4);
  Heading->setFont(Big);
  Layout->addWidget(Heading);

  auto* Label = new QLabel(tr("&New design on:"), this);
  Panels = new TPanelLibraryList(this);
  Label->setBuddy(Panels);
  Panels->setAccessibleName(tr("New design on"));
  Layout->addWidget(Label);
  Layout->addWidget(Panels, 1);
  connect(Panels, &TPanelLibraryList::Chosen, this, &TStartPage::NewDesign);

  auto* Row = new QHBoxLayout;
  OpenButton = new QPushButton(tr("&Open..."), this);
  OpenButton->setObjectName("StartOpen");
  RecentButton = new QPushButton(tr("Open &Recent"), this);
  RecentButton->setObjectName("StartRecent");
  RecentButton->setMenu(Recent);
  GuideButton = new QPushButton(tr("User &Guide"), this);
  GuideButton->setObjectName("StartGuide");
  Row->addWidget(OpenButton);
  Row->addWidget(RecentButton);
  Row->addStretch();
  Row->addWidget(GuideButton);
  Layout->addLayout(Row);
  connect(OpenButton, &QPushButton::clicked, this, &TStartPage::OpenRequested);
  connect(GuideButton, &QPushButton::clicked, this, &TStartPage::GuideRequested);
  RecentButton->setEnabled(Recent && Recent->isEnabled());
}

void TStartPage::Refresh() {
  Panels->Fill();
  // The button does not follow the menu's enabled state by itself, so it is read again here;
  // without a menu it stays disabled.
  RecentButton->setEnabled(RecentButton->menu() && RecentButton->menu()->isEnabled());
}

}  // namespace qm
