// SPDX-License-Identifier: GPL-3.0-or-later
// The panel description parser and the .ppd encoder of quillmark-ppd.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/PanelDescription.h"
#include "model/PatchPanel.h"

namespace {

using qm::TPanelGeometry;

// Faults come out as qm::TDescriptionError, which is let through here: the refusal tests catch it,
// and in the other tests it makes the test fail.
TPanelGeometry Parse(const std::string& Text) {
  std::istringstream In(Text);
  return qm::ParsePanelDescription(In);
}

std::string Encode(const std::string& Text) {
  return qm::EncodePanelDefinition(Parse(Text));
}

// Little-endian by hand, independent of the encoder.
std::uint64_t Bits(const std::string& Bytes, size_t Offset, int Size) {
  // Goes from the highest byte down, shifting what it has by 8 bits each time: the bytes 02 01
  // give 1, then 1 * 256 + 2 = 258. The cast matters, since a negative char such as F0 would be
  // widened with ones and spoil the upper bytes. at() throws when the data is too short instead of
  // reading past its end.
  std::uint64_t Value = 0;
  for (int I = Size - 1; I >= 0; --I)
    Value = Value << 8 | static_cast<unsigned char>(Bytes.at(Offset + I));
  return Value;
}
double RealAt(const std::string& Bytes, size_t Offset) {
  return std::bit_cast<double>(Bits(Bytes, Offset, 8));
}
std::int32_t CountAt(const std::string& Bytes, size_t Offset) {
  return static_cast<std::int32_t>(Bits(Bytes, Offset, 4));
}

// Every field distinct, so a value in the wrong slot shows.
const char* const kFullPanel =
    "outline 1.5 2.25 40.125 300.0625\n"
    "radius 3.5\n"
    "columns 20 35.5\n"
    "column-grid 50 10 3\n"
    "port-rows 25 12\n"
    "label 10.5 200.25 7.75\n"
    "label-rows 4 15\n";

TEST(PanelDefinitionLayout, RealsCountsAndArraysSitAtTheirOffsets) {
  const std::string Bytes = Encode(kFullPanel);
  const std::vector<double> Columns = {20, 35.5, 50, 60, 70}, PortRows = {25, 12},
                            LabelRows = {4, 15};
  // The fixed part is 76 bytes, eight reals of 8 bytes and three counts of 4; the nine array
  // values add 72, which makes 148. The assert stops the test here, since the offsets below mean
  // nothing in data of another size.
  ASSERT_EQ(Bytes.size(), 76u + 8 * (5 + 2 + 2));
  EXPECT_EQ(Bytes.size(), qm::PanelDefinitionSize(5, 2, 2));

  const struct {
    size_t Offset;
    double Value;
  } Reals[] = {{0, 1.5},  {8, 2.25},  {16, 40.125}, {24, 300.0625},
               {32, 3.5}, {40, 10.5}, {48, 200.25}, {56, 7.75}};
  for (const auto& R : Reals) EXPECT_EQ(RealAt(Bytes, R.Offset), R.Value) << "offset " << R.Offset;

  // Each count stands right before its own values, so an array's place depends on the lengths
  // before it: the columns have their count at 64 and values from 68, the port rows 108 and 112,
  // the label rows 128 and 132, and the end is at 148.
  size_t Offset = 64;
  for (const std::vector<double>* Array : {&Columns, &PortRows, &LabelRows}) {
    EXPECT_EQ(CountAt(Bytes, Offset), static_cast<std::int32_t>(Array->size()))
        << "count at " << Offset;
    Offset += 4;
    for (const double Value : *Array) {
      EXPECT_EQ(RealAt(Bytes, Offset), Value) << "offset " << Offset;
      Offset += 8;
    }
  }
  EXPECT_EQ(Offset, Bytes.size());
}

TEST(PanelDefinitionLayout, BytesAreLittleEndian) {
  const std::string Bytes = Encode("outline 0 0 1 2\nradius 0.5\ncolumns 1\n");
  const std::string Zero8(8, '\0');
  // The lengths are passed explicitly because a string made from a literal alone would stop at its
  // first zero byte. 1.0 is 3FF0000000000000 in hexadecimal, so its sign and exponent come last,
  // as F0 3F. The final 8 zero bytes are two counts of 4 bytes, for port rows and label rows.
  const std::string Expected = Zero8 + Zero8 +                           // top, left
                               std::string("\0\0\0\0\0\0\xF0\x3F", 8) +  // bottom 1.0
                               std::string("\0\0\0\0\0\0\x00\x40", 8) +  // right 2.0
                               std::string("\0\0\0\0\0\0\xE0\x3F", 8) +  // radius 0.5
                               Zero8 + Zero8 + Zero8 +                   // no label
                               std::string("\x01\0\0\0", 4) +            // one column
                               std::string("\0\0\0\0\0\0\xF0\x3F", 8) +  // at 1.0
                               std::string(8, '\0');                     // no rows of either kind
  EXPECT_EQ(Bytes, Expected);
}

TEST(PanelDefinitionLayout, PanelWithoutPortsOrLabelRowsIsTheBareHeader) {
  const std::string Bytes = Encode("outline 0 0 44.45 482.6\nradius 5\n");
  ASSERT_EQ(Bytes.size(), 76u);
  // The counts are written even when they are zero, and with no values between them they stand 4
  // bytes apart.
  for (const size_t Offset : {64u, 68u, 72u}) EXPECT_EQ(CountAt(Bytes, Offset), 0);
}

TEST(PanelDescription, ColumnStatementsAreJoinedInLineOrder) {
  // A grid can stand between plain lists: 10 20, then 30 35 40 from the grid, then 50. The joined
  // list has to ascend across statements, as the refusals below show.
  const TPanelGeometry G =
      Parse("outline 0 0 40 100\nradius 2\ncolumns 10 20\ncolumn-grid 30 5 3\ncolumns 50\n");
  EXPECT_EQ(G.PortColumns, (std::vector<double>{10, 20, 30, 35, 40, 50}));
}

TEST(PanelDescription, ColumnGridMakesCountColumnsPitchApart) {
  const TPanelGeometry G = Parse("outline 0 0 44.45 482.6\nradius 5.5\ncolumn-grid 57.3 16 24\n");
  ASSERT_EQ(G.PortColumns.size(), 24u);
  // FIRST is itself the first column, so 24 columns make 23 steps and the last is at 57.3 + 16 *
  // 23 = 425.3. EXPECT_DOUBLE_EQ leaves room for rounding, which differs between multiplying the
  // pitch and adding it up.
  for (size_t I = 0; I < G.PortColumns.size(); ++I)
    EXPECT_DOUBLE_EQ(G.PortColumns[I], 57.3 + 16.0 * I) << "column " << I + 1;
}

TEST(PanelDescription, PortRowsKeepTheirOrder) {
  // Unlike columns and label rows, port rows may go up and down: row 1 is the one named first,
  // wherever it lies, so sorting them would renumber the rows.
  EXPECT_EQ(Parse("outline 0 0 90 100\nradius 2\nport-rows 70 20 45\n").PortRows,
            (std::vector<double>{70, 20, 45}));
}

// Spellings that must all mean the same panel.
TEST(PanelDescription, LayoutOfTheTextDoesNotMatter) {
  // Comparing encoded bytes is stricter than comparing numbers: -0 equals 0 as a double but has
  // its sign bit set, so the -0 in the last variant must be stored as plain 0.
  const std::string Canonical = Encode(
      "outline 0 0 44.45 482.6\nradius 5.5\ncolumns 57.3 73.3\nport-rows 27.5\n"
      "label 49.3 384 8\nlabel-rows 7\n");
  const char* const Variants[] = {
      // comments, blank lines and indentation
      "# a panel\n\n  outline 0 0 44.45 482.6   # plate\nradius 5.5#r\n\ncolumns 57.3 73.3\n"
      "port-rows 27.5\nlabel 49.3 384 8\nlabel-rows 7",
      // tabs and Windows line ends
      "outline\t0\t0\t44.45\t482.6\r\nradius 5.5\r\ncolumns 57.3\t73.3\r\nport-rows 27.5\r\n"
      "label 49.3 384 8\r\nlabel-rows 7\r\n",
      // any order of statements
      "label-rows 7\nlabel 49.3 384 8\nport-rows 27.5\ncolumns 57.3 73.3\nradius 5.5\n"
      "outline 0 0 44.45 482.6\n",
      // signs, exponents and spare digits
      "outline -0 +0 4.445e1 482.60\nradius 0.55E1\ncolumns +57.3 73.30\nport-rows 27.5\n"
      "label 49.3 3.84e+2 8.0\nlabel-rows 7\n",
  };
  for (const char* Text : Variants) EXPECT_EQ(Encode(Text), Canonical) << Text;
}

TEST(PanelDescription, PartsMayTouchTheOutlineAndEachOther) {
  // 1.12 + 8 comes out a bit above 9.12: the first label row's bottom and the second's top
  // still meet.
  const TPanelGeometry G = Parse(
      "outline 0 0 17.12 100\nradius 1\ncolumns 1 99\nport-rows 16.12\n"
      "label 0 100 8\nlabel-rows 1.12 9.12\n");
  EXPECT_EQ(G.LabelRows, (std::vector<double>{1.12, 9.12}));
}

struct TRefusal {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest demands.
  const char* Name;
  const char* Text;
  int Line;
  const char* Message;  // a fragment of it
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TRefusal& R, std::ostream* Out) {
  *Out << R.Name;
}

class PanelDescriptionRefusal : public testing::TestWithParam<TRefusal> {};

TEST_P(PanelDescriptionRefusal, NamesTheLineAndTheFault) {
  const TRefusal& R = GetParam();
  // FAIL returns from the test when the text is accepted. An exception of another type is not
  // caught here, and GoogleTest reports it as a failure.
  try {
    Parse(R.Text);
    FAIL() << "accepted:\n" << R.Text;
  } catch (const qm::TDescriptionError& E) {
    EXPECT_EQ(E.Line(), R.Line) << E.what();
    EXPECT_NE(std::string(E.what()).find(R.Message), std::string::npos)
        << "message: " << E.what() << "\nexpected to contain: " << R.Message;
  }
}

#define PANEL "outline 0 0 44.45 482.6\nradius 5.5\n"  // lines 1 and 2 of most cases

const TRefusal kRefusals[] = {
    // statements
    {"UnknownStatement", PANEL "ports 24\n", 3, "unknown statement 'ports'"},
    {"KeywordsAreLowerCase", "Outline 0 0 44.45 482.6\n", 1, "unknown statement 'Outline'"},
    {"StatementTwice", PANEL "\nradius 6\n", 4, "'radius' is given twice (first on line 2)"},
    {"LabelTwice", PANEL "label 10 100 8\nlabel 10 100 8\n", 4, "'label' is given twice"},
    {"MissingOutline", "radius 5.5\ncolumns 20\n", 2, "no 'outline' statement"},
    {"MissingRadius", "# 19 inch\noutline 0 0 44.45 482.6\n\n", 3, "no 'radius' statement"},
    {"EmptyDescription", "", 1, "no 'outline' statement"},
    {"LabelRowsWithoutLabel", PANEL "label-rows 7\n", 3, "label rows need a 'label' statement"},
    // numbers
    {"WordForNumber", "outline 0 0 44.45 482.6\nradius five\n", 2, "'five' is not a number"},
    {"LetterInNumber", "outline 0 0 44.45 1OO\n", 1, "'1OO' is not a number"},
    {"DecimalComma", "outline 0 0 44,45 482.6\n", 1, "'44,45' is not a number"},
    {"HexNumber", PANEL "columns 0x20\n", 3, "'0x20' is not a number"},
    {"NotANumber", PANEL "columns nan\n", 3, "'nan' is not a number"},
    {"Infinity", PANEL "columns inf\n", 3, "'inf' is not a number"},
    {"OutOfRange", PANEL "columns 1e999\n", 3, "'1e999' is not a number"},
    {"DoubleSign", PANEL "columns +-20\n", 3, "'+-20' is not a number"},
    // bytes that would not show, or would act on a terminal, are quoted escaped
    {"ControlCharacterInANumber", PANEL "columns 20\x01\n", 3, "'20\\x01' is not a number"},
    {"EscapeSequenceInAStatement", "\x1B[2Joutline 0 0 44.45 482.6\n", 1,
     "unknown statement '\\x1B[2Joutline'"},
    {"InvalidUtf8InAStatement",
     "outl\xFF"
     "ine 0 0 44.45 482.6\n",
     1, "unknown statement 'outl\\xFFine'"},
    {"DeleteInAStatement", PANEL "port-rows 20\nport-rows\x7F 30\n", 4,
     "unknown statement 'port-rows\\x7F'"},
    // counts of numbers
    {"OutlineThreeNumbers", "outline 0 0 44.45\n", 1,
     "'outline' takes 4 numbers (TOP LEFT BOTTOM RIGHT), not 3"},
    {"RadiusTwoNumbers", "outline 0 0 44.45 482.6\nradius 5 6\n", 2,
     "'radius' takes 1 number (R), not 2"},
    {"LabelTwoNumbers", PANEL "label 49.3 384\n", 3,
     "'label' takes 3 numbers (LEFT WIDTH HEIGHT), not 2"},
    {"GridFourNumbers", PANEL "column-grid 57.3 16 24 1\n", 3,
     "'column-grid' takes 3 numbers (FIRST PITCH COUNT), not 4"},
    {"ColumnsWithoutNumbers", PANEL "columns\n", 3, "'columns' takes at least one number"},
    {"PortRowsWithoutNumbers", PANEL "port-rows # none\n", 3,
     "'port-rows' takes at least one number"},
    {"LabelRowsWithoutNumbers", PANEL "label-rows\n", 3, "'label-rows' takes at least one number"},
    // sizes
    {"OutlineUpsideDown", "outline 44.45 0 0 482.6\n", 1, "BOTTOM below TOP"},
    {"OutlineWithoutWidth", "outline 0 10 44.45 10\n", 1, "RIGHT right of LEFT"},
    {"RadiusZero", "outline 0 0 44.45 482.6\nradius 0\n", 2, "the port radius must be above 0"},
    {"RadiusNegative", "outline 0 0 44.45 482.6\nradius -5.5\n", 2,
     "the port radius must be above 0"},
    {"LabelWidthZero", PANEL "label 49.3 0 8\n", 3, "the label width must be above 0"},
    {"LabelHeightNegative", PANEL "label 49.3 384 -8\n", 3, "the label height must be above 0"},
    {"GridPitchZero", PANEL "column-grid 57.3 0 24\n", 3, "the column pitch must be above 0"},
    {"GridCountZero", PANEL "column-grid 57.3 16 0\n", 3, "whole number from 1 to 1000, not 0"},
    {"GridCountFraction", PANEL "column-grid 57.3 16 2.5\n", 3, "whole number from 1 to 1000"},
    {"GridCountTooLarge", PANEL "column-grid 57.3 0.1 1001\n", 3, "whole number from 1 to 1000"},
    // order
    {"ColumnsDescending", PANEL "columns 20 40 30\n", 3,
     "port columns must be in ascending order: column 3 (30) is not right of column 2 (40)"},
    {"ColumnsEqual", PANEL "columns 20 20\n", 3, "column 2 (20) is not right of column 1 (20)"},
    {"GridBelowEarlierColumns", PANEL "columns 100\n# more\ncolumn-grid 57.3 16 24\n", 5,
     "column 2 (57.3) is not right of column 1 (100)"},
    {"LabelRowsDescending", PANEL "label 49.3 384 8\nlabel-rows 30 7\n", 4,
     "label rows must be in ascending order: row 2 (top 7) is not below row 1 (top 30)"},
    {"LabelRowsOverlap", "outline 0 0 88.9 482.6\nradius 5.5\nlabel 49.3 384 8\nlabel-rows 7 12\n",
     4, "label row 2 (top 12) overlaps label row 1 (from 7 to 15)"},
    // outside the outline
    {"LabelLeftOfOutline", PANEL "label -1 384 8\nlabel-rows 7\n", 3,
     "the label rows (from -1 to 383) reach outside the outline (from 0 to 482.6)"},
    {"LabelRightOfOutline", PANEL "label 100 384 8\nlabel-rows 7\n", 3, "reach outside"},
    {"LabelRowAboveOutline", PANEL "label-rows -2\nlabel 49.3 384 8\n", 3,
     "label row 1 (from -2 to 6) lies outside the outline (from 0 to 44.45)"},
    {"LabelRowBelowOutline", PANEL "label 49.3 384 8\nlabel-rows 7 40\n", 4,
     "label row 2 (from 40 to 48) lies outside"},
    {"ColumnPastTheRightEdge", PANEL "column-grid 57.3 16 24\ncolumns 480\n", 4,
     "port column 25 (from 474.5 to 485.5) lies outside the outline"},
    {"ColumnOfAGridPastTheLeftEdge", PANEL "column-grid 5 16 24\n", 3,
     "port column 1 (from -0.5 to 10.5) lies outside"},
    {"PortRowBelowOutline", PANEL "port-rows 27.5 40\n", 3,
     "port row 2 (from 34.5 to 45.5) lies outside the outline (from 0 to 44.45)"},
};

#undef PANEL

// A row added to the table becomes a test of its own, which can be run alone by its name.
INSTANTIATE_TEST_SUITE_P(Table, PanelDescriptionRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<TRefusal>& Info) {
                           return std::string(Info.param.Name);
                         });

// The program reads what the tool writes.
TEST(PanelDefinitionFile, LoadsIntoThePatchPanel) {
  const TPanelGeometry G = Parse(kFullPanel);
  const std::filesystem::path File =
      std::filesystem::path(testing::TempDir()) / "PanelDescriptionTest.ppd";
  {
    // The end of the block destroys the stream, which flushes and closes the file before the panel
    // reads it. Binary mode keeps bytes that look like line ends from being translated on systems
    // that do so.
    std::ofstream Out(File, std::ios::binary);
    const std::string Bytes = qm::EncodePanelDefinition(G);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  }
  qm::TPatchPanel Panel;
  // LoadFromFile takes no path; it reads the file named here.
  Panel.FileName = File.string();
  ASSERT_TRUE(Panel.LoadFromFile());
  // Exact equality holds because the reals are stored as their 64 bits, with no rounding through
  // text. The distinct values of kFullPanel would show two fields read in swapped order.
  EXPECT_EQ(Panel.OutlineTop, G.OutlineTop);
  EXPECT_EQ(Panel.OutlineLeft, G.OutlineLeft);
  EXPECT_EQ(Panel.OutlineBottom, G.OutlineBottom);
  EXPECT_EQ(Panel.OutlineRight, G.OutlineRight);
  EXPECT_EQ(Panel.PortRadius, G.PortRadius);
  EXPECT_EQ(Panel.LabelLeft, G.LabelLeft);
  EXPECT_EQ(Panel.LabelWidth, G.LabelWidth);
  EXPECT_EQ(Panel.LabelHeight, G.LabelHeight);
  EXPECT_EQ(Panel.PortColumns, G.PortColumns);
  EXPECT_EQ(Panel.PortRows, G.PortRows);
  EXPECT_EQ(Panel.LabelRows, G.LabelRows);
  std::filesystem::remove(File);
}

}  // namespace
