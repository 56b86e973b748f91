// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HowTo.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "ui/StringTable.h"

namespace qm {
namespace {

// Keeps the pointer in a field, so that the animation can run tick by tick without a screen.
class TTestHowToForm : public THowToForm {
 public:
  using THowToForm::THowToForm;
  // Stands in for the mouse pointer's screen position; a test sets it before asking for a hint and
  // reads it after some ticks.
  QPoint Pointer{0, 0};
  // Counts the calls that set the pointer, so a test can tell a pointer left alone from one set
  // again to the same place.
  int Moves = 0;

 protected:
  QPoint CursorPos() const override { return Pointer; }
  void SetCursorPos(QPoint Pos) override {
    Pointer = Pos;
    ++Moves;
  }
};

constexpr const char* ToolButtonNames[] = {
    "SelectBtn", "NewTextBtn", "NewBarBtn", "NewColorBtn", "DeleteActiveBtn", "UndeleteBtn",
    "CopyBtn",   "NewBtn",     "OpenBtn",   "SaveBtn",     "PrintBtn",
};

// A stand-in main window: a tool bar of 23 x 22 tool buttons and a 70 x 21 zoom box, each named
// like the real ones, with their clicks counted.
class HowToTest : public ::testing::Test {
 protected:
  // The form is a member and exists before this body runs, so it cannot have found these buttons
  // while it was being built; it has to look for its target when a step is shown. The fixed sizes
  // give centres that do not depend on a style or font.
  HowToTest() {
    Main.setGeometry(200, 100, 640, 480);
    // Main owns the bar and, through it, the buttons and the zoom box, and deletes them with
    // itself.
    auto* Bar = new QWidget(&Main);
    Bar->setGeometry(0, 0, 640, 26);
    int X = 0;
    for (const char* Name : ToolButtonNames) {
      auto* Button = new QToolButton(Bar);
      Button->setObjectName(Name);
      Button->setGeometry(X, 2, 23, 22);
      QObject::connect(Button, &QToolButton::clicked, [this, Name] { ++Clicks[Name]; });
      // A button is 23 wide, which leaves a gap of 8. After eleven buttons the zoom box starts at
      // 341.
      X += 31;
    }
    auto* Zoom = new QComboBox(Bar);
    Zoom->setObjectName("ZoomCombo");
    Zoom->setGeometry(X, 2, 70, 21);
  }

  QWidget* Control(const char* Name) { return Main.findChild<QWidget*>(Name); }
  QToolButton* Button(const char* Name) { return Main.findChild<QToolButton*>(Name); }
  // Screen position of the middle of a control, halves rounded down.
  QPoint Centre(const char* Name) {
    QWidget* W = Control(Name);
    // NewBtn is the eighth button, at x 217, so its middle is 217 + 11 = 228 across and 2 + 11 =
    // 13 down in the main window, to which the window's own place on the screen is added.
    return W->mapToGlobal(QPoint(0, 0)) + QPoint(W->width() / 2, W->height() / 2);
  }
  // Jumps straight to a question. The steps in between are not shown, so they leave no hint target
  // behind as stepping there with Fwd or Back would.
  void GoTo(int Step) {
    Help.Step = Step;
    Help.DoStep();
  }
  // Runs the animation by hand, so that a test decides exactly how many ticks pass. The started
  // timer adds none of its own, since no event loop runs meanwhile.
  void Ticks(int Count) {
    for (int I = 0; I < Count; ++I) Help.TimerTimer();
  }
  // Compared with the count of one button, the sum shows whether another button was clicked as
  // well.
  int TotalClicks() const {
    int Sum = 0;
    for (const auto& [Name, Count] : Clicks) Sum += Count;
    return Sum;
  }

  // Main is declared before Help because Help takes its address; in the reverse order of
  // destruction, Help is gone before the window it points into.
  QWidget Main;
  TTestHowToForm Help{&Main};
  std::map<QString, int> Clicks;
};

TEST_F(HowToTest, StartsAtTheFirstQuestion) {
  EXPECT_EQ(Help.Step, 1);
  EXPECT_EQ(Help.Questions->count(), 16);
  // Question N is string N and its answer is string N + 100, so question 1 goes with 101.
  EXPECT_EQ(Help.Questions->currentText(), LoadString(1));
  EXPECT_EQ(Help.Answer->toPlainText(), LoadString(101));
  EXPECT_FALSE(Help.Back->isEnabled());
  EXPECT_TRUE(Help.Fwd->isEnabled());
  EXPECT_FALSE(Help.Hint->isEnabled());
  EXPECT_EQ(Help.HintTarget, nullptr);
  EXPECT_FALSE(Help.Timer->isActive());
}

// What the window must show at a step: which of its three buttons are enabled, and the control a
// hint would go to.
struct TStepRow {
  int Step;
  bool Back, Fwd, Hint;
  const char* Target;  // after arriving from the step before; nullptr: none
};

TEST_F(HowToTest, ForwardThroughAllQuestions) {
  // Question 3 has no hint, so NewBtn stays the target from question 2. Question 16 is the last
  // and switches Fwd off.
  const TStepRow Rows[] = {
      {2, true, true, true, "NewBtn"},           {3, true, true, false, "NewBtn"},
      {4, true, true, true, "NewTextBtn"},       {5, true, true, true, "SelectBtn"},
      {6, true, true, true, "NewBarBtn"},        {7, true, true, true, "SelectBtn"},
      {8, true, true, true, "NewColorBtn"},      {9, true, true, true, "SelectBtn"},
      {10, true, true, true, "DeleteActiveBtn"}, {11, true, true, true, "UndeleteBtn"},
      {12, true, true, true, "CopyBtn"},         {13, true, true, true, "SaveBtn"},
      {14, true, true, true, "OpenBtn"},         {15, true, true, true, "PrintBtn"},
      {16, true, false, true, "ZoomCombo"},
  };
  for (const TStepRow& Row : Rows) {
    SCOPED_TRACE(Row.Step);
    Help.FwdClick();
    EXPECT_EQ(Help.Step, Row.Step);
    EXPECT_EQ(Help.Questions->currentText(), LoadString(Row.Step));
    EXPECT_EQ(Help.Answer->toPlainText(), LoadString(Row.Step + 100));
    EXPECT_EQ(Help.Back->isEnabled(), Row.Back);
    EXPECT_EQ(Help.Fwd->isEnabled(), Row.Fwd);
    EXPECT_EQ(Help.Hint->isEnabled(), Row.Hint);
    // Control gives null for a name it does not find, and two nulls would compare equal below;
    // this rules that out.
    ASSERT_NE(Help.HintTarget, nullptr);
    EXPECT_EQ(Help.HintTarget, Control(Row.Target));
  }
}

TEST_F(HowToTest, BackwardsTheQuestionsWithoutHintKeepTheLastTarget) {
  // Coming from question 4, question 3 keeps NewTextBtn, where the way forward left NewBtn there.
  // The target depends on the last question with a hint, not on the question shown.
  GoTo(4);
  const TStepRow Rows[] = {
      {3, true, true, false, "NewTextBtn"},
      {2, true, true, true, "NewBtn"},
      {1, false, true, false, "NewBtn"},
  };
  for (const TStepRow& Row : Rows) {
    SCOPED_TRACE(Row.Step);
    Help.BackClick();
    EXPECT_EQ(Help.Step, Row.Step);
    EXPECT_EQ(Help.Back->isEnabled(), Row.Back);
    EXPECT_EQ(Help.Fwd->isEnabled(), Row.Fwd);
    EXPECT_EQ(Help.Hint->isEnabled(), Row.Hint);
    EXPECT_EQ(Help.HintTarget, Control(Row.Target));
  }
}

TEST_F(HowToTest, QuestionTextSelectsTheQuestionRegardlessOfCase) {
  const struct {
    const char* Text;
    int Step;
  } Cases[] = {
      {"how can i add a bar?", 6},
      {"HOW CAN I DELETE AN OBJECT?", 10},
      {"Welcome to the interactive help of Quillmark.", 1},
      {"cAN i DUPLICATE AN OBJECT?", 12},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    // Question 3 is none of the expected ones, so a text that changed nothing cannot pass.
    GoTo(3);
    Help.Questions->setEditText(C.Text);
    EXPECT_EQ(Help.Step, C.Step);
    // The box takes on the question's own spelling, whatever case was typed.
    EXPECT_EQ(Help.Questions->currentText(), LoadString(C.Step));
    EXPECT_EQ(Help.Answer->toPlainText(), LoadString(C.Step + 100));
  }
}

TEST_F(HowToTest, TextMatchingNoQuestionEmptiesTheWindow) {
  // A missing question mark, a mere part and a trailing blank: the text has to match as a whole,
  // apart from its case.
  for (const char* Text : {"How can I add a bar", "bar", "How can I add a bar? "}) {
    SCOPED_TRACE(Text);
    GoTo(5);
    Help.Questions->setEditText(Text);
    // Step 0 stands for no question at all.
    EXPECT_EQ(Help.Step, 0);
    EXPECT_TRUE(Help.Questions->currentText().isEmpty());
    EXPECT_TRUE(Help.Answer->toPlainText().isEmpty());
    EXPECT_FALSE(Help.Back->isEnabled());
    EXPECT_FALSE(Help.Hint->isEnabled());
    EXPECT_TRUE(Help.Fwd->isEnabled());
    // The target of question 5 outlives the emptied window; it is the disabled Hint button that
    // keeps it from being used.
    EXPECT_EQ(Help.HintTarget, Control("SelectBtn"));
  }
  // From step 0, Fwd leads to question 1, which is why it stays enabled above.
  Help.FwdClick();
  EXPECT_EQ(Help.Step, 1);
  EXPECT_EQ(Help.Questions->currentText(), LoadString(1));
}

TEST_F(HowToTest, ChoosingFromTheListShowsThatQuestion) {
  // The list counts from 0, so index 12 is question 13.
  Help.Questions->setCurrentIndex(12);
  EXPECT_EQ(Help.Step, 13);
  EXPECT_EQ(Help.Answer->toPlainText(), LoadString(113));
  EXPECT_EQ(Help.HintTarget, Control("SaveBtn"));
}

TEST_F(HowToTest, QuestionsShowFromTheirStart) {
  // Question 1 is wider than the box; its beginning must be what shows.
  Help.show();
  QLineEdit* Edit = Help.Questions->lineEdit();
  // If the question fitted the box, it would show from its start in any case and the test would
  // prove nothing.
  ASSERT_GT(Edit->fontMetrics().horizontalAdvance(LoadString(1)), Edit->width());
  const auto ShownFromStart = [Edit] {
    // The cursor may be at position 0 while the field is still scrolled, so its rectangle must
    // also lie in the left quarter of the field.
    return Edit->cursorPosition() == 0 &&
           Edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < Edit->width() / 4;
  };
  EXPECT_TRUE(ShownFromStart()) << "after opening";
  Help.Questions->setCurrentIndex(15);  // chosen from the list
  EXPECT_TRUE(ShownFromStart()) << "chosen from the list";
  Help.BackClick();
  EXPECT_TRUE(ShownFromStart()) << "stepped to";
  // The capitals still match question 1, so the text is replaced by the question itself, and the
  // box must again show its beginning.
  Help.Questions->setEditText(LoadString(1).toUpper());
  EXPECT_TRUE(ShownFromStart()) << "typed in full";
}

TEST_F(HowToTest, HidingTheWindowReportsIt) {
  int Hidden = 0;
  QObject::connect(&Help, &THowToForm::Hidden, [&Hidden] { ++Hidden; });
  Help.show();
  // Showing the window must not report anything; closing it reports once.
  EXPECT_EQ(Hidden, 0);
  Help.close();
  EXPECT_EQ(Hidden, 1);
}

TEST_F(HowToTest, ControlsFollowTheirAnchorsWhenTheWindowGrows) {
  // A hidden window gets its resize event no sooner than it is shown, so the controls could not be
  // counted on to have moved yet.
  Help.show();
  Help.resize(400, 204);  // 40 wider, 30 higher than laid out
  const struct {
    QWidget* Control;
    QRect Expected;
  } Cases[] = {
      {Help.Label1, {40, 41, 15, 16}},    {Help.Label2, {40, 9, 16, 16}},
      {Help.Answer, {56, 40, 297, 117}},  {Help.Fwd, {363, 8, 25, 151}},
      {Help.Back, {8, 8, 25, 149}},       {Help.Hint, {8, 136, 340, 25}},
      {Help.Questions, {56, 8, 297, 21}},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(C.Control->geometry(), C.Expected) << C.Control->objectName().toStdString();
  }
}

// Where the pointer stands at a tick, from a start that lies Offset away from the target's
// centre; the distance is divided by 100 first and halves are rounded to the even neighbour.
struct TPathRow {
  QPoint Offset;  // start minus centre
  int Tick;
  QPoint Moved;  // pointer minus start
};

TEST_F(HowToTest, PointerApproachesTheTargetInAHundredTicks) {
  // From (-50, -150) the way is 0.5 right and 1.5 down per tick. Tick 1 rounds these to 0 and 2;
  // tick 3 has 1.5 and 4.5, which round to 2 and 4. From (37, -11), tick 50 has -18.5 and 5.5,
  // which round to -18 and 6.
  const TPathRow Rows[] = {
      {{-50, -150}, 1, {0, 2}},      {{-50, -150}, 3, {2, 4}},  {{-50, -150}, 50, {25, 75}},
      {{-50, -150}, 100, {50, 150}}, {{50, 50}, 1, {0, 0}},     {{50, 50}, 3, {-2, -2}},
      {{37, -11}, 10, {-4, 1}},      {{37, -11}, 50, {-18, 6}}, {{37, -11}, 100, {-37, 11}},
  };
  GoTo(2);
  for (const TPathRow& Row : Rows) {
    SCOPED_TRACE(::testing::Message()
                 << Row.Offset.x() << "," << Row.Offset.y() << " t" << Row.Tick);
    const QPoint Start = Centre("NewBtn") + Row.Offset;
    // The pointer has to stand at its start before the hint begins, since the way is measured from
    // there.
    Help.Pointer = Start;
    // The timer still runs from the row before; a new click must start the count again rather than
    // go on with it.
    Help.HintClick();
    EXPECT_TRUE(Help.Timer->isActive());
    Ticks(Row.Tick);
    EXPECT_EQ(Help.Pointer - Start, Row.Moved);
    // HintTick holds the number of the tick to come: 1 after the click, 2 after one tick.
    EXPECT_EQ(Help.HintTick, Row.Tick + 1);
  }
  Help.Timer->stop();
}

TEST_F(HowToTest, PointerFollowsATargetThatMoves) {
  GoTo(2);
  Help.Pointer = {0, 0};
  Help.HintClick();
  Ticks(50);
  // Moved at half way, the button is still hit exactly, so its place must be read again during the
  // ticks and not just at the click.
  Control("NewBtn")->move(Control("NewBtn")->pos() + QPoint(40, 3));
  Ticks(50);
  EXPECT_EQ(Help.Pointer, Centre("NewBtn"));
}

TEST_F(HowToTest, AnotherQuestionDuringTheAnimationTurnsThePointerOnlyIfItHasAHint) {
  GoTo(2);
  Help.HintClick();
  Ticks(50);
  // Question 3 has no hint, so the pointer goes on to NewBtn as if nothing had happened.
  GoTo(3);
  Ticks(50);
  EXPECT_EQ(Help.Pointer, Centre("NewBtn"));

  GoTo(4);
  Help.HintClick();
  Ticks(50);
  // Question 5 has a hint, so the remaining 50 ticks lead to its button instead, without another
  // click on Hint.
  GoTo(5);
  Ticks(50);
  EXPECT_EQ(Help.Pointer, Centre("SelectBtn"));
}

// The hint's end: which button is shown pressed at tick 160 and clicked at tick 180.
struct TPressRow {
  int Step;
  const char* Target;
  int ClicksOnTarget;
};

TEST_F(HowToTest, TargetButtonIsPressedThenReleasedAndClicked) {
  // DeleteActiveBtn is pressed and released like the others, but the hint must not click it: its
  // count stays 0.
  const TPressRow Rows[] = {
      {2, "NewBtn", 1},   {4, "NewTextBtn", 1}, {5, "SelectBtn", 1},
      {14, "OpenBtn", 1}, {15, "PrintBtn", 1},  {10, "DeleteActiveBtn", 0},
  };
  for (const TPressRow& Row : Rows) {
    SCOPED_TRACE(Row.Target);
    // The counts last for the whole test, so they are emptied before each row.
    Clicks.clear();
    GoTo(Row.Step);
    Help.HintClick();
    QToolButton* Target = Button(Row.Target);
    // The pointer has arrived at tick 100 and then rests; up to tick 159 the button is still up.
    Ticks(159);
    EXPECT_FALSE(Target->isDown());
    Ticks(1);
    EXPECT_TRUE(Target->isDown());
    Ticks(19);
    EXPECT_TRUE(Target->isDown());
    EXPECT_EQ(TotalClicks(), 0);
    EXPECT_TRUE(Help.Timer->isActive());
    Ticks(1);
    EXPECT_FALSE(Target->isDown());
    EXPECT_FALSE(Help.Timer->isActive());
    EXPECT_EQ(Clicks[Row.Target], Row.ClicksOnTarget);
    // The total equals the target's own count, so no other button was clicked.
    EXPECT_EQ(TotalClicks(), Row.ClicksOnTarget);
    EXPECT_EQ(Help.Pointer, Centre(Row.Target));
  }
}

TEST_F(HowToTest, ZoomBoxIsOnlyApproached) {
  GoTo(16);
  Help.HintClick();
  Ticks(100);
  EXPECT_EQ(Help.Pointer, Centre("ZoomCombo"));
  // Taken on arrival: the ticks from 101 to 180 must not set the pointer again, so a user may move
  // the mouse away.
  const int Moves = Help.Moves;
  Ticks(80);
  EXPECT_EQ(Help.Moves, Moves);
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_FALSE(Help.Timer->isActive());
}

TEST_F(HowToTest, HintWithoutATargetDoesNothing) {
  TTestHowToForm Alone(nullptr);
  Alone.Step = 2;
  Alone.DoStep();
  // Hint is enabled by the question alone, even when there is no control to point at.
  ASSERT_TRUE(Alone.Hint->isEnabled());
  EXPECT_EQ(Alone.HintTarget, nullptr);
  Alone.HintClick();
  // 200 ticks go well past the 180 at which a hint would end, and the count still stands at 1.
  for (int I = 0; I < 200; ++I) Alone.TimerTimer();
  EXPECT_EQ(Alone.HintTick, 1);
  EXPECT_EQ(Alone.Moves, 0);
  Alone.Timer->stop();
}

TEST_F(HowToTest, HintClickedInsideTheCommandStartsAfresh) {
  // The clicked command may run a modal dialog, in whose loop the user can ask for a hint again.
  QObject::connect(Button("NewBtn"), &QToolButton::clicked, [this] { Help.HintClick(); });
  GoTo(2);
  Help.HintClick();
  Ticks(180);
  EXPECT_EQ(Clicks["NewBtn"], 1);
  // The new hint survives the end of the tick that clicked. That tick must stop the timer and
  // finish its counting before the click, or it would undo the fresh start.
  EXPECT_EQ(Help.HintTick, 1);
  EXPECT_TRUE(Help.Timer->isActive());
  Help.Timer->stop();
}

}  // namespace
}  // namespace qm
