// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "model/ColorMark.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

using test::Map4;
using test::TCountingViewer;
using test::TPanelShape;

// Checks how a document keeps its figures through adding, selecting, deleting, restoring, copying,
// stepping and drawing, and what it refuses while inactive. The fixture writes a panel file, loads
// it and hands it to Model, so its tests start with an active document. Figures live in one list
// per kind, and deletion empties a slot instead of closing the gap. The operations share
// ActiveFigure, the Selected marks, Changed and the single figure held for undelete, while Viewer
// counts the repaints asked for.
class PatchModelTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadPanel({}); }

  // The panel goes through a real file because loading is what makes it active; calling SetActive
  // on the panel does not. It has to be loaded before the document's SetActive, which has no
  // effect without an active panel. A second call, as in PanelSizesOfAnotherPanel, overwrites the
  // file and reloads the same Panel object. A fatal failure here during SetUp keeps the test body
  // from running.
  void LoadPanel(const TPanelShape& Shape) {
    ASSERT_TRUE(Dir.isValid());
    const std::string Path = Dir.filePath("panel.ppd").toStdString();
    test::WriteFile(Path, test::PanelBytes(Shape).Data);
    Panel.FileName = Path;
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.Viewer = &Viewer;
    Model.SetActive(true);
    ASSERT_TRUE(Model.Active());
  }

  // A document inactive because its panel never loaded.
  void Deactivate() {
    // Panel itself stays loaded. Pointing the document at Unloaded and calling SetActive again is
    // what turns the document inactive.
    Model.PatchPanel = &Unloaded;
    Model.SetActive(true);
    ASSERT_FALSE(Model.Active());
  }

  // The order of these members matters: C++ destroys them in reverse, so Model goes before the
  // viewer and the panels it points to.
  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchPanel Unloaded;
  TCountingViewer Viewer;
  TPatchModel Model;
};

TEST(PatchModel, NewDocumentIsEmptyAndInactive) {
  const TPatchModel Model;
  EXPECT_FALSE(Model.Active());
  EXPECT_FALSE(Model.Changed);
  EXPECT_TRUE(Model.TextFigures.empty() && Model.BarFigures.empty() && Model.ColorFigures.empty());
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_EQ(Model.DeletedFigure, nullptr);
}

TEST_F(PatchModelTest, ActiveOnlyWhileThePanelIs) {
  Model.SetActive(false);
  EXPECT_FALSE(Model.Active());
  Model.SetActive(true);
  EXPECT_TRUE(Model.Active());
  Deactivate();
  Unloaded.SetActive(true);  // has no effect on a panel
  Model.SetActive(true);
  EXPECT_FALSE(Model.Active());
}

// The default panel has ports at 10, 20 and 30, and label rows of height 6 with centres at 48 and
// 63, which is why these coordinates recur in the tests.
TEST_F(PatchModelTest, NewFiguresTakeTheirSizesFromThePanel) {
  Model.AddColorFigure(15, 48);
  ASSERT_EQ(Model.ColorFigures.size(), 1u);
  const TColorFigure& Field = *Model.ColorFigures[0];
  EXPECT_EQ(Field.Color, clYellow);
  EXPECT_EQ(Field.Length, 10);
  EXPECT_EQ(Field.Height, 6);
  EXPECT_EQ(Field.X, 15);
  EXPECT_EQ(Field.Y, 48);

  Model.AddBarFigure(20, 48);
  ASSERT_EQ(Model.BarFigures.size(), 1u);
  const TBarFigure& Bar = *Model.BarFigures[0];
  EXPECT_EQ(Bar.Color, clBlack);
  EXPECT_EQ(Bar.Length, 10);
  EXPECT_EQ(Bar.Height, 6);
  EXPECT_DOUBLE_EQ(Bar.LineWidth, 0.6);

  Model.AddTextFigure(25, 63);
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  const TTextFigure& Text = *Model.TextFigures[0];
  EXPECT_EQ(Text.Line1, "");
  EXPECT_EQ(Text.Height, 6);
  EXPECT_EQ(Text.Color, clBlack);
  EXPECT_EQ(Text.X, 25);

  // Each new figure is the selected one.
  EXPECT_EQ(Model.ActiveFigure, &Text);
  EXPECT_TRUE(Text.Selected);
  EXPECT_FALSE(Bar.Selected || Field.Selected);
  EXPECT_TRUE(Model.Changed);
  // Adding does not ask the viewer for a repaint, and neither does duplicating; deleting and
  // undeleting do.
  EXPECT_EQ(Viewer.Repaints, 0);
}

TEST_F(PatchModelTest, PanelSizesOfAnotherPanel) {
  TPanelShape Shape;
  Shape.PortRadius = 3;
  Shape.LabelHeight = 8;
  LoadPanel(Shape);
  Model.AddBarFigure(0, 0);
  Model.AddColorFigure(0, 0);
  // Bars and fields share a length that follows the port radius, 12 at radius 3. The line width is
  // a tenth of the label height: 8 gives 0.8 here, and the default 6 gives 0.6.
  EXPECT_EQ(Model.BarFigures[0]->Length, 12);
  EXPECT_DOUBLE_EQ(Model.BarFigures[0]->LineWidth, 0.8);
  EXPECT_EQ(Model.ColorFigures[0]->Length, 12);
  EXPECT_EQ(Model.ColorFigures[0]->Height, 8);
}

// On an inactive document every editing operation changes no figure, and so the design stays as
// it was saved: unsaved means that the design differs from its file.
TEST_F(PatchModelTest, InactiveDocumentChangesNothing) {
  // The figure is added while the document is still active, so that delete and duplicate have a
  // selected target and refuse because of the inactive state alone.
  Model.AddTextFigure(10, 48);
  TFigure* Text = Model.ActiveFigure;
  Deactivate();
  const std::function<void()> Operations[] = {
      [&] { Model.AddTextFigure(1, 1); },  [&] { Model.AddBarFigure(1, 1); },
      [&] { Model.AddColorFigure(1, 1); }, [&] { Model.DeleteActiveFigure(); },
      [&] { Model.UndeleteFigure(); },     [&] { Model.DuplicateActiveFigure(); },
  };
  for (const auto& Operation : Operations) {
    // Adding the text set this flag. Clearing it in each round ties a failure to the operation
    // that caused it.
    Model.Changed = false;
    Operation();
    EXPECT_FALSE(Model.Changed);
    EXPECT_EQ(Model.TextFigures.size(), 1u);
    EXPECT_TRUE(Model.BarFigures.empty() && Model.ColorFigures.empty());
    EXPECT_EQ(Model.ActiveFigure, Text);
  }
  EXPECT_EQ(Viewer.Repaints, 0);
  // The selection moves, but the old figure keeps its mark while the document is inactive.
  Model.SetActiveFigure(nullptr);
  EXPECT_TRUE(Text->Selected);
}

TEST_F(PatchModelTest, SetActiveFigureMovesTheSelection) {
  Model.AddTextFigure(10, 48);
  TFigure* First = Model.ActiveFigure;
  Model.AddBarFigure(20, 48);
  TFigure* Second = Model.ActiveFigure;
  Model.SetActiveFigure(First);
  EXPECT_TRUE(First->Selected);
  EXPECT_FALSE(Second->Selected);
  Model.SetActiveFigure(nullptr);
  EXPECT_FALSE(First->Selected);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
}

TEST_F(PatchModelTest, SeveralFiguresCanBeSelected) {
  Model.AddTextFigure(10, 48);
  Model.AddBarFigure(20, 48);
  Model.AddColorFigure(30, 48);
  TFigure* Text = Model.TextFigures[0].get();
  TFigure* Bar = Model.BarFigures[0].get();
  TFigure* Field = Model.ColorFigures[0].get();
  Model.SelectFigures({Text, Field});
  // The result runs through fields, bars and then texts, whatever order SelectFigures was given.
  // {Text, Field} comes back as {Field, Text}, while Field, given last, is the active one.
  EXPECT_EQ(Model.SelectedFigures(), (std::vector<TFigure*>{Field, Text})) << "drawing order";
  EXPECT_EQ(Model.ActiveFigure, Field) << "the last one given";
  Model.ToggleSelected(*Bar);
  EXPECT_TRUE(Bar->Selected);
  EXPECT_EQ(Model.ActiveFigure, Bar);
  Model.ToggleSelected(*Bar);
  EXPECT_FALSE(Bar->Selected);
  // Field was active before Bar was toggled on, yet it does not become active again: of the two
  // still selected, Text comes last in drawing order.
  EXPECT_EQ(Model.ActiveFigure, Text) << "the last still selected takes over";
  Model.SetActiveFigure(Bar);
  EXPECT_EQ(Model.SelectedFigures(), std::vector<TFigure*>{Bar}) << "one figure again";
  Model.SelectFigures({});
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_TRUE(Model.SelectedFigures().empty());
}

TEST_F(PatchModelTest, DeletingSeveralHoldsTheActiveOneForUndelete) {
  for (double X : {10.0, 20.0, 30.0}) Model.AddTextFigure(X, 48);
  TFigure* Active = Model.TextFigures[0].get();
  // The second argument names the active figure. Without it the last one given, from slot 2, would
  // be active and would be the one held for undelete.
  Model.SelectFigures({Model.TextFigures[0].get(), Model.TextFigures[2].get()}, Active);
  Model.Changed = false;
  Model.DeleteSelectedFigures();
  EXPECT_TRUE(Model.Changed);
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  EXPECT_NE(Model.TextFigures[1], nullptr);
  EXPECT_EQ(Model.TextFigures[2], nullptr);
  // There is room for one held figure, so the text from slot 2 cannot come back. The active one
  // can, to index 0. Both deletions together ask for a single repaint.
  EXPECT_EQ(Model.DeletedFigure.get(), Active);
  EXPECT_EQ(Model.DeletedIndex, 0);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_EQ(Viewer.Repaints, 1);
  Model.Changed = false;
  Model.DeleteSelectedFigures();  // nothing selected: as DeleteActiveFigure, nothing changes
  EXPECT_FALSE(Model.Changed);
}

TEST_F(PatchModelTest, DuplicatingSeveralKeepsTheirDistances) {
  Model.AddBarFigure(10, 48);
  Model.AddBarFigure(20, 63);
  Model.AddTextFigure(30, 48);
  Model.TextFigures[0]->Line1 = "A";
  TFigure* Bar2 = Model.BarFigures[1].get();
  // Bar2 is neither the first nor the last of the three, so the active copy can only be right if
  // it is matched to its original.
  Model.SelectFigures({Model.BarFigures[0].get(), Bar2, Model.TextFigures[0].get()}, Bar2);
  const std::vector<TFigure*> Returned = Model.DuplicateSelectedFigures();
  ASSERT_EQ(Model.BarFigures.size(), 4u);
  ASSERT_EQ(Model.TextFigures.size(), 2u);
  // Copies are appended to the list of their own kind: the two bars take slots 2 and 3, the text
  // takes slot 1. They lie exactly on their originals, which is how the distances between them are
  // kept.
  const std::vector<TFigure*> Copies{Model.BarFigures[2].get(), Model.BarFigures[3].get(),
                                     Model.TextFigures[1].get()};
  EXPECT_EQ(Returned, Copies);
  EXPECT_EQ(Model.SelectedFigures(), Copies);
  EXPECT_EQ(Model.ActiveFigure, Copies[1]) << "the copy of the active figure";
  EXPECT_EQ(Model.TextFigures[1]->Line1, "A");
  EXPECT_EQ(Copies[0]->X, 10);
  EXPECT_EQ(Copies[1]->Y, 63);
  EXPECT_EQ(Copies[2]->X, 30);
}

TEST_F(PatchModelTest, StepsMoveTheSelectionByHalfAPitch) {
  Model.AddTextFigure(10, 48);
  Model.AddTextFigure(22, 48);  // off the grid, as a file may hold it
  TFigure* A = Model.TextFigures[0].get();
  TFigure* B = Model.TextFigures[1].get();
  Model.SelectFigures({A, B});
  Model.Changed = false;
  // With a pitch of 10 the stops are 10, 15, 20, 25 and 30. A goes from 10 to 15, while B goes
  // from 22 to the next stop on the right, 25, and not by a fixed 5 to 27.
  EXPECT_TRUE(Model.StepSelected(1));
  EXPECT_EQ(A->X, 15);
  EXPECT_EQ(B->X, 25);
  EXPECT_TRUE(Model.Changed);
  EXPECT_TRUE(Model.StepSelected(1));
  EXPECT_EQ(B->X, 30) << "the last port";
  Model.Changed = false;
  // The whole selection is tested before a figure moves. B at 30 has no stop to its right, so A
  // stays at 20 although 25 is free for it; moving them one by one would change their distance.
  EXPECT_FALSE(Model.StepSelected(1)) << "one cannot move: none does";
  EXPECT_EQ(A->X, 20);
  EXPECT_FALSE(Model.Changed);
  EXPECT_TRUE(Model.StepSelected(-1));
  EXPECT_EQ(A->X, 15);
  EXPECT_EQ(B->X, 25);
  EXPECT_EQ(A->Y, 48);
  Model.SelectFigures({});
  EXPECT_FALSE(Model.StepSelected(1));
}

TEST_F(PatchModelTest, EditLimitsComeFromThePanel) {
  const TEditLimits Limits = Model.EditLimits();
  EXPECT_EQ(Limits.MaxTextHeight, 12) << "twice the strip height";
  EXPECT_EQ(Limits.MaxLength, 200) << "the panel's width";
  EXPECT_EQ(Limits.MaxLineWidth, 6) << "the strip height";
  Deactivate();
  // Infinity lets a caller compare against the limit without a special case for a missing panel.
  EXPECT_TRUE(std::isinf(Model.EditLimits().MaxLength)) << "no panel: no cap";
}

TEST_F(PatchModelTest, DeleteWithoutActiveFigure) {
  Model.AddTextFigure(10, 48);
  Model.SetActiveFigure(nullptr);
  Model.Changed = false;
  // A figure exists but none is active, so deletion must go by ActiveFigure and not pick a figure
  // of its own.
  Model.DeleteActiveFigure();
  EXPECT_FALSE(Model.Changed);  // nothing deleted, nothing to save
  EXPECT_NE(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.DeletedFigure, nullptr);
  EXPECT_EQ(Viewer.Repaints, 0);
}

TEST_F(PatchModelTest, OnlyTheLastDeletionCanBeUndone) {
  Model.AddTextFigure(10, 48);
  TFigure* A = Model.ActiveFigure;
  Model.AddTextFigure(20, 48);
  TFigure* B = Model.ActiveFigure;
  Model.AddTextFigure(30, 48);

  Model.SetActiveFigure(A);
  Model.DeleteActiveFigure();
  Model.SetActiveFigure(B);
  // This puts B in the place where A was held and destroys A, so the pointer A must not be
  // followed from here on.
  Model.DeleteActiveFigure();
  EXPECT_EQ(Model.DeletedFigure.get(), B);  // A is gone for good
  // The index is B's slot in the text list. It stays right because deletion leaves the slots in
  // place; closing the gap left by A would have moved B from 1 to 0.
  EXPECT_EQ(Model.DeletedIndex, 1);
  EXPECT_FALSE(B->Selected);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  ASSERT_EQ(Model.TextFigures.size(), 3u);  // the slots stay, empty
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.TextFigures[1], nullptr);
  EXPECT_EQ(Viewer.Repaints, 2);

  Model.Changed = false;
  Model.UndeleteFigure();
  EXPECT_EQ(Model.TextFigures[1].get(), B);  // back in its own slot
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.ActiveFigure, B);
  EXPECT_TRUE(B->Selected);
  EXPECT_EQ(Model.DeletedFigure, nullptr);
  EXPECT_TRUE(Model.Changed);
  EXPECT_EQ(Viewer.Repaints, 3);

  Model.Changed = false;
  Model.UndeleteFigure();
  EXPECT_FALSE(Model.Changed);  // nothing held: nothing changes
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Viewer.Repaints, 3);
}

TEST_F(PatchModelTest, UndeleteReturnsEachKindToItsOwnList) {
  Model.AddColorFigure(10, 48);
  Model.AddBarFigure(10, 48);
  Model.AddBarFigure(20, 48);
  TFigure* Bar = Model.ActiveFigure;
  Model.DeleteActiveFigure();
  ASSERT_EQ(Model.BarFigures.size(), 2u);
  EXPECT_EQ(Model.BarFigures[1], nullptr);
  // The held figure goes back by its kind as well as its index. Slot 1 exists in the bar list but
  // not in the field list, which has one entry.
  Model.UndeleteFigure();
  EXPECT_EQ(Model.BarFigures[1].get(), Bar);
  EXPECT_EQ(Model.ColorFigures.size(), 1u);
  EXPECT_TRUE(Model.TextFigures.empty());
}

TEST_F(PatchModelTest, DeletingTheOnlyBarLeavesAnEmptySlot) {
  Model.AddBarFigure(10, 48);
  Model.DeleteActiveFigure();
  ASSERT_EQ(Model.BarFigures.size(), 1u);
  EXPECT_EQ(Model.BarFigures[0], nullptr);
  int Visited = 0;
  // ForEachFigure skips empty slots. Code that walks a list directly has to test the entries for
  // null itself.
  Model.ForEachFigure([&Visited](const TFigure&) { ++Visited; });
  EXPECT_EQ(Visited, 0);
}

// The undelete slot belongs to the document it was deleted from; after New or a load it must
// not come back into a list of another document.
TEST_F(PatchModelTest, ClearingForgetsTheFigureHeldForUndelete) {
  Model.AddTextFigure(10, 48);
  Model.AddTextFigure(20, 48);
  Model.DeleteActiveFigure();  // slot 1
  Model.Changed = true;
  Model.ClearFigures();
  EXPECT_TRUE(Model.TextFigures.empty());
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_FALSE(Model.Changed);
  EXPECT_EQ(Model.DeletedFigure, nullptr);

  // Two new texts make slot 1 exist again, now occupied. If the old figure were still held with
  // index 1, UndeleteFigure would put it there in place of Second.
  Model.AddTextFigure(30, 48);
  Model.AddTextFigure(40, 48);
  TFigure* Second = Model.TextFigures[1].get();
  Model.UndeleteFigure();
  ASSERT_EQ(Model.TextFigures.size(), 2u);
  EXPECT_EQ(Model.TextFigures[1].get(), Second);
  EXPECT_EQ(Model.ActiveFigure, Second);
}

TEST_F(PatchModelTest, DuplicateCopiesTheActiveFigure) {
  Model.AddTextFigure(20, 48);
  // This reference stays valid through the duplication, because the list holds smart pointers:
  // when it grows, the pointers move and the figures do not.
  TTextFigure& Text = *Model.TextFigures[0];
  Text.Line1 = "one";
  Text.Line2 = "two";
  Text.Height = 5;
  // A colour other than black, so that the black of the copy below cannot have been carried over
  // from the original.
  Text.Color = 0x0000FF;
  Model.Changed = false;
  const TFigure* Returned = Model.DuplicateActiveFigure();
  EXPECT_TRUE(Model.Changed);
  ASSERT_EQ(Model.TextFigures.size(), 2u);
  EXPECT_EQ(Returned, Model.TextFigures[1].get());
  const TTextFigure& Copy = *Model.TextFigures[1];
  EXPECT_EQ(Copy.Line1, "one");
  EXPECT_EQ(Copy.Line2, "two");
  EXPECT_EQ(Copy.Height, 5);
  EXPECT_EQ(Copy.X, 20);
  EXPECT_EQ(Copy.Y, 48);
  EXPECT_EQ(Copy.Color, clBlack);  // a copied text is black
  EXPECT_EQ(Model.ActiveFigure, &Copy);
  EXPECT_TRUE(Copy.Selected);
  EXPECT_FALSE(Text.Selected);
  EXPECT_EQ(Viewer.Repaints, 0);

  Model.AddColorFigure(15, 48);
  // This differs from the yellow of a new field, so finding it in the copy shows that the colour
  // was copied and not set afresh.
  Model.ColorFigures[0]->Color = 0x0000FF;
  Model.DuplicateActiveFigure();
  ASSERT_EQ(Model.ColorFigures.size(), 2u);
  EXPECT_EQ(Model.ColorFigures[1]->Color, 0x0000FFu);  // a copied field keeps its colour
  EXPECT_EQ(Model.ColorFigures[1]->Length, 10);

  Model.AddBarFigure(25, 63);
  Model.BarFigures[0]->Color = 0x00FF00;
  // A new bar on this panel has length 10, so the 7 found in the copy must come from the original
  // and not from the panel.
  Model.BarFigures[0]->Length = 7;
  Model.DuplicateActiveFigure();
  ASSERT_EQ(Model.BarFigures.size(), 2u);
  const TBarFigure& BarCopy = *Model.BarFigures[1];
  EXPECT_EQ(BarCopy.Color, clBlack);
  EXPECT_EQ(BarCopy.Length, 7);
  EXPECT_DOUBLE_EQ(BarCopy.LineWidth, 0.6);
  EXPECT_EQ(BarCopy.X, 25);
  EXPECT_EQ(Model.ActiveFigure, &BarCopy);
}

TEST_F(PatchModelTest, AfterPrintingNothingIsSelected) {
  Model.AddBarFigure(20, 48);
  Model.ActiveFigure->Selected = false;  // what the printout does
  // Duplicating needs the Selected mark and returns null without it, although ActiveFigure still
  // points to the bar. Changed was already set by adding the bar, so its value below says nothing
  // about this call.
  EXPECT_EQ(Model.DuplicateActiveFigure(), nullptr);
  EXPECT_EQ(Model.BarFigures.size(), 1u);
  EXPECT_TRUE(Model.Changed);
  // Deleting goes by ActiveFigure, so it works without the mark.
  Model.DeleteActiveFigure();
  EXPECT_EQ(Model.BarFigures[0], nullptr);
}

TEST_F(PatchModelTest, DrawDrawsThePanelAndResetsTheColourMarks) {
  TColorMarkStore Marks;
  Marks.Reset({45}, 6);
  // This mark lies in the store's single row before drawing. White at the same place afterwards
  // shows that Draw emptied the store while giving it the panel's rows.
  Marks.Mark(0x0000FF, 0, 100, 48);
  TRecordingCanvas Canvas;
  Model.Draw(Canvas, Map4, Map4, Marks);
  EXPECT_FALSE(Canvas.Calls.empty());
  EXPECT_EQ(Canvas.Of(TCanvasCall::Ellipse).size(), 3u);  // three ports
  EXPECT_EQ(Marks.Rows().size(), 2u);                     // one list per label row
  EXPECT_EQ(Marks.Mark(0, 50, -1, 48), clWhite);
  // The store now knows this panel's rows: the second row starts at 60.
  Marks.Mark(0x00FF00, 0, 100, 63);
  EXPECT_EQ(Marks.Mark(0, 50, -1, 63), 0x00FF00u);
  EXPECT_EQ(Marks.Mark(0, 50, -1, 48), clWhite);

  Deactivate();
  TRecordingCanvas Nothing;
  Model.Draw(Nothing, Map4, Map4, Marks);
  EXPECT_TRUE(Nothing.Calls.empty());
  EXPECT_EQ(Marks.Mark(0, 50, -1, 63), 0x00FF00u);  // not reset either
}

TEST_F(PatchModelTest, SnapToGridOnlyWhileActive) {
  // 13 is nearer to the midpoint 15 than to the port at 10, and 50 is nearer to the row centre 48
  // than to 63. With the document inactive, both arguments come back as they went in.
  double X = 13, Y = 50;
  Model.SnapToGrid(X, Y);
  EXPECT_EQ(X, 15);
  EXPECT_EQ(Y, 48);
  Deactivate();
  X = 13;
  Y = 50;
  Model.SnapToGrid(X, Y);
  EXPECT_EQ(X, 13);
  EXPECT_EQ(Y, 50);
}

}  // namespace
}  // namespace qm
