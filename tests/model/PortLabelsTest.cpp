// SPDX-License-Identifier: GPL-3.0-or-later
// Labels anchored at ports: rows and ports to points on the bundled 1U and 2U panels, merged
// fills, replacement, refusals that change nothing, and export then import.
#include "labels/PortLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/PatchModel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

const std::string kPanel1U = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";

// A new document on a bundled panel, with its live figures.
class TDocument : public test::TNewDocument {
 public:
  using TNewDocument::TNewDocument;
  std::vector<const TTextFigure*> Texts() const { return Live(Model.TextFigures); }
  std::vector<const TColorFigure*> Fields() const { return Live(Model.ColorFigures); }

 private:
  template <typename T>
  static std::vector<const T*> Live(const std::vector<std::unique_ptr<T>>& List) {
    std::vector<const T*> Result;
    for (const auto& F : List)
      if (F) Result.push_back(F.get());
    return Result;
  }
};

TLabelSheet Sheet(const char* Csv) {
  return ReadLabelSheet(Csv);
}

// A label's point is where a click near the port snaps, on the 1U and on the 2U panel.
TEST(PortLabels, PointsAreWhereClicksOnThePortSnap) {
  const struct {
    const std::string& Panel;
    int32_t Row, Port;
    double X, Y;
  } Cases[] = {
      {kPanel1U, 1, 1, 57.3, 11},   {kPanel1U, 1, 2, 73.3, 11},    {kPanel1U, 1, 24, 425.3, 11},
      {kPanel2U, 1, 1, 57.3, 11},   {kPanel2U, 2, 1, 57.3, 55.45}, {kPanel2U, 2, 24, 425.3, 55.45},
      {kPanel2U, 1, 13, 249.3, 11},
  };
  for (const auto& C : Cases) {
    TDocument D(C.Panel);
    const TPortPoint P = PortPoint(D.Panel, C.Row, C.Port);
    EXPECT_DOUBLE_EQ(P.X, C.X) << C.Row << "/" << C.Port;
    EXPECT_DOUBLE_EQ(P.Y, C.Y) << C.Row << "/" << C.Port;
    double SX = P.X + 3.5, SY = P.Y - 2.5;  // off the point, nearer to it than to anything else
    D.Model.SnapToGrid(SX, SY);
    EXPECT_EQ(SX, P.X);
    EXPECT_EQ(SY, P.Y);
  }
}

TEST(PortLabels, SpansRunFromMidpointToMidpointAndMirrorAtTheEnds) {
  TDocument D(kPanel1U);  // columns 57.3, 73.3, ..., 425.3
  const struct {
    int32_t Port;
    double Left, Right;
  } Cases[] = {{1, 49.3, 65.3}, {2, 65.3, 81.3}, {23, 401.3, 417.3}, {24, 417.3, 433.3}};
  for (const auto& C : Cases) {
    const TPortSpan S = PortSpan(D.Panel, C.Port);
    EXPECT_NEAR(S.Left, C.Left, 1e-9) << C.Port;
    EXPECT_NEAR(S.Right, C.Right, 1e-9) << C.Port;
  }
  // Uneven pitch: the outer ends mirror their neighbour's.
  D.Panel.PortColumns = {10, 20, 50};
  EXPECT_DOUBLE_EQ(PortSpan(D.Panel, 1).Left, 5);
  EXPECT_DOUBLE_EQ(PortSpan(D.Panel, 2).Right, 35);
  EXPECT_DOUBLE_EQ(PortSpan(D.Panel, 3).Right, 65);
  D.Panel.PortColumns = {10};
  D.Panel.PortRadius = 2.5;
  EXPECT_DOUBLE_EQ(PortSpan(D.Panel, 1).Left, 5);
  EXPECT_DOUBLE_EQ(PortSpan(D.Panel, 1).Right, 15);
}

TEST(PortLabels, ImportPlacesTextsAtTheirPortsOnBothRowsOfA2UPanel) {
  TDocument D(kPanel2U);
  D.Model.Changed = false;
  ApplyLabelSheet(D.Model, Sheet("row,port,text,line2,color,height\n"
                                 "2,24,Last,,#0000FF,\n"
                                 "1,1,First,Desk 1,,5.5\n"));
  EXPECT_TRUE(D.Model.Changed);
  EXPECT_EQ(D.Model.ActiveFigure, nullptr);
  const auto Texts = D.Texts();
  ASSERT_EQ(Texts.size(), 2u);
  // Row and port order, whatever the sheet's.
  EXPECT_EQ(Texts[0]->Line1, "First");
  EXPECT_EQ(Texts[0]->Line2, "Desk 1");
  EXPECT_DOUBLE_EQ(Texts[0]->X, 57.3);
  EXPECT_DOUBLE_EQ(Texts[0]->Y, 11);
  EXPECT_EQ(Texts[0]->Height, 5.5);
  EXPECT_EQ(Texts[0]->Color, 0u);
  EXPECT_EQ(Texts[1]->Line1, "Last");
  EXPECT_DOUBLE_EQ(Texts[1]->X, 425.3);
  EXPECT_DOUBLE_EQ(Texts[1]->Y, 55.45);
  EXPECT_EQ(Texts[1]->Height, 8) << "the panel's label height, as a new text";
  EXPECT_EQ(Texts[1]->Color, 0xFF0000u);
  EXPECT_FALSE(Texts[0]->Selected || Texts[1]->Selected);
}

TEST(PortLabels, NeighbouringPortsOfOneRowAndFillShareOneField) {
  TDocument D(kPanel2U);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n"
                                 "1,1,a,#FF0000\n1,2,b,#ff0000\n1,3,c,#0000FF\n1,4,d,\n"
                                 "1,5,,#FF0000\n"  // a fill without a text
                                 "1,24,x,#00FF00\n1,23,y,#00FF00\n"
                                 "2,3,z,#0000FF\n"));  // another row: its own field
  struct TField {
    double Left, Right, Y;
    uint32_t Color;
  };
  const TField Expected[] = {
      {49.3, 81.3, 11, 0x0000FF},   {81.3, 97.3, 11, 0xFF0000},    {113.3, 129.3, 11, 0x0000FF},
      {401.3, 433.3, 11, 0x00FF00}, {81.3, 97.3, 55.45, 0xFF0000},
  };
  const auto Fields = D.Fields();
  ASSERT_EQ(Fields.size(), std::size(Expected));
  for (size_t I = 0; I < Fields.size(); ++I) {
    EXPECT_NEAR(Fields[I]->X - Fields[I]->Length / 2, Expected[I].Left, 1e-9) << I;
    EXPECT_NEAR(Fields[I]->X + Fields[I]->Length / 2, Expected[I].Right, 1e-9) << I;
    EXPECT_DOUBLE_EQ(Fields[I]->Y, Expected[I].Y) << I;
    EXPECT_EQ(Fields[I]->Height, 8) << I;
    EXPECT_EQ(Fields[I]->Color, Expected[I].Color) << I;
  }
  EXPECT_EQ(D.Texts().size(), 7u);
}

// An import updates: the text at a port gets the sheet's lines and keeps its place, height and
// colour unless the sheet gives them; a second text stacked there goes.
TEST(PortLabels, AnImportUpdatesTheTextAtAPortInsteadOfStackingAnother) {
  TDocument D(kPanel1U);
  // Placed as a click on port 3 would place them: two stacked, and one between two ports.
  for (const double X : {89.3, 89.3, 97.3}) {
    D.Model.AddTextFigure(X, 11);
    D.Model.TextFigures.back()->Line1 = "old";
    D.Model.TextFigures.back()->Color = 0x123456;
    D.Model.TextFigures.back()->Height = 3;
  }
  const TTextFigure* First = D.Model.TextFigures[0].get();
  ASSERT_EQ(D.Model.ActiveFigure, D.Model.TextFigures[2].get());
  D.Model.SetActiveFigure(D.Model.TextFigures[1].get());  // the one that goes
  ApplyLabelSheet(D.Model, Sheet("row,port,text\n1,3,new\n"));
  const auto Texts = D.Texts();
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_EQ(Texts[0], First) << "replaced where it was";
  EXPECT_EQ(Texts[0]->Line1, "new");
  EXPECT_EQ(Texts[0]->Height, 3);
  EXPECT_EQ(Texts[0]->Color, 0x123456u);
  EXPECT_EQ(Texts[1]->Line1, "old") << "between two ports: not a port's label";
  EXPECT_EQ(D.Model.ActiveFigure, nullptr);

  // The same sheet again changes nothing; a line without text takes the label away.
  const auto Before = test::SavedBytes(D.Model);
  ApplyLabelSheet(D.Model, Sheet("row,port,text\n1,3,new\n"));
  EXPECT_EQ(test::SavedBytes(D.Model), Before);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,color,height\n1,3,new,#FF0000,6\n"));
  EXPECT_EQ(First->Color, 0x0000FFu) << "the sheet's colour";
  EXPECT_EQ(First->Height, 6) << "and height";
  ApplyLabelSheet(D.Model, Sheet("row,port,text,line2\n1,3,,\n"));
  EXPECT_EQ(D.Texts().size(), 1u);
}

TEST(PortLabels, ASheetWithFillsDecidesTheBackgroundOfThePortsItNames) {
  TDocument D(kPanel1U);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,1,a,#FF0000\n1,2,b,#FF0000\n"
                                 "1,3,c,#FF0000\n1,4,d,#FF0000\n1,8,e,#00FF00\n"));
  ASSERT_EQ(D.Fields().size(), 2u);
  // Port 2 turns blue and port 8 loses its fill; ports 1, 3 and 4 keep their red.
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,2,b,#0000FF\n1,8,e,\n"));
  std::vector<std::pair<double, uint32_t>> Fields;
  for (const TColorFigure* F : D.Fields()) Fields.emplace_back(F->Length, F->Color);
  std::sort(Fields.begin(), Fields.end());
  EXPECT_EQ(Fields, (std::vector<std::pair<double, uint32_t>>{
                        {16, 0x0000FF}, {16, 0xFF0000}, {32, 0x0000FF}}));
  // The same sheet again leaves every field where it is: no slot is emptied, none added.
  const size_t Slots = D.Model.ColorFigures.size();
  const auto Before = test::SavedBytes(D.Model);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,2,b,#0000FF\n1,8,e,\n"));
  EXPECT_EQ(D.Model.ColorFigures.size(), Slots);
  EXPECT_EQ(test::SavedBytes(D.Model), Before);
  // Without a fill column the backgrounds stay, as do fields not covering whole ports.
  D.Model.AddColorFigure(100, 11);
  const size_t Count = D.Fields().size();
  ApplyLabelSheet(D.Model, Sheet("row,port,text\n1,2,bb\n1,3,cc\n"));
  EXPECT_EQ(D.Fields().size(), Count);
}

struct TPanelRefusal {
  const char* Csv;
  int32_t Line;
  const char* Column;
  const char* Reason;
};

TEST(PortLabels, LabelsOffThePanelOrTwiceAreRefusedWithTheirLine) {
  const TPanelRefusal Cases[] = {
      {"row,port,text\n1,1,a\n3,1,b\n", 3, "row",
       "there is no row 3 on this panel; its label rows are 1 to 2"},
      {"row,port,text\n0,1,b\n", 2, "row", "there is no row 0"},
      {"row,port,text\n1,25,a\n", 2, "port",
       "there is no port 25 on this panel; its ports are 1 to 24"},
      {"row,port,text\n1,-1,a\n", 2, "port", "there is no port -1"},
      {"row,port,text\n1,1,a\n2,1,b\n\n1,1,c\n", 5, "port",
       "row 1, port 1 is given on line 2 already"},
      // The earliest fault wins, be it a duplicate or a port off the panel.
      {"row,port,text\n1,1,a\n1,1,b\n1,99,c\n", 3, "port", "is given on line 2"},
      {"row,port,text\n1,99,c\n1,1,a\n1,1,b\n", 2, "port", "there is no port 99"},
      // A text at most twice as high as the strip (8 mm here), as the edit dialog takes it.
      {"row,port,text,height\n1,1,a,16\n1,2,b,16.5\n", 3, "height",
       "a text height of 16.5 mm is more than twice the label strip's height; on this panel it "
       "is at most 16 mm"},
      {"row;port;Height;text\n1;1;16,01;a\n", 2, "height", "16.01 mm is more than twice"},
      {"row,port,text,height\n1,1,a,1000\n1,99,c,\n", 2, "height", "1000 mm is more than"},
      {"row,port,text,height\n1,99,c,\n1,1,a,1000\n", 2, "port", "there is no port 99"},
  };
  for (const auto& C : Cases) {
    TDocument D(kPanel2U);
    ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,1,keep,#FF0000\n"));
    D.Model.Changed = false;
    const auto Before = test::SavedBytes(D.Model);
    try {
      ApplyLabelSheet(D.Model, Sheet(C.Csv));
      ADD_FAILURE() << "accepted: " << C.Csv;
    } catch (const ELabelSheetError& E) {
      EXPECT_EQ(E.Line(), C.Line) << C.Csv;
      EXPECT_EQ(E.Column(), C.Column) << C.Csv;
      EXPECT_NE(E.Reason().find(C.Reason), std::string::npos) << C.Csv << "\n" << E.Reason();
    }
    EXPECT_EQ(test::SavedBytes(D.Model), Before) << C.Csv;
    EXPECT_FALSE(D.Model.Changed);
  }
  TDocument One(kPanel1U);
  try {
    ApplyLabelSheet(One.Model, Sheet("row,port,text\n2,1,a\n"));
    ADD_FAILURE() << "a second row on a panel of one";
  } catch (const ELabelSheetError& E) {
    EXPECT_EQ(E.Reason(), "there is no row 2 on this panel; its only label row is 1");
  }
}

TEST(PortLabels, NoPanelNoLabels) {
  TPatchPanel Unloaded;
  TPatchModel Model;
  Model.PatchPanel = &Unloaded;
  EXPECT_THROW(ApplyLabelSheet(Model, Sheet("row,port,text\n1,1,a\n")), ELabelSheetError);
  EXPECT_TRUE(Model.TextFigures.empty());
}

TEST(PortLabels, ImportDoesNotDependOnTheOrderOfTheLines) {
  std::vector<std::string> Lines;
  for (int Row = 1; Row <= 2; ++Row)
    for (int Port = 1; Port <= 24; ++Port)
      Lines.push_back(std::to_string(Row) + "," + std::to_string(Port) + ",P" +
                      std::to_string(Port) + "," + (Port % 5 < 3 ? "#C0FFC0" : "") + "\n");
  std::string Sorted = "row,port,text,fill\n";
  for (const auto& L : Lines) Sorted += L;
  std::shuffle(Lines.begin(), Lines.end(), std::mt19937(7));
  std::string Shuffled = "fill,text,port,row\n";
  for (const auto& L : Lines) {
    // The same line with its columns the other way round.
    std::vector<std::string> F;
    size_t Start = 0;
    for (size_t End; (End = L.find_first_of(",\n", Start)) != std::string::npos; Start = End + 1)
      F.push_back(L.substr(Start, End - Start));
    Shuffled += F[3] + "," + F[2] + "," + F[1] + "," + F[0] + "\n";
  }
  TDocument A(kPanel2U), B(kPanel2U);
  ApplyLabelSheet(A.Model, Sheet(Sorted.c_str()));
  ApplyLabelSheet(B.Model, Sheet(Shuffled.c_str()));
  EXPECT_EQ(test::SavedBytes(A.Model), test::SavedBytes(B.Model));
}

TEST(PortLabels, ExportThenImportGivesTheSameFigures) {
  TDocument D(kPanel2U);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,line2,color,fill,height\n"
                                 "1,1,\"Room 4, Desk 7\",\"say \"\"hi\"\"\",#FF0000,#C0FFC0,\n"
                                 "1,2,B\xC3\xBCro \xE2\x82\xAC,,,#C0FFC0,6.125\n"
                                 "1,3,,,,#C0FFC0,\n"
                                 "1,4,,only line 2,#00FF00,,\n"
                                 "2,24, padded ,,,#FFC0C0,2.6\n"));
  const TLabelExport Out = ExportLabelSheet(D.Model);
  EXPECT_EQ(Out.LeftOut, 0);
  EXPECT_EQ(Out.Sheet.Labels.size(), 5u);

  TDocument Again(kPanel2U);
  ApplyLabelSheet(Again.Model, ReadLabelSheet(WriteLabelSheet(Out.Sheet)));
  EXPECT_EQ(test::SavedBytes(Again.Model), test::SavedBytes(D.Model));
  EXPECT_EQ(WriteLabelSheet(ExportLabelSheet(Again.Model).Sheet), WriteLabelSheet(Out.Sheet));
}

TEST(PortLabels, ExportLeavesOutAndCountsWhatIsNoPortLabel) {
  TDocument D(kPanel1U);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,1,a,#FF0000\n1,2,b,\n"));
  D.Model.AddTextFigure(57.3, 11);  // a second text at port 1
  D.Model.TextFigures.back()->Line1 = "stacked";
  D.Model.AddTextFigure(65.3, 11);  // between ports 1 and 2
  D.Model.TextFigures.back()->Line1 = "between";
  D.Model.AddTextFigure(73.3, 11);  // nothing the sheet can hold
  D.Model.AddBarFigure(57.3, 11);
  D.Model.AddColorFigure(57.3, 11);   // 4 x radius long: not a port's stretch
  D.Model.BarFigures.back().reset();  // an empty slot is no figure
  D.Model.AddBarFigure(73.3, 11);
  const TLabelExport Out = ExportLabelSheet(D.Model);
  EXPECT_EQ(Out.LeftOut, 5);
  EXPECT_EQ(WriteLabelSheet(Out.Sheet),
            "\xEF\xBB\xBFrow,port,text,line2,color,fill,height\r\n"
            "1,1,a,,,#FF0000,\r\n"
            "1,2,b,,,,\r\n");
}

// A text the import would refuse (above twice the strip's height, or below the smallest height
// that prints, read from a file) is no port label.
TEST(PortLabels, ExportLeavesOutATextHeightAnImportRefuses) {
  TDocument D(kPanel2U);
  ApplyLabelSheet(D.Model,
                  Sheet("row,port,text,height\n1,1,at most,16\n1,2,taller,8\n1,3,tiny,8\n"));
  D.Model.TextFigures[1]->Height = 16.25;
  D.Model.TextFigures[2]->Height = 2;
  const TLabelExport Out = ExportLabelSheet(D.Model);
  EXPECT_EQ(Out.LeftOut, 2);
  EXPECT_EQ(WriteLabelSheet(Out.Sheet),
            "\xEF\xBB\xBFrow,port,text,line2,color,fill,height\r\n"
            "1,1,at most,,,,16\r\n");
}

const std::string kPanel1U48 = QM_SOURCE_DIR "/data/panels/19in-1U-48port-hd.ppd";

// Where each port number of a numbered sheet lands, as "row/port".
std::vector<std::string> Places(const TLabelSheet& Placed) {
  std::vector<std::string> Result;
  for (const TPortLabel& L : Placed.Labels)
    Result.push_back(std::to_string(L.Row) + "/" + std::to_string(L.Port));
  return Result;
}

// Both bundled 48-port panels have two label rows of 24 ports: numbered along the rows, or odd
// ports on top and even ones below.
TEST(PortLabels, NumbersRunAlongTheRowsOrAlternateBetweenTwo) {
  const TLabelSheet Numbered =
      ReadLabelSheet("Name,Device,Label\n1,p,a\n2,p,b\n3,p,c\n24,p,d\n25,p,e\n47,p,f\n48,p,g\n");
  const struct {
    TNumbering Numbering;
    std::vector<std::string> Expected;
  } Cases[] = {
      {TNumbering::Rows, {"1/1", "1/2", "1/3", "1/24", "2/1", "2/23", "2/24"}},
      {TNumbering::Alternate, {"1/1", "2/1", "1/2", "2/12", "1/13", "1/24", "2/24"}},
  };
  for (const std::string& Panel : {kPanel2U, kPanel1U48})
    for (const auto& C : Cases) {
      TDocument D(Panel);
      ASSERT_EQ(D.Panel.LabelRows.size(), 2u) << Panel;
      ASSERT_EQ(D.Panel.PortColumns.size(), 24u) << Panel;
      const TLabelSheet Placed = PlaceNumberedLabels(Numbered, D.Panel, C.Numbering);
      EXPECT_EQ(Places(Placed), C.Expected) << Panel;
      EXPECT_FALSE(Placed.Numbered);
      ApplyLabelSheet(D.Model, Placed);
      // Port 2 is the second port of the top row, or the first one below.
      const TPortPoint P =
          C.Numbering == TNumbering::Rows ? PortPoint(D.Panel, 1, 2) : PortPoint(D.Panel, 2, 1);
      const auto Texts = D.Texts();
      EXPECT_EQ(std::count_if(Texts.begin(), Texts.end(),
                              [&](const TTextFigure* T) {
                                return T->Line1 == "b" && T->X == P.X && T->Y == P.Y;
                              }),
                1)
          << Panel;
    }
  // On a panel of one row of 24, rows numbering is the port itself.
  TDocument One(kPanel1U);
  const TLabelSheet Small = ReadLabelSheet("Name,Device,Label\nPort 24,p,x\nPort 3,p,y\n");
  EXPECT_EQ(Places(PlaceNumberedLabels(Small, One.Panel, TNumbering::Rows)),
            (std::vector<std::string>{"1/24", "1/3"}));
}

TEST(PortLabels, NumbersOffThePanelTwiceOrAlternatingOnOneRowAreRefused) {
  const struct {
    const std::string& Panel;
    TNumbering Numbering;
    const char* Csv;
    int32_t Line;
    const char* Column;
    const char* Reason;
  } Cases[] = {
      {kPanel2U, TNumbering::Rows, "Name,Device,Label\nP1,s,a\nP49,s,b\n", 3, "Name",
       "there is no port 49 on this panel; its ports are 1 to 48"},
      {kPanel2U, TNumbering::Alternate, "NAME,Device,Label\nP49,s,b\n", 2, "NAME",
       "there is no port 49 on this panel; its ports are 1 to 48"},
      {kPanel1U, TNumbering::Rows, "Name,Device,Label\nP0,s,b\n", 2, "Name",
       "there is no port 0 on this panel; its ports are 1 to 24"},
      {kPanel2U, TNumbering::Rows, "Name,Device,Label\nPort 7,s,a\nPort 8,s,b\nFP07,s,c\n", 4,
       "Name", "port 7 is given on line 2 already"},
      // The empty label of the first line names the port all the same.
      {kPanel2U, TNumbering::Rows, "Name,Device,Label\nPort 7,s,\nPort 7,s,c\n", 3, "Name",
       "port 7 is given on line 2 already"},
      {kPanel1U, TNumbering::Alternate, "Name,Device,Label\nP1,s,a\n", 0, "",
       "alternate numbering (odd ports on the top row, even ones below) needs a panel of two "
       "label rows; this one has 1"},
  };
  for (const auto& C : Cases) {
    TDocument D(C.Panel);
    try {
      PlaceNumberedLabels(Sheet(C.Csv), D.Panel, C.Numbering);
      ADD_FAILURE() << "accepted: " << C.Csv;
    } catch (const ELabelSheetError& E) {
      EXPECT_EQ(E.Line(), C.Line) << C.Csv;
      EXPECT_EQ(E.Column(), C.Column) << C.Csv;
      EXPECT_EQ(E.Reason(), C.Reason) << C.Csv;
    }
  }
}

// Each device's ports are numbered on their own: one port number in two devices is no clash.
TEST(PortLabels, EachDeviceIsPlacedOnItsOwn) {
  const TLabelSheet Both =
      Sheet("Device,Name,Label\nsw1,Port 1,a\nsw2,Port 1,b\nsw1,Port 2,c\nsw2,Port 1,d\n");
  TDocument D(kPanel2U);
  const TLabelSheet First = PlaceNumberedLabels(Both, D.Panel, TNumbering::Rows, 0);
  ASSERT_EQ(First.Labels.size(), 2u);
  EXPECT_EQ(First.Labels[0].Line1 + First.Labels[1].Line1, "ac");
  try {
    PlaceNumberedLabels(Both, D.Panel, TNumbering::Rows, 1);
    ADD_FAILURE() << "sw2 names port 1 twice";
  } catch (const ELabelSheetError& E) {
    EXPECT_STREQ(E.what(), "line 5, column 'Name': port 1 is given on line 3 already");
  }
}

// An empty label puts no text and takes none away; the port's fill is the Color column's.
TEST(PortLabels, AnEmptyLabelKeepsTheTextAndTheColourFills) {
  TDocument D(kPanel1U);
  ApplyLabelSheet(D.Model, Sheet("row,port,text,fill\n1,1,old 1,#0000FF\n1,2,old 2,#0000FF\n"));
  const TLabelSheet Export = Sheet(
      "Name,Device,Label,Color\n"
      "Port 1,sw1,,\n"
      "Port 2,sw1,,00ff00\n"
      "Port 3,sw1,new 3,#00FF00\n"
      "Port 4,sw1,,\n");
  ApplyLabelSheet(D.Model, PlaceNumberedLabels(Export, D.Panel, TNumbering::Rows));

  // The same ports as the program's own sheet would say them, with the texts kept by hand.
  TDocument Own(kPanel1U);
  ApplyLabelSheet(Own.Model, Sheet("row,port,text,fill\n1,1,old 1,\n1,2,old 2,#00FF00\n"
                                   "1,3,new 3,#00FF00\n1,4,,\n"));
  EXPECT_EQ(test::SavedBytes(D.Model), test::SavedBytes(Own.Model));
  ASSERT_EQ(D.Texts().size(), 3u);
  ASSERT_EQ(D.Fields().size(), 1u);
  EXPECT_EQ(D.Fields()[0]->Color, 0x00FF00u);
}

}  // namespace
}  // namespace qm
