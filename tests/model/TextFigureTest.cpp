// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/Stream.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "support/DocumentTestSupport.h"

namespace qm {
namespace {

using test::Describe;
using test::Map4;
using test::TBytes;
using Calls = std::vector<std::string>;

// One label row from 45 to 55: its centre is 50.
void OneLabelRow(TColorMarkStore& Marks) {
  // The second value is the height of the row, which puts its middle at 45 + 10 / 2 = 50, the Y
  // that the drawing tests give their figures.
  Marks.Reset({45}, 10);
}

// The constructor takes the first line only, so the second is set afterwards. Height is that of
// the whole figure in mm, not of one line: the font comes out smaller, and smaller again when
// there are two lines.
std::unique_ptr<TTextFigure> MakeText(std::string Line1, std::string Line2, double X, double Y,
                                      double Height) {
  auto Text = std::make_unique<TTextFigure>(std::move(Line1), X, Y, Height);
  Text->Line2 = std::move(Line2);
  return Text;
}

TEST(TextFigure, ConstructorValues) {
  const TTextFigure Text("Hi", 1, 2, 3);
  EXPECT_EQ(Text.Line1, "Hi");
  EXPECT_EQ(Text.Line2, "");
  EXPECT_EQ(Text.X, 1);
  EXPECT_EQ(Text.Y, 2);
  EXPECT_EQ(Text.Height, 3);
  EXPECT_EQ(Text.Color, clBlack);
  EXPECT_FALSE(Text.Selected);
}

// With Map4 the anchor (100, 50) lands on (400, 200). The box reaches 4 units past the block on
// the left and right but not above or below: 400 ± (14 + 4) gives 382 to 418, and 200 ± 14 gives
// 186 to 214.
TEST(TextFigure, DrawsOneLineOnItsBox) {
  TColorMarkStore Marks;
  OneLabelRow(Marks);
  const auto Owner = MakeText("AB", "", 100, 50, 9);
  TTextFigure& Text = *Owner;
  Text.Color = 0x123456;
  TRecordingCanvas Canvas;
  // The brush starts with values that the drawing itself does not use, so the check below can tell
  // a restored brush from one left over from the fill.
  Canvas.Brush = {0xABCDEF, TBrushStyle::Clear};
  Text.Draw(Canvas, Map4, Map4, Marks);
  // Font 7 mm = 28; the block measures 28 x 28 and is centred on (400, 200).
  EXPECT_EQ(Describe(Canvas),
            (Calls{"Fill 382,186 418,214 brush FFFFFF", "Text 400,186 \"AB\" font 28 123456"}));
  EXPECT_EQ(Canvas.Brush, (TBrushState{0xABCDEF, TBrushStyle::Clear}));
  EXPECT_EQ(Canvas.Font.Height, 28);  // font height and colour stay as set
  EXPECT_EQ(Canvas.Font.Color, 0x123456u);
}

// How the lines are laid out on their box, as the recording canvas sees the drawing.
TEST(TextFigure, LaysOutItsLinesOnItsBox) {
  // Line1 stands on the anchor and Line2 hangs from it. With a 16-unit font Line1 starts at 200 -
  // 16 = 184 and Line2 at 200; an empty Line1 has no height, so it starts at 200 as well. Without
  // a Line2, the single line is centred on the anchor instead.
  const struct {
    const char* What;
    const char* Line1;
    const char* Line2;
    double Height;
    Calls Drawn;
  } Cases[] = {
      // Each line in a font of (10 - 2) / 2 mm = 16; the block is 24 wide and 32 high.
      {"two lines above and below the anchor",
       "ABC",
       "A",
       10,
       {"Fill 384,184 416,216 brush FFFFFF", "Text 400,184 \"ABC\" font 16 000000",
        "Text 400,200 \"A\" font 16 000000"}},
      // w and h come from Line2 alone: 32 x 16; Line2 is written with its top at the anchor.
      {"an empty first line still lays out as two lines",
       "",
       "ABCD",
       10,
       {"Fill 380,192 420,208 brush FFFFFF", "Text 400,200 \"\" font 16 000000",
        "Text 400,200 \"ABCD\" font 16 000000"}},
      // Font 2.5 mm = 10; block 15 x 10.
      {"halves of odd sizes truncate",
       "ABC",
       "",
       4.5,
       {"Fill 389,195 411,205 brush FFFFFF", "Text 400,195 \"ABC\" font 10 000000"}},
      {"both lines empty draw an empty box",
       "",
       "",
       9,
       {"Fill 396,200 404,200 brush FFFFFF", "Text 400,200 \"\" font 28 000000"}},
  };
  for (const auto& C : Cases) {
    TColorMarkStore Marks;
    OneLabelRow(Marks);
    const auto Text = MakeText(C.Line1, C.Line2, 100, 50, C.Height);
    TRecordingCanvas Canvas;
    Text->Draw(Canvas, Map4, Map4, Marks);
    EXPECT_EQ(Describe(Canvas), C.Drawn) << C.What;
  }
}

// Each mark is 8 x 8, centred on the left or right edge of the box (382 or 418) and lying just
// above or below it: 178 to 186 and 214 to 222. The marks come before the box in the order of
// drawing.
TEST(TextFigure, SelectedTextShowsFourRedSquaresOffItsCorners) {
  TColorMarkStore Marks;
  OneLabelRow(Marks);
  const auto Owner = MakeText("AB", "", 100, 50, 9);
  TTextFigure& Text = *Owner;
  Text.Selected = true;
  TRecordingCanvas Canvas;
  Text.Draw(Canvas, Map4, Map4, Marks);
  EXPECT_EQ(Describe(Canvas), (Calls{
                                  "Fill 378,178 386,186 brush 0000FF",
                                  "Fill 378,214 386,222 brush 0000FF",
                                  "Fill 414,178 422,186 brush 0000FF",
                                  "Fill 414,214 422,222 brush 0000FF",
                                  "Fill 382,186 418,214 brush FFFFFF",
                                  "Text 400,186 \"AB\" font 28 000000",
                              }));
  // Colours hold red in the low byte, so clRed is recorded as 0000FF. Red fills are the marks, 8
  // wide; the one other fill is the box, 418 - 382 = 36 wide.
  for (const TCanvasCall& Mark : Canvas.Of(TCanvasCall::FillRect)) {
    EXPECT_EQ(Mark.X2 - Mark.X1, Mark.Brush.Color == clRed ? 8 : 36);
  }

  // The figure is still selected here, so the missing marks are due to DrawForPrint and not to a
  // changed state.
  TRecordingCanvas Printer;
  Text.DrawForPrint(Printer, Map4, Map4, Marks);  // never with marks
  EXPECT_EQ(Describe(Printer),
            (Calls{"Fill 382,186 418,214 brush FFFFFF", "Text 400,186 \"AB\" font 28 000000"}));
}

// The field is 20 wide around 100 and covers 90 up to but not including 110: 90 and 109.9 give
// red, 110 gives white. Only the anchor counts, even where the box itself reaches over the edge of
// the field.
TEST(TextFigure, BoxTakesTheColourOfTheFieldUnderItsAnchor) {
  TColorMarkStore Marks;
  const uint32_t Red = 0x0000FF;
  const struct {
    double X;
    uint32_t Box;
  } Cases[] = {{105, Red}, {90, Red}, {109.9, Red}, {110, clWhite}, {111, clWhite}, {89, clWhite}};
  for (const auto& C : Cases) {
    OneLabelRow(Marks);
    // The field must be drawn before the text: drawing it enters its colour in Marks, where the
    // text then finds it.
    TColorFigure Field(Red, 100, 50, 20, 10);
    TRecordingCanvas Canvas;
    Field.Draw(Canvas, Map4, Map4, Marks);
    const auto Owner = MakeText("WWWWWWWW", "", C.X, 50, 6);  // wide enough to reach over an edge
    TTextFigure& Text = *Owner;
    // Drops the field's own fill, so that the one FillRect left to count is the box of the text.
    Canvas.Calls.clear();
    Text.Draw(Canvas, Map4, Map4, Marks);
    ASSERT_EQ(Canvas.Of(TCanvasCall::FillRect).size(), 1u);
    EXPECT_EQ(Canvas.Of(TCanvasCall::FillRect)[0].Brush.Color, C.Box) << "text at " << C.X;
  }
}

TEST(TextFigure, HitTestCountsCharactersAgainstTheHeight) {
  const struct {
    const char* Line2;
    double X, Y;
    bool Hit;
  } Cases[] = {
      {"", 97, 50, true},      {"", 103, 50, true},       {"", 96.99, 50, false},
      {"", 103.01, 50, false}, {"", 100, 45.5, true},     {"", 100, 54.5, true},
      {"", 100, 45.49, false}, {"", 100, 54.51, false},   {"x", 98.5, 50, true},
      {"xy", 101.5, 50, true}, {"xy", 101.51, 50, false}, {"x", 98.49, 50, false},
  };
  for (const auto& C : Cases) {
    TTextFigure Text("AB", 100, 50, 9);
    Text.Line2 = C.Line2;
    EXPECT_EQ(Text.HitTest(C.X, C.Y), C.Hit)
        << "Line2 \"" << C.Line2 << "\" at " << C.X << ',' << C.Y;
  }
  // Without characters the area has no width, but it keeps its height: only the exact X of the
  // anchor hits.
  const TTextFigure Empty("", 100, 50, 9);
  EXPECT_TRUE(Empty.HitTest(100, 52));
  EXPECT_FALSE(Empty.HitTest(100.001, 50));
}

// ---- records ----

TBytes Version2Record(double X, double Y, double Height, uint32_t Color, const std::string& L1,
                      const std::string& L2) {
  // After the letter come 32 fixed bytes: three 8-byte reals, the 4-byte colour and four zeros.
  // Each line follows as a 4-byte count and its bytes, with no terminator.
  TBytes B;
  B.Char('T').Real(X).Real(Y).Real(Height).Int(static_cast<int32_t>(Color)).Zeros(4);
  return B.Line(L1).Line(L2);
}

TEST(TextFigure, WritesTheVersion2Record) {
  TTextFigure Text("Hi", 1, 2.5, 8);
  Text.Line2 = "xyz";
  Text.Color = 0x00C0FF;
  TMemoryStream Stream;
  Text.WriteToStream(Stream);
  EXPECT_EQ(Stream.Bytes(), Version2Record(1, 2.5, 8, 0x00C0FF, "Hi", "xyz").Data);
  EXPECT_EQ(Stream.Bytes().size(), 1u + 32 + 4 + 2 + 4 + 3);
  // X = 1.0, little-endian.
  EXPECT_EQ(std::vector<uint8_t>(Stream.Bytes().begin() + 1, Stream.Bytes().begin() + 9),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(TextFigure, ReadsTheVersion2Record) {
  // The extra four bytes stand for whatever follows in the stream; they must still be there after
  // the read, or the next record would start in the wrong place.
  TMemoryStream Stream(Version2Record(3, 4, 5, 0x112233, "one", "two").Str("rest").Data);
  Stream.Seek(1);  // the reader has taken the letter
  TTextFigure Text("", 0, 0, 0);
  Text.ReadFromStream(Stream);
  EXPECT_EQ(Text.X, 3);
  EXPECT_EQ(Text.Y, 4);
  EXPECT_EQ(Text.Height, 5);
  EXPECT_EQ(Text.Color, 0x112233u);
  EXPECT_EQ(Text.Line1, "one");
  EXPECT_EQ(Text.Line2, "two");
  EXPECT_EQ(Stream.Remaining(), 4);
}

// This older layout goes straight from the height to the lines, with neither colour nor zeros: 1 +
// 24 + (4 + 1) + 4 = 34 bytes. The colour is set to 0xFF beforehand to show that the reader sets
// black itself.
TEST(TextFigure, ReadsTheVersion1RecordAsBlack) {
  TBytes Record;
  Record.Char('T').Real(3).Real(4).Real(5).Line("A").Line("");
  EXPECT_EQ(Record.Size(), 34u);
  TMemoryStream Stream(Record.Data);
  Stream.Seek(1);  // the reader has taken the letter
  TTextFigure Text("", 0, 0, 0);
  Text.Color = 0xFF;
  Text.ReadVersion1(Stream);
  EXPECT_EQ(Text.Line1, "A");
  EXPECT_EQ(Text.Line2, "");
  EXPECT_EQ(Text.X, 3);
  EXPECT_EQ(Text.Height, 5);
  EXPECT_EQ(Text.Color, clBlack);
  EXPECT_EQ(Stream.Remaining(), 0);
}

// A negative count takes up its own four bytes and nothing more, so the second line is still read
// from the right place. The bytes start after the letter, hence no Seek.
TEST(TextFigure, NegativeCountReadsAsAnEmptyLine) {
  TBytes B;
  B.Real(3).Real(4).Real(5).Int(7).Zeros(4).Int(-5).Line("second");
  TMemoryStream Stream(B.Data);
  TTextFigure Text("old", 0, 0, 0);
  Text.ReadFromStream(Stream);
  EXPECT_EQ(Text.Line1, "");
  EXPECT_EQ(Text.Line2, "second");
  EXPECT_EQ(Text.Color, 7u);
}

// A record cut short anywhere, or announcing a line longer than what follows, fails as a read
// error and leaves every field as it was.
TEST(TextFigure, DamagedRecordsLeaveTheFigureUnchanged) {
  const std::vector<uint8_t> Whole = Version2Record(3, 4, 5, 7, "one", "two").Data;
  std::vector<std::vector<uint8_t>> Damaged;
  // The cuts fall after the letter, inside the height, before and inside the first count (bytes 33
  // to 36), inside the first text, and twice inside the second count (bytes 40 to 43).
  for (size_t Cut : {1, 20, 33, 36, 38, 41, 43})
    Damaged.emplace_back(Whole.begin(), Whole.begin() + Cut);
  // The largest 32-bit count with a single byte behind it: the length has to be checked against
  // what is left in the stream.
  Damaged.push_back(
      TBytes().Char('T').Real(3).Real(4).Real(5).Int(7).Zeros(4).Int(0x7FFFFFFF).Str("x").Data);
  // Here the first line is whole and the second is one byte short, 8 of 9. Nothing may be stored
  // in the figure before the last line has been read.
  Damaged.push_back(TBytes()
                        .Char('T')
                        .Real(3)
                        .Real(4)
                        .Real(5)
                        .Int(7)
                        .Zeros(4)
                        .Line("a")
                        .Int(9)
                        .Str("12345678")
                        .Data);
  for (const auto& Bytes : Damaged) {
    TMemoryStream Stream(Bytes);
    Stream.Seek(1);
    TTextFigure Text("keep", 1, 2, 6);
    Text.Line2 = "also";
    Text.Color = 0xAA;
    EXPECT_THROW(Text.ReadFromStream(Stream), EReadError) << Bytes.size() << " bytes";
    EXPECT_EQ(Text.Line1, "keep");
    EXPECT_EQ(Text.Line2, "also");
    EXPECT_EQ(Text.X, 1);
    EXPECT_EQ(Text.Y, 2);
    EXPECT_EQ(Text.Height, 6);
    EXPECT_EQ(Text.Color, 0xAAu);
  }
  // The older layout keeps the same promise, here with a huge count and nothing after it.
  TMemoryStream Short(TBytes().Real(3).Real(4).Real(5).Int(0x7FFFFFF0).Data);
  TTextFigure Text("keep", 1, 2, 6);
  EXPECT_THROW(Text.ReadVersion1(Short), EReadError);
  EXPECT_EQ(Text.Line1, "keep");
  EXPECT_EQ(Text.X, 1);
}

// The reals must come back bit for bit, including 1e-3, which has no exact binary form.
TEST(TextFigure, RecordRoundTrip) {
  TTextFigure Text("\xC4rger \x80", -1.25, 1e-3, 12.5);  // bytes are kept as they are
  // The explicit length keeps the zero byte in the string; built from the literal alone it would
  // end after "a". The count in the record carries it through in the same way.
  Text.Line2 = std::string("a\0b", 3);
  Text.Color = 0xFEDCBA;
  TMemoryStream Stream;
  Text.WriteToStream(Stream);
  Stream.Seek(1);
  TTextFigure Copy("", 0, 0, 0);
  Copy.ReadFromStream(Stream);
  EXPECT_EQ(Copy.Line1, Text.Line1);
  EXPECT_EQ(Copy.Line2, Text.Line2);
  EXPECT_EQ(Copy.X, Text.X);
  EXPECT_EQ(Copy.Y, Text.Y);
  EXPECT_EQ(Copy.Height, Text.Height);
  EXPECT_EQ(Copy.Color, Text.Color);
}

}  // namespace
}  // namespace qm
