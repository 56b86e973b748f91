// SPDX-License-Identifier: GPL-3.0-or-later
// Label sheets in CSV: columns, separators, RFC 4180 quoting, encodings, every refusal with its
// line and column, and the written form.
#include "model/LabelSheet.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

#include "model/Errors.h"

namespace qm {
namespace {

// The labels in a form that compares and prints readably.
std::string Show(const TPortLabel& L) {
  std::string S = std::to_string(L.Row) + "/" + std::to_string(L.Port) + " [" + L.Line1 + "|" +
                  L.Line2 + "] " + ColorText(L.Color);
  if (L.Fill) S += " fill " + ColorText(*L.Fill);
  if (L.Height) S += " h " + std::to_string(*L.Height);
  return S + " @" + std::to_string(L.SourceLine);
}
std::vector<std::string> Show(const TLabelSheet& Sheet) {
  std::vector<std::string> Result;
  for (const TPortLabel& L : Sheet.Labels) Result.push_back(Show(L));
  return Result;
}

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
  for (const std::string Csv : {"row,port,text\n1,1,B\xC3\xBCro \xE2\x82\xAC"
                                "5\n",
                                "\xEF\xBB\xBFrow,port,text\n1,1,B\xC3\xBCro \xE2\x82\xAC"
                                "5\n",
                                "row,port,text\n1,1,B\xFCro \x80"
                                "5\n"}) {
    const TLabelSheet Sheet = ReadLabelSheet(Csv);
    ASSERT_EQ(Sheet.Labels.size(), 1u);
    EXPECT_EQ(Sheet.Labels[0].Line1, Expected);
  }
  // Windows-1252 keeps every byte as it is, also those the code page leaves unassigned.
  EXPECT_EQ(ReadLabelSheet("row;port;text\n1;1;\x81\x8D\xFF\n").Labels[0].Line1, "\x81\x8D\xFF");
}

struct TRefusal {
  const char* Csv;
  int32_t Line;
  const char* Column;
  const char* Reason;  // a part of it
};

TEST(LabelSheet, FaultsAreRefusedWithTheirLineAndColumn) {
  const TRefusal Cases[] = {
      {"", 1, "", "the sheet is empty"},
      {"\n\n", 1, "", "the sheet is empty"},
      {"row,port,txt\n", 1, "txt", "unknown column 'txt'"},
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
  for (const TRefusal& C : Cases) {
    try {
      ReadLabelSheet(C.Csv);
      ADD_FAILURE() << "accepted: " << C.Csv;
    } catch (const ELabelSheetError& E) {
      EXPECT_EQ(E.Line(), C.Line) << C.Csv;
      EXPECT_EQ(E.Column(), C.Column) << C.Csv;
      EXPECT_NE(E.Reason().find(C.Reason), std::string::npos) << C.Csv << "\n" << E.Reason();
    }
  }
}

TEST(LabelSheet, MessageNamesLineAndColumn) {
  try {
    ReadLabelSheet("row,Port,text\n1,one,a\n");
    FAIL();
  } catch (const ELabelSheetError& E) {
    EXPECT_STREQ(E.what(), "line 2, column 'Port': 'one' is not a whole number");
  }
  // Names and values of a Windows-1252 sheet are shown in UTF-8.
  try {
    ReadLabelSheet("row,port,text,h\xF6he\n");
    FAIL();
  } catch (const ELabelSheetError& E) {
    EXPECT_EQ(E.Column(), "h\xC3\xB6he");
  }
}

// A fault quotes what the sheet holds, and the message box or terminal shows it: bytes that
// would not show, or would act, appear as escapes.
TEST(LabelSheet, MessagesShowUnprintableBytesEscaped) {
  using namespace std::string_literals;
  const struct {
    std::string Csv;
    std::string Column;
    std::string Reason;  // a part of it
  } Cases[] = {
      {"row,port,text,a\x01"
       "b\n"s,
       "a\\x01b", "unknown column 'a\\x01b'"},
      {"row,port,text,\"a\tb\"\n"s, "a\\x09b", "unknown column 'a\\x09b'"},
      // A binary file read as Windows-1252: its controls and NULs escaped, the rest as shown.
      {"\x7F"
       "ELF\x02\x01\x01\0\0\xFE\n"s,
       "\\x7FELF\\x02\\x01\\x01\\x00\\x00\xC3\xBE",
       "unknown column '\\x7FELF\\x02\\x01\\x01\\x00\\x00\xC3\xBE'"},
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
      EXPECT_TRUE(std::none_of(What.begin(), What.end(), [](char Ch) {
        return static_cast<unsigned char>(Ch) < 0x20;
      })) << What;
    }
  }
}

TEST(LabelSheet, UnnamedColumnsOfSpreadsheetsAreIgnored) {
  const TLabelSheet Sheet = ReadLabelSheet("row,port,text,,\n1,1,a,,\n1,2,b\n1,3,c,,,,\n");
  EXPECT_EQ(Sheet.Labels.size(), 3u);
}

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
  for (const char* Text : Texts) {
    const double Height = 0.1 * Port + 1.0 / 3;  // needs every digit to come back
    Sheet.Labels.push_back({1, Port, Text, Texts[8 - Port], static_cast<uint32_t>(Port * 0x10203),
                            Port % 2 ? std::optional<uint32_t>(0xABCDEF) : std::nullopt, Height,
                            Port + 1});
    ++Port;
  }
  const TLabelSheet Back = ReadLabelSheet(WriteLabelSheet(Sheet));
  EXPECT_EQ(Show(Back), Show(Sheet));
  for (size_t I = 0; I < Sheet.Labels.size(); ++I)
    EXPECT_EQ(Back.Labels[I].Height, Sheet.Labels[I].Height);
}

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
  std::ofstream(Path, std::ios::binary) << "row,port,text\n1,1,a\n";
  EXPECT_EQ(ReadLabelSheetFile(Path).Labels.size(), 1u);
  EXPECT_THROW(ReadLabelSheetFile(Dir.filePath("missing.csv").toStdString()), EFOpenError);
}

}  // namespace
}  // namespace qm
