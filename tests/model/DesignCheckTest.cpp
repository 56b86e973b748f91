// SPDX-License-Identifier: GPL-3.0-or-later
// The design check: its rules as a table, measured on the recording canvas (each character half
// the font height wide), then once with the printer's real font.
#include "model/DesignCheck.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/PanelFixture.h"

namespace qm {
namespace {

// Two strips 100 mm wide and 8 mm high from X = 10, at Y = 7 and 30 (centres 11 and 34), and six
// ports 16 mm apart from X = 20. A text 8 mm high has a 6 mm font: on the recording canvas each
// of its characters is 3 mm wide, and its box 1 mm wider on each side.
class DesignCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    test::TPanelGeometry G;
    G.Right = 120;
    G.LabelLeft = 10;
    G.LabelWidth = 100;
    G.LabelHeight = 8;
    G.LabelRows = {7, 30};
    G.Columns = {20, 36, 52, 68, 84, 100};
    G.PortRows = {22};
    Panel.FileName = test::WriteFile(Dir, "p.ppd", test::PpdBytes(G));
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
    ASSERT_TRUE(Model.Active());
    Measure.SetMetricMode();
  }

  std::vector<std::string> Messages() {
    std::vector<std::string> Result;
    for (const TDesignProblem& P : CheckDesign(Model, Measure)) Result.push_back(P.Message);
    return Result;
  }

  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchModel Model;
  TRecordingCanvas Measure;
};

void Text(TPatchModel& M, double X, double Y, const std::string& Line1,
          const std::string& Line2 = {}, double Height = 8) {
  M.AddTextFigure(X, Y);
  M.TextFigures.back()->Line1 = Line1;
  M.TextFigures.back()->Line2 = Line2;
  M.TextFigures.back()->Height = Height;
}

void Bar(TPatchModel& M, double X, double Y, double Length, double Height, double Width = 0.5) {
  M.AddBarFigure(X, Y);
  M.BarFigures.back()->Length = Length;
  M.BarFigures.back()->Height = Height;
  M.BarFigures.back()->LineWidth = Width;
}

void Field(TPatchModel& M, double X, double Y, double Length, double Height = 8) {
  M.AddColorFigure(X, Y);
  M.ColorFigures.back()->Length = Length;
  M.ColorFigures.back()->Height = Height;
}

struct TRuleCase {
  const char* Name;
  std::function<void(TPatchModel&)> Design;
  std::vector<std::string> Problems;
};

void PrintTo(const TRuleCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class DesignRulesTest : public DesignCheckTest, public ::testing::WithParamInterface<TRuleCase> {};

TEST_P(DesignRulesTest, ReportsEachProblemWithItsStripAndPort) {
  GetParam().Design(Model);
  EXPECT_EQ(Messages(), GetParam().Problems);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DesignRulesTest,
    ::testing::Values(
        TRuleCase{"Clean",
                  [](TPatchModel& M) {
                    Text(M, 20, 11, "Port");
                    Text(M, 36, 11, "up", "link");
                    Bar(M, 52, 11, 10, 6);
                    Field(M, 84, 11, 16);
                    Text(M, 84, 11, "WAN");  // on the field
                  },
                  {}},
        // Boxes from 10 to 30 mm and from 29 to 43 mm.
        TRuleCase{"Overlap",
                  [](TPatchModel& M) {
                    Text(M, 36, 11, "GHIJ");
                    Text(M, 20, 11, "ABCDEF");
                  },
                  {"row 1, port 1: text \"ABCDEF\" overlaps the text at port 2"}},
        // Boxes that only touch (up to 30 mm, from 30 mm), or stand on different strips.
        TRuleCase{"TouchingOrOnAnotherStrip",
                  [](TPatchModel& M) {
                    Text(M, 20, 11, "ABCDEF");
                    Text(M, 34, 11, "GH");
                    Text(M, 20, 34, "ABCDEF");
                  },
                  {}},
        TRuleCase{"EveryPairOfSeveral",
                  [](TPatchModel& M) {
                    Text(M, 20, 11, "ABCDEF");
                    Text(M, 22, 11, "KL");
                    Text(M, 36, 11, "GHIJ");
                  },
                  {"row 1, port 1: text \"ABCDEF\" overlaps the text at port 1",
                   "row 1, port 1: text \"ABCDEF\" overlaps the text at port 2"}},
        TRuleCase{"PastEitherEnd",
                  [](TPatchModel& M) {
                    Text(M, 20, 11, "ABCDEFG");   // from 8.5 mm; the strip from 10
                    Text(M, 100, 34, "ABCDEFG");  // to 111.5 mm; the strip to 110
                  },
                  {"row 1, port 1: text \"ABCDEFG\" runs past the left end of the strip",
                   "row 2, port 6: text \"ABCDEFG\" runs past the right end of the strip"}},
        TRuleCase{"TallerThanTheStrip",
                  [](TPatchModel& M) {
                    Text(M, 52, 11, "Big", "", 11);     // 9 mm on an 8 mm strip
                    Text(M, 84, 11, "two", "ok", 10);   // two lines of 4 mm
                    Text(M, 68, 34, "up", "down", 12);  // two lines of 5 mm
                  },
                  {"row 1, port 3: text \"Big\" is taller than the strip",
                   "row 2, port 4: text \"up / down\" is taller than the strip"}},
        TRuleCase{"TooSmallToPrint",
                  [](TPatchModel& M) {
                    Text(M, 52, 11, "tiny", "", 2);     // a font cell of 0 mm
                    Text(M, 84, 11, "least", "", 2.5);  // the smallest that prints
                    Text(M, 68, 34, "odd", "", 1);      // prints larger than 3 mm would
                  },
                  {"row 1, port 3: text \"tiny\" is too small to print: its height is 2 mm, "
                   "below 2.5 mm",
                   "row 2, port 4: text \"odd\" is too small to print: its height is 1 mm, "
                   "below 2.5 mm"}},
        TRuleCase{"Empty",
                  [](TPatchModel& M) {
                    Text(M, 68, 34, "{?}");
                    Text(M, 20, 11, "", "");
                    Text(M, 36, 11, "  ");
                    Text(M, 52, 11, "{?}", "x");  // a text that says so
                  },
                  {"row 1, port 1: text \"\" is empty", "row 1, port 2: text \"  \" is empty",
                   "row 2, port 4: text \"{?}\" is empty"}},
        TRuleCase{"BarsPastTheStrip",
                  [](TPatchModel& M) {
                    Bar(M, 100, 11, 20, 6);    // the round cap ends at 110.25 mm
                    Bar(M, 36, 34, 10, 10);    // from 29 to 39 mm; the strip from 30 to 38
                    Bar(M, 52, 34, 10, 8, 1);  // just fits: ticks and caps end at 30 and 38
                  },
                  {"row 1, port 6: bar reaches past the right end of the strip",
                   "row 2, port 2: bar reaches past the top edge of the strip",
                   "row 2, port 2: bar reaches past the bottom edge of the strip"}},
        TRuleCase{"FieldsPastTheStrip",
                  [](TPatchModel& M) {
                    Field(M, 20, 11, 30);      // from 5 mm
                    Field(M, 60, 34, 100, 8);  // 10 to 110 mm: just fits
                    Field(M, 84, 11, 16, 9);
                  },
                  {"row 1, port 1: background field reaches past the left end of the strip",
                   "row 1, port 5: background field reaches past the top edge of the strip",
                   "row 1, port 5: background field reaches past the bottom edge of the strip"}},
        // Strip by strip, left to right, whatever the kind.
        TRuleCase{"Order",
                  [](TPatchModel& M) {
                    Text(M, 100, 34, "{?}");
                    Field(M, 20, 34, 30);
                    Text(M, 84, 11, "{?}");
                    Bar(M, 100, 11, 20, 6);
                  },
                  {"row 1, port 5: text \"{?}\" is empty",
                   "row 1, port 6: bar reaches past the right end of the strip",
                   "row 2, port 1: background field reaches past the left end of the strip",
                   "row 2, port 6: text \"{?}\" is empty"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DesignCheckTest, NamesTheFiguresAndWhatToOutline) {
  Text(Model, 36, 11, "GHIJ");
  Text(Model, 20, 11, "ABCDEF");
  const std::vector<TDesignProblem> Problems = CheckDesign(Model, Measure);
  ASSERT_EQ(Problems.size(), 1u);
  const TDesignProblem& P = Problems[0];
  EXPECT_EQ(P.Kind, TDesignProblem::TextOverlap);
  EXPECT_EQ(P.Row, 0);
  EXPECT_EQ(P.Port, 0);
  EXPECT_EQ(P.OtherPort, 1);
  EXPECT_EQ(P.Figure, Model.TextFigures[1].get());
  EXPECT_EQ(P.Other, Model.TextFigures[0].get());
  ASSERT_EQ(P.Outlines.size(), 2u);
  EXPECT_DOUBLE_EQ(P.Outlines[0].Left, 10.0);
  EXPECT_DOUBLE_EQ(P.Outlines[0].Right, 30.0);
  EXPECT_DOUBLE_EQ(P.Outlines[0].Top, 8.0);
  EXPECT_DOUBLE_EQ(P.Outlines[0].Bottom, 14.0);
  EXPECT_DOUBLE_EQ(P.Outlines[1].Left, 29.0);
}

// A pile of twelve texts: each names at most eight of those further right, so that a pile of
// thousands stays quick to check.
TEST_F(DesignCheckTest, NamesAtMostEightOverlapsOfEachText) {
  for (int I = 0; I < 12; ++I) Text(Model, 52, 11, "X");
  const std::vector<TDesignProblem> Problems = CheckDesign(Model, Measure);
  EXPECT_EQ(Problems.size(), 4 * 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1u);
  std::set<const TFigure*> Named;
  for (const TDesignProblem& P : Problems) Named.insert({P.Figure, P.Other});
  EXPECT_EQ(Named.size(), 12u) << "every text of the pile is named";
}

TEST_F(DesignCheckTest, TextsAreQuotedInUtf8) {
  Text(Model, 68, 34, "Caf\xE9 \x80", "");  // Windows-1252: e acute, euro sign
  Text(Model, 68, 34, "x");
  const std::vector<std::string> M = Messages();
  ASSERT_FALSE(M.empty());
  EXPECT_EQ(M[0], "row 2, port 4: text \"Caf\xC3\xA9 \xE2\x82\xAC\" overlaps the text at port 4");
}

// A text's bytes come from the document: what would not show (a control character, a byte that
// Windows-1252 leaves unassigned) is quoted escaped.
TEST_F(DesignCheckTest, UnprintableBytesOfATextAreEscaped) {
  Text(Model, 68, 34, "a\tb\x81", "\x1B");
  Text(Model, 68, 34, "x");
  const std::vector<std::string> M = Messages();
  const std::string Expected =
      "row 2, port 4: text \"a\\x09b\\x81 / \\x1B\" overlaps the text at port 4";
  EXPECT_NE(std::find(M.begin(), M.end(), Expected), M.end()) << ::testing::PrintToString(M);
}

TEST_F(DesignCheckTest, FindsNothingInAnInactiveDocument) {
  Text(Model, 20, 11, "{?}");
  TPatchPanel Unloaded;
  Model.PatchPanel = &Unloaded;
  Model.SetActive(false);
  EXPECT_TRUE(Messages().empty());
}

// Measured with the font the printer uses: port labels fit, a long name runs into its neighbour.
TEST_F(DesignCheckTest, MeasuresWithThePrintersFont) {
  Text(Model, 20, 11, "P1");
  Text(Model, 36, 11, "P2");
  Text(Model, 52, 11, "P3");
  EXPECT_TRUE(CheckDesign(Model).empty());
  Model.TextFigures.back()->Line1 = "Core uplink";  // some 27 mm in a 5.4 mm font
  const std::vector<TDesignProblem> Problems = CheckDesign(Model);
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_EQ(Problems[0].Message, "row 1, port 2: text \"P2\" overlaps the text at port 3");
}

// The checker kept beside a document measures again only the texts that changed: after every kind
// of edit it must give what a fresh check gives.
TEST_F(DesignCheckTest, AKeptCheckerFollowsEveryEdit) {
  TDesignChecker Checker;
  Text(Model, 20, 11, "P1");
  Text(Model, 36, 11, "P2");
  const auto Fresh = [&] {
    std::vector<std::string> Result;
    for (const TDesignProblem& P : CheckDesign(Model)) Result.push_back(P.Message);
    return Result;
  };
  const auto Kept = [&] {
    Checker.Check(Model);
    return Checker.Messages();
  };
  EXPECT_EQ(Kept(), Fresh());
  const std::pair<const char*, std::function<void()>> Edits[] = {
      {"longer", [&] { Model.TextFigures[1]->Line1 = "Core uplink"; }},
      {"moved onto it", [&] { Model.TextFigures[1]->X = 20; }},
      {"smaller", [&] { Model.TextFigures[1]->Height = 3; }},
      {"second line", [&] { Model.TextFigures[1]->Line2 = "and a long second line"; }},
      {"other strip", [&] { Model.TextFigures[0]->Y = 34; }},
      {"back", [&] { Model.TextFigures[0]->Y = 11; }},
      {"deleted", [&] { Model.TextFigures[1].reset(); }},
  };
  int WithProblems = 0;
  for (const auto& [Name, Edit] : Edits) {
    SCOPED_TRACE(Name);
    Edit();
    const std::vector<std::string> Expected = Fresh();
    EXPECT_EQ(Kept(), Expected);
    WithProblems += !Expected.empty();
  }
  EXPECT_GE(WithProblems, 3) << "the edits make and clear problems";
  Model.SetActive(false);
  EXPECT_EQ(Checker.Check(Model), 0u);
  EXPECT_TRUE(Checker.Problems().empty());
}

// Piles of texts (more than a text names), bars and fields edited at random, a few at a time:
// the kept checker looks again only near what changed, and must still give, problem for problem,
// what a check from scratch gives.
TEST_F(DesignCheckTest, AKeptCheckerMatchesAFreshCheckThroughRandomEdits) {
  std::mt19937 Random(20261215);
  const auto Pick = [&](int N) { return std::uniform_int_distribution<int>(0, N - 1)(Random); };
  const double Xs[] = {20, 20.5, 21, 28, 36, 36.2, 52, 60, 100, 104};
  const double Ys[] = {11, 11.5, 34, 33, 50};
  const char* const Words[] = {"P1", "Core uplink", "", "{?}", "A", "VLAN 10", "Floor 1 / Room"};
  const auto AddSomething = [&] {
    const double X = Xs[Pick(10)], Y = Ys[Pick(5)];
    switch (Pick(4)) {
      case 0:
        Bar(Model, X, Y, 4 + Pick(30), 2 + Pick(8));
        break;
      case 1:
        Field(Model, X, Y, 4 + Pick(30), 2 + Pick(10));
        break;
      default:
        Text(Model, X, Y, Words[Pick(7)], Pick(3) ? "" : Words[Pick(7)], 3 + Pick(7));
    }
  };
  for (int I = 0; I < 60; ++I) AddSomething();
  TDesignChecker Checker;
  const auto Same = [](const std::vector<TDesignProblem>& A, const std::vector<TDesignProblem>& B) {
    if (A.size() != B.size()) return testing::AssertionFailure() << A.size() << " vs " << B.size();
    for (size_t I = 0; I < A.size(); ++I) {
      const bool Outlines = std::equal(
          A[I].Outlines.begin(), A[I].Outlines.end(), B[I].Outlines.begin(), B[I].Outlines.end(),
          [](const TBoundsMm& L, const TBoundsMm& R) {
            return L.Left == R.Left && L.Top == R.Top && L.Right == R.Right && L.Bottom == R.Bottom;
          });
      if (A[I].Message != B[I].Message || A[I].Figure != B[I].Figure || A[I].Other != B[I].Other ||
          !Outlines)
        return testing::AssertionFailure()
               << "problem " << I << ": " << A[I].Message << " vs " << B[I].Message;
    }
    return testing::AssertionSuccess();
  };
  size_t MostProblems = 0;
  for (int Round = 0; Round < 300; ++Round) {
    for (int Edit = 1 + Pick(3); Edit > 0; --Edit) {
      std::vector<TFigure*> All;
      Model.ForEachFigure([&](const TFigure& F) { All.push_back(const_cast<TFigure*>(&F)); });
      TFigure* F =
          All.empty() ? nullptr : All[static_cast<size_t>(Pick(static_cast<int>(All.size())))];
      auto* T = dynamic_cast<TTextFigure*>(F);
      switch (Pick(7)) {
        case 0:
          AddSomething();
          break;
        case 1:
          if (F) F->X += Pick(2) ? 0.05 : -16;
          break;
        case 2:
          if (F) F->Y = Ys[Pick(5)];
          break;
        case 3:
          if (T) T->Line1 = Words[Pick(7)];
          break;
        case 4:
          if (T) T->Height = 3 + Pick(7);
          break;
        case 5:
          if (auto* R = dynamic_cast<TResizableFigure*>(F)) R->Length = 2 + Pick(40);
          break;
        default:
          if (F) {
            Model.SetActiveFigure(F);
            Model.DeleteActiveFigure();
          }
      }
    }
    SCOPED_TRACE("round " + std::to_string(Round));
    Checker.Check(Model);
    const std::vector<TDesignProblem> Fresh = CheckDesign(Model);
    ASSERT_TRUE(Same(Checker.Problems(), Fresh));
    ASSERT_EQ(Checker.Count(), Fresh.size());
    MostProblems = std::max(MostProblems, Fresh.size());
  }
  EXPECT_GE(MostProblems, 40u) << "the piles make a text name its first eight overlaps";
}

}  // namespace
}  // namespace qm
