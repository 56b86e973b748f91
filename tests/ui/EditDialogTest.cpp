// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>

#include <QTest>
#include "WindowFakes.h"
#include "model/DesignCheck.h"
#include "model/DesignHistory.h"
#include "model/Figure.h"
#include "ui/EditBarFigure.h"
#include "ui/EditColorFigure.h"
#include "ui/EditTextFigure.h"
#include "ui/FigureDialogs.h"
#include "ui/Main.h"

namespace qm {
namespace {

// Every Edit in this file runs the real dialogs.
class TRealDialogs : public ::testing::Environment {
 public:
  // googletest runs a global environment's SetUp once, before the first test of the program, so no
  // test here installs the dialogs itself.
  void SetUp() override { InstallFigureDialogs(); }
};
// The variable exists for its initialiser: the environment has to be registered before the tests
// are run, which a namespace-scope object does. googletest takes ownership of the pointer, so
// nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kRealDialogs =
    ::testing::AddGlobalTestEnvironment(new TRealDialogs);

// Runs Script on the modal dialog as soon as it is open.
void WhenModal(std::function<void(QDialog&)> Script, int Tries = 100) {
  // The zero timer fires once an event loop runs, which is the modal dialog's own while Edit
  // blocks in it. WhenModal therefore has to be called before Edit, and the script works inside
  // that call. Script and Tries are copied because WhenModal has returned by then.
  QTimer::singleShot(0, [Script, Tries] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (Dialog) {
      // A script that leaves the dialog open fails instead of hanging the test.
      QTimer::singleShot(5000, Dialog, [Guard = QPointer<QDialog>(Dialog)] {
        // The guard is null once the dialog is destroyed, and a dialog that was answered in time
        // is merely hidden; in both cases there is nothing to end.
        if (!Guard || !Guard->isVisible()) return;
        ADD_FAILURE() << "the dialog stayed open";
        // Rejecting ends the modal loop, so the blocked Edit returns and the test goes on to its
        // end with the failure recorded.
        Guard->reject();
      });
      return Script(*Dialog);
    }
    // Nothing modal is open yet, so look again on the next turn of the event loop. With the
    // default of 100 the look is taken at most 101 times, the last with Tries at 0, before the
    // failure below.
    if (Tries > 0) return WhenModal(Script, Tries - 1);
    ADD_FAILURE() << "no modal dialog opened";
  });
}

// Returns a reference, so a missing edit cannot be reported with an ASSERT, which needs a void
// function; it throws and names the edit instead.
QLineEdit& EditOf(QDialog& Dialog, const char* Name) {
  auto* Edit = Dialog.findChild<QLineEdit*>(Name);
  if (!Edit) throw std::runtime_error(std::string("no edit ") + Name);
  return *Edit;
}

// click() runs the connected handlers before it returns, so a script can check at once whether the
// dialog closed or a refusal was recorded. Button has to be the object name of a push button in
// the dialog.
void Click(QDialog& Dialog, const char* Button) {
  Dialog.findChild<QPushButton*>(Button)->click();
}

// Fills the named edits, then presses the button.
void Answer(std::vector<std::pair<const char*, QString>> Entries, const char* Button = "BitBtn1") {
  // Entries is copied into the script because the script runs after Answer has returned, during
  // the Edit that follows. The names stay plain pointers, so callers pass string literals.
  WhenModal([Entries, Button](QDialog& Dialog) {
    for (const auto& [Name, Value] : Entries) EditOf(Dialog, Name).setText(Value);
    Click(Dialog, Button);
  });
}

// Sends a left press and release at the widget's centre straight to it, without the event queue:
// whatever the click opens has been dealt with when this returns. The release carries NoButton as
// its button state, since that state describes the mouse after the event.
void ClickWidget(QWidget& Widget) {
  const QPointF At(Widget.width() / 2.0, Widget.height() / 2.0);
  QMouseEvent Press(QEvent::MouseButtonPress, At, Widget.mapToGlobal(At), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent Release(QEvent::MouseButtonRelease, At, Widget.mapToGlobal(At), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&Widget, &Press);
  QApplication::sendEvent(&Widget, &Release);
}

// The dialogs reach the colour dialog and the error message through the global hooks
// RunColorDialog and ShowInputError. The fixture saves both, lets a test replace them, and puts
// them back, together with the default locale, so that one test's hooks do not reach the next.
class EditDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed locale makes the expected number texts, such as 8.123 with a point, independent of
    // the machine the tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SavedRun = RunColorDialog;
    SavedShow = ShowInputError;
    // A refusal is recorded instead of shown, so a script can go on with the same dialog. The
    // lambda holds this, which is why TearDown has to replace it before the fixture is destroyed.
    ShowInputError = [this](QDialog&, const QString& Text) { Refusals.push_back(Text); };
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    RunColorDialog = SavedRun;
    ShowInputError = SavedShow;
  }
  std::function<int(QColorDialog&)> SavedRun;
  std::function<void(QDialog&, const QString&)> SavedShow;
  std::vector<QString> Refusals;  // what the dialogs told the user instead of closing
};

// The limits of a 19-inch panel with strips 12 mm high.
TEditLimits PanelLimits() {
  // The numbers belong together: 19 inches of 25.4 mm are 482.6 mm, a line may be as thick as one
  // 12 mm strip is high, and a text may take two strips, 24 mm.
  TEditLimits Limits;
  Limits.MaxTextHeight = 24;
  Limits.MaxLength = 482.6;
  Limits.MaxLineWidth = 12;
  return Limits;
}

// ---- layout ----

struct TControl {
  const char* Name;
  const char* Caption;  // labels and buttons
  QRect Geometry;       // labels: only the position counts
};

// One row of the layout table. Make builds a fresh dialog for the row, the TabOrder list starts
// with the control the walk begins at, and Focus names the control that has the focus when the
// dialog opens.
struct TLayout {
  std::function<std::unique_ptr<QDialog>()> Make;
  const char* Name;
  const char* Caption;
  QSize Size;
  std::vector<TControl> Controls;
  std::vector<const char*> TabOrder;
  const char* Focus;
};

TEST_F(EditDialog, Layouts) {
  // The colour box comes last in the tab order of the text and bar dialogs, after both buttons,
  // but second in the field dialog. Labels are given with size 0 by 0 because their size is not
  // compared.
  const TLayout Layouts[] = {
      {[] { return std::make_unique<TEditTextF>(); },
       "EditTextF",
       "Edit Text",
       {207, 166},
       {{"Label1", "Text", {16, 8, 0, 0}},
        {"Text", "", {16, 24, 177, 21}},
        {"Text2", "", {16, 48, 177, 21}},
        {"Label2", "Height", {16, 80, 0, 0}},
        {"Height", "", {16, 96, 137, 21}},
        {"Label3", "Color", {160, 80, 0, 0}},
        {"Color", "", {160, 96, 33, 21}},
        {"BitBtn1", "OK", {16, 128, 81, 25}},
        {"BitBtn2", "Cancel", {112, 128, 81, 25}}},
       {"Text", "Text2", "Height", "BitBtn1", "BitBtn2", "Color"},
       "Text"},
      {[] { return std::make_unique<TEditBarF>(); },
       "EditBarF",
       "Edit Bar",
       {212, 143},
       {{"Label2", "Length", {16, 8, 0, 0}},
        {"Wdt", "", {16, 24, 177, 21}},
        {"Label1", "Line width", {16, 56, 0, 0}},
        {"LWdt", "", {16, 72, 137, 21}},
        {"Label3", "Color", {160, 56, 0, 0}},
        {"Color", "", {160, 72, 33, 21}},
        {"BitBtn1", "OK", {16, 104, 81, 25}},
        {"BitBtn2", "Cancel", {112, 104, 81, 25}}},
       {"Wdt", "LWdt", "BitBtn1", "BitBtn2", "Color"},
       "Wdt"},
      {[] { return std::make_unique<TEditColorF>(); },
       "EditColorF",
       "Edit Background Field",
       {300, 143},
       {{"Label2", "Length", {16, 8, 0, 0}},
        {"Wdt", "", {16, 24, 268, 21}},
        {"Label1", "Color", {16, 56, 0, 0}},
        {"Color", "", {16, 72, 268, 21}},
        {"BitBtn1", "OK", {16, 104, 81, 25}},
        {"BitBtn2", "Cancel", {112, 104, 81, 25}}},
       {"Wdt", "Color", "BitBtn1", "BitBtn2"},
       "Wdt"},
  };
  for (const TLayout& L : Layouts) {
    SCOPED_TRACE(L.Name);
    const std::unique_ptr<QDialog> Dialog = L.Make();
    EXPECT_EQ(Dialog->objectName(), L.Name);
    EXPECT_EQ(Dialog->windowTitle(), L.Caption);
    EXPECT_EQ(Dialog->size(), L.Size);
    // Minimum and maximum both equal to the size mean that the user cannot resize the dialog, so
    // the fixed positions below hold.
    EXPECT_EQ(Dialog->minimumSize(), L.Size);
    EXPECT_EQ(Dialog->maximumSize(), L.Size);
    EXPECT_EQ(Dialog->font().pixelSize(), 11);
    for (const TControl& C : L.Controls) {
      SCOPED_TRACE(C.Name);
      auto* W = Dialog->findChild<QWidget*>(C.Name);
      ASSERT_NE(W, nullptr);
      // A label's size follows from its font and text, so its position and caption are compared;
      // the other controls have to match their whole rectangle.
      if (auto* Label = qobject_cast<QLabel*>(W)) {
        EXPECT_EQ(Label->text(), C.Caption);
        EXPECT_EQ(Label->pos(), C.Geometry.topLeft());
      } else {
        EXPECT_EQ(W->geometry(), C.Geometry);
        if (auto* Button = qobject_cast<QPushButton*>(W)) {
          EXPECT_EQ(Button->text(), C.Caption);
        }
      }
    }
    EXPECT_TRUE(Dialog->findChild<QPushButton*>("BitBtn1")->isDefault());
    EXPECT_FALSE(Dialog->findChild<QPushButton*>("BitBtn2")->isDefault());
    auto* Box = Dialog->findChild<TColorBox*>("Color");
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->isReadOnly());
    EXPECT_TRUE(Box->text().isEmpty());
    EXPECT_NE(Dialog->findChild<QColorDialog*>("ColorDialog1"), nullptr);

    // The tab order, from the first control on.
    std::vector<std::string> Order;
    QWidget* W = Dialog->findChild<QWidget*>(L.TabOrder[0]);
    for (size_t I = 0; I < L.TabOrder.size(); ++I) {
      Order.push_back(W->objectName().toStdString());
      // Qt's focus chain links widgets that Tab does not stop at as well, such as labels, and also
      // unnamed inner widgets. The inner loop steps over those, so that the recorded names are the
      // stops a user meets.
      do W = W->nextInFocusChain();
      while (!(W->focusPolicy() & Qt::TabFocus) || W->objectName().isEmpty());
    }
    EXPECT_EQ(Order, std::vector<std::string>(L.TabOrder.begin(), L.TabOrder.end()));
    // The walk takes one step more than it records a new name for: after the last entry W has
    // moved on again, and in a closed chain that step leads back to the first control.
    EXPECT_EQ(W->objectName(), L.TabOrder[0]) << "the chain closes";
    ASSERT_NE(Dialog->focusWidget(), nullptr);
    EXPECT_EQ(Dialog->focusWidget()->objectName(), L.Focus);
  }
}

// A screen reader names every field of the three dialogs by its caption.
TEST_F(EditDialog, EveryFieldHasTheNameOfItsCaption) {
  QAccessible::setActive(true);
  TEditTextF Text;
  TEditBarF Bar;
  TEditColorF Field;
  const auto Names = [](QDialog& Dialog) {
    QStringList Result;
    // Direct children only, so that line edits inside a nested widget, such as the colour dialog
    // each of these dialogs owns, are not counted as fields.
    for (QLineEdit* Edit : Dialog.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
      Result << QAccessible::queryAccessibleInterface(Edit)->text(QAccessible::Name);
    // Sorting makes the expected strings independent of the order in which the dialogs create
    // their fields.
    Result.sort();
    return Result.join('|').toStdString();
  };
  EXPECT_EQ(Names(Text), "Color|Height|Text|Text, second line");
  EXPECT_EQ(Names(Bar), "Color|Length|Line width");
  EXPECT_EQ(Names(Field), "Color|Length");
  QAccessible::setActive(false);
}

TEST_F(EditDialog, ColorBoxShowsItsColourAsBackground) {
  TEditBarF Dialog;
  // The stored value has red in its lowest byte, the reverse of the usual web notation: 0x0080FF
  // holds blue 00, green 80 and red FF, and becomes #ff8000 in the style sheet.
  Dialog.Color->SetColorValue(0x0080FF);  // orange: red FF, green 80
  EXPECT_EQ(Dialog.Color->ColorValue(), 0x0080FFu);
  EXPECT_TRUE(Dialog.Color->styleSheet().contains("#ff8000"));
  EXPECT_EQ(ToQColor(0x0080FF), QColor(255, 128, 0));
  EXPECT_EQ(FromQColor(QColor(255, 128, 0)), 0x0080FFu);
}

// ---- the text figure ----

TEST_F(EditDialog, TextShowsTheFigureAndTakesWhatWasTyped) {
  TTextFigure Text("Old", 0, 0, 8.12345);
  Text.Line2 = "\xC4rger";  // Windows-1252
  Text.Color = 0x0000FF;
  QString Shown1, Shown2, ShownHeight;
  uint32_t ShownColor = 0;
  // The script only notes what the dialog showed and then types; the checks follow after Edit.
  // Capturing locals by reference works because the script runs inside the Edit call below, while
  // they still exist.
  WhenModal([&](QDialog& Dialog) {
    Shown1 = EditOf(Dialog, "Text").text();
    Shown2 = EditOf(Dialog, "Text2").text();
    ShownHeight = EditOf(Dialog, "Height").text();
    ShownColor = Dialog.findChild<TColorBox*>("Color")->ColorValue();
    EditOf(Dialog, "Text").setText("  Hello ");
    EditOf(Dialog, "Text2").setText(QString::fromUtf8("5 \u20AC"));
    Click(Dialog, "BitBtn1");
  });
  EXPECT_TRUE(Text.Edit());
  EXPECT_EQ(Shown1, "Old");
  EXPECT_EQ(Shown2, QString::fromUtf8("\u00C4rger"));
  EXPECT_EQ(ShownHeight, "8.123");
  EXPECT_EQ(ShownColor, 0x0000FFu);
  EXPECT_EQ(Text.Line1, "  Hello ");  // exactly as typed
  // The euro sign, U+20AC, is the single byte 0x80 in Windows-1252, the encoding in which the
  // figure keeps its lines.
  EXPECT_EQ(Text.Line2, "5 \x80");
  EXPECT_EQ(Text.Height, 8.123);  // the shown four digits are what is read back
  EXPECT_EQ(Text.Color, 0x0000FFu);
}

// A text's font cell is its height less 2 mm: a smaller height typed is raised to the smallest
// that prints.
TEST_F(EditDialog, TextHeightIsAtLeastTwoAndAHalfMillimetres) {
  // With 2 mm taken off, the smallest height of 2.5 leaves a font cell of 0.5 mm. The last two
  // rows show that spaces around a number and an exponent are accepted, and that Edit without
  // limits takes a height as large as 12350.
  const struct {
    const char* Typed;
    double Height;
  } Cases[] = {{"0.3", 2.5}, {"2", 2.5},       {"2.5", 2.5},
               {"2.6", 2.6}, {" 12.5 ", 12.5}, {"1.235E4", 12350}};
  for (const auto& C : Cases) {
    TTextFigure Text("A", 0, 0, 8);
    Answer({{"Height", C.Typed}});
    EXPECT_TRUE(Text.Edit());
    EXPECT_EQ(Text.Height, C.Height) << C.Typed;
  }
}

TEST_F(EditDialog, TextWithBothLinesEmptyBecomesAPlaceholder) {
  TTextFigure Text("A", 0, 0, 8);
  Text.Line2 = "B";
  // Both lines are cleared in one go. The placeholder goes into the first line, and the former
  // second line does not come back.
  Answer({{"Text", ""}, {"Text2", ""}});
  EXPECT_TRUE(Text.Edit());
  EXPECT_EQ(Text.Line1, "{?}");
  EXPECT_EQ(Text.Line2, "");
}

TEST_F(EditDialog, ARefusedValueKeepsTheDialogOpenWithEverythingTyped) {
  TTextFigure Text("A", 0, 0, 8);
  Text.Color = 0x00FF00;
  // One dialog is confirmed three times: with text that is no number, with 30, which is above the
  // limit of 24, and with 6,5, which is taken. Values typed before the first refusal have to
  // survive until the last OK.
  WhenModal([this](QDialog& Dialog) {
    QLineEdit& Height = EditOf(Dialog, "Height");
    EditOf(Dialog, "Text").setText("New");
    EditOf(Dialog, "Text2").setText("Two");
    Height.setText("abc");
    Dialog.findChild<TColorBox*>("Color")->SetColorValue(0x0000FF);
    Click(Dialog, "BitBtn1");
    // A failing ASSERT here leaves the script, not the test: the dialog would then stay open until
    // the timer in WhenModal rejects it after five seconds.
    ASSERT_TRUE(Dialog.isVisible()) << "a refused value closes nothing";
    ASSERT_EQ(Refusals.size(), 1u);
    EXPECT_EQ(Refusals[0], "\"abc\" is not a number. Height must be above 0 mm and at most 24 mm.");
    EXPECT_EQ(Dialog.focusWidget(), &Height);
    EXPECT_EQ(Height.selectedText(), "abc") << "selected, so that typing replaces it";
    EXPECT_EQ(EditOf(Dialog, "Text").text(), "New");
    EXPECT_EQ(EditOf(Dialog, "Text2").text(), "Two");
    EXPECT_EQ(Dialog.findChild<TColorBox*>("Color")->ColorValue(), 0x0000FFu);

    Height.setText("30");
    Click(Dialog, "BitBtn1");
    ASSERT_TRUE(Dialog.isVisible());
    ASSERT_EQ(Refusals.size(), 2u);
    // 30 is a number, so the message gives the range alone, without the sentence that quotes the
    // typed text.
    EXPECT_EQ(Refusals[1], "Height must be above 0 mm and at most 24 mm.");
    // A comma is read as the decimal sign although the locale is English, so this becomes 6.5.
    Height.setText("6,5");
    Click(Dialog, "BitBtn1");
  });
  EXPECT_TRUE(Text.Edit(PanelLimits()));
  EXPECT_EQ(Text.Line1, "New");
  EXPECT_EQ(Text.Line2, "Two");
  EXPECT_EQ(Text.Height, 6.5);
  EXPECT_EQ(Text.Color, 0x0000FFu);
}

// Each number of each dialog: above 0 and at most its limit; a refused value is named, and
// Cancel then leaves the figure as it was.
TEST_F(EditDialog, EveryNumberHasItsRange) {
  // The limit itself is allowed: 24 is taken and 24.01 refused. The range is checked on what was
  // typed, before small values are raised: 0.3 is above 0, so it is accepted and stored as 2.5,
  // and a line width of 0.005 becomes 0.01, while 0 is refused. Refused rows expect the starting
  // values 8, 10 and 0.6.
  const struct {
    char Kind;  // T text, B bar, F field
    const char* Edit;
    const char* Typed;
    bool Taken;
    double Stored;  // the value the figure then has
  } Cases[] = {
      {'T', "Height", "24", true, 24},    {'T', "Height", "24.01", false, 8},
      {'T', "Height", "0", false, 8},     {'T', "Height", "-5", false, 8},
      {'T', "Height", "", false, 8},      {'T', "Height", "0.3", true, 2.5},
      {'B', "Wdt", "482.6", true, 482.6}, {'B', "Wdt", "483", false, 10},
      {'B', "Wdt", "0", false, 10},       {'B', "Wdt", "-20", false, 10},
      {'B', "Wdt", "1e9", false, 10},     {'B', "LWdt", "12", true, 12},
      {'B', "LWdt", "12.5", false, 0.6},  {'B', "LWdt", "0", false, 0.6},
      {'B', "LWdt", "0.005", true, 0.01}, {'F', "Wdt", "482.6", true, 482.6},
      {'F', "Wdt", "500", false, 10},     {'F', "Wdt", "0", false, 10},
      {'F', "Wdt", "6,5", true, 6.5},     {'B', "LWdt", "0,8", true, 0.8},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(1, C.Kind) + " " + C.Edit + " \"" + C.Typed + "\"");
    Refusals.clear();
    TTextFigure Text("A", 0, 0, 8);
    TBarFigure Bar(0, 0, 10, 12, 0.6);
    TColorFigure Field(clYellow, 0, 0, 10, 12);
    // The casts give the three branches one common type, so that Fig refers to the figure itself
    // and the checks below can read the result from Text, Bar or Field.
    TFigure& Fig = C.Kind == 'T'   ? static_cast<TFigure&>(Text)
                   : C.Kind == 'B' ? static_cast<TFigure&>(Bar)
                                   : static_cast<TFigure&>(Field);
    bool Open = false;
    WhenModal([&](QDialog& Dialog) {
      EditOf(Dialog, C.Edit).setText(C.Typed);
      Click(Dialog, "BitBtn1");
      // Noted between OK and Cancel: still visible at this point means refused. Cancel then ends
      // the modal loop, and Edit returns false.
      Open = Dialog.isVisible();
      if (Open) Click(Dialog, "BitBtn2");
    });
    EXPECT_EQ(Fig.Edit(PanelLimits()), C.Taken);
    EXPECT_EQ(Open, !C.Taken);
    EXPECT_EQ(Refusals.size(), C.Taken ? 0u : 1u);
    if (!Refusals.empty()) {
      // The message names the field by its caption, not by its object name: Wdt is called Length,
      // and LWdt is called Line width.
      const QString Name = C.Kind == 'T'                  ? "Height"
                           : std::string(C.Edit) == "Wdt" ? "Length"
                                                          : "Line width";
      // A part of the message is compared because text that is no number, such as the empty entry,
      // may have a further sentence in front.
      EXPECT_TRUE(Refusals[0].contains(Name + " must be above 0 mm")) << Refusals[0].toStdString();
    }
    const double Value = C.Kind == 'T'                  ? Text.Height
                         : C.Kind == 'F'                ? Field.Length
                         : std::string(C.Edit) == "Wdt" ? Bar.Length
                                                        : Bar.LineWidth;
    EXPECT_EQ(Value, C.Stored);
  }
}

TEST_F(EditDialog, ValuesFromAFileStayAsTheyAreWhenLeftAlone) {
  // Beyond every limit, or no number at all: the user changes something else and confirms.
  TTextFigure Text("A", 0, 0, 1e9);
  // A length of 0 and a line width that is not a number would both be refused if typed. Left alone
  // they have to pass, or a figure read with such values could not even be given another colour.
  TBarFigure Bar(0, 0, 0, 12, std::nan(""));
  TColorFigure Field(clYellow, 0, 0, 1e6, 12);
  for (TFigure* Fig :
       {static_cast<TFigure*>(&Text), static_cast<TFigure*>(&Bar), static_cast<TFigure*>(&Field)}) {
    WhenModal([](QDialog& Dialog) {
      // Changing the colour shows that OK really stored something, so the unchanged numbers are
      // not just the result of a dialog that did nothing.
      Dialog.findChild<TColorBox*>("Color")->SetColorValue(0x0000FF);
      Click(Dialog, "BitBtn1");
    });
    EXPECT_TRUE(Fig->Edit(PanelLimits()));
  }
  EXPECT_TRUE(Refusals.empty());
  EXPECT_EQ(Text.Height, 1e9);
  EXPECT_EQ(Bar.Length, 0);
  // NaN is unequal to itself, so an equality check would fail even though the value was kept.
  EXPECT_TRUE(std::isnan(Bar.LineWidth));
  EXPECT_EQ(Field.Length, 1e6);
  EXPECT_EQ(Text.Color, 0x0000FFu);
  EXPECT_EQ(Field.Color, 0x0000FFu);
}

TEST_F(EditDialog, NumbersShowTheirUnit) {
  TEditTextF Text;
  TEditBarF Bar;
  TEditColorF Field;
  for (QLineEdit* Edit : {Text.Height, Bar.Wdt, Bar.LWdt, Field.Wdt}) {
    SCOPED_TRACE(Edit->objectName().toStdString());
    // The unit is a label placed inside the edit as its child, so the search starts at the edit
    // and not at the dialog.
    auto* Unit = Edit->findChild<QLabel*>();
    ASSERT_NE(Unit, nullptr);
    EXPECT_EQ(Unit->text(), "mm");
    EXPECT_TRUE(Edit->rect().contains(Unit->geometry())) << "inside the edit";
    EXPECT_GE(Edit->textMargins().right(), Unit->width()) << "typed text stops short of it";
  }
  for (QLineEdit* Edit : {Text.Text, Text.Text2}) EXPECT_EQ(Edit->findChild<QLabel*>(), nullptr);
}

TEST_F(EditDialog, CancelAndEscapeLeaveTheFigureAlone) {
  for (const bool Escape : {false, true}) {
    TTextFigure Text("A", 0, 0, 8);
    WhenModal([Escape](QDialog& Dialog) {
      EditOf(Dialog, "Text").setText("changed");
      EditOf(Dialog, "Height").setText("3");
      Dialog.findChild<TColorBox*>("Color")->SetColorValue(0x0000FF);
      if (!Escape) return Click(Dialog, "BitBtn2");
      // The key goes to the dialog itself, where QDialog turns Escape into reject(); no button
      // takes part in this pass.
      QKeyEvent Key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&Dialog, &Key);
    });
    EXPECT_FALSE(Text.Edit());
    EXPECT_EQ(Text.Line1, "A");
    EXPECT_EQ(Text.Height, 8);
    EXPECT_EQ(Text.Color, clBlack);
  }
}

TEST_F(EditDialog, NumbersFollowTheLocale) {
  // Replaces the locale the fixture set, before the dialog is made. The comma is now used for
  // showing too: 8.5 appears as 8,5, and 12,25 is read as 12.25. TearDown resets the locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TTextFigure Text("A", 0, 0, 8.5);
  QString Shown;
  WhenModal([&Shown](QDialog& Dialog) {
    Shown = EditOf(Dialog, "Height").text();
    EditOf(Dialog, "Height").setText("12,25");
    Click(Dialog, "BitBtn1");
  });
  EXPECT_TRUE(Text.Edit());
  EXPECT_EQ(Shown, "8,5");
  EXPECT_EQ(Text.Height, 12.25);
}

// ---- the bar ----

TEST_F(EditDialog, BarShowsTwoDigitsAndStoresWhatItShows) {
  // Bar numbers are shown with two significant digits, and OK stores the number shown even when
  // nothing was typed: 12.5 appears as 13 and becomes 13, 155 appears as 1.6E2 and becomes 160.
  // The line widths have at most two digits, so they come back unchanged.
  const struct {
    double Length, LineWidth;
    const char *ShownLength, *ShownWidth;
    double Stored;
  } Cases[] = {
      {12.5, 0.8, "13", "0.8", 13}, {155, 0.55, "1.6E2", "0.55", 160}, {10, 0.6, "10", "0.6", 10}};
  for (const auto& C : Cases) {
    TBarFigure Bar(0, 0, C.Length, 8, C.LineWidth);
    QString Length, Width;
    WhenModal([&](QDialog& Dialog) {
      Length = EditOf(Dialog, "Wdt").text();
      Width = EditOf(Dialog, "LWdt").text();
      Click(Dialog, "BitBtn1");
    });
    EXPECT_TRUE(Bar.Edit());
    EXPECT_EQ(Length, C.ShownLength);
    EXPECT_EQ(Width, C.ShownWidth);
    EXPECT_EQ(Bar.Length, C.Stored);
    EXPECT_EQ(Bar.LineWidth, C.LineWidth);
    EXPECT_EQ(Bar.Height, 8);
  }
}

TEST_F(EditDialog, BarClampsLineWidthAndLength) {
  // A line width below 0.01 is raised to 0.01, and 0.01 itself stays. The lengths are stored as
  // typed.
  const struct {
    const char *Length, *Width;
    double StoredLength, StoredWidth;
  } Cases[] = {{"20", "0.005", 20, 0.01}, {"20", "0.01", 20, 0.01}, {"7.5", "1", 7.5, 1}};
  for (const auto& C : Cases) {
    TBarFigure Bar(0, 0, 5, 8, 0.5);
    Answer({{"Wdt", C.Length}, {"LWdt", C.Width}});
    EXPECT_TRUE(Bar.Edit());
    EXPECT_EQ(Bar.Length, C.StoredLength) << C.Length;
    EXPECT_EQ(Bar.LineWidth, C.StoredWidth) << C.Width;
  }
}

TEST_F(EditDialog, BarCancel) {
  TBarFigure Bar(0, 0, 5, 8, 0.5);
  // Both values would be accepted on OK, so it is Cancel alone that keeps them from the figure.
  Answer({{"Wdt", "30"}, {"LWdt", "2"}}, "BitBtn2");
  EXPECT_FALSE(Bar.Edit());
  EXPECT_EQ(Bar.Length, 5);
  EXPECT_EQ(Bar.LineWidth, 0.5);
}

// ---- the background field ----

TEST_F(EditDialog, FieldLength) {
  // The last row types a valid 30 and cancels, so the length stays at the 12 the dialog opened
  // with.
  const struct {
    const char* Typed;
    bool Accept;
    double Length;
  } Cases[] = {{"20", true, 20}, {"7.5", true, 7.5}, {"30", false, 12}};
  for (const auto& C : Cases) {
    TColorFigure Field(clYellow, 0, 0, 12, 8);
    QString Shown;
    WhenModal([&](QDialog& Dialog) {
      Shown = EditOf(Dialog, "Wdt").text();
      EditOf(Dialog, "Wdt").setText(C.Typed);
      Click(Dialog, C.Accept ? "BitBtn1" : "BitBtn2");
    });
    EXPECT_EQ(Field.Edit(), C.Accept);
    EXPECT_EQ(Shown, "12");
    EXPECT_EQ(Field.Length, C.Length);
    EXPECT_EQ(Field.Height, 8);
  }
}

// ---- picking a colour ----

const QColor kPicked(0x12, 0x34, 0x56);

TEST_F(EditDialog, ColorClickStartsFromTheBoxAndTheCustomColours) {
  // Colours a user defined in an earlier edit must not survive into this one.
  QColorDialog::setCustomColor(0, Qt::black);
  // QColorDialog keeps its custom colours in slots shared by the whole program. Of the two slots
  // blackened here, 0 is expected to get a tint back and 6 to become white, so slots of both sorts
  // are shown to be set again.
  QColorDialog::setCustomColor(6, Qt::black);
  QColor Start;
  std::vector<QColor> Custom;
  // Takes the place of running the colour dialog: it notes the state the dialog would open with,
  // then picks a colour and accepts without waiting for a user. The returned result tells the
  // caller whether the pick counts.
  RunColorDialog = [&](QColorDialog& Dialog) {
    Start = Dialog.currentColor();
    for (int I = 0; I < 16; ++I) Custom.push_back(QColorDialog::customColor(I));
    Dialog.setCurrentColor(kPicked);
    Dialog.accept();
    return Dialog.result();
  };
  TEditColorF Dialog;
  Dialog.Color->SetColorValue(0x0000FF);
  ClickWidget(*Dialog.Color);
  EXPECT_EQ(Start, QColor(255, 0, 0));
  // Listed by slot from 0 to 15. Six light tints and two whites fill the first eight slots, and
  // six stronger tints and two whites the second eight.
  const std::vector<QColor> Expected{
      {0xFF, 0xC0, 0xC0}, {0xFF, 0xFF, 0xC0}, {0xC0, 0xFF, 0xC0}, {0xC0, 0xFF, 0xFF},
      {0xC0, 0xC0, 0xFF}, {0xFF, 0xC0, 0xFF}, Qt::white,          Qt::white,
      {0xFF, 0xA0, 0xA0}, {0xFF, 0xFF, 0xA0}, {0xA0, 0xFF, 0xA0}, {0xA0, 0xFF, 0xFF},
      {0xA0, 0xA0, 0xFF}, {0xFF, 0xA0, 0xFF}, Qt::white,          Qt::white};
  EXPECT_EQ(Custom, Expected);
  EXPECT_EQ(Dialog.Color->ColorValue(), FromQColor(kPicked));

  // A cancelled colour dialog changes nothing.
  RunColorDialog = [](QColorDialog& D) {
    D.setCurrentColor(Qt::green);
    D.reject();
    return D.result();
  };
  // Calls the handler directly, without a mouse event. Green is set before the rejection, so a
  // dialog that ignored the result would show it in the box.
  Dialog.ColorClick();
  EXPECT_EQ(Dialog.Color->ColorValue(), FromQColor(kPicked));
}

TEST_F(EditDialog, PickedColourReachesTheFigureOnlyOnOk) {
  RunColorDialog = [](QColorDialog& D) {
    D.setCurrentColor(kPicked);
    D.accept();
    return D.result();
  };
  for (const char* Button : {"BitBtn1", "BitBtn2"}) {
    TTextFigure Text("A", 0, 0, 8);
    TBarFigure Bar(0, 0, 10, 8, 1);
    TColorFigure Field(clYellow, 0, 0, 10, 8);
    for (TFigure* Fig : {static_cast<TFigure*>(&Text), static_cast<TFigure*>(&Bar),
                         static_cast<TFigure*>(&Field)}) {
      WhenModal([Button](QDialog& Dialog) {
        // The hook above answers the colour dialog within this click, so the box already holds the
        // picked colour when OK or Cancel is pressed.
        ClickWidget(*Dialog.findChild<TColorBox*>("Color"));
        Click(Dialog, Button);
      });
      Fig->Edit();
    }
    const uint32_t Expected = std::string(Button) == "BitBtn1" ? FromQColor(kPicked) : clBlack;
    EXPECT_EQ(Text.Color, Expected) << Button;
    EXPECT_EQ(Bar.Color, Expected) << Button;
    // The field was created yellow, while the text and the bar start out black, so its expected
    // colour after Cancel differs from theirs.
    EXPECT_EQ(Field.Color, std::string(Button) == "BitBtn1" ? Expected : clYellow) << Button;
  }
}

TEST_F(EditDialog, UntouchedEditKeepsEveryByteOfTheColour) {
  // The high byte is not part of the shown colour, but it is part of the file.
  constexpr uint32_t kStored = 0x02123456;
  TTextFigure Text("A", 0, 0, 8);
  TBarFigure Bar(0, 0, 10, 8, 1);
  TColorFigure Field(kStored, 0, 0, 10, 8);
  Text.Color = Bar.Color = kStored;
  uint32_t Shown = 0;
  for (TFigure* Fig :
       {static_cast<TFigure*>(&Text), static_cast<TFigure*>(&Bar), static_cast<TFigure*>(&Field)}) {
    WhenModal([&Shown](QDialog& Dialog) {
      // Converting to QColor and back drops the high byte, which leaves the visible part:
      // 0x02123456 becomes 0x123456. Storing a colour converted this way would lose the 02, so an
      // untouched box has to hand back the value it was given.
      Shown = FromQColor(ToQColor(Dialog.findChild<TColorBox*>("Color")->ColorValue()));
      Click(Dialog, "BitBtn1");
    });
    EXPECT_TRUE(Fig->Edit());
    EXPECT_EQ(Shown, 0x123456u) << "the box shows the colour without its high byte";
  }
  EXPECT_EQ(Text.Color, kStored);
  EXPECT_EQ(Bar.Color, kStored);
  EXPECT_EQ(Field.Color, kStored);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Several figures of one kind in one dialog: what they share is shown, the rest starts empty and
// changes nothing unless typed; an empty line leaves the lines as they are.
TEST(EditSeveral, TheDialogShowsWhatTheFiguresShareAndChangesOnlyWhatIsTyped) {
  // The tests from here on do without the EditDialog fixture, so the locale is the system's and
  // refusals are not recorded; the numbers typed are whole and read the same with a decimal point
  // or comma. Here the first lines, heights and colours differ, and the second line will be
  // shared.
  TTextFigure A("Uplink", 0, 0, 8), B("AP-01", 0, 0, 6), C("D-107", 0, 0, 6);
  for (TTextFigure* T : {&A, &B, &C}) T->Line2 = "2F";
  A.Color = 0x0000FF;
  const std::vector<TFigure*> All{&A, &B, &C};
  std::vector<QString> Shown;
  WhenModal([&](QDialog& Dialog) {
    for (const char* Name : {"Text", "Text2", "Height"})
      Shown.push_back(EditOf(Dialog, Name).text());
    EditOf(Dialog, "Height").setText("5");
    Click(Dialog, "BitBtn1");
  });
  // B is the active figure and decides which dialog opens; the empty braces pass the default
  // limits.
  ASSERT_TRUE(EditFigures(All, B, {}));
  EXPECT_EQ(Shown, (std::vector<QString>{"", "2F", ""}));
  for (TTextFigure* T : {&A, &B, &C}) EXPECT_EQ(T->Height, 5);
  EXPECT_EQ(A.Line1, "Uplink");
  EXPECT_EQ(C.Line1, "D-107");
  EXPECT_EQ(A.Color, 0x0000FFu) << "colours that differ stay as they were";
  EXPECT_EQ(B.Color, 0u);

  // A line typed goes to every text; a line emptied and a height left empty change nothing.
  A.Height = 7;
  // The heights differ again, 7 against 5 and 5, so the height edit opens empty and is left so.
  // The second line opens with the shared 2F, and clearing it does not clear it in the figures.
  Answer({{"Text", "Spare"}, {"Text2", ""}});
  ASSERT_TRUE(EditFigures(All, A, {}));
  for (TTextFigure* T : {&A, &B, &C}) {
    EXPECT_EQ(T->Line1, "Spare");
    EXPECT_EQ(T->Line2, "2F");
  }
  EXPECT_EQ(A.Height, 7);
  EXPECT_EQ(B.Height, 5);
}

// A mixed selection edits the figures of the active figure's kind: a bar's dialog for the bars.
TEST(EditSeveral, AMixedSelectionEditsTheActiveFiguresKind) {
  TTextFigure Text("A", 0, 0, 8);
  TBarFigure Bar1(0, 0, 10, 12, 0.6), Bar2(20, 0, 30, 12, 0.6);
  Answer({{"Wdt", "25"}});
  // The text comes first in the list, but the active figure Bar2 decides the kind. The bars'
  // lengths differ, 10 and 30, and both take the typed 25.
  ASSERT_TRUE(EditFigures({&Text, &Bar1, &Bar2}, Bar2, {}));
  EXPECT_EQ(Bar1.Length, 25);
  EXPECT_EQ(Bar2.Length, 25);
  EXPECT_EQ(Text.Height, 8);
}

// In the window: Ctrl+A, Enter, a height typed once and OK change every text, and one undo takes
// it all back; Fit Selection gives the selected texts the height at which they fit.
TEST(EditSeveral, SelectAllEnterAndFitSelectionInTheWindow) {
  // Declared before the window that is given them, so that they are destroyed after it.
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  Dialogs.Panel = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
  Form.LoadPatchPanelExecute();
  TPatchModel& Doc = Form.PatchModel1;
  const char* const Names[] = {"Printer Lobby", "Conference 3A", "Reception"};
  for (int I = 0; I < 3; ++I) {
    // The texts start 16 mm apart, at 57.3, 73.3 and 89.3, too close for these names at the
    // initial height of 8 mm; Fit Selection needs that overlap further down.
    Doc.AddTextFigure(57.3 + 16 * I, 11);
    Doc.TextFigures.back()->Line1 = Names[I];
  }
  Doc.AddBarFigure(200, 11);
  // Starts with an empty undo stack, so that the count of 1 checked below is the edit alone and
  // not the setup.
  Doc.History().Stack().clear();
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  Form.ScreenViewer1->setFocus();

  QTest::keyClick(Form.ScreenViewer1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Doc.SelectedFigures().size(), 4u) << "every figure";
  // A text leads: the texts' dialog.
  Doc.SelectFigures({Doc.TextFigures[0].get(), Doc.TextFigures[1].get(), Doc.TextFigures[2].get(),
                     Doc.BarFigures[0].get()},
                    Doc.TextFigures[0].get());
  // Has to be queued before Enter is sent: the key opens the dialog and keyClick does not return
  // until it is closed.
  Answer({{"Height", "4"}});
  QTest::keyClick(Form.ScreenViewer1, Qt::Key_Return);
  for (const auto& T : Doc.TextFigures) EXPECT_EQ(T->Height, 4);
  EXPECT_EQ(Doc.History().Stack().count(), 1) << "one undo step";
  Form.UndoExecute();
  for (const auto& T : Doc.TextFigures) EXPECT_EQ(T->Height, 8);

  EXPECT_FALSE(CheckDesign(Doc).empty()) << "the names overlap at 8 mm";
  // The selection includes the bar again, but the command sets the height of the texts.
  Form.SelectAll->trigger();
  Form.FitSelection->trigger();
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the problems that are left.
  EXPECT_EQ(DesignProblemMessages(Doc), std::vector<std::string>{});
  const double Fitted = Doc.TextFigures[0]->Height;
  EXPECT_LT(Fitted, 8);
  // The texts get one common height, not a separate one for each name.
  for (const auto& T : Doc.TextFigures) EXPECT_EQ(T->Height, Fitted);
  // The menu text carries the name of the latest undo step, which shows that fitting was recorded
  // as a step of its own.
  EXPECT_EQ(Form.Undo->text(), "&Undo Fit Selection");
}

}  // namespace
}  // namespace qm
