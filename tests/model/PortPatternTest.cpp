// SPDX-License-Identifier: GPL-3.0-or-later
// Port labels by pattern: numbers, letters, numbering per row or running on, and the labels
// going onto the document exactly as an imported sheet's.
#include "labels/PortPattern.h"

#include <gtest/gtest.h>

#include "labels/PortLabels.h"
#include "model/PatchModel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

// Gives one "row/port text" string per label in the sheet's own order, so a comparison checks the
// sequence as well as the placement. Line1 is the only text compared.
std::vector<std::string> Texts(const TLabelSheet& Sheet) {
  std::vector<std::string> Result;
  for (const TPortLabel& L : Sheet.Labels)
    Result.push_back(std::to_string(L.Row) + "/" + std::to_string(L.Port) + " " + L.Line1);
  return Result;
}

TEST(PortPattern, NumbersWithPrefixSuffixStepAndZeroPadding) {
  TPortPattern P;
  P.Rows = {2};
  P.FirstPort = 3;
  P.LastPort = 6;
  P.Prefix = "A-";
  P.Suffix = "/x";
  // Ports 3 to 6 get 8, 10, 12 and 14; with a width of 2 only the 8 needs a zero in front.
  P.Start = 8;
  P.Step = 2;
  P.Width = 2;
  EXPECT_EQ(Texts(PatternLabels(P)),
            (std::vector<std::string>{"2/3 A-08/x", "2/4 A-10/x", "2/5 A-12/x", "2/6 A-14/x"}));
  // Counting down through zero, and ports numbered leftwards.
  P.Prefix = P.Suffix = "";
  // A first port above the last one walks the ports downwards: port 4 gets 1, port 3 gets 0, port
  // 2 gets -1.
  P.FirstPort = 4;
  P.LastPort = 1;
  P.Start = 1;
  P.Step = -1;
  // The width counts digits without the sign, so -1 becomes "-001", four characters long.
  P.Width = 3;
  EXPECT_EQ(Texts(PatternLabels(P)),
            (std::vector<std::string>{"2/4 001", "2/3 000", "2/2 -001", "2/1 -002"}));
}

TEST(PortPattern, LettersCountOnFromZToAA) {
  TPortPattern P;
  P.Letters = true;
  // Letters have no zero digit: 26 is still one letter, 27 starts the pairs, and 26 * 26 + 26 =
  // 702 is the last of them.
  const std::pair<int64_t, const char*> All[] = {{1, "A"},   {9, "I"},    {15, "O"},
                                                 {26, "Z"},  {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [Value, Text] : All) EXPECT_EQ(PatternNumber(P, Value), Text) << Value;
  P.SkipIO = true;
  const std::pair<int64_t, const char*> WithoutIO[] = {
      {8, "H"}, {9, "J"}, {14, "P"}, {24, "Z"}, {25, "AA"}, {33, "AJ"}, {48, "AZ"}, {49, "BA"}};
  for (const auto& [Value, Text] : WithoutIO) EXPECT_EQ(PatternNumber(P, Value), Text) << Value;
  P.Width = 4;  // padding is for numbers
  EXPECT_EQ(PatternNumber(P, 2), "B");
  // Lettering starts at 1, so zero has no spelling and is refused.
  EXPECT_THROW(PatternNumber(P, 0), ELabelSheetError);
}

TEST(PortPattern, NumberingRestartsPerRowOrRunsOn) {
  TPortPattern P;
  P.Rows = {1, 2};
  P.FirstPort = 1;
  P.LastPort = 3;
  EXPECT_EQ(Texts(PatternLabels(P)),
            (std::vector<std::string>{"1/1 1", "1/2 2", "1/3 3", "2/1 4", "2/2 5", "2/3 6"}));
  // Row 2 begins at the start value again instead of going on with 4.
  P.RestartPerRow = true;
  P.Letters = true;
  EXPECT_EQ(Texts(PatternLabels(P)),
            (std::vector<std::string>{"1/1 A", "1/2 B", "1/3 C", "2/1 A", "2/2 B", "2/3 C"}));
}

TEST(PortPattern, PlacedExactlyAsAnImportedSheet) {
  TPatchPanel Panel;
  Panel.FileName = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
  ASSERT_TRUE(Panel.LoadFromFile());
  TPatchModel ByPattern, ByImport;
  for (TPatchModel* M : {&ByPattern, &ByImport}) {
    M->PatchPanel = &Panel;
    M->SetActive(true);
    M->AddTextFigure(73.3, 55.45);  // an existing label at row 2, port 2
    M->TextFigures.back()->Line1 = "old";
  }
  TPortPattern P;
  P.Rows = {2};
  P.FirstPort = 1;
  P.LastPort = 3;
  P.Prefix = "B";
  P.Height = 6;
  // Colour values hold red in the low byte, so this equals the sheet's #FF0000.
  P.Color = 0x0000FF;
  ApplyLabelSheet(ByPattern, PatternLabels(P));
  ApplyLabelSheet(ByImport, ReadLabelSheet("row,port,text,color,height\n2,1,B1,#FF0000,6\n"
                                           "2,2,B2,#FF0000,6\n2,3,B3,#FF0000,6\n"));
  EXPECT_EQ(test::SavedBytes(ByPattern), test::SavedBytes(ByImport));
  // The count includes emptied slots: port 2's text was updated in place, and only ports 1 and 3
  // added one.
  EXPECT_EQ(ByPattern.TextFigures.size(), 3u);
}

}  // namespace
}  // namespace qm
