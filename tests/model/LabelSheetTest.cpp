// SPDX-License-Identifier: GPL-3.0-or-later
// Label sheets in CSV: columns, separators, RFC 4180 quoting, encodings, every refusal with its
// line and column, and the written form.
#include "formats/LabelSheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

#include "core/Errors.h"

namespace qm {
namespace {

// The labels in a form that compares and prints readably.
std::string Show(const TPortLabel& L) {
  // std::to_string prints a double with six decimals, so 6.5 appears as 6.500000 and heights that
  // differ further down look equal. A test that needs the exact height has to compare the field
  // itself.
  std::string S = std::to_string(L.Row) + "/" + std::to_string(L.Port) + " [" + L.Line1 + "|" +
                  L.Line2 + "] " + ColorText(L.Color);
  // Fill and Height are optional and leave no trace when unset, so an expected string without
  // "fill" or "h" also asserts their absence.
  if (L.Fill) S += " fill " + ColorText(*L.Fill);
  if (L.Height) S += " h " + std::to_string(*L.Height);
  return S + " @" + std::to_string(L.SourceLine);
}
std::vector<std::string> Show(const TLabelSheet& Sheet) {
  std::vector<std::string> Result;
  for (const TPortLabel& L : Sheet.Labels) Result.push_back(Show(L));
  return Result;
}

// The sheets spell the same two labels with comma, semicolon and tab. The semicolon form also has
// a decimal comma, 6,5 for 6.5. An empty color cell gives 0, shown as #000000, whereas empty fill
// and height cells leave the optional values unset.
TEST(LabelSheet, ColumnsInAnyOrderAndCaseWithTheSeparatorOfTheHeader) {
  const std::vector<std::string> Expected = {
      "1/2 [PC 1|Desk] #FF0000 fill #00FF00 h 6.500000 @2",
      "2/24 [AP|] #000000 @3",
  };
  const char* const Sheets[] = {
      "row,port,text,line2,color,fill,height\n1,2,PC 1,Desk,#FF0000,#00ff00,6.5\n2,24,AP,,,,\n",
      "HEIGHT;Fill;Color;Line2;Text;Port;Row\n6,5;#00FF00;#ff0000;Desk;PC 1;2;1\n;;;;AP;24;2\n",
      "text\trow\tport\tline2\tcolor\tfill\theight\r\nPC 1\t1\t2\tDesk\t#FF0000\t#00FF00\t6.5\r\n"
      "AP\t2\t24\t\t\t\t\r\n",
      // Spaces around unquoted fields are not part of them.
      " row , port , text , line2 , color , fill , height \n 1 , 2 , PC 1 , Desk , #FF0000 , "
      "#00FF00 , 6.5 \n2,24,AP,,,,",
  };
  for (const char* Csv : Sheets) {
    const TLabelSheet Sheet = ReadLabelSheet(Csv);
    EXPECT_EQ(Show(Sheet), Expected) << Csv;
    EXPECT_TRUE(Sheet.HasFill);
  }
  // The header is the first line that is not blank; lines count from the file's first.
  EXPECT_EQ(Show(ReadLabelSheet("\n  \r\nHEIGHT;Fill;Color;Line2;Text;Port;Row\n"
                                "6,5;#00FF00;#ff0000;Desk;PC 1;2;1\n;;;;AP;24;2\n")),
            (std::vector<std::string>{"1/2 [PC 1|Desk] #FF0000 fill #00FF00 h 6.500000 @4",
                                      "2/24 [AP|] #000000 @5"}));
}

TEST(LabelSheet, OptionalColumnsMayBeAbsent) {
  const TLabelSheet Sheet = ReadLabelSheet("port,text,row\n3,Uplink,1\n");
  EXPECT_FALSE(Sheet.HasFill);
  EXPECT_EQ(Show(Sheet), std::vector<std::string>{"1/3 [Uplink|] #000000 @2"});
}

TEST(LabelSheet, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
  const TLabelSheet Sheet = ReadLabelSheet(
      "row,port,text,line2\r\n"
      "1,1,\"a, b\",\"say \"\"hi\"\"\"\r\n"
      "\r\n"
      "1,2,\"Room 4\r\nDesk 7\",\r\n"  // a cell of two lines is a label of two lines
      "1,3,\" spaced \",\"\"\r\n"
      ",,,\r\n"  // empty rows as spreadsheets write them are skipped
      "1,4,\"Top\nBottom\",\n"
      "1,5,last line without line end,");
  EXPECT_EQ(Show(Sheet), (std::vector<std::string>{
                             "1/1 [a, b|say \"hi\"] #000000 @2",
                             "1/2 [Room 4|Desk 7] #000000 @4",
                             "1/3 [ spaced |] #000000 @6",
                             "1/4 [Top|Bottom] #000000 @8",
                             "1/5 [last line without line end|] #000000 @10",
                         }));
}

TEST(LabelSheet, TextsBecomeWindows1252FromEitherEncoding) {
  // "Büro €5" in UTF-8, with and without byte order mark, and in Windows-1252.
  const std::string Expected =
      "B\xFCro \x80"
      "5";
  // Without a byte order mark the bytes themselves must tell the encoding: 0xFC followed by "r"
  // cannot be UTF-8, so the third sheet is taken as Windows-1252. The literals are split before
  // the 5 because a hex escape swallows every hex digit that follows it.
  for (const std::string Csv : {"row,port,text\n1,1,B\xC3\xBCro \xE2\x82\xAC"
                                "5\n",
                                "\xEF\xBB\xBFrow,port,text\n1,1,B\xC3\xBCro \xE2\x82\xAC"
                                "5\n",
                                "row,port,text\n1,1,B\xFCro \x80"
                                "5\n"}) {
    const TLabelSheet Sheet = ReadLabelSheet(Csv);
    // Asserted rather than expected, because the next line indexes the first label and must not
    // run on an empty list.
    ASSERT_EQ(Sheet.Labels.size(), 1u);
    EXPECT_EQ(Sheet.Labels[0].Line1, Expected);
  }
  // Windows-1252 keeps every byte as it is, also those the code page leaves unassigned.
  EXPECT_EQ(ReadLabelSheet("row;port;text\n1;1;\x81\x8D\xFF\n").Labels[0].Line1, "\x81\x8D\xFF");
}

// Line is 0 when the fault concerns the sheet as a whole, and Column is empty when no column is to
// blame. A column found in the header is given in the header's spelling, such as "Fill"; a surplus
// field has no name and is given by position, such as "column 4".
struct TRefusal {
  const char* Csv;
  int32_t Line;
  const char* Column;
  const char* Reason;  // a part of it
};

// Each sheet is refused with its line, its column and the reason.
template <size_t N>
void ExpectRefused(const TRefusal (&Cases)[N]) {
  // The parameter is a reference to an array, so its length N survives and this loop can run over
  // it; a plain pointer would have no end to stop at.
  for (const TRefusal& C : Cases) {
    try {
      ReadLabelSheet(C.Csv);
      // The checks sit in the catch block, so a sheet read without an exception would pass
      // unnoticed but for this line. Unlike FAIL, ADD_FAILURE does not return, and the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << C.Csv;
    } catch (const ELabelSheetError& E) {
      EXPECT_EQ(E.Line(), C.Line) << C.Csv;
      EXPECT_EQ(E.Column(), C.Column) << C.Csv;
      EXPECT_NE(E.Reason().find(C.Reason), std::string::npos) << C.Csv << "\n" << E.Reason();
    }
  }
}

TEST(LabelSheet, FaultsAreRefusedWithTheirLineAndColumn) {
  const TRefusal Cases[] = {
      {"", 1, "", "the sheet is empty"},
      {"\n\n", 1, "", "the sheet is empty"},
      {"row,port,txt\n", 1, "text", "the column text is missing"},
      {"Port,Text\n", 1, "row", "the column row is missing"},
      {"row,port\n1,1\n", 1, "text", "the column text is missing"},
      {"row,port,text,Row\n", 1, "Row", "the column row is named twice"},
      {"row,port,text\n1,1,a\n1,x,b\n", 3, "port", "'x' is not a whole number"},
      {"row,port,text\n1.0,1,a\n", 2, "row", "'1.0' is not a whole number"},
      {"row,port,text\n,1,a\n", 2, "row", "'' is not a whole number"},
      {"row,port,text\n99999999999,1,a\n", 2, "row", "is not a whole number"},
      {"row,port,text,color\n1,1,a,red\n", 2, "color", "'red' is not a colour of the form #RRGGBB"},
      {"row,port,text,Fill\n1,1,a,#12345\n", 2, "Fill", "'#12345' is not a colour"},
      {"row,port,text,fill\n1,1,a,#GG0000\n", 2, "fill", "is not a colour"},
      {"row,port,text,height\n1,1,a,big\n", 2, "height", "'big' is not a number"},
      {"row,port,text,height\n1,1,a,6mm\n", 2, "height", "'6mm' is not a number"},
      {"row,port,text,height\n1,1,a,nan\n", 2, "height", "is not a number"},
      {"row,port,text,height\n1,1,a,0\n", 2, "height", "'0' is no text height"},
      {"row,port,text,height\n1,1,a,-4\n", 2, "height", "is no text height"},
      {"row,port,text,height\n1,1,a,1e9\n", 2, "height", "is no text height"},
      {"row,port,text,height\n1,1,a,2\n", 2, "height", "'2' is too small a text height"},
      {"row,port,text,height\n1,1,a,2.49\n", 2, "height", "must be at least 2.5 mm"},
      {"row,port,text\n1,1,a,b\n", 2, "column 4", "more fields than the header"},
      {"row,port,text,line2\n1,1,a\n", 2, "line2", "the line ends before this column"},
      {"row,port,text\n1,1,a\"b\n", 2, "text", "must be quoted whole"},
      {"row,port,text\n1,1,\"a\"b\n", 2, "text", "must be quoted whole"},
      {"row,port,text\n1,1,a\n\n2,1,\"never\nclosed\n", 4, "text", "never closed"},
      {"row,port,text\n1,1,\"one\ntwo\nthree\"\n", 2, "text", "at most two lines"},
      {"row,port,text,line2\n1,1,\"one\ntwo\",x\n", 2, "text", "line2 is given as well"},
      {"row,port,text,line2\n1,1,a,\"one\ntwo\"\n", 2, "line2", "cannot break"},
      // U+2192 RIGHTWARDS ARROW has no place in Windows-1252.
      {"row,port,text,line2\n1,1,a,\n1,2,b,to \xE2\x86\x92 core\n", 3, "line2",
       "'\xE2\x86\x92' (U+2192) has no Windows-1252 form"},
      {"row,port,text\n1,1,\xF0\x9F\x98\x80\n", 2, "text", "(U+1F600) has no Windows-1252"},
      // A byte order mark promises UTF-8.
      {"\xEF\xBB\xBFrow,port,text\n1,1,ok\n1,2,B\xFCro\n", 3, "text", "not valid UTF-8"},
      // A header alone, or with blank and empty lines, labels nothing: the sheet as a whole.
      {"row,port,text\n", 0, "", "the sheet has no labels"},
      {"\xEF\xBB\xBFrow,port,text\r\n", 0, "", "the sheet has no labels"},
      {"row;port;text\n\n  \n;;\n; ;\n", 0, "", "the sheet has no labels"},
  };
  ExpectRefused(Cases);
}

TEST(LabelSheet, MessageNamesLineAndColumn) {
  try {
    ReadLabelSheet("row,Port,text\n1,one,a\n");
    FAIL();
  } catch (const ELabelSheetError& E) {
    EXPECT_STREQ(E.what(), "line 2, column 'Port': 'one' is not a whole number");
  }
  // Names and values of a Windows-1252 sheet are shown in UTF-8, and chosen in UTF-8.
  TSheetColumns Columns;
  // The chosen name is UTF-8, but the header spells the same letter as the single byte 0xDF, so
  // the two match only once the header is converted. The header names neither row nor port, and
  // the sheet is read by Device and port name; hence the complaint about a missing port number
  // rather than a whole number.
  Columns.Port = "Anschlu\xC3\x9F";
  try {
    ReadLabelSheet(
        "Anschlu\xDF,Device,Label,h\xF6he\nK\xFC"
        "che,sw1,a,\n",
        Columns);
    FAIL();
  } catch (const ELabelSheetError& E) {
    EXPECT_STREQ(E.what(),
                 "line 2, column 'Anschlu\xC3\x9F': 'K\xC3\xBC"
                 "che' does not end in a port number");
  }
  EXPECT_EQ(ReadLabelSheet("row,port,text,h\xF6he\n1,1,a,\n").Ignored,
            std::vector<std::string>{"h\xC3\xB6he"});
}

// A fault quotes what the sheet holds, and the message box or terminal shows it: bytes that
// would not show, or would act, appear as escapes.
TEST(LabelSheet, MessagesShowUnprintableBytesEscaped) {
  using namespace std::string_literals;
  // The sheets are std::string with the s suffix because one of them contains a null byte. As a
  // const char* it would end there, and the height cell would read as a plain 5.
  const struct {
    std::string Csv;
    std::string Column;
    std::string Reason;  // a part of it
  } Cases[] = {
      {"row,port,text\n1,\x1B[31m2,a\n"s, "port", "'\\x1B[31m2' is not a whole number"},
      {"row,port,text\n1,\"2\n3\",a\n"s, "port",
       "'2\\x0A"
       "3' is not a whole number"},
      {"row,port,text,color\n1,1,a,#12\x7F\n"s, "color", "'#12\\x7F' is not a colour"},
      {"row,port,text,height\n1,1,a,5\0\n"s, "height", "'5\\x00' is not a number"},
      // Windows-1252 leaves 0x81 unassigned: a control character in the sheet's encoding.
      {"row,port,text\n\x81,1,a\n"s, "row", "'\\x81' is not a whole number"},
      // UTF-8: a line separator and a C1 control character.
      {"\xEF\xBB\xBFrow,port,text\n1,1\xE2\x80\xA8,a\n"s, "port",
       "'1\\u2028' is not a whole number"},
      {"row,port,text\n1,1,a\xC2\x85\n"s, "text", "'\\x85' (U+0085) has no Windows-1252 form"},
  };
  for (const auto& C : Cases) {
    try {
      ReadLabelSheet(C.Csv);
      ADD_FAILURE() << "accepted: " << C.Csv;
    } catch (const ELabelSheetError& E) {
      EXPECT_EQ(E.Column(), C.Column) << C.Csv;
      EXPECT_NE(E.Reason().find(C.Reason), std::string::npos) << C.Csv << "\n" << E.Reason();
      const std::string What = E.what();
      // The cast is needed where char is signed: the bytes of a non-ASCII UTF-8 character would be
      // negative there and count as less than 0x20.
      EXPECT_TRUE(std::none_of(What.begin(), What.end(), [](char Ch) {
        return static_cast<unsigned char>(Ch) < 0x20;
      })) << What;
    }
  }
}

// The header has five fields, two of them unnamed. The second label's line stops after three and
// the third's runs to seven, yet both are accepted: the columns left out have no name and the
// surplus fields are empty. A surplus field with content is refused, as the faults above show.
TEST(LabelSheet, UnnamedColumnsOfSpreadsheetsAreIgnored) {
  const TLabelSheet Sheet = ReadLabelSheet("row,port,text,,\n1,1,a,,\n1,2,b\n1,3,c,,,,\n");
  EXPECT_EQ(Sheet.Labels.size(), 3u);
}

// Colours hold red in their lowest byte, so 0x0000FF is written as #FF0000 and 0xFFC0C0 as
// #C0C0FF. A text colour of 0 becomes an empty cell, which reads back as 0. Fill is optional and
// has to tell black from none, so 0x000000 is written out. The text " x" needs quotes because
// spaces around an unquoted field are dropped on reading.
TEST(LabelSheet, WritesCommaSeparatedUtf8QuotingOnlyWhereNeeded) {
  TLabelSheet Sheet;
  Sheet.Labels.push_back({1, 2, "PC 1", "", 0, std::nullopt, std::nullopt, 0});
  Sheet.Labels.push_back({2, 10, "a, \"b\"", " x", 0x0000FF, 0xFFC0C0, 4.25, 0});
  Sheet.Labels.push_back({2, 11,
                          "\x80"
                          "5",
                          "", 0, 0x000000, std::nullopt, 0});
  // The byte order mark tells spreadsheets that the sheet is UTF-8, not their local code page.
  EXPECT_EQ(WriteLabelSheet(Sheet),
            "\xEF\xBB\xBF"
            "row,port,text,line2,color,fill,height\r\n"
            "1,2,PC 1,,,,\r\n"
            "2,10,\"a, \"\"b\"\"\",\" x\",#FF0000,#C0C0FF,4.25\r\n"
            "2,11,\xE2\x82\xAC"
            "5,,,#000000,\r\n");
}

TEST(LabelSheet, WrittenSheetReadsBackAsItWas) {
  TLabelSheet Sheet;
  Sheet.HasFill = true;
  const char* const Texts[] = {"plain",      "  padded\t", "\"quoted\"",
                               "semi;colon", "tab\there",  "\xE4\xF6\xFC\xDF \x80 \x99",
                               "",           ","};
  int32_t Port = 1;
  // Line2 walks the table backwards while the loop goes forwards, so each text is tried in both
  // places: port 1 pairs "plain" with ",", port 8 the reverse. The 8 in the index is the length of
  // Texts and must change with it, as a ninth entry would index -1.
  for (const char* Text : Texts) {
    const double Height = 2.5 + 0.1 * Port + 1.0 / 3;  // needs every digit to come back
    Sheet.Labels.push_back({1, Port, Text, Texts[8 - Port], static_cast<uint32_t>(Port * 0x10203),
                            Port % 2 ? std::optional<uint32_t>(0xABCDEF) : std::nullopt, Height,
                            Port + 1});
    ++Port;
  }
  const TLabelSheet Back = ReadLabelSheet(WriteLabelSheet(Sheet));
  EXPECT_EQ(Show(Back), Show(Sheet));
  // Show has rounded the heights to six decimals, so this loop compares them exactly. Port 1 has
  // 2.9333..., which would pass above even if the writer cut it short after a few more digits.
  for (size_t I = 0; I < Sheet.Labels.size(); ++I)
    EXPECT_EQ(Back.Labels[I].Height, Sheet.Labels[I].Height);
}

// Red comes from the lowest byte: 0x00332211 gives #112233. Parsing takes hex digits in either
// case but insists on the "#" and exactly six digits, with no space before them. The bare RRGGBB
// of a numbered sheet is accepted by ReadLabelSheet, not by ParseColorText.
TEST(LabelSheet, ColourTextIsRedGreenBlue) {
  EXPECT_EQ(ColorText(0x00332211), "#112233");
  uint32_t Color = 0;
  EXPECT_TRUE(ParseColorText("#aBcDeF", Color));
  EXPECT_EQ(Color, 0x00EFCDABu);
  for (const char* Bad : {"", "#", "ABCDEF", "#ABCDE", "#ABCDEF0", "#ABCDEG", " #ABCDEF"})
    EXPECT_FALSE(ParseColorText(Bad, Color)) << Bad;
}

TEST(LabelSheet, FromAFile) {
  QTemporaryDir Dir;
  const std::string Path = Dir.filePath("labels.csv").toStdString();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(Path, std::ios::binary) << "row,port,text\n1,1,a\n";
  EXPECT_EQ(ReadLabelSheetFile(Path).Labels.size(), 1u);
  // A pipe says nothing of its size: it is read to its end.
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const std::string Sheet = "row,port,text\n1,1,a\n1,2,b\n";
  // The whole sheet is written before anything reads from the pipe. That works because these few
  // bytes fit into the pipe's buffer; a sheet larger than the buffer would block here for good.
  ASSERT_EQ(write(Pipe[1], Sheet.data(), Sheet.size()), static_cast<ssize_t>(Sheet.size()));
  // A reader sees the end of a pipe once its write end is closed. Left open, it would keep the
  // read below waiting for more.
  close(Pipe[1]);
  // The path /dev/fd/N reaches a descriptor this process already holds, so the read end has to
  // stay open until the call has returned.
  EXPECT_EQ(ReadLabelSheetFile("/dev/fd/" + std::to_string(Pipe[0])).Labels.size(), 2u);
  close(Pipe[0]);
  EXPECT_THROW(ReadLabelSheetFile(Dir.filePath("missing.csv").toStdString()), EFOpenError);
}

// Columns that nothing reads are ignored, each name said once, as messages show it.
TEST(LabelSheet, UnusedColumnsAreIgnoredAndNamedOnce) {
  using namespace std::string_literals;
  // Names are listed in header order and compared by exact spelling: "owner" occurs twice and is
  // listed once, but "notes" and "Notes" both appear. Naming a column twice is refused for columns
  // that are read, not for ignored ones, so the two Type columns of the last sheet do no harm.
  const struct {
    std::string Csv;
    std::vector<std::string> Ignored;
  } Cases[] = {
      {"Row,Port,Text,Notes\n1,1,a,spare\n", {"Notes"}},
      {"notes;ROW;owner;port;text;Notes;owner\n;1;;1;a;;\n", {"notes", "owner", "Notes"}},
      {"row,port,text,,\n1,1,a,,\n", {}},  // unnamed columns go unmentioned
      {"row,port,text,a\x01"
       "b,\"c\td\"\n1,1,a,,\n"s,
       {"a\\x01b", "c\\x09d"}},
      {"Device,Name,Label,Type,Rear Port,Type\nsw1,Port 1,a,8p8c,1,x\n", {"Type", "Rear Port"}},
  };
  for (const auto& C : Cases) {
    const TLabelSheet Sheet = ReadLabelSheet(C.Csv);
    EXPECT_EQ(Sheet.Ignored, C.Ignored) << C.Csv;
    ASSERT_EQ(Sheet.Labels.size(), 1u) << C.Csv;
    EXPECT_EQ(Sheet.Labels[0].Line1, "a") << C.Csv;
  }
}

// A numbered label in a form that compares and prints readably.
std::string ShowNumbered(const TLabelSheet& Sheet, const TPortLabel& L) {
  // Device is an index into Sheet.Devices, and a negative value means the label belongs to no
  // device, shown as "-".
  std::string S = (L.Device >= 0 ? Sheet.Devices[static_cast<size_t>(L.Device)] : "-") + "#" +
                  std::to_string(L.Number);
  // KeepText marks a line whose text cells are empty. It is shown in place of the texts, while a
  // fill is still printed after it, as the two are independent.
  S += L.KeepText ? " keep" : " [" + L.Line1 + "|" + L.Line2 + "]";
  if (L.Fill) S += " fill " + ColorText(*L.Fill);
  return S + " @" + std::to_string(L.SourceLine);
}
std::vector<std::string> ShowNumbered(const TLabelSheet& Sheet) {
  std::vector<std::string> Result;
  for (const TPortLabel& L : Sheet.Labels) Result.push_back(ShowNumbered(Sheet, L));
  return Result;
}

// The shapes a DCIM system exports front ports in, each read by its header alone.
TEST(LabelSheet, DcimExportsAreReadByTheirHeader) {
  // One list serves all shapes. The Color column of an export becomes the fill and not the text
  // colour, with or without "#" and in either case. The empty Label of the second line gives
  // "keep" instead of an empty text.
  const std::vector<std::string> Expected = {
      "sw1#1 [PC 1|] fill #FF0000 @2",
      "sw1#2 keep @3",
      "sw2#7 [AP|] @4",
  };
  const struct {
    const char* Shape;
    const char* Csv;
    std::vector<std::string> Ignored;
  } Cases[] = {
      {"list export 4.4",
       "ID,Name,Device,Label,Type,Color,Rear Port,Position,Description\r\n"
       "11,Port 1,sw1,PC 1,8P8C,ff0000,Rear 1,1,desk\r\n"
       "12,Port 2,sw1,,8P8C,,Rear 1,2,\r\n"
       "13,FP07,sw2,AP,8P8C,,Rear 2,1,ceiling\r\n",
       {"ID", "Type", "Rear Port", "Position", "Description"}},
      {"list export 4.5 with all data",
       "Name,Device,Label,Type,Color,Positions,Mappings,Description,Module,Mark Connected,Tags\n"
       "1,sw1,PC 1,8P8C,#FF0000,1,Rear 1:1,desk,,False,\n"
       "A-02,sw1,,8P8C,,1,Rear 1:2,,,False,\n"
       "\"Port 7\",sw2,AP,8P8C,,1,Rear 2:1,ceiling,,False,\"a,b\"\n",
       {"Type", "Positions", "Mappings", "Description", "Module", "Mark Connected", "Tags"}},
      {"bulk import form",
       "device;name;label;type;color;rear_port;rear_port_position;description\n"
       "sw1;port 001;PC 1;8p8c;FF0000;Rear 1;1;desk\n"
       "sw1;2;;8p8c;;Rear 1;2;\n"
       "sw2;eth1/7;AP;8p8c;;Rear 2;1;\n",
       {"type", "rear_port", "rear_port_position", "description"}},
  };
  // Devices holds each name once, in order of first appearance, though sw1 has two lines. FP07,
  // Port 7 and eth1/7 all have to come out as port 7.
  for (const auto& C : Cases) {
    const TLabelSheet Sheet = ReadLabelSheet(C.Csv);
    EXPECT_TRUE(Sheet.Numbered) << C.Shape;
    EXPECT_TRUE(Sheet.HasFill) << C.Shape;
    EXPECT_EQ(Sheet.Devices, (std::vector<std::string>{"sw1", "sw2"})) << C.Shape;
    EXPECT_EQ(Sheet.Ignored, C.Ignored) << C.Shape;
    EXPECT_EQ(ShowNumbered(Sheet), Expected) << C.Shape;
  }
}

// The digits at the end count, after surrounding spaces are dropped: eth1/12 gives 12, and the
// hyphen in A-07 is no minus sign. Zero is accepted, and 2147483647 is the largest value an
// int32_t can hold; a longer number is refused in the faults below.
TEST(LabelSheet, APortNumberIsTheNumberANameEndsIn) {
  const struct {
    const char* Name;
    int32_t Number;
  } Cases[] = {{"Port 7", 7},   {"7", 7},     {"FP07", 7},   {"A-07", 7},
               {"eth1/12", 12}, {" 48 ", 48}, {"Port 0", 0}, {"x2147483647", 2147483647}};
  for (const auto& C : Cases) {
    // The name is put in quotes so that the spaces of " 48 " survive the CSV rules and reach the
    // rule for port names.
    const TLabelSheet Sheet =
        ReadLabelSheet(std::string("Name,Device,Label\n\"") + C.Name + "\",sw1,a\n");
    ASSERT_EQ(Sheet.Labels.size(), 1u) << C.Name;
    EXPECT_EQ(Sheet.Labels[0].Number, C.Number) << C.Name;
  }
}

// Chosen columns: the text from another column, a second line, and a sheet of no devices.
TEST(LabelSheet, ColumnsOfANumberedSheetAreChosen) {
  const char* const Csv =
      "Name,Device,Label,Description,Color\n"
      "Port 1,sw1,PC 1,Desk 4,00ff00\n"
      "Port 2,sw1,PC 2,,\n"
      "Port 3,sw1,,Printer,\n";
  // The names are given by position: port, text, second line, fill, device. An empty name turns a
  // column off, so the third choice has no fill although the sheet has a Color column, and the
  // last has no device. Names match in any case, and one column may serve twice, as Name does for
  // port and text. The first choice takes the defaults.
  const struct {
    TSheetColumns Columns;
    std::vector<std::string> Expected;
  } Cases[] = {
      {{}, {"sw1#1 [PC 1|] fill #00FF00 @2", "sw1#2 [PC 2|] @3", "sw1#3 keep @4"}},
      {{"Name", "Description", "", "Color", "Device", "", TNumbering::Rows},
       {"sw1#1 [Desk 4|] fill #00FF00 @2", "sw1#2 keep @3", "sw1#3 [Printer|] @4"}},
      {{"Name", "label", "DESCRIPTION", "", "Device", "", TNumbering::Rows},
       {"sw1#1 [PC 1|Desk 4] @2", "sw1#2 [PC 2|] @3", "sw1#3 keep @4"}},
      {{"Name", "Name", "", "", "", "", TNumbering::Rows},
       {"-#1 [Port 1|] @2", "-#2 [Port 2|] @3", "-#3 [Port 3|] @4"}},
  };
  for (const auto& C : Cases) {
    const TLabelSheet Sheet = ReadLabelSheet(Csv, C.Columns);
    EXPECT_EQ(ShowNumbered(Sheet), C.Expected) << C.Columns.Text << "/" << C.Columns.Line2;
    // HasFill follows the choice of a fill column, not the cells: a sheet can have it set while
    // some of its labels carry no fill.
    EXPECT_EQ(Sheet.HasFill, !C.Columns.Fill.empty());
    EXPECT_EQ(Sheet.Devices.size(), C.Columns.Device.empty() ? 0u : 1u);
  }
}

// One device's lines are taken; the others are not even checked, as they go nowhere.
TEST(LabelSheet, OneDeviceOfSeveral) {
  const char* const Csv =
      "Device,Name,Label\n"
      "sw1,Port 1,a\n"
      "sw2,Console,b\n"
      "sw1,Port 2,c\n";
  TSheetColumns Columns;
  // "Console" ends in no port number, so the sheet can be read only because the line of sw2 is
  // skipped before its port is parsed. The labels keep their lines in the file, 2 and 4, and
  // Devices lists just the one taken.
  Columns.OnlyDevice = "sw1";
  const TLabelSheet Sheet = ReadLabelSheet(Csv, Columns);
  EXPECT_EQ(ShowNumbered(Sheet), (std::vector<std::string>{"sw1#1 [a|] @2", "sw1#2 [c|] @4"}));
  EXPECT_EQ(Sheet.Devices, std::vector<std::string>{"sw1"});
  EXPECT_FALSE(Sheet.HasFill);

  // An unknown device is a fault of no particular line, so the message starts with the column. It
  // lists the devices found, sw2 included, which means device names are collected even from lines
  // that are not taken.
  Columns.OnlyDevice = "sw3";
  try {
    ReadLabelSheet(Csv, Columns);
    FAIL();
  } catch (const ELabelSheetError& E) {
    EXPECT_STREQ(E.what(),
                 "column 'Device': the sheet has no device 'sw3'; its devices are "
                 "'sw1' and 'sw2'");
  }
  Columns.OnlyDevice = "sw2";
  EXPECT_THROW(ReadLabelSheet(Csv, Columns), ELabelSheetError) << "sw2's own line is checked";
}

// A header with neither row nor port is judged as an export, which is why "rw,prt,text" is told
// that Name is missing. A line with some content but no port name is refused, whereas a blank line
// or one of bare commas is skipped; a sheet of nothing else has no labels. Unlike the program's
// own sheets, the colour message asks for RRGGBB without "#".
TEST(LabelSheet, NumberedFaultsAreRefusedWithTheirLineAndColumn) {
  const TRefusal Cases[] = {
      {"Name,Device\nPort 1,sw1\n", 1, "Label", "the column Label is missing"},
      {"Name,Label\nPort 1,a\n", 1, "Device",
       "the column Device is missing; a sheet needs the columns row, port and text, or Name and "
       "Device as a DCIM export has them"},
      {"Device,Label\nsw1,a\n", 1, "Name", "the column Name is missing"},
      {"rw,prt,text\n1,1,a\n", 1, "Name", "the column Name is missing"},
      {"Name,Device,Label,name\n", 1, "name", "the column name is named twice"},
      {"Name,Device,Label\nConsole,sw1,a\n", 2, "Name", "'Console' does not end in a port number"},
      {"Name,Device,Label\n,sw1,a\n", 2, "Name", "the line names no port"},
      {"Name,Device,Label\nPort 99999999999,sw1,a\n", 2, "Name", "ends in no port number"},
      {"Name,Device,Label\nPort 1, ,a\n", 2, "Device", "the line names no device"},
      {"Name,Device,Label,Color\nPort 1,sw1,a,red\n", 2, "Color",
       "'red' is not a colour of the form RRGGBB"},
      {"Name,Device,Label,Color\nPort 1,sw1,a,#ff00\n", 2, "Color", "is not a colour"},
      {"Name,Device,Label\nPort 1,sw1,\"one\ntwo\nthree\"\n", 2, "Label", "at most two lines"},
      {"Name,Device,Label\nPort 1,sw1\n", 2, "Label", "the line ends before this column"},
      {"Name,Device,Label\nPort 1,sw1,\xE2\x86\x92\n", 2, "Label", "has no Windows-1252 form"},
      {"Name,Device,Label\n\n,,\n", 0, "",
       "the sheet has no labels; below its header, each line "
       "names a port in the column Name"},
  };
  ExpectRefused(Cases);
}

// The names a column dialog offers, and which headers are the program's own sheets.
TEST(LabelSheet, HeaderNamesAndTheKindOfSheet) {
  // Either row or port, in any case, is enough to mark a sheet as the program's own, as "port"
  // beside "label" shows. The header is split with the same care as a full read: the byte order
  // mark is dropped, the quoted "La;bel" stays one name, and names come back in UTF-8. An empty
  // sheet gives an empty list here, where ReadLabelSheet refuses it.
  const struct {
    const char* Csv;
    std::vector<std::string> Names;
    bool Own;
  } Cases[] = {
      {"\xEF\xBB\xBFName;Device;\"La;bel\"\nx;y;z\n", {"Name", "Device", "La;bel"}, false},
      {"Row,Port,Text\n", {"Row", "Port", "Text"}, true},
      {"port\tlabel\n1\ta\n", {"port", "label"}, true},
      {"a,b,h\xF6he\n", {"a", "b", "h\xC3\xB6he"}, false},
      {"", {}, false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(LabelSheetHeader(C.Csv), C.Names) << C.Csv;
    EXPECT_EQ(NamesRowOrPort(LabelSheetHeader(C.Csv)), C.Own) << C.Csv;
  }
  EXPECT_EQ(ListedNames({"a"}), "a");
  // With true as second argument each name is quoted, the form in which the message about an
  // unknown device lists 'sw1' and 'sw2'.
  EXPECT_EQ(ListedNames({"a", "b", "c"}, true), "'a', 'b' and 'c'");
}

}  // namespace
}  // namespace qm
