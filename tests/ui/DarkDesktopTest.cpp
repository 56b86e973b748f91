// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <map>
#include <memory>

#include "WindowFakes.h"
#include "ui/Main.h"

namespace qm {
namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(QRgb Pixel) {
  const auto Linear = [](int Channel) {
    const double C = Channel / 255.0;
    return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * Linear(qRed(Pixel)) + 0.7152 * Linear(qGreen(Pixel)) +
         0.0722 * Linear(qBlue(Pixel));
}
double Contrast(double L1, double L2) {
  return (std::max(L1, L2) + 0.05) / (std::min(L1, L2) + 0.05);
}

// A dark desktop's colours: windows and buttons Back, their text Ink.
QPalette DarkPalette(QColor Back, QColor Ink) {
  QPalette P(Ink, Back, Back.lighter(130), Back.darker(130), Back.darker(110), Ink, Ink,
             Back.darker(120), Back);
  P.setColor(QPalette::ButtonText, Ink);
  return P;
}

// One tool button's icon as the bar shows it: the mean luminance of the pixels in the middle
// 16 x 16 that differ from the button's background, the background being the colour that most
// of the button shows.
struct TIconMeasure {
  double Ratio = 0;
  int Pixels = 0;
};
TIconMeasure MeasureIcon(const QImage& Bar, const QRect& Button) {
  std::map<QRgb, int> Count;
  for (int Y = Button.top(); Y <= Button.bottom(); ++Y)
    for (int X = Button.left(); X <= Button.right(); ++X) ++Count[Bar.pixel(X, Y)];
  QRgb Back = 0;
  int Most = 0;
  for (const auto& [Colour, N] : Count)
    if (N > Most) Back = Colour, Most = N;
  const QRect Icon(Button.center() - QPoint(7, 7), QSize(16, 16));
  double Sum = 0;
  int Pixels = 0;
  for (int Y = Icon.top(); Y <= Icon.bottom(); ++Y)
    for (int X = Icon.left(); X <= Icon.right(); ++X) {
      const QRgb P = Bar.pixel(X, Y);
      if (std::abs(qRed(P) - qRed(Back)) + std::abs(qGreen(P) - qGreen(Back)) +
              std::abs(qBlue(P) - qBlue(Back)) <=
          6)
        continue;
      Sum += Luminance(P);
      ++Pixels;
    }
  return {Pixels ? Contrast(Sum / Pixels, Luminance(Back)) : 0, Pixels};
}

class DarkDesktopTest : public ::testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(FDesktop); }
  // A main window on a desktop of Palette, every tool enabled (a disabled icon is faint on
  // purpose), and its tool bar as shown.
  QImage BarOn(const QPalette& Palette) {
    QApplication::setPalette(Palette);
    Form = std::make_unique<TMainForm>(Dialogs, Prompt);
    Form->resize(900, 300);  // wide enough for every button
    Form->show();
    QApplication::processEvents();
    return Grab();
  }
  QImage Grab() {
    for (QAction* Action : Form->ToolBar1->actions()) Action->setEnabled(true);
    QApplication::processEvents();
    return Form->ToolBar1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::vector<QToolButton*> Buttons() const {
    std::vector<QToolButton*> All;
    for (QToolButton* B : Form->ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (B->isVisible() && !B->icon().isNull()) All.push_back(B);
    return All;
  }

  const QPalette FDesktop = QApplication::palette();
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  std::unique_ptr<TMainForm> Form;
};

// On a dark desktop the window takes the desktop's colours and every tool bar icon stands out
// from the bar as well as text must (4.5:1).
TEST_F(DarkDesktopTest, ToolBarIconsStandOutOnADarkBar) {
  const struct {
    const char* What;
    QPalette Palette;
  } Desktops[] = {
      {"near black, white text", DarkPalette(QColor(30, 30, 30), Qt::white)},
      {"dark grey, light grey text", DarkPalette(QColor(53, 53, 53), QColor(220, 220, 220))},
      {"dark blue, pale text", DarkPalette(QColor(25, 35, 60), QColor(230, 235, 245))},
  };
  for (const auto& Desktop : Desktops) {
    const QImage Bar = BarOn(Desktop.Palette);
    EXPECT_EQ(Form->palette().color(QPalette::Window), Desktop.Palette.color(QPalette::Window))
        << Desktop.What;
    const std::vector<QToolButton*> All = Buttons();
    ASSERT_EQ(All.size(), 16u) << Desktop.What;
    for (QToolButton* Button : All) {
      const TIconMeasure M = MeasureIcon(Bar, Button->geometry());
      EXPECT_GT(M.Pixels, 8) << Desktop.What << ": " << Button->objectName().toStdString();
      EXPECT_GE(M.Ratio, 4.5) << Desktop.What << ": " << Button->objectName().toStdString();
    }
  }
}

// The light default stays white, and a desktop that turns dark and light again gives the same
// pixels as before.
TEST_F(DarkDesktopTest, TheLightDefaultStaysAsItIs) {
  const QImage Light = BarOn(FDesktop);
  EXPECT_EQ(Form->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(Form->palette().color(QPalette::Base), QColor(Qt::white));
  QApplication::setPalette(DarkPalette(QColor(30, 30, 30), Qt::white));
  const QImage Dark = Grab();
  EXPECT_NE(Dark, Light) << "the window followed the desktop";
  EXPECT_NE(Form->palette().color(QPalette::Window), QColor(Qt::white));
  QApplication::setPalette(FDesktop);
  EXPECT_EQ(Grab(), Light);
  EXPECT_EQ(Form->palette().color(QPalette::Window), QColor(Qt::white));
}

}  // namespace
}  // namespace qm
