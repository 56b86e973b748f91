// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ScreenViewerAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "model/PatchModel.h"
#include "support/PanelFixture.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

// What the view told screen readers: the kind of each event and the item it concerns (-1: the
// view itself).
using TTold = std::vector<std::pair<QAccessible::Event, int>>;
// File-wide because the handler that fills it captures nothing, so the record outlives each
// fixture.
TTold GTold;

// Finds at least one matching event and ignores order, repeats and other events. To tie an event
// to one action, a test clears GTold just before that action.
bool Told(QAccessible::Event Type, int Child) {
  for (const auto& E : GTold)
    if (E.first == Type && E.second == Child) return true;
  return false;
}

// A panel with ports every 10 mm from 20 to 60 (ports 1 to 5) and two label rows, 2..14 and
// 20..32, whose middles are 8 and 26.
class ScreenViewerAccessibleTest : public ::testing::Test {
 public:  // the case tables place figures through it
  void SetUp() override {
    // Switched on before the view's interface is first asked for below. The setting is global to
    // the process, so TearDown switches it off again.
    QAccessible::setActive(true);
    test::TPanelGeometry G;
    G.Columns = {20, 30, 40, 50, 60};
    G.LabelRows = {2, 20};
    Panel.FileName = test::WriteFile(Dir, "Rack 7.ppd", test::PpdBytes(G));
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.Viewer = &View;
    Model.SetActive(true);
    View.PatchModel = &Model;
    View.SetDrawTool(TDrawTool::Select);
    View.UpdateSize();
    // The static cast holds only while the interface registered for TScreenViewer is a
    // TScreenViewerAccessible. An event is reduced to its type and child index here, since the
    // event object is only lent for the call.
    static_cast<TScreenViewerAccessible*>(Spoken())->Tell = [](QAccessibleEvent& Event) {
      GTold.emplace_back(Event.type(), Event.child());
    };
    // Drops what earlier tests left behind, so each test starts with an empty record.
    GTold.clear();
  }
  void TearDown() override { QAccessible::setActive(false); }
  QAccessibleInterface* Spoken() { return QAccessible::queryAccessibleInterface(&View); }
  QAccessibleInterface* Item(int Index) { return Spoken()->child(Index); }
  // A missing item gives "(none)", so a wrong index shows up as a failed comparison instead of a
  // null dereference.
  QString Name(int Index) {
    QAccessibleInterface* I = Item(Index);
    return I ? I->text(QAccessible::Name) : "(none)";
  }
  // The lines are written straight into the figure after it was added, so the tests call
  // AnnounceChange before they read the items.
  TTextFigure& Text(double X, double Y, const char* Line1, const char* Line2 = "") {
    Model.AddTextFigure(X, Y);
    TTextFigure& T = *Model.TextFigures.back();
    T.Line1 = Line1;
    T.Line2 = Line2;
    return T;
  }
  // X is the middle of the bar and Length spreads evenly to both sides: Bar(35, 26, 30) runs from
  // 20 to 50.
  TBarFigure& Bar(double X, double Y, double Length) {
    Model.AddBarFigure(X, Y);
    Model.BarFigures.back()->Length = Length;
    return *Model.BarFigures.back();
  }
  TColorFigure& Field(double X, double Y, double Length) {
    Model.AddColorFigure(X, Y);
    Model.ColorFigures.back()->Length = Length;
    return *Model.ColorFigures.back();
  }
  // Pixels of a point in millimetres at zoom 100.
  static QPoint Px(double X, double Y) { return {int(X * 4), int(Y * 4)}; }

  // Members are destroyed in reverse order: the view goes before the model it points to, the model
  // before its panel, and the folder with the panel file last.
  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchModel Model;
  TScreenViewer View;
};

TEST_F(ScreenViewerAccessibleTest, TheViewIsAListNamedAfterItsPanel) {
  EXPECT_EQ(Spoken()->role(), QAccessible::List);
  // The name is the panel's file name without folder and extension.
  EXPECT_EQ(Spoken()->text(QAccessible::Name), "Rack 7");
  // Two ways to have no panel: a model whose panel was never loaded, and further down no model at
  // all. Both must give the same name.
  TPatchPanel None;
  TPatchModel Empty;
  Empty.PatchPanel = &None;
  TScreenViewer Blank;
  Blank.PatchModel = &Empty;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&Blank)->text(QAccessible::Name), "No panel");
  Blank.PatchModel = nullptr;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&Blank)->text(QAccessible::Name), "No panel");
}

// Each figure is one item, named by what it is and where it stands.
TEST_F(ScreenViewerAccessibleTest, EveryFigureIsAnItemSayingWhatAndWhere) {
  // Y 8 and 26 are the middles of rows 1 and 2. A text at 41 counts as port 3, at 40, while 35
  // lies midway and names ports 2 and 3. Bars and fields name the ports they cover: 50 with length
  // 4 spans 48 to 52 and holds only port 4. The bar at 45 spans 43 to 47 and holds none, so it
  // names its neighbours, 3 and 4.
  const struct {
    const char* What;
    std::function<void(ScreenViewerAccessibleTest&)> Place;
    const char* Spoken;
  } Cases[] = {
      {"text at a port", [](auto& T) { T.Text(30, 26, "A1-05"); }, "Text \"A1-05\", row 2, port 2"},
      {"two lines at a midpoint", [](auto& T) { T.Text(35, 8, "A1", "05"); },
       "Text \"A1 / 05\", row 1, ports 2\u20133"},
      {"Windows-1252 bytes", [](auto& T) { T.Text(60, 26, "\x80 5"); },
       "Text \"\u20ac 5\", row 2, port 5"},
      {"text off the grid", [](auto& T) { T.Text(41, 26, "x"); }, "Text \"x\", row 2, port 3"},
      {"bar over four ports", [](auto& T) { T.Bar(35, 26, 30); }, "Bar, row 2, ports 1\u20134"},
      {"bar within one port's reach", [](auto& T) { T.Bar(50, 8, 4); }, "Bar, row 1, port 4"},
      {"bar between two ports", [](auto& T) { T.Bar(45, 8, 4); }, "Bar, row 1, ports 3\u20134"},
      {"field over two ports", [](auto& T) { T.Field(25, 26, 10); },
       "Background field, row 2, ports 1\u20132"},
  };
  for (const auto& Case : Cases) {
    // Leaves the case's figure as the only one, so it is item 0.
    Model.ClearFigures();
    Case.Place(*this);
    Model.AnnounceChange();
    ASSERT_EQ(Spoken()->childCount(), 1) << Case.What;
    EXPECT_EQ(Name(0), QString::fromUtf8(Case.Spoken)) << Case.What;
    EXPECT_EQ(Item(0)->role(), QAccessible::ListItem) << Case.What;
    EXPECT_EQ(Spoken()->indexOfChild(Item(0)), 0) << Case.What;
    EXPECT_EQ(Item(0)->parent(), Spoken()) << Case.What;
  }
}

// The figures are added as text, bar, field but listed as field, bar, text, so an item's index
// says nothing about when its figure was added.
TEST_F(ScreenViewerAccessibleTest, ItemsFollowTheDrawingOrderAndTellTheirSelection) {
  Text(20, 26, "T");
  Bar(40, 26, 20);
  Field(30, 8, 10);
  // Replaces the selection that adding figures leaves behind, so that only the bar is selected.
  Model.SelectFigures({Model.BarFigures[0].get()});
  Model.AnnounceChange();
  ASSERT_EQ(Spoken()->childCount(), 3);
  const struct {
    const char* Starts;
    bool Selected;
  } Expected[] = {{"Background field", false}, {"Bar", true}, {"Text", false}};
  for (int I = 0; I < 3; ++I) {
    EXPECT_TRUE(Name(I).startsWith(Expected[I].Starts)) << Name(I).toStdString();
    const QAccessible::State S = Item(I)->state();
    EXPECT_EQ(bool(S.selected), Expected[I].Selected) << I;
    EXPECT_TRUE(S.selectable && S.focusable) << I;
  }
  EXPECT_EQ(Item(3), nullptr);
}

// An item's rectangle is its figure's hit area through the view's zoom, on the screen.
TEST_F(ScreenViewerAccessibleTest, ItemsLieWhereTheirFiguresAreDrawn) {
  Field(30, 26, 20);  // 20..40 by 20..32
  Model.AnnounceChange();
  for (const int Zoom : {100, 250}) {
    View.SetZoom(Zoom);
    // Setting the zoom does not resize the view; this call does.
    View.UpdateSize();
    View.Repaint();
    // Pixels per millimetre: 4 at zoom 100 and 10 at zoom 250. The field's 20..40 by 20..32 mm
    // becomes 80..160 by 80..128 pixels, then 200..400 by 200..320.
    const double K = Zoom / 25.0;
    const QRect Expected(View.mapToGlobal(QPoint(int(20 * K), int(20 * K))),
                         View.mapToGlobal(QPoint(int(40 * K), int(32 * K))));
    EXPECT_EQ(Item(0)->rect(), Expected) << Zoom;
    EXPECT_EQ(Spoken()->childAt(Expected.center().x(), Expected.center().y()), Item(0)) << Zoom;
    // Five millimetres right of the field there is no figure, and the answer is null rather than
    // the view itself.
    EXPECT_EQ(Spoken()->childAt(Expected.right() + int(5 * K), Expected.center().y()), nullptr);
  }
  EXPECT_TRUE(Told(QAccessible::LocationChanged, 0)) << "the zoom moved it";
}

// The items follow every edit: screen readers hear what changed and never reach a figure that
// is gone.
TEST_F(ScreenViewerAccessibleTest, ItemsFollowEveryEdit) {
  const struct {
    const char* What;
    std::function<void(TPatchModel&)> Edit;
    int Count;
    const char* FirstName;
    QAccessible::Event Event;
    int Child;
  } Cases[] = {
      {"step right", [](TPatchModel& M) { M.StepSelected(1); }, 2,
       "Text \"A1\", row 2, ports 2\u20133", QAccessible::LocationChanged, 0},
      {"new text", [](TPatchModel& M) { M.TextFigures[0]->Line1 = "B2"; }, 2,
       "Text \"B2\", row 2, port 2", QAccessible::NameChanged, 0},
      {"delete", [](TPatchModel& M) { M.DeleteSelectedFigures(); }, 1, "Text \"A2\", row 2, port 3",
       QAccessible::ObjectReorder, -1},
  };
  for (const auto& Case : Cases) {
    Model.ClearFigures();
    Text(30, 26, "A1");
    Text(40, 26, "A2");
    // Stepping and deleting act on the selection, so this makes them hit A1 and leave A2 alone.
    Model.SelectFigures({Model.TextFigures[0].get()});
    Model.AnnounceChange();
    ASSERT_EQ(Name(0), "Text \"A1\", row 2, port 2") << Case.What;  // seen before the edit
    QAccessibleInterface* First = Item(0);
    // The id is kept because the pointer may not be used once the figure is deleted; looking up
    // the id shows whether the item still exists.
    const QAccessible::Id FirstId = QAccessible::uniqueId(First);
    GTold.clear();
    Case.Edit(Model);
    Model.AnnounceChange();
    EXPECT_EQ(Spoken()->childCount(), Case.Count) << Case.What;
    EXPECT_EQ(Name(0), QString::fromUtf8(Case.FirstName)) << Case.What;
    EXPECT_TRUE(Told(Case.Event, Case.Child)) << Case.What;
    // After a deletion the old id must lead nowhere. After other edits the very same interface
    // must remain, so a screen reader keeps its place on the item.
    if (Case.Count == 1)
      EXPECT_EQ(QAccessible::accessibleInterface(FirstId), nullptr) << "the deleted item is gone";
    else
      EXPECT_EQ(Item(0), First) << Case.What << ": the same item";
  }
}

// A new selection takes the screen reader's focus to the selected figure; none takes it back
// to the view.
TEST_F(ScreenViewerAccessibleTest, FocusFollowsTheSelection) {
  // The text is added first but becomes item 1, as the bar comes before it in drawing order. The
  // focus indexes below rely on this.
  Text(30, 26, "A1");
  Bar(50, 26, 4);
  // Starts with nothing selected, so the first click is a real change of selection.
  Model.SelectFigures({});
  Model.AnnounceChange();
  View.show();
  View.activateWindow();
  View.setFocus();
  // A widget has keyboard focus only in the active window, so the test waits for that before it
  // checks the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&View));
  ASSERT_TRUE(View.hasFocus());
  GTold.clear();
  const struct {
    const char* What;
    QPoint At;
    int Focus;  // the item told of; -1 the view
  } Clicks[] = {
      {"the bar", Px(50, 26), 0},
      {"the text", Px(30, 26), 1},
      {"empty space", Px(45, 40), -1},
  };
  for (const auto& Click : Clicks) {
    GTold.clear();
    QTest::mouseClick(&View, Qt::LeftButton, {}, Click.At);
    EXPECT_TRUE(Told(QAccessible::Focus, Click.Focus)) << Click.What;
    QAccessibleInterface* Focused = Spoken()->focusChild();
    // With nothing selected the view has no focused child; the focus event then names the view
    // itself, as -1.
    EXPECT_EQ(Focused, Click.Focus < 0 ? nullptr : Item(Click.Focus)) << Click.What;
    for (int I = 0; I < 2; ++I)
      EXPECT_EQ(bool(Item(I)->state().focused), I == Click.Focus) << Click.What << ' ' << I;
  }
  GTold.clear();
  View.Repaint();
  EXPECT_TRUE(GTold.empty()) << "a repaint without a change tells nothing";
}

}  // namespace
}  // namespace qm
