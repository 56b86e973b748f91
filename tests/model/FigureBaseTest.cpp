// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "core/Stream.h"
#include "model/Figure.h"
#include "support/DocumentTestSupport.h"

namespace qm {
namespace {

using test::ApplyMouse;
using test::TStep;

// Exercises a plain TFigure together with TFigurePress, the separate object that carries the state
// of one press while the figure holds position and selection. A press begins when MouseDown hits
// the figure, turns into a drag if the figure is selected, and ends with MouseUp, whose result
// tells whether it was a click. The cases send such sequences through ApplyMouse or call the
// figure directly, then compare results, final position and what is left in the press. The stream
// and edit operations of the base are checked to have no effect.
TEST(FigureBase, NewFigureIsIdleAtTheOrigin) {
  const TFigure Fig;
  EXPECT_EQ(Fig.X, 0);
  EXPECT_EQ(Fig.Y, 0);
  EXPECT_FALSE(Fig.Selected);
  const TFigurePress Press;
  EXPECT_FALSE(Press.Pressed || Press.Dragging || Press.Moving());
}

TEST(FigureBase, HitTestIsASquareOfFourMillimetresAroundTheAnchor) {
  TFigure Fig;
  Fig.X = 10;
  Fig.Y = 20;
  const struct {
    double X, Y;
    bool Hit;
  } Cases[] = {{14, 16, true},      {6, 24, true},       {10, 20, true},
               {14.001, 20, false}, {10, 24.001, false}, {5.999, 20, false}};
  for (const auto& C : Cases) EXPECT_EQ(Fig.HitTest(C.X, C.Y), C.Hit) << C.X << ',' << C.Y;
}

// One mouse sequence on a figure that starts at (10, 20). Each step carries the result its event
// must return; the End fields describe figure and press after the last step.
struct TProtocolCase {
  const char* Name;
  bool Selected;
  std::vector<TStep> Steps;
  double EndX, EndY;
  bool EndPressed, EndDragging;
};

// A drag puts the anchor under the pointer without keeping the grab offset: taken at (13, 17) and
// moved to (30, 40), the figure ends at exactly (30, 40). The release at (31, 41) is judged
// against that new position and does not move the figure.
TEST(FigureBase, PressDragAndClick) {
  const TProtocolCase Cases[] = {
      {"press outside", false, {{'D', 20, 20, false}}, 10, 20, false, false},
      {"press on an unselected figure", false, {{'D', 12, 22, true}}, 10, 20, true, false},
      {"unselected figure does not follow a move",
       false,
       {{'D', 12, 22, true}, {'M', 30, 40, false}},
       10,
       20,
       true,
       false},
      {"click on an unselected figure",
       false,
       {{'D', 12, 22, true}, {'U', 11, 21, true}},
       10,
       20,
       false,
       false},
      {"release without a press", false, {{'U', 10, 20, false}}, 10, 20, false, false},
      {"press on it, release outside",
       true,
       {{'D', 10, 20, true}, {'U', 30, 30, false}},
       10,
       20,
       false,
       false},
      {"press on the selected figure drags", true, {{'D', 10, 20, true}}, 10, 20, true, true},
      {"a move onto the anchor still counts",
       true,
       {{'D', 10, 20, true}, {'M', 10, 20, true}},
       10,
       20,
       true,
       true},
      {"drag and release over the figure is a click",
       true,
       {{'D', 13, 17, true}, {'M', 30, 40, true}, {'U', 31, 41, true}, {'M', 50, 50, false}},
       30,
       40,
       false,
       false},
  };
  for (const TProtocolCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFigure Fig;
    Fig.X = 10;
    Fig.Y = 20;
    Fig.Selected = C.Selected;
    TFigurePress Press;
    for (size_t I = 0; I < C.Steps.size(); ++I)
      EXPECT_EQ(ApplyMouse(Fig, Press, C.Steps[I]), C.Steps[I].Result) << "step " << I;
    EXPECT_EQ(Fig.X, C.EndX);
    EXPECT_EQ(Fig.Y, C.EndY);
    EXPECT_EQ(Press.Pressed, C.EndPressed);
    EXPECT_EQ(Press.Dragging, C.EndDragging);
    EXPECT_EQ(Fig.Selected, C.Selected);  // only the document changes the selection
  }
}

TEST(FigureBase, APressRemembersWhereItTookHold) {
  TFigure Fig;
  Fig.X = 10;
  Fig.Y = 20;
  TFigurePress Press;
  EXPECT_TRUE(Fig.MouseDown(Press, 12.5, 18));
  EXPECT_EQ(Press.GrabX, 12.5);
  EXPECT_EQ(Press.GrabY, 18);
  EXPECT_EQ(Press.StartX, 10);
  EXPECT_EQ(Press.StartY, 20);
  EXPECT_FALSE(Press.Dragging) << "not selected";
  // The position changes behind the press's back, so the checks below show that StartDrag records
  // afresh: StartX goes from 10 to 30 and GrabX from 12.5 to 31.
  Fig.X = 30;
  Fig.StartDrag(Press, 31, 21);
  EXPECT_TRUE(Press.Dragging);
  EXPECT_EQ(Press.StartX, 30);
  EXPECT_EQ(Press.GrabX, 31);
  EXPECT_EQ(Fig.X, 30) << "starting a drag moves nothing";
  TFigurePress Other;  // another figure's press is its own
  EXPECT_FALSE(Fig.MouseUp(Other, 30, 20)) << "a press elsewhere is no click";
  EXPECT_TRUE(Fig.MouseUp(Press, 30, 20));
  EXPECT_FALSE(Press.Pressed || Press.Moving()) << "a release ends the press";
}

TEST(FigureBase, BaseOperationsDoNothing) {
  TFigure Fig;
  TMemoryStream Stream({1, 2, 3});
  Fig.ReadFromStream(Stream);
  Fig.ReadVersion1(Stream);
  Fig.WriteToStream(Stream);
  EXPECT_EQ(Stream.Position(), 0);
  EXPECT_EQ(Stream.Size(), 3);
  EXPECT_FALSE(Fig.Edit());
}

}  // namespace
}  // namespace qm
