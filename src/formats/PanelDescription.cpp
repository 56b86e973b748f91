// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/PanelDescription.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>

#include "core/Printable.h"

namespace qm {

namespace {

// Lengths that should meet exactly (a label row flush with the plate edge) may miss by the last
// bit of a sum; a nanometre is far below anything a panel is made to.
constexpr double kTolerance = 1e-6;

// The shortest text that reads back as the same double, with a point in every locale: 44.45 stays
// "44.45". That form needs at most 24 characters, so the buffer always suffices and the result's
// error code is not looked at.
std::string Show(double Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

// A word of the description as a message quotes it.
std::string Quote(std::string_view Text) {
  return "'" + Printable(Text) + "'";
}

// Plain decimal numbers only: no hex, no "inf"/"nan", and the same in every locale.
double ParseNumber(std::string_view Word, int Line) {
  // from_chars takes no leading '+', so one is dropped here: "+5" reads as 5. In "+-5" the sign
  // stays, so that the word is refused instead of being read as -5.
  std::string_view Digits = Word;
  if (Digits.size() > 1 && Digits[0] == '+' && Digits[1] != '-') Digits.remove_prefix(1);
  double Value = 0;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  // The whole word must be consumed: "5,5" stops at the comma and "0x10" at the x, and both are
  // refused. A number too large for a double comes back as an error, while "inf" and "nan" do
  // parse and are caught by isfinite.
  if (Error != std::errc() || End != Digits.data() + Digits.size() || !std::isfinite(Value))
    throw TDescriptionError(Line, Quote(Word) + " is not a number");
  return Value == 0 ? 0.0 : Value;  // "-0" writes the same bytes as "0"
}

// Reads one description in two stages: Statement checks each line by itself and stores its values,
// then CheckWhole compares the statements with each other. The second stage has to wait for the
// end of the input because statements may come in any order. A parser serves one description,
// since its fields are never reset.
class TParser {
 public:
  TPanelGeometry Parse(std::istream& In) {
    std::string Text;
    while (std::getline(In, Text)) {
      // Blank and comment lines count too, so that messages give the line as an editor shows it.
      ++FLine;
      if (const size_t Hash = Text.find('#'); Hash != std::string::npos) Text.erase(Hash);
      std::istringstream Words(Text);
      std::string Key;
      if (!(Words >> Key)) continue;
      std::vector<double> Values;
      // The words after the key are converted before the key is looked at, so "foo bar" is
      // reported for 'bar' not being a number, not for the unknown statement.
      for (std::string Word; Words >> Word;) Values.push_back(ParseNumber(Word, FLine));
      Statement(Key, Values);
    }
    CheckWhole();
    return FGeometry;
  }

 private:
  TPanelGeometry FGeometry;
  // Entered only once a statement has passed its own checks. For a repeatable statement emplace
  // keeps the first line, so the lines of port columns are held separately.
  std::map<std::string, int> FSeen;  // statement -> its line
  // Runs parallel to FGeometry.PortColumns, index for index. AddColumns must extend both together,
  // as CheckWhole looks up the line of a bad column by its index.
  std::vector<int> FColumnLines;     // the line of each port column
  int FLine = 0;

  // The line is a parameter because CheckWhole reports faults at the line of an earlier statement,
  // not at the last one read.
  [[noreturn]] void Fail(int Line, const std::string& Message) const {
    throw TDescriptionError(Line, Message);
  }

  void Expect(const std::string& Key, const std::vector<double>& Values, size_t Count,
              const char* Names) const {
    if (Values.size() != Count)
      Fail(FLine, Quote(Key) + " takes " + std::to_string(Count) + " number" +
                      (Count == 1 ? "" : "s") + " (" + Names + "), not " +
                      std::to_string(Values.size()));
  }

  void ExpectSome(const std::string& Key, const std::vector<double>& Values) const {
    if (Values.empty()) Fail(FLine, Quote(Key) + " takes at least one number, not 0");
  }

  void Statement(const std::string& Key, const std::vector<double>& V) {
    TPanelGeometry& G = FGeometry;
    const bool Repeatable = Key == "columns" || Key == "column-grid";
    if (!Repeatable)
      if (const auto First = FSeen.find(Key); First != FSeen.end())
        Fail(FLine,
             Quote(Key) + " is given twice (first on line " + std::to_string(First->second) + ")");
    if (Key == "outline") {
      Expect(Key, V, 4, "TOP LEFT BOTTOM RIGHT");
      // Written as a negated "greater than", so equal edges are refused as well: a plate must have
      // some width and height.
      if (!(V[2] > V[0] && V[3] > V[1]))
        Fail(FLine, "the outline must have BOTTOM below TOP and RIGHT right of LEFT");
      G.OutlineTop = V[0], G.OutlineLeft = V[1], G.OutlineBottom = V[2], G.OutlineRight = V[3];
    } else if (Key == "radius") {
      Expect(Key, V, 1, "R");
      if (!(V[0] > 0)) Fail(FLine, "the port radius must be above 0, not " + Show(V[0]));
      G.PortRadius = V[0];
    } else if (Key == "columns") {
      ExpectSome(Key, V);
      AddColumns(V);
    } else if (Key == "column-grid") {
      Expect(Key, V, 3, "FIRST PITCH COUNT");
      if (!(V[1] > 0)) Fail(FLine, "the column pitch must be above 0, not " + Show(V[1]));
      // The range is tested before the cast to int below, which keeps the cast defined and the
      // list at 1000 columns at most.
      if (!(V[2] >= 1 && V[2] <= 1000 && V[2] == std::floor(V[2])))
        Fail(FLine, "the column count must be a whole number from 1 to 1000, not " + Show(V[2]));
      std::vector<double> Columns;
      // Each centre is computed from the first instead of adding the pitch repeatedly, so rounding
      // errors do not pile up. "column-grid 30 17.5 24" runs from 30 to 30 + 23 * 17.5 = 432.5.
      for (int I = 0; I < static_cast<int>(V[2]); ++I) Columns.push_back(V[0] + I * V[1]);
      AddColumns(Columns);
    } else if (Key == "port-rows") {
      ExpectSome(Key, V);
      G.PortRows = V;
    } else if (Key == "label") {
      Expect(Key, V, 3, "LEFT WIDTH HEIGHT");
      if (!(V[1] > 0)) Fail(FLine, "the label width must be above 0, not " + Show(V[1]));
      if (!(V[2] > 0)) Fail(FLine, "the label height must be above 0, not " + Show(V[2]));
      G.LabelLeft = V[0], G.LabelWidth = V[1], G.LabelHeight = V[2];
    } else if (Key == "label-rows") {
      ExpectSome(Key, V);
      // Only the order of the tops is checked here. Whether rows overlap depends on the label
      // height, whose statement may still follow, so that is left to CheckWhole.
      for (size_t I = 1; I < V.size(); ++I)
        if (!(V[I] > V[I - 1]))
          Fail(FLine, "label rows must be in ascending order: row " + std::to_string(I + 1) +
                          " (top " + Show(V[I]) + ") is not below row " + std::to_string(I) +
                          " (top " + Show(V[I - 1]) + ")");
      G.LabelRows = V;
    } else {
      Fail(FLine, "unknown statement " + Quote(Key));
    }
    FSeen.emplace(Key, FLine);
  }

  // Snapping searches the columns from the first on, so they must ascend across all the
  // statements that add to them.
  void AddColumns(const std::vector<double>& Values) {
    std::vector<double>& Columns = FGeometry.PortColumns;
    for (const double X : Values) {
      // The comparison with the last stored column also covers the first value of a later
      // statement: after "columns 10 20", a grid starting at 20 is refused, as equal centres do
      // not ascend.
      if (!Columns.empty() && !(X > Columns.back()))
        Fail(FLine, "port columns must be in ascending order: column " +
                        std::to_string(Columns.size() + 1) + " (" + Show(X) +
                        ") is not right of column " + std::to_string(Columns.size()) + " (" +
                        Show(Columns.back()) + ")");
      Columns.push_back(X);
      FColumnLines.push_back(FLine);
    }
  }

  // Both ends may touch the limits or pass them by up to the tolerance.
  static bool Within(double From, double To, double Low, double High) {
    return From >= Low - kTolerance && To <= High + kTolerance;
  }

  static std::string Span(double From, double To) {
    return "from " + Show(From) + " to " + Show(To);
  }

  void CheckWhole() const {
    const TPanelGeometry& G = FGeometry;
    const int End = FLine > 0 ? FLine : 1;
    for (const char* Required : {"outline", "radius"})
      if (!FSeen.count(Required))
        Fail(End, std::string("the description has no '") + Required + "' statement");
    const std::string Across = "the outline (" + Span(G.OutlineLeft, G.OutlineRight) + ")";
    const std::string Down = "the outline (" + Span(G.OutlineTop, G.OutlineBottom) + ")";

    if (!G.LabelRows.empty()) {
      // Label rows can only come from a "label-rows" statement, so this lookup cannot fail; the
      // same holds for "port-rows" further down. A "label" statement without label rows is
      // accepted, and its values are not compared with the outline.
      const int RowsLine = FSeen.at("label-rows");
      if (!FSeen.count("label")) Fail(RowsLine, "label rows need a 'label' statement");
      const double Right = G.LabelLeft + G.LabelWidth;
      if (!Within(G.LabelLeft, Right, G.OutlineLeft, G.OutlineRight))
        Fail(FSeen.at("label"),
             "the label rows (" + Span(G.LabelLeft, Right) + ") reach outside " + Across);
      for (size_t I = 0; I < G.LabelRows.size(); ++I) {
        const double Top = G.LabelRows[I], Bottom = Top + G.LabelHeight;
        const std::string Row = "label row " + std::to_string(I + 1);
        if (!Within(Top, Bottom, G.OutlineTop, G.OutlineBottom))
          Fail(RowsLine, Row + " (" + Span(Top, Bottom) + ") lies outside " + Down);
        // Rows may touch: with height 8, tops 7 and 15 pass because 15 is not below 7 + 8 less the
        // tolerance, while a top of 14.9 is refused. As the tops ascend, comparing neighbours is
        // enough.
        if (I > 0 && Top < G.LabelRows[I - 1] + G.LabelHeight - kTolerance)
          Fail(RowsLine, Row + " (top " + Show(Top) + ") overlaps label row " + std::to_string(I) +
                             " (" + Span(G.LabelRows[I - 1], G.LabelRows[I - 1] + G.LabelHeight) +
                             ")");
      }
    }

    const double R = G.PortRadius;
    for (size_t I = 0; I < G.PortColumns.size(); ++I) {
      const double X = G.PortColumns[I];
      // The whole circle must lie on the plate, not just its centre. With radius 5.5 and a left
      // edge at 0, a column at 30 spans 24.5 to 35.5 and passes; one at 5 would begin at -0.5 and
      // is refused.
      if (!Within(X - R, X + R, G.OutlineLeft, G.OutlineRight))
        Fail(FColumnLines[I], "port column " + std::to_string(I + 1) + " (" + Span(X - R, X + R) +
                                  ") lies outside " + Across);
    }
    for (size_t I = 0; I < G.PortRows.size(); ++I) {
      const double Y = G.PortRows[I];
      if (!Within(Y - R, Y + R, G.OutlineTop, G.OutlineBottom))
        Fail(FSeen.at("port-rows"), "port row " + std::to_string(I + 1) + " (" +
                                        Span(Y - R, Y + R) + ") lies outside " + Down);
    }
  }
};

// Byte by byte, so that the file is little-endian whatever the machine.
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "a .ppd holds IEEE 754 doubles");

// Puts out the lowest Count bytes of Bits, least significant first: 24 with Count 4 becomes the
// bytes 18 00 00 00 in hex.
void PutBytes(std::string& Out, std::uint64_t Bits, int Count) {
  for (int I = 0; I < Count; ++I) Out.push_back(static_cast<char>((Bits >> (8 * I)) & 0xFF));
}

void PutReal(std::string& Out, double Value) {
  // The bit pattern is taken over unchanged, so no precision is lost: 1.0 ends in the bytes F0 3F
  // after six zero bytes.
  PutBytes(Out, std::bit_cast<std::uint64_t>(Value), 8);
}

void PutArray(std::string& Out, const std::vector<double>& Values) {
  // The count is stored as a signed 32-bit number; a longer array would give a count that does not
  // match the doubles after it.
  if (Values.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("too many values for one .ppd array");
  PutBytes(Out, Values.size(), 4);
  for (const double Value : Values) PutReal(Out, Value);
}

}  // namespace

TPanelGeometry ParsePanelDescription(std::istream& In) {
  // A fresh parser for each call, so nothing seen in one description carries over to the next.
  return TParser().Parse(In);
}

std::string EncodePanelDefinition(const TPanelGeometry& G) {
  std::string Out;
  // The size is exact: eight doubles and three counts make 64 + 12 = 76 bytes, plus 8 for each
  // array value. With 24 columns, one port row and one label row that is 284.
  Out.reserve(PanelDefinitionSize(G.PortColumns.size(), G.PortRows.size(), G.LabelRows.size()));
  // The order of these values is the file format; a reader finds them by position alone. The
  // geometry is encoded as given, without the checks ParsePanelDescription makes.
  for (const double Value : {G.OutlineTop, G.OutlineLeft, G.OutlineBottom, G.OutlineRight,
                             G.PortRadius, G.LabelLeft, G.LabelWidth, G.LabelHeight})
    PutReal(Out, Value);
  PutArray(Out, G.PortColumns);
  PutArray(Out, G.PortRows);
  PutArray(Out, G.LabelRows);
  return Out;
}

}  // namespace qm
