// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "support/UiEvents.h"
#include "ui/AboutForm.h"
#include "ui/Startup.h"

namespace qm {
namespace {

// Where a click can land: the window itself, the picture or the version text.
QWidget* ClickTarget(TPictureForm& Form, int Which) {
  // The callers loop Which over 0, 1 and 2; any value other than 0 and 1 gives the version label.
  switch (Which) {
    case 0:
      return &Form;
    case 1:
      return Form.Image1;
    default:
      return Form.Label1;
  }
}

// Qt carries out a deleteLater() only once control is back in an event loop, and these tests run
// none. Sending the posted DeferredDelete events by hand, with nullptr for every receiver, makes
// such a deletion happen at a known point, so a QPointer to the form can be checked right after
// it.
void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(StartupForm, ShowsTheVersionOverThePicture) {
  QPointer<TStartupForm> Splash = new TStartupForm;
  EXPECT_EQ(Splash->size(), QSize(400, 250));
  EXPECT_EQ(Splash->Image1->pixmap().size(), QSize(400, 250));
  EXPECT_EQ(Splash->Label1->text(), "Version 1.0");
  EXPECT_EQ(Splash->Label1->geometry(), QRect(23, 72, 104, 22));
  EXPECT_TRUE(Splash->Timer1->isActive());
  EXPECT_TRUE(Splash->Timer1->isSingleShot());
  EXPECT_EQ(Splash->Timer1->interval(), 8000);
  // The timer has not fired, so nothing else ends this form; the test deletes it itself.
  delete Splash;
}

TEST(StartupForm, ClickHidesItAndTheTimerStillDestroysIt) {
  for (int Which = 0; Which < 3; ++Which) {
    SCOPED_TRACE(Which);
    QPointer<TStartupForm> Splash = new TStartupForm;
    Splash->show();
    test::Click(ClickTarget(*Splash, Which), QPoint(30, 80));
    EXPECT_TRUE(Splash->isHidden());
    // A deletion requested by the click would take effect here and null the pointer, so the next
    // check proves that the click hid the form and did no more.
    RunDeferredDeletes();
    ASSERT_FALSE(Splash.isNull());
    EXPECT_TRUE(Splash->Timer1->isActive());

    // Calls the timer's handler directly instead of waiting out the 8000 ms interval.
    Splash->Timer1Timer();
    RunDeferredDeletes();
    EXPECT_TRUE(Splash.isNull());
  }
}

TEST(StartupForm, TimerHidesAndDestroysIt) {
  QPointer<TStartupForm> Splash = new TStartupForm;
  Splash->show();
  Splash->Timer1Timer();
  // The form can still be read here because its deletion is only queued until RunDeferredDeletes()
  // runs.
  EXPECT_TRUE(Splash->isHidden());
  RunDeferredDeletes();
  EXPECT_TRUE(Splash.isNull());
}

TEST(AboutF, ClickAnywhereEndsItWithOk) {
  for (int Which = 0; Which < 3; ++Which) {
    SCOPED_TRACE(Which);
    TAboutF About;
    // open() shows the dialog modally but returns at once, unlike exec(), so the test can go on to
    // click it.
    About.open();
    test::Click(ClickTarget(About, Which), QPoint(30, 80));
    EXPECT_FALSE(About.isVisible());
    EXPECT_EQ(About.result(), QDialog::Accepted);
  }
}

TEST(AboutF, EscapeClosesIt) {
  TAboutF About;
  About.open();
  test::KeyClick(&About, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(About.isVisible());
  EXPECT_EQ(About.result(), QDialog::Rejected);
}

TEST(AboutF, ReturnAndARightClickLeaveItOpen) {
  TAboutF About;
  EXPECT_EQ(About.Label1->text(), "Version 1.0");
  EXPECT_EQ(About.Image1->pixmap().size(), QSize(400, 250));
  About.open();
  test::KeyClick(&About, Qt::Key_Return, "\r");
  EXPECT_TRUE(About.isVisible());
  test::Click(&About, QPoint(30, 80), Qt::RightButton);
  EXPECT_TRUE(About.isVisible());
  About.reject();
}

// The start picture goes by a click or its timer only.
TEST(StartupForm, HasNoKeyOfItsOwn) {
  QPointer<TStartupForm> Splash = new TStartupForm;
  Splash->show();
  test::KeyClick(Splash, Qt::Key_Escape, "\x1b");
  test::KeyClick(Splash, Qt::Key_Return, "\r");
  EXPECT_TRUE(Splash->isVisible());
  delete Splash;
}

}  // namespace
}  // namespace qm
