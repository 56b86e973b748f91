// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ColorMark.h"

#include <gtest/gtest.h>

#include "canvas/Canvas.h"

namespace qm {
namespace {

// Exercises a store that keeps, for each label row, a list of positions from which a colour holds
// until the next mark. One call serves both purposes: with a span it registers a colour, and with
// a negative end it answers which colour holds at the start position. The fixture tests share one
// row and compare the stored list as well as the answers, while the later tests build their own
// stores to cover row choice, missing rows and emptying.
constexpr uint32_t Y = 0x00FFFF, R = 0x0000FF, B = 0xFF0000, G = 0x00FF00, W = clWhite;

class ColorMarkTest : public ::testing::Test {
 protected:
  void SetUp() override { Marks.Reset({50}, 10); }
  std::vector<std::pair<double, uint32_t>> Row(size_t I = 0) const {
    std::vector<std::pair<double, uint32_t>> Out;
    for (const TColorMark& M : Marks.Rows()[I]) Out.emplace_back(M.X, M.Color);
    return Out;
  }
  // The end of -1 makes this a query, so the colour argument of 0 is not registered.
  uint32_t At(double X) { return Marks.Mark(0, X, -1, 55); }
  uint32_t ColorMark(uint32_t Color, double XStart, double XEnd, double Y) {
    return Marks.Mark(Color, XStart, XEnd, Y);
  }

  TColorMarkStore Marks;
};

// The worked example: each registration, the list it leaves and what queries then answer.
TEST_F(ColorMarkTest, WorkedExample) {
  struct Step {
    uint32_t Color;
    double From, To;
    std::vector<std::pair<double, uint32_t>> List;
    std::vector<std::pair<double, uint32_t>> Queries;
  } Steps[] = {
      {Y, 10, 30, {{10, Y}, {30, W}}, {{5, W}, {10, Y}, {29.9, Y}, {30, W}, {40, W}}},
      {R, 20, 40, {{10, Y}, {20, R}, {40, W}}, {{15, Y}, {25, R}, {35, R}, {40, W}}},
      {B, 12, 15, {{10, Y}, {12, B}, {15, Y}, {20, R}, {40, W}}, {{11, Y}, {12, B}, {15, Y}}},
      {G, 20, 25, {{10, Y}, {12, B}, {15, Y}, {20, G}, {25, R}, {40, W}}, {{20, G}, {25, R}}},
      {G, 20, 25, {{10, Y}, {12, B}, {15, Y}, {20, G}, {25, R}, {40, W}}, {{24.9, G}}},
  };
  // The steps build on one store, so their order matters. Red 20..40 over yellow 10..30 drops the
  // mark at 30 and ends in white, the colour that held at 40 before.
  for (const Step& S : Steps) {
    EXPECT_EQ(ColorMark(S.Color, S.From, S.To, 55), S.Color);
    EXPECT_EQ(Row(), S.List) << "after " << S.From << ".." << S.To;
    for (const auto& [X, Expected] : S.Queries) EXPECT_EQ(At(X), Expected) << "at " << X;
  }
}

TEST_F(ColorMarkTest, ZeroLengthSpanChangesNoQuery) {
  ColorMark(Y, 10, 30, 55);
  ColorMark(R, 20, 20, 55);
  // Red starts and ends at 20, so yellow resumes at the same position and the later of the two
  // marks decides the answer there.
  EXPECT_EQ(Row(), (std::vector<std::pair<double, uint32_t>>{{10, Y}, {20, R}, {20, Y}, {30, W}}));
  for (double X : {19.9, 20.0, 20.1}) EXPECT_EQ(At(X), Y) << X;
  // A later span starting there takes the first of the two marks as its start.
  ColorMark(B, 20, 25, 55);
  EXPECT_EQ(At(20), B);
  // Yellow, not red, must return at 25, since yellow held there before blue was laid down.
  EXPECT_EQ(At(25), Y);
}

TEST_F(ColorMarkTest, SpansLeftOfZeroAreQueriesAndRegisterNothing) {
  EXPECT_EQ(ColorMark(R, -20, -5, 55), W);
  EXPECT_TRUE(Row().empty());
}

TEST(ColorMarkRows, RowIsChosenFromYByTheSnappingRule) {
  TColorMarkStore Marks;
  Marks.Reset({50, 70}, 10);  // border between the rows at 65
  Marks.Mark(R, 0, 100, 55);
  Marks.Mark(B, 0, 100, 75);
  // Positions beyond the outer rows fall to the nearest one, and the border itself belongs to the
  // lower row.
  struct Case {
    double Y;
    uint32_t Color;
  } Cases[] = {{-10, R}, {55, R}, {64.99, R}, {65, B}, {75, B}, {500, B}};
  for (const Case& C : Cases) EXPECT_EQ(Marks.Mark(0, 10, -1, C.Y), C.Color) << "Y = " << C.Y;
}

TEST(ColorMarkRows, NoLabelRowsOrNoResetMeansWhite) {
  TColorMarkStore Marks;
  Marks.Reset({}, 10);
  // The colour comes back even though no row can hold it, so only the query that follows shows
  // that nothing was stored.
  EXPECT_EQ(Marks.Mark(R, 0, 100, 5), R);
  EXPECT_EQ(Marks.Mark(0, 50, -1, 5), clWhite);
  // A store referred to rows but without entries for them (before the next reset).
  TColorMarkStore Store;
  EXPECT_EQ(Store.Mark(R, 0, 100, 5), R);
  EXPECT_EQ(Store.Mark(0, 50, -1, 5), clWhite);
}

TEST(ColorMarkRows, ResetEmptiesEveryRow) {
  TColorMarkStore Marks;
  Marks.Reset({50, 70}, 10);
  Marks.Mark(R, 0, 100, 55);
  Marks.Reset({50, 70}, 10);
  EXPECT_EQ(Marks.Mark(0, 10, -1, 55), clWhite);
  // Marked again so that Clear has something to remove; on rows already empty the last check would
  // prove nothing.
  Marks.Mark(R, 0, 100, 55);
  Marks.Clear();
  EXPECT_EQ(Marks.Mark(0, 10, -1, 55), clWhite);
}

}  // namespace
}  // namespace qm
