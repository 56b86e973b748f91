// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DesignHistory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/Stream.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

using test::TCountingViewer;

// A document on a panel with ports at 10, 20 and 30 mm and label rows centred at 48 and 63.
class DesignHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Path = Dir.filePath("panel.ppd").toStdString();
    test::WriteFile(Path, test::PanelBytes({}).Data);
    Panel.FileName = Path;
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.Viewer = &Viewer;
    Model.SetActive(true);
  }
  TDesignHistory& History() { return Model.History(); }
  QUndoStack& Stack() { return Model.History().Stack(); }

  QTemporaryDir Dir;
  TPatchPanel Panel;
  TCountingViewer Viewer;
  TPatchModel Model;
};

// Every kind of user action as one step: undo takes the file back to its bytes before the step,
// redo forward to its bytes after, through the whole history and back again.
TEST_F(DesignHistoryTest, EveryActionIsOneStepAndUndoRestoresTheBytes) {
  const struct {
    const char* Name;
    std::function<void(TPatchModel&)> Action;
  } Steps[] = {
      {"New Text",
       [](TPatchModel& M) {
         M.AddTextFigure(10, 48);
         M.TextFigures[0]->Line1 = "Uplink";
       }},
      {"New Bar", [](TPatchModel& M) { M.AddBarFigure(20, 48); }},
      {"New Background Field", [](TPatchModel& M) { M.AddColorFigure(30, 63); }},
      {"Move",
       [](TPatchModel& M) {
         M.TextFigures[0]->X = 15;
         M.TextFigures[0]->Y = 63;
       }},
      {"Resize",
       [](TPatchModel& M) {
         M.ColorFigures[0]->Length = 20;
         M.ColorFigures[0]->X = 25;
       }},
      {"Edit Bar",
       [](TPatchModel& M) {
         M.BarFigures[0]->LineWidth = 1.25;
         M.BarFigures[0]->Color = clRed;
       }},
      {"Delete",
       [](TPatchModel& M) {
         M.SelectFigures({M.TextFigures[0].get(), M.BarFigures[0].get()});
         M.DeleteSelectedFigures();
       }},
      {"Undelete", [](TPatchModel& M) { M.UndeleteFigure(); }},
      {"Duplicate",
       [](TPatchModel& M) {
         M.SelectFigures({M.ColorFigures[0].get()});
         M.DuplicateSelectedFigures();
         M.ColorFigures[1]->X = 10;
       }},
  };
  std::vector<std::vector<uint8_t>> States{test::SavedBytes(Model)};
  for (const auto& S : Steps) {
    History().Record(S.Name, [&] { S.Action(Model); });
    States.push_back(test::SavedBytes(Model));
    ASSERT_NE(States.back(), States[States.size() - 2]) << S.Name << " changed nothing";
  }
  ASSERT_EQ(Stack().count(), static_cast<int>(std::size(Steps)));
  for (size_t I = std::size(Steps); I-- > 0;) {
    EXPECT_EQ(Stack().undoText().toStdString(), Steps[I].Name);
    History().Undo();
    EXPECT_EQ(test::SavedBytes(Model), States[I]) << "undo " << Steps[I].Name;
  }
  EXPECT_TRUE(Model.TextFigures.empty() && Model.BarFigures.empty() && Model.ColorFigures.empty());
  for (size_t I = 0; I < std::size(Steps); ++I) {
    History().Redo();
    EXPECT_EQ(test::SavedBytes(Model), States[I + 1]) << "redo " << Steps[I].Name;
  }
}

TEST_F(DesignHistoryTest, UndoPutsFiguresBackIntoTheirSlots) {
  for (double X : {10.0, 20.0, 30.0}) Model.AddTextFigure(X, 48);
  Model.AddBarFigure(20, 63);
  TFigure* Middle = Model.TextFigures[1].get();
  const auto Before = test::SavedBytes(Model);
  Model.SelectFigures({Middle, Model.BarFigures[0].get()}, Middle);  // before the step
  History().Record("Delete", [&] { Model.DeleteSelectedFigures(); });
  ASSERT_EQ(Model.TextFigures.size(), 3u);
  EXPECT_EQ(Model.TextFigures[1], nullptr);
  EXPECT_EQ(Stack().count(), 1) << "several figures, one step";
  History().Undo();
  ASSERT_EQ(Model.TextFigures.size(), 3u);
  ASSERT_NE(Model.TextFigures[1], nullptr);
  EXPECT_EQ(Model.TextFigures[1]->X, 20);
  EXPECT_EQ(test::SavedBytes(Model), Before);
  // The selection comes back with the figures.
  EXPECT_TRUE(Model.TextFigures[1]->Selected && Model.BarFigures[0]->Selected);
  EXPECT_FALSE(Model.TextFigures[0]->Selected);
  EXPECT_EQ(Model.ActiveFigure, Model.TextFigures[1].get());
}

TEST_F(DesignHistoryTest, AFigureChangedInPlaceKeepsItsIdentity) {
  Model.AddBarFigure(20, 48);
  TBarFigure* Bar = Model.BarFigures[0].get();
  History().Record("Edit Bar", [&] { Bar->Length = 17.5; });
  History().Undo();
  EXPECT_EQ(Model.BarFigures[0].get(), Bar);
  EXPECT_EQ(Bar->Length, 10);
  EXPECT_EQ(Model.ActiveFigure, Bar);
  EXPECT_TRUE(Bar->Selected);
}

TEST_F(DesignHistoryTest, UndeleteKeepsItsOwnFigure) {
  Model.AddTextFigure(10, 48);
  Model.AddTextFigure(20, 48);
  TFigure* A = Model.TextFigures[0].get();
  TFigure* B = Model.TextFigures[1].get();
  History().Record("Delete", [&] {
    Model.SetActiveFigure(A);
    Model.DeleteSelectedFigures();
  });
  History().Record("Delete", [&] {
    Model.SetActiveFigure(B);
    Model.DeleteSelectedFigures();
  });
  // Undo brings B back, and with it the state in which A was the figure held for undelete.
  History().Undo();
  ASSERT_NE(Model.TextFigures[1], nullptr);
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  History().Record("Undelete", [&] { Model.UndeleteFigure(); });
  ASSERT_NE(Model.TextFigures[0], nullptr);
  EXPECT_EQ(Model.TextFigures[0]->X, 10);
  EXPECT_EQ(Model.DeletedFigure, nullptr);
  EXPECT_FALSE(Stack().canRedo()) << "a new step drops what was undone";
  History().Undo();
  EXPECT_EQ(Model.TextFigures[0], nullptr);
  ASSERT_NE(Model.DeletedFigure, nullptr) << "undoing an undelete holds the figure again";
  EXPECT_EQ(Model.DeletedFigure->X, 10);
}

TEST_F(DesignHistoryTest, StepsThatChangeNoFigureAreDropped) {
  Model.AddTextFigure(10, 48);
  Model.AddBarFigure(20, 48);
  History().Record("Move", [&] { Model.SelectFigures({Model.TextFigures[0].get()}); });
  History().Record("New Text", [&] {  // a placement whose dialog was cancelled
    Model.AddTextFigure(30, 48);
    Model.DeleteActiveFigure();
  });
  History().Record("Undelete", [&] {
    Model.SetActiveFigure(nullptr);
    Model.DuplicateSelectedFigures();  // nothing selected: nothing copied
  });
  EXPECT_EQ(Stack().count(), 0);
  EXPECT_TRUE(Model.Changed) << "the commands still mark the document";
  History().Undo();  // nothing to undo: nothing happens
  EXPECT_EQ(Model.TextFigures.size(), 2u);
}

// Undo and redo repaint, and mark the document changed unless they bring it back to the step
// where it was opened or last saved (the history's clean state); a design read in part has no
// such step.
TEST_F(DesignHistoryTest, UndoAndRedoMarkTheDocumentAndRepaint) {
  History().Record("New Bar", [&] { Model.AddBarFigure(20, 48); });
  History().Record("New Bar", [&] { Model.AddBarFigure(40, 48); });
  const struct {
    bool Forward;
    bool Changed;
  } Steps[] = {{false, true}, {false, false}, {true, true}, {true, true}};
  for (const auto& Step : Steps) {
    Viewer.Repaints = 0;
    Viewer.PressesEnded = 0;
    Step.Forward ? History().Redo() : History().Undo();
    EXPECT_EQ(Model.Changed, Step.Changed) << Stack().index();
    EXPECT_EQ(Viewer.Repaints, 1);
    EXPECT_GE(Viewer.PressesEnded, 1) << "no press outlives the figures it held";
  }
  Model.MarkUnsaved();
  History().Undo();
  History().Undo();
  EXPECT_TRUE(Model.Changed) << "no step is where a file holds the design";
}

TEST_F(DesignHistoryTest, NewAndOpenStartAFreshHistory) {
  History().Record("New Bar", [&] { Model.AddBarFigure(20, 48); });
  const auto Saved = test::SavedBytes(Model);
  Model.ClearFigures();
  EXPECT_EQ(Stack().count(), 0);
  History().Record("New Bar", [&] { Model.AddBarFigure(10, 48); });
  History().Begin("Duplicate");  // left open, as a duplicate that follows the pointer
  TMemoryStream Stream(Saved);
  ASSERT_EQ(Model.LoadFromStream(Stream), TPatchModel::TLoadResult::Loaded);
  EXPECT_EQ(Stack().count(), 0);
  EXPECT_FALSE(History().IsOpen());
}

TEST_F(DesignHistoryTest, ANewStepClosesTheOpenOneAndEndsItsDrag) {
  Model.AddBarFigure(20, 48);
  History().Begin("Duplicate");
  ASSERT_EQ(Model.DuplicateSelectedFigures().size(), 1u);
  Model.BarFigures[1]->X = 30;  // as the copy follows the pointer
  Viewer.PressesEnded = 0;
  History().Record("Delete", [&] { Model.DeleteSelectedFigures(); });
  EXPECT_EQ(Viewer.PressesEnded, 1) << "the view lets go of the duplicate before it goes";
  ASSERT_EQ(Stack().count(), 2) << "the duplicate was closed first; deleting it is its own step";
  EXPECT_EQ(Stack().text(0), "Duplicate");
  EXPECT_EQ(Stack().text(1), "Delete");
}

// A throwing action still leaves one step for what it changed before it threw.
TEST_F(DesignHistoryTest, AThrowingActionIsRecordedAsFarAsItWent) {
  EXPECT_THROW(History().Record("New Bar",
                                [&] {
                                  Model.AddBarFigure(20, 48);
                                  throw std::runtime_error("dialog failed");
                                }),
               std::runtime_error);
  EXPECT_FALSE(History().IsOpen());
  EXPECT_EQ(Stack().count(), 1);
}

}  // namespace
}  // namespace qm
