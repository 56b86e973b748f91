// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Figure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/Stream.h"
#include "model/FigureEditor.h"

namespace qm {
namespace {

// Stores, draws, hit-tests, drags and edits the text, bar and background-field figures of a
// design, all in millimetres around an anchor. A record is a kind letter, a fixed block of values
// at set offsets and, for texts, two counted lines; the readers start after the letter. Drawing
// turns millimetres into device units through the two mapping functions, and fields register their
// colour spans in the colour-mark store that texts then consult for their background. The mouse
// methods keep a gesture's state in the caller's TFigurePress, so a figure holds just its data.
// Editing goes through one registered editor, and without one an edit reports false.
static_assert(std::endian::native == std::endian::little,
              "records are little-endian and copied to and from memory as they are");

// A fixed-size part of a record, filled and read by offset; what is not set stays zero.
template <size_t N>
struct TBlock {
  std::array<uint8_t, N> Bytes{};

  // The type of Value decides how many bytes are written: a double takes 8, a uint32_t 4. Offset
  // is not checked, so callers must keep Offset + sizeof(T) within N.
  template <typename T>
  void Put(size_t Offset, T Value) {
    static_assert(sizeof(T) <= N);
    std::memcpy(Bytes.data() + Offset, &Value, sizeof Value);
  }
  // T must be named by the caller and match the type that was Put at this offset. Copying through
  // memcpy avoids alignment and aliasing trouble.
  template <typename T>
  T Get(size_t Offset) const {
    T Value;
    std::memcpy(&Value, Bytes.data() + Offset, sizeof Value);
    return Value;
  }
  // Reads the N bytes of the block alone; the kind letter must already have been taken from the
  // stream.
  void ReadFrom(TStream& Stream) { Stream.Read(Bytes.data(), N); }
  void WriteTo(TStream& Stream, char Kind) const {
    // The kind letter and the block go out as one write.
    std::array<uint8_t, N + 1> Record;
    Record[0] = static_cast<uint8_t>(Kind);
    std::memcpy(Record.data() + 1, Bytes.data(), N);
    Stream.Write(Record.data(), Record.size());
  }
};

// A line: a 32-bit count, then that many bytes. A count of 0 or below is an empty line; one
// beyond the end of the stream fails before anything is allocated for it.
std::string ReadLine(TStream& Stream) {
  const int32_t Count = Stream.ReadCount(1);
  if (Count <= 0) return {};
  std::string Line(static_cast<size_t>(Count), '\0');
  Stream.Read(Line.data(), Line.size());
  return Line;
}

// The count and the bytes written use the same clamped value, so the record stays readable even
// when a line too long for a 32-bit count is cut. An empty line is a count of 0 with no bytes
// after it.
void WriteLine(TStream& Stream, const std::string& Line) {
  const auto Count = static_cast<int32_t>(
      std::min<size_t>(Line.size(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
  Stream.WriteValue(Count);
  Stream.Write(Line.data(), static_cast<size_t>(Count));
}

// The flag true maps a position; false, as used for font heights and pen widths, maps a bare
// length.
void FillMm(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY, double X1, double Y1,
            double X2, double Y2) {
  Canvas.FillRect(MapX(true, X1), MapY(true, Y1), MapX(true, X2), MapY(true, Y2));
}

// The six red marks of a bar or a field: off the four corners of (XL, YT)-(XR, YB) and the two
// resize handles level with Y. The caller keeps the brush.
void DrawResizeMarks(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY, double XL, double XR,
                     double YT, double YB, double Y) {
  Canvas.Brush.Color = clRed;
  FillMm(Canvas, MapX, MapY, XL - 2, YT - 2, XL, YT);
  FillMm(Canvas, MapX, MapY, XL - 2, YB, XL, YB + 2);
  FillMm(Canvas, MapX, MapY, XR, YT - 2, XR + 2, YT);
  FillMm(Canvas, MapX, MapY, XR, YB, XR + 2, YB + 2);
  FillMm(Canvas, MapX, MapY, XL - 2, Y - 1, XL, Y + 1);
  FillMm(Canvas, MapX, MapY, XR, Y - 1, XR + 2, Y + 1);
}

// Borrowed, never deleted here. Null until SetFigureEditor is called, and the Edit methods and
// EditFigures check for that.
TFigureEditor* GFigureEditor = nullptr;

}  // namespace

TFigureEditor* FigureEditor() {
  return GFigureEditor;
}

// The editor must outlive its registration; pass null before destroying it.
void SetFigureEditor(TFigureEditor* Editor) {
  GFigureEditor = Editor;
}

// ---- TFigure ----

void TFigure::ReadFromStream(TStream&) {}
// A kind that does not override this, such as TColorFigure, takes no bytes from the stream and
// keeps its values.
void TFigure::ReadVersion1(TStream&) {}
void TFigure::Draw(TCanvas&, TCoordMapFunc, TCoordMapFunc, TColorMarkStore&) {}
void TFigure::DrawForPrint(TCanvas&, TCoordMapFunc, TCoordMapFunc, TColorMarkStore&) {}
bool TFigure::Edit(const TEditLimits&) {
  return false;
}
void TFigure::WriteToStream(TStream&) const {}

// A square of 8 mm around the anchor, edges included. Bounds and Outline return the same square,
// so change the three together.
bool TFigure::HitTest(double PX, double PY) const {
  return X - 4 <= PX && PX <= X + 4 && Y - 4 <= PY && PY <= Y + 4;
}

TBoundsMm TFigure::Bounds() const {
  return {X - 4, Y - 4, X + 4, Y + 4};
}

TBoundsMm TFigure::Outline() const {
  return {X - 4, Y - 4, X + 4, Y + 4};
}

// The first press on an unselected figure sets Pressed alone; the figure must already be selected
// for the press to start a drag. A miss leaves Press untouched.
bool TFigure::MouseDown(TFigurePress& Press, double PX, double PY) const {
  if (!HitTest(PX, PY)) return false;
  Press.Pressed = true;
  Press.GrabX = PX;
  Press.GrabY = PY;
  Press.StartX = X;
  Press.StartY = Y;
  if (Selected) Press.Dragging = true;
  return true;
}

// Pressed is left as it was, so a drag started here on an idle press does not end as a click in
// MouseUp.
void TFigure::StartDrag(TFigurePress& Press, double GX, double GY) const {
  Press.Dragging = true;
  Press.GrabX = GX;
  Press.GrabY = GY;
  Press.StartX = X;
  Press.StartY = Y;
}

// The hit test must come before the reset, which clears Pressed. Dragging plays no part in the
// result: what counts is that the press began on the figure and the release lands on it.
bool TFigure::MouseUp(TFigurePress& Press, double PX, double PY) const {
  const bool Click = Press.Pressed && HitTest(PX, PY);
  Press = {};
  return Click;
}

// The given point becomes the anchor itself. The grab and start values in Press are not applied
// here, so a caller that wants to keep the grab offset must work it into PX and PY first.
bool TFigure::MouseMove(TFigurePress& Press, double PX, double PY) {
  if (!Press.Dragging) return false;
  X = PX;
  Y = PY;
  return true;
}

// ---- TTextFigure ----

TTextFigure::TTextFigure(std::string Text, double AX, double AY, double AHeight)
    : Line1(std::move(Text)), Height(AHeight), Color(clBlack) {
  X = AX;
  Y = AY;
}

// The block and both lines are read before a member is assigned, so a read that throws halfway
// leaves the figure as it was.
void TTextFigure::ReadFromStream(TStream& Stream) {
  TBlock<32> Block;
  Block.ReadFrom(Stream);
  std::string L1 = ReadLine(Stream);
  std::string L2 = ReadLine(Stream);
  X = Block.Get<double>(0);
  Y = Block.Get<double>(8);
  Height = Block.Get<double>(16);
  Color = Block.Get<uint32_t>(24);
  Line1 = std::move(L1);
  Line2 = std::move(L2);
}

// The older block ends after the height and holds no colour, so the colour is set to black
// explicitly instead of keeping what the figure had.
void TTextFigure::ReadVersion1(TStream& Stream) {
  TBlock<24> Block;
  Block.ReadFrom(Stream);
  std::string L1 = ReadLine(Stream);
  std::string L2 = ReadLine(Stream);
  X = Block.Get<double>(0);
  Y = Block.Get<double>(8);
  Height = Block.Get<double>(16);
  Color = clBlack;
  Line1 = std::move(L1);
  Line2 = std::move(L2);
}

// The offsets must match ReadFromStream. The colour fills bytes 24 to 27; bytes 28 to 31 stay zero
// and keep the block at 32.
void TTextFigure::WriteToStream(TStream& Stream) const {
  TBlock<32> Block;
  Block.Put(0, X);
  Block.Put(8, Y);
  Block.Put(16, Height);
  Block.Put(24, Color);
  Block.WriteTo(Stream, 'T');
  WriteLine(Stream, Line1);
  WriteLine(Stream, Line2);
}

void TTextFigure::Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                       TColorMarkStore& ColorMarks) {
  DrawText(Canvas, MapX, MapY, ColorMarks, Selected);
}

void TTextFigure::DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                               TColorMarkStore& ColorMarks) {
  DrawText(Canvas, MapX, MapY, ColorMarks, false);
}

TTextFigure::TLayout TTextFigure::Layout(TCanvas& Canvas, TCoordMapFunc MapX,
                                         TCoordMapFunc MapY) const {
  TLayout L;
  Canvas.Font.Height = MapY(false, Line2.empty() ? Height - 2 : (Height - 2) / 2);
  L.E1 = Canvas.TextExtent(Line1);
  L.E2 = Canvas.TextExtent(Line2);
  // Half the block's size, truncated toward zero like the device arithmetic it stands for.
  L.W2 = std::max(L.E1.cx, L.E2.cx) / 2;
  // The sum is made in 64 bits so that two large extents cannot overflow. Heights of 15 and 16
  // give 31 / 2 = 15.
  L.H2 = (int64_t{L.E1.cy} + L.E2.cy) / 2;
  L.AX = MapX(true, X);
  L.AY = MapY(true, Y);
  return L;
}

// The corners are the ones DrawText fills, but not saturated to the device range. Keep the two
// formulas in step.
TDeviceBox TTextFigure::TextBox(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY) const {
  const TLayout L = Layout(Canvas, MapX, MapY);
  return {MapX(true, X - 1) - L.W2, L.AY - L.H2, MapX(true, X + 1) + L.W2, L.AY + L.H2};
}

void TTextFigure::DrawText(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                           TColorMarkStore& ColorMarks, bool WithMarks) {
  const bool TwoLines = !Line2.empty();
  // The names bind by position, so their order must follow the fields of TLayout.
  const auto [E1, E2, W2, H2, AX, AY] = Layout(Canvas, MapX, MapY);
  const TBrushState OldBrush = Canvas.Brush;

  if (WithMarks) {
    Canvas.Brush.Color = clRed;
    // The marks reach from 2 mm outside the anchor, pushed out by half the block, and lie wholly
    // above or below the text box. The box filled afterwards therefore does not paint over them.
    // Holding these in 64 bits lets the sums exceed the device range before they are saturated.
    const int64_t L = MapX(true, X - 2), R = MapX(true, X + 2);
    const int64_t T = MapY(true, Y - 2), B = MapY(true, Y + 2);
    Canvas.FillRect(SaturateToDevice(L - W2), SaturateToDevice(T - H2), SaturateToDevice(AX - W2),
                    SaturateToDevice(AY - H2));
    Canvas.FillRect(SaturateToDevice(L - W2), SaturateToDevice(AY + H2), SaturateToDevice(AX - W2),
                    SaturateToDevice(B + H2));
    Canvas.FillRect(SaturateToDevice(AX + W2), SaturateToDevice(T - H2), SaturateToDevice(R + W2),
                    SaturateToDevice(AY - H2));
    Canvas.FillRect(SaturateToDevice(AX + W2), SaturateToDevice(AY + H2), SaturateToDevice(R + W2),
                    SaturateToDevice(B + H2));
  }

  // The colour returned by Mark fills the box. A field registered later in the pass cannot affect
  // this call, so fields must be marked before the texts that lie on them.
  Canvas.Brush.Color = ColorMarks.Mark(0, X, -1, Y);
  Canvas.FillRect(SaturateToDevice(MapX(true, X - 1) - W2), SaturateToDevice(AY - H2),
                  SaturateToDevice(MapX(true, X + 1) + W2), SaturateToDevice(AY + H2));

  Canvas.Font.Color = Color;
  if (!TwoLines) {
    Canvas.TextOut(SaturateToDevice(AX), SaturateToDevice(AY - H2), Line1);
  } else {
    // Two lines meet at the anchor: the first starts its own height above it, the second starts
    // right on it.
    Canvas.TextOut(SaturateToDevice(AX), SaturateToDevice(AY - E1.cy), Line1);
    Canvas.TextOut(SaturateToDevice(AX), SaturateToDevice(AY), Line2);
  }
  // The brush is put back whole, but the font keeps this text's colour and height.
  Canvas.Brush = OldBrush;
}

TBoundsMm TTextFigure::Bounds() const {
  // The box is as wide as the longer line plus 1 mm each side, the marks reach 2 mm beyond the
  // anchor's box. No glyph of the screen font is wider than its character cell is high, so
  // one cell per character is a bound at every zoom; the 1 mm added covers rounding to pixels.
  const double Cell = std::fabs(Line2.empty() ? Height - 2 : (Height - 2) / 2);
  // For five characters and a Height of 10 the cell is 8, giving a half width of 5 * 8 / 2 + 4 =
  // 24 and a half height of 2 * 8 + 3 = 19. The absolute value of the cell keeps the box the right
  // way round for heights below 2.
  const double Chars = static_cast<double>(std::max(Line1.size(), Line2.size()));
  const double HalfWidth = Chars * Cell / 2 + 3 + 1;
  const double HalfHeight = 2 * Cell + 2 + 1;
  return {X - HalfWidth, Y - HalfHeight, X + HalfWidth, Y + HalfHeight};
}

// No canvas is available here, so the width is estimated: a character counts as a third of Height,
// or a sixth with two lines. Five characters at Height 12 give a half width of 5 * 12 / 6 = 10.
// The area can thus differ from the box drawn, and an empty text is hit only exactly at X.
bool TTextFigure::HitTest(double PX, double PY) const {
  const double N = static_cast<double>(std::max(Line1.size(), Line2.size()));
  const double HalfWidth = N * Height / (Line2.empty() ? 6 : 12);
  return X - HalfWidth <= PX && PX <= X + HalfWidth && Y - Height / 2 <= PY && PY <= Y + Height / 2;
}

// Must use the same estimate as HitTest, so that a rubber band and a click agree on the area.
TBoundsMm TTextFigure::Outline() const {
  const double N = static_cast<double>(std::max(Line1.size(), Line2.size()));
  const double HalfWidth = N * Height / (Line2.empty() ? 6 : 12);
  return {X - HalfWidth, Y - Height / 2, X + HalfWidth, Y + Height / 2};
}

bool TTextFigure::Edit(const TEditLimits& Limits) {
  return GFigureEditor && GFigureEditor->EditText(*this, Limits);
}

// ---- TResizableFigure ----

TResizableFigure::TResizableFigure(double AX, double AY, double ALength, double AHeight)
    : Length(ALength), Height(AHeight) {
  X = AX;
  Y = AY;
}

// The ends are tested before the body, so on the edge itself a selected figure resizes rather than
// drags. With X = 50 and Length = 20 the left grip runs from 36 to 40. Grabbing an end does not
// set Pressed, so its release is not a click. Press must be idle on entry, because a resize flag
// left over would be reported as a hit.
bool TResizableFigure::MouseDown(TFigurePress& Press, double PX, double PY) const {
  const double Left = X - Length / 2;
  const double Right = X + Length / 2;
  const bool Level = Y - 2 <= PY && PY <= Y + 2;
  if (Selected && Level && Left - 4 <= PX && PX <= Left)
    Press.ResizingLeft = true;
  else if (Selected && Level && Right <= PX && PX <= Right + 4)
    Press.ResizingRight = true;
  else if (TFigure::MouseDown(Press, PX, PY))
    return true;
  return Press.ResizingLeft || Press.ResizingRight;
}

bool TResizableFigure::MouseMove(TFigurePress& Press, double PX, double PY) {
  bool Moved = TFigure::MouseMove(Press, PX, PY);
  if (Press.ResizingLeft) {
    // The opposite end is worked out from the current values and held fixed. With X = 50 and
    // Length = 20 it is 60; a pointer at 30 gives Length 30 and X 45.
    const double R = X + Length / 2;
    Length = R - PX;
    // Once the pointer passes the fixed end the length stays 0 and the anchor rests on that end,
    // so the figure cannot turn inside out. The negated test also catches NaN, which a plain
    // comparison with 0 would let through.
    if (!(Length >= 0)) Length = 0;
    X = R - Length / 2;
    Moved = true;
  }
  if (Press.ResizingRight) {
    const double Q = X - Length / 2;
    Length = PX - Q;
    if (!(Length >= 0)) Length = 0;
    X = Q + Length / 2;
    Moved = true;
  }
  return Moved;
}

// ---- TBarFigure ----

TBarFigure::TBarFigure(double AX, double AY, double ALength, double AHeight, double ALineWidth)
    : TResizableFigure(AX, AY, ALength, AHeight), LineWidth(ALineWidth), Color(clBlack) {}

void TBarFigure::ReadFromStream(TStream& Stream) {
  TBlock<48> Block;
  Block.ReadFrom(Stream);
  X = Block.Get<double>(0);
  Y = Block.Get<double>(8);
  Length = Block.Get<double>(16);
  Height = Block.Get<double>(24);
  LineWidth = Block.Get<double>(32);
  Color = Block.Get<uint32_t>(40);
}

void TBarFigure::ReadVersion1(TStream& Stream) {
  TBlock<40> Block;
  Block.ReadFrom(Stream);
  X = Block.Get<double>(0);
  Y = Block.Get<double>(8);
  Length = Block.Get<double>(16);
  Height = Block.Get<double>(24);
  LineWidth = Block.Get<double>(32);
  Color = clBlack;
}

// The colour ends at byte 43, and the last four bytes of the block stay zero. Any change of offset
// must be made in ReadFromStream too.
void TBarFigure::WriteToStream(TStream& Stream) const {
  TBlock<48> Block;
  Block.Put(0, X);
  Block.Put(8, Y);
  Block.Put(16, Length);
  Block.Put(24, Height);
  Block.Put(32, LineWidth);
  Block.Put(40, Color);
  Block.WriteTo(Stream, 'B');
}

// The pen is centred on the path. With Y = 20, Height = 10 and LineWidth = 2 the ticks are drawn
// from 16 to 24, and the round ends carry them to 15 and 25. Both pen settings are restored for
// whatever is drawn next.
void TBarFigure::DrawLines(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY) {
  const double L = Length, H = Height, W = LineWidth;
  const int32_t OldWidth = Canvas.Pen.Width;
  const uint32_t OldColor = Canvas.Pen.Color;
  Canvas.Pen.Width = MapY(false, W);
  Canvas.Pen.Color = Color;
  const int32_t XL = MapX(true, X - L / 2), XR = MapX(true, X + L / 2);
  // The ticks stop W/2 short of their ends, so that the round ends of a wide pen finish there.
  const int32_t YT = MapY(true, Y - H / 2 + W / 2), YB = MapY(true, Y + H / 2 - W / 2);
  Canvas.MoveTo(XL, MapY(true, Y));
  Canvas.LineTo(XR, MapY(true, Y));
  Canvas.MoveTo(XL, YT);
  Canvas.LineTo(XL, YB);
  Canvas.MoveTo(XR, YT);
  Canvas.LineTo(XR, YB);
  Canvas.Pen.Color = OldColor;
  Canvas.Pen.Width = OldWidth;
}

void TBarFigure::Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY, TColorMarkStore&) {
  DrawLines(Canvas, MapX, MapY);
  if (!Selected) return;
  const uint32_t OldBrush = Canvas.Brush.Color;
  // The marks are set half a line width in from the ends. With the left end at 40 and a width of
  // 1, the left marks run from 38.5 to 40.5.
  const double W2 = LineWidth / 2;
  DrawResizeMarks(Canvas, MapX, MapY, X - Length / 2 + W2, X + Length / 2 - W2, Y - Height / 2 + W2,
                  Y + Height / 2 - W2, Y);
  Canvas.Brush.Color = OldBrush;
}

void TBarFigure::DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                              TColorMarkStore&) {
  DrawLines(Canvas, MapX, MapY);
}

// The horizontal line gets 0.2 mm of slack above and below, so that a thin one can still be hit: a
// width of 0.2 gives a band 0.6 mm high. The space between the ticks does not count, although
// Outline includes it.
bool TBarFigure::HitTest(double PX, double PY) const {
  const double L2 = Length / 2, H2 = Height / 2, W2 = LineWidth / 2;
  const bool Line =
      X - L2 - W2 <= PX && PX <= X + L2 + W2 && Y - W2 - 0.2 <= PY && PY <= Y + W2 + 0.2;
  const bool TickRows = Y - H2 - W2 <= PY && PY <= Y + H2 + W2;
  const bool RightTick = X + L2 - W2 <= PX && PX <= X + L2 + W2 && TickRows;
  const bool LeftTick = X - L2 - W2 <= PX && PX <= X - L2 + W2 && TickRows;
  return Line || RightTick || LeftTick;
}

TBoundsMm TBarFigure::Outline() const {
  // The line and both ticks, each as wide as the line.
  const double L2 = Length / 2, H2 = Height / 2, W2 = LineWidth / 2;
  return {X - L2 - W2, Y - H2 - W2, X + L2 + W2, Y + H2 + W2};
}

bool TBarFigure::Edit(const TEditLimits& Limits) {
  return GFigureEditor && GFigureEditor->EditBar(*this, Limits);
}

// ---- TColorFigure ----

TColorFigure::TColorFigure(uint32_t AColor, double AX, double AY, double ALength, double AHeight)
    : TResizableFigure(AX, AY, ALength, AHeight), Color(AColor) {}

void TColorFigure::ReadFromStream(TStream& Stream) {
  TBlock<40> Block;
  Block.ReadFrom(Stream);
  X = Block.Get<double>(0);
  Y = Block.Get<double>(8);
  Length = Block.Get<double>(16);
  Height = Block.Get<double>(24);
  Color = Block.Get<uint32_t>(32);
}

void TColorFigure::WriteToStream(TStream& Stream) const {
  TBlock<40> Block;
  Block.Put(0, X);
  Block.Put(8, Y);
  Block.Put(16, Length);
  Block.Put(24, Height);
  Block.Put(32, Color);
  Block.WriteTo(Stream, 'C');
}

// Length 20, Height 5 and LineWidth 1 give half sizes of 10 + 1 + 3 = 14 and 2.5 + 1 + 3 = 6.5.
// Absolute values keep Left at or below Right even when a stored size is negative.
TBoundsMm TBarFigure::Bounds() const {
  // The line, its ticks and a pen as wide as the line, then the 2 mm handles.
  const double W = std::fabs(LineWidth);
  const double HalfWidth = std::fabs(Length) / 2 + W + 2 + 1;
  const double HalfHeight = std::fabs(Height) / 2 + W + 2 + 1;
  return {X - HalfWidth, Y - HalfHeight, X + HalfWidth, Y + HalfHeight};
}

// Adds 2 mm for the selection marks and 1 mm to spare beyond half the field's size.
TBoundsMm TColorFigure::Bounds() const {
  const double HalfWidth = std::fabs(Length) / 2 + 2 + 1;
  const double HalfHeight = std::fabs(Height) / 2 + 2 + 1;
  return {X - HalfWidth, Y - HalfHeight, X + HalfWidth, Y + HalfHeight};
}

void TColorFigure::MarkColor(TColorMarkStore& ColorMarks) const {
  ColorMarks.Mark(Color, X - Length / 2, X + Length / 2, Y);
}

void TColorFigure::DrawField(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                             TColorMarkStore& ColorMarks, bool WithMarks) {
  const double XL = X - Length / 2, XR = X + Length / 2;
  const double YT = Y - Height / 2, YB = Y + Height / 2;
  // Registration happens on screen and on paper alike, since texts look up their background in
  // both.
  MarkColor(ColorMarks);
  const TPenStyle OldStyle = Canvas.Pen.Style;
  // Without a clear pen Rectangle would also draw an outline around the fill.
  Canvas.Pen.Style = TPenStyle::Clear;
  const uint32_t OldBrush = Canvas.Brush.Color;
  Canvas.Brush.Color = Color;
  Canvas.Rectangle(MapX(true, XL), MapY(true, YT), MapX(true, XR), MapY(true, YB));
  Canvas.Pen.Style = OldStyle;
  if (WithMarks) DrawResizeMarks(Canvas, MapX, MapY, XL, XR, YT, YB, Y);
  // Restored last, because both the fill and the resize marks change the brush colour.
  Canvas.Brush.Color = OldBrush;
}

void TColorFigure::Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                        TColorMarkStore& ColorMarks) {
  DrawField(Canvas, MapX, MapY, ColorMarks, Selected);
}

void TColorFigure::DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                                TColorMarkStore& ColorMarks) {
  DrawField(Canvas, MapX, MapY, ColorMarks, false);
}

bool TColorFigure::HitTest(double PX, double PY) const {
  return X - Length / 2 <= PX && PX <= X + Length / 2 && Y - Height / 2 <= PY &&
         PY <= Y + Height / 2;
}

TBoundsMm TColorFigure::Outline() const {
  return {X - Length / 2, Y - Height / 2, X + Length / 2, Y + Height / 2};
}

bool TColorFigure::Edit(const TEditLimits& Limits) {
  return GFigureEditor && GFigureEditor->EditColor(*this, Limits);
}

// ---- several at once ----

bool TFigureEditor::EditTexts(const std::vector<TTextFigure*>& Figures, const TEditLimits& Limits) {
  // This fallback serves exactly one figure. For none or several it returns false without opening
  // a dialog, and the bar and field versions below do the same.
  return Figures.size() == 1 && EditText(*Figures[0], Limits);
}
bool TFigureEditor::EditBars(const std::vector<TBarFigure*>& Figures, const TEditLimits& Limits) {
  return Figures.size() == 1 && EditBar(*Figures[0], Limits);
}
bool TFigureEditor::EditColors(const std::vector<TColorFigure*>& Figures,
                               const TEditLimits& Limits) {
  return Figures.size() == 1 && EditColor(*Figures[0], Limits);
}

namespace {

// Keeps the order of Figures and skips null entries, since dynamic_cast of a null pointer yields
// null. The pointers remain the caller's.
template <typename T>
std::vector<T*> OfKind(const std::vector<TFigure*>& Figures) {
  std::vector<T*> Result;
  for (TFigure* F : Figures)
    if (auto* Of = dynamic_cast<T*>(F)) Result.push_back(Of);
  return Result;
}

}  // namespace

// Kind serves only to choose the dialog; its values are not read and it need not be in Figures. If
// no figure matches, the editor is called with an empty list.
bool EditFigures(const std::vector<TFigure*>& Figures, const TFigure& Kind,
                 const TEditLimits& Limits) {
  if (!GFigureEditor) return false;
  if (dynamic_cast<const TTextFigure*>(&Kind))
    return GFigureEditor->EditTexts(OfKind<TTextFigure>(Figures), Limits);
  if (dynamic_cast<const TBarFigure*>(&Kind))
    return GFigureEditor->EditBars(OfKind<TBarFigure>(Figures), Limits);
  if (dynamic_cast<const TColorFigure*>(&Kind))
    return GFigureEditor->EditColors(OfKind<TColorFigure>(Figures), Limits);
  // A figure of no known kind has no dialog and counts as not confirmed.
  return false;
}

}  // namespace qm
