// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/Stream.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "support/DocumentTestSupport.h"

namespace qm {
namespace {

using test::ApplyMouse;
using test::Describe;
using test::Map4;
using test::TBytes;
using test::TStep;
using Calls = std::vector<std::string>;

// X and Y are the bar's centre, as the drawing and hit tests below show. The colour is no argument
// and starts as black.
TEST(BarFigure, ConstructorValues) {
  const TBarFigure Bar(1, 2, 12, 8, 0.8);
  EXPECT_EQ(Bar.X, 1);
  EXPECT_EQ(Bar.Y, 2);
  EXPECT_EQ(Bar.Length, 12);
  EXPECT_EQ(Bar.Height, 8);
  EXPECT_EQ(Bar.LineWidth, 0.8);
  EXPECT_EQ(Bar.Color, clBlack);
}

// Map4 makes 4 pixels of a millimetre: a bar of 20 mm centred at 100 runs from 90 to 110, which is
// 360 to 440 on the canvas.
TEST(BarFigure, DrawsALineWithTwoTicks) {
  TColorMarkStore Marks;
  TBarFigure Bar(100, 50, 20, 8, 0.8);
  Bar.Color = 0x00FF00;
  TRecordingCanvas Canvas;
  // Values the bar does not use itself, so that the checks after drawing show whether pen and
  // brush were put back.
  Canvas.Pen = {1, 0x123456, TPenStyle::InsideFrame};
  Canvas.Brush.Color = 0xABCDEF;
  Bar.Draw(Canvas, Map4, Map4, Marks);
  // 0.8 mm is a pen of 3 pixels; the ticks stop 0.4 mm short of 46 and 54.
  const Calls Lines{"Line 360,200 440,200 pen 3 00FF00", "Line 360,186 360,214 pen 3 00FF00",
                    "Line 440,186 440,214 pen 3 00FF00"};
  EXPECT_EQ(Describe(Canvas), Lines);
  EXPECT_EQ(Canvas.Pen, (TPenState{1, 0x123456, TPenStyle::InsideFrame}));
  // Width and colour of the pen are the bar's, but the style is the one the canvas had before.
  for (const TCanvasCall& Line : Canvas.Calls) EXPECT_EQ(Line.Pen.Style, TPenStyle::InsideFrame);

  Bar.Selected = true;
  Canvas.Calls.clear();
  Bar.Draw(Canvas, Map4, Map4, Marks);
  Calls Marked = Lines;
  // Six squares of 8 pixels, centred on the corners of the bar's outline and the middles of its
  // two ends. The outline's left edge is 89.6 mm, so pixel 358, and the square there spans 354 to
  // 362.
  for (const char* Mark : {"Fill 354,178 362,186", "Fill 354,214 362,222", "Fill 438,178 446,186",
                           "Fill 438,214 446,222", "Fill 354,196 362,204", "Fill 438,196 446,204"})
    Marked.push_back(std::string(Mark) + " brush 0000FF");
  EXPECT_EQ(Describe(Canvas), Marked);
  EXPECT_EQ(Canvas.Brush.Color, 0xABCDEFu);

  Canvas.Calls.clear();
  // The bar is still selected here, so this shows that printing leaves the marks out.
  Bar.DrawForPrint(Canvas, Map4, Map4, Marks);
  EXPECT_EQ(Describe(Canvas), Lines);
}

TEST(BarFigure, HitTestCoversTheLineAndBothTicks) {
  // Half the line width, 0.5 mm, is added at the bar's ends and around the ticks, which makes each
  // tick 1 mm wide: 89.5 to 90.5 and 109.5 to 110.5. The space between the ticks away from the
  // line is no hit, as the last case at 100, 46 checks.
  TBarFigure Bar(100, 50, 20, 8, 1);  // line 89.5..110.5 by 49.3..50.7; ticks 45.5..54.5
  const struct {
    double X, Y;
    bool Hit;
  } Cases[] = {
      {89.5, 50, true},   {89.49, 50, false},  {110.5, 50, true},  {110.51, 50, false},
      {100, 50.69, true}, {100, 50.71, false}, {100, 49.31, true}, {100, 49.29, false},
      {110, 54.5, true},  {110, 54.51, false}, {109.5, 46, true},  {109.49, 46, false},
      {90.5, 45.5, true}, {90.51, 46, false},  {89.5, 54.5, true}, {100, 46, false},
  };
  for (const auto& C : Cases) EXPECT_EQ(Bar.HitTest(C.X, C.Y), C.Hit) << C.X << ',' << C.Y;
}

TEST(ColorFigure, ConstructorValues) {
  // The colour comes first here, before the centre and the size, unlike in a bar, which takes no
  // colour.
  const TColorFigure Field(0x0000FF, 1, 2, 12, 8);
  EXPECT_EQ(Field.Color, 0x0000FFu);
  EXPECT_EQ(Field.X, 1);
  EXPECT_EQ(Field.Y, 2);
  EXPECT_EQ(Field.Length, 12);
  EXPECT_EQ(Field.Height, 8);
}

TEST(ColorFigure, DrawsAFilledRectangleAndRegistersItsSpan) {
  TColorMarkStore Marks;
  // One row is set up, the one that the calls of Mark below ask about as row 0.
  Marks.Reset({45}, 10);
  TColorFigure Field(0x0000FF, 100, 50, 20, 8);
  TRecordingCanvas Canvas;
  Canvas.Brush.Color = 0xABCDEF;
  Field.Draw(Canvas, Map4, Map4, Marks);
  // The edges lie at 90 and 110 by 46 and 54 mm, times 4. The fill reaches them exactly and has no
  // border, as the pen is clear.
  const Calls Filled{"Rect 360,184 440,216 brush 0000FF pen clear"};
  EXPECT_EQ(Describe(Canvas), Filled);
  // The clear pen was for the rectangle alone; the canvas has its solid one back.
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(Canvas.Brush.Color, 0xABCDEFu);
  // The span includes its left end, 90, but not its right end, 110, where the row is still white.
  // Fields that meet at an edge therefore do not both claim it.
  EXPECT_EQ(Marks.Mark(0, 90, -1, 50), 0x0000FFu);
  EXPECT_EQ(Marks.Mark(0, 110, -1, 50), clWhite);

  Field.Selected = true;
  Canvas.Calls.clear();
  Field.Draw(Canvas, Map4, Map4, Marks);
  Calls Marked = Filled;
  // Unlike a bar's marks, these lie outside the figure and touch it: the first ends at 360,184,
  // the rectangle's top left corner.
  for (const char* Mark : {"Fill 352,176 360,184", "Fill 352,216 360,224", "Fill 440,176 448,184",
                           "Fill 440,216 448,224", "Fill 352,196 360,204", "Fill 440,196 448,204"})
    Marked.push_back(std::string(Mark) + " brush 0000FF");
  EXPECT_EQ(Describe(Canvas), Marked);
  EXPECT_EQ(Canvas.Brush.Color, 0xABCDEFu);

  // On paper: no marks, but the span is registered there too.
  Marks.Reset({45}, 10);
  Canvas.Calls.clear();
  Field.DrawForPrint(Canvas, Map4, Map4, Marks);
  EXPECT_EQ(Describe(Canvas), Filled);
  EXPECT_EQ(Marks.Mark(0, 100, -1, 50), 0x0000FFu);
}

TEST(ColorFigure, FieldLeftOfTheOriginRegistersNothing) {
  TColorMarkStore Marks;
  Marks.Reset({45}, 10);
  // The field covers -25 to -15, so all of it lies left of 0.
  TColorFigure Field(0x0000FF, -20, 50, 10, 8);
  TRecordingCanvas Canvas;
  Field.Draw(Canvas, Map4, Map4, Marks);
  EXPECT_TRUE(Marks.Rows()[0].empty());
}

TEST(ColorFigure, HitTestIsTheWholeRectangle) {
  // The edges at 90, 110, 46 and 54 belong to the field, and there is no tolerance around them:
  // 0.01 mm further out misses.
  const TColorFigure Field(0, 100, 50, 20, 8);
  const struct {
    double X, Y;
    bool Hit;
  } Cases[] = {{90, 46, true},      {110, 54, true},     {100, 50, true},    {89.99, 50, false},
               {110.01, 50, false}, {100, 45.99, false}, {100, 54.01, false}};
  for (const auto& C : Cases) EXPECT_EQ(Field.HitTest(C.X, C.Y), C.Hit) << C.X << ',' << C.Y;
}

// ---- the press, drag and resize protocol, the same for bars and fields ----

struct TResizeCase {
  const char* Name;
  bool Selected;
  double Length;
  // Each step is a press 'D', a move 'M' or a release 'U' at a point in millimetres, with the
  // answer that ApplyMouse has to give. After a resize the release answers false, after a drag
  // true.
  std::vector<TStep> Steps;
  bool LeftAfterFirst, RightAfterFirst;  // the resize flags after the first step
  // The centre and the length after the last step. Each figure starts centred at 100, 50, so with
  // length 20 its ends are 90 and 110.
  double EndX, EndLength;
};

// A grabbed end goes to the pointer itself and the other end stays: pressed at 87 and moved to 80,
// the left end is at 80 and the right one at 110, giving centre 95 and length 30. Dragged past the
// other end, the length stops at 0 with the centre on the fixed end. The zones are 86 to 90 and
// 110 to 114, from 48 to 52 in height. At length 0 both zones include 100, and the left one wins.
const TResizeCase kResizeCases[] = {
    {"left handle, dragged outwards",
     true,
     20,
     {{'D', 87, 50, true}, {'M', 80, 57, true}, {'U', 80, 57, false}},
     true,
     false,
     95,
     30},
    {"right handle",
     true,
     20,
     {{'D', 111, 51.5, true}, {'M', 130, 50, true}, {'U', 130, 50, false}},
     false,
     true,
     110,
     40},
    {"left handle past the right end",
     true,
     20,
     {{'D', 87, 50, true}, {'M', 120, 50, true}},
     true,
     false,
     110,
     0},
    {"right handle past the left end",
     true,
     20,
     {{'D', 112, 50, true}, {'M', 80, 50, true}},
     false,
     true,
     90,
     0},
    {"left edge itself grabs the left handle",
     true,
     20,
     {{'D', 90, 48, true}},
     true,
     false,
     100,
     20},
    {"zones are 4 mm wide",
     true,
     20,
     {{'D', 85.99, 50, false}, {'D', 114.01, 50, false}},
     false,
     false,
     100,
     20},
    {"zones reach 2 mm above and below",
     true,
     20,
     {{'D', 89, 53, false}, {'D', 111, 47.99, false}},
     false,
     false,
     100,
     20},
    {"far end of the right zone", true, 20, {{'D', 114, 52, true}}, false, true, 100, 20},
    {"unselected: no handles",
     false,
     20,
     {{'D', 87, 50, false}, {'M', 80, 50, false}},
     false,
     false,
     100,
     20},
    {"press inside drags",
     true,
     20,
     {{'D', 100, 50, true}, {'M', 120, 50, true}, {'U', 120, 50, true}},
     false,
     false,
     120,
     20},
    {"length 0: the anchor is the left handle",
     true,
     0,
     {{'D', 100, 50, true}, {'M', 95, 50, true}},
     true,
     false,
     97.5,
     5},
};

// Declared without a body because the constructors differ: a further kind of figure needs its own
// specialisation as well as an entry in ResizableKinds, or the tests do not link.
template <typename T>
std::unique_ptr<T> MakeResizable(double Length);
template <>
std::unique_ptr<TBarFigure> MakeResizable(double Length) {
  return std::make_unique<TBarFigure>(100, 50, Length, 8, 0.8);
}
template <>
std::unique_ptr<TColorFigure> MakeResizable(double Length) {
  return std::make_unique<TColorFigure>(0x0000FF, 100, 50, Length, 8);
}

template <typename T>
class Resizable : public ::testing::Test {};
using ResizableKinds = ::testing::Types<TBarFigure, TColorFigure>;
TYPED_TEST_SUITE(Resizable, ResizableKinds);

TYPED_TEST(Resizable, PressDragAndResize) {
  for (const TResizeCase& C : kResizeCases) {
    SCOPED_TRACE(C.Name);
    const auto Fig = MakeResizable<TypeParam>(C.Length);
    Fig->Selected = C.Selected;
    // One press state for all steps of a case, since it carries what was grabbed from the press to
    // the moves and the release. Figure and state are new for each case, so no case depends on
    // another.
    TFigurePress Press;
    for (size_t I = 0; I < C.Steps.size(); ++I) {
      EXPECT_EQ(ApplyMouse(*Fig, Press, C.Steps[I]), C.Steps[I].Result) << "step " << I;
      // The flags are compared after the press alone; later steps are judged by their answers and
      // the final geometry.
      if (I == 0) {
        EXPECT_EQ(Press.ResizingLeft, C.LeftAfterFirst);
        EXPECT_EQ(Press.ResizingRight, C.RightAfterFirst);
        // A grabbed handle is no press of the figure: the release is no click.
        if (Press.ResizingLeft || Press.ResizingRight) {
          EXPECT_FALSE(Press.Pressed || Press.Dragging);
        }
      }
    }
    EXPECT_DOUBLE_EQ(Fig->X, C.EndX);
    EXPECT_DOUBLE_EQ(Fig->Length, C.EndLength);
    EXPECT_EQ(Fig->Y, 50);  // resizing never moves the figure vertically
  }
}

// The three presses grab the left handle, the right handle and the figure itself. The release is
// far outside the figure and still has to clear the state, so that a later move finds nothing to
// do.
TYPED_TEST(Resizable, ReleaseEndsEveryState) {
  const auto Fig = MakeResizable<TypeParam>(20);
  Fig->Selected = true;
  for (const TStep& Step :
       {TStep{'D', 87, 50, true}, TStep{'D', 111, 50, true}, TStep{'D', 100, 50, true}}) {
    TFigurePress Press;
    EXPECT_TRUE(ApplyMouse(*Fig, Press, Step));
    EXPECT_TRUE(Press.Moving());
    Fig->MouseUp(Press, 200, 200);
    EXPECT_FALSE(Press.ResizingLeft || Press.ResizingRight || Press.Pressed || Press.Dragging);
    EXPECT_FALSE(Fig->MouseMove(Press, 60, 50));
  }
}

// The outline a rubber band must touch is what the hit test covers, at its extremes.
TEST(BarAndField, OutlineIsTheHitArea) {
  const TBarFigure Bar(100, 50, 20, 8, 0.8);
  // The bar's ends are 90 and 110 and its ticks run from 46 to 54; half the line width, 0.4 mm, is
  // added on every side.
  const TBoundsMm B = Bar.Outline();
  EXPECT_DOUBLE_EQ(B.Left, 89.6);
  EXPECT_DOUBLE_EQ(B.Right, 110.4);
  EXPECT_DOUBLE_EQ(B.Top, 45.6);
  EXPECT_DOUBLE_EQ(B.Bottom, 54.4);
  EXPECT_TRUE(Bar.HitTest(B.Left, 50) && Bar.HitTest(B.Right, B.Bottom));
  const TColorFigure Field(clRed, 100, 50, 20, 8);
  // A field has no line, so its outline is just its rectangle.
  const TBoundsMm F = Field.Outline();
  EXPECT_EQ(F.Left, 90);
  EXPECT_EQ(F.Right, 110);
  EXPECT_EQ(F.Top, 46);
  EXPECT_EQ(F.Bottom, 54);
  TTextFigure Text("AB", 100, 50, 9);
  // The text's height of 9 is centred on 50, giving 45.5 to 54.5, and its width of 6 is centred on
  // 100.
  const TBoundsMm T = Text.Outline();
  EXPECT_EQ(T.Left, 97);
  EXPECT_EQ(T.Right, 103);
  EXPECT_EQ(T.Top, 45.5);
  EXPECT_EQ(T.Bottom, 54.5);
}

// ---- records ----

TEST(BarFigure, WritesAndReadsItsRecords) {
  TBarFigure Bar(1.5, 2, 12, 8, 0.8);
  Bar.Color = 0x00FF00;
  TMemoryStream Out;
  Bar.WriteToStream(Out);
  // The letter, five reals of 8 bytes, the colour in 4 and four zero bytes: 1 + 40 + 4 + 4 = 49.
  const TBytes Expected =
      TBytes().Char('B').Real(1.5).Real(2).Real(12).Real(8).Real(0.8).Int(0x00FF00).Zeros(4);
  EXPECT_EQ(Out.Bytes(), Expected.Data);
  EXPECT_EQ(Out.Bytes().size(), 49u);

  TMemoryStream In(Expected.Data);
  // Reading starts behind the letter, which the figure writes but does not read back itself.
  In.Seek(1);
  TBarFigure Read(0, 0, 0, 0, 0);
  Read.ReadFromStream(In);
  EXPECT_EQ(Read.X, 1.5);
  EXPECT_EQ(Read.Y, 2);
  EXPECT_EQ(Read.Length, 12);
  EXPECT_EQ(Read.Height, 8);
  EXPECT_EQ(Read.LineWidth, 0.8);
  EXPECT_EQ(Read.Color, 0x00FF00u);
  // Nothing may be left over: the four zero bytes belong to the record, and in a file the next one
  // would otherwise start at the wrong place.
  EXPECT_EQ(In.Remaining(), 0);

  // The older record ends after the line width, 1 + 40 = 41 bytes, and has no colour. Read is used
  // again while still green, so the check for black shows that the colour is reset and not just
  // left alone.
  const TBytes Version1 = TBytes().Char('B').Real(3).Real(4).Real(5).Real(6).Real(0.5);
  EXPECT_EQ(Version1.Size(), 41u);
  TMemoryStream In1(Version1.Data);
  In1.Seek(1);
  Read.ReadVersion1(In1);
  EXPECT_EQ(Read.X, 3);
  EXPECT_EQ(Read.LineWidth, 0.5);
  EXPECT_EQ(Read.Color, clBlack);
  EXPECT_EQ(In1.Remaining(), 0);
}

TEST(ColorFigure, WritesAndReadsItsRecord) {
  TColorFigure Field(0x0000FF, 1.5, 2, 12, 8);
  TMemoryStream Out;
  Field.WriteToStream(Out);
  // One real less than a bar, as a field has no line width: 1 + 32 + 4 + 4 = 41 bytes.
  const TBytes Expected =
      TBytes().Char('C').Real(1.5).Real(2).Real(12).Real(8).Int(0x0000FF).Zeros(4);
  EXPECT_EQ(Out.Bytes(), Expected.Data);
  EXPECT_EQ(Out.Bytes().size(), 41u);

  TMemoryStream In(Expected.Data);
  In.Seek(1);
  TColorFigure Read(0, 0, 0, 0, 0);
  Read.ReadVersion1(In);  // the base: reads nothing
  EXPECT_EQ(In.Position(), 1);
  Read.ReadFromStream(In);
  EXPECT_EQ(Read.X, 1.5);
  EXPECT_EQ(Read.Y, 2);
  EXPECT_EQ(Read.Length, 12);
  EXPECT_EQ(Read.Height, 8);
  EXPECT_EQ(Read.Color, 0x0000FFu);
}

// A record that breaks off must throw before any value is taken over, so the figure keeps what it
// had.
TEST(BarAndField, ShortRecordsChangeNothing) {
  const std::vector<uint8_t> Bytes = TBytes().Real(3).Real(4).Real(5).Real(6).Real(7).Int(9).Data;
  // The cuts leave nothing, part of the first real, one byte less than the five reals, and one
  // byte less than the reals and the colour.
  for (size_t Cut : {0, 7, 39, 43}) {
    const std::vector<uint8_t> Part(Bytes.begin(), Bytes.begin() + static_cast<long>(Cut));
    TBarFigure Bar(1, 2, 3, 4, 5);
    TMemoryStream S1(Part);
    EXPECT_THROW(Bar.ReadFromStream(S1), EReadError);
    EXPECT_EQ(Bar.X, 1);
    EXPECT_EQ(Bar.LineWidth, 5);
    // The older record needs just the five reals, 40 bytes, so the cut at 43 would be enough for
    // it and is left out.
    if (Cut < 40) {
      TMemoryStream S2(Part);
      // Any colour but black will do, since a successful read of the older record would set black.
      Bar.Color = 0xFF;
      EXPECT_THROW(Bar.ReadVersion1(S2), EReadError);
      EXPECT_EQ(Bar.X, 1);
      EXPECT_EQ(Bar.Color, 0xFFu);
    }
    TColorFigure Field(0xFF, 1, 2, 3, 4);
    // A field's record is 40 bytes without its letter, hence the limit of 39. At that length reals
    // and colour are complete and one zero byte is lacking, and even this has to be refused.
    TMemoryStream S3(std::vector<uint8_t>(
        Part.begin(), Part.begin() + static_cast<long>(std::min<size_t>(Cut, 39))));
    EXPECT_THROW(Field.ReadFromStream(S3), EReadError);
    EXPECT_EQ(Field.X, 1);
    EXPECT_EQ(Field.Color, 0xFFu);
  }
}

}  // namespace
}  // namespace qm
