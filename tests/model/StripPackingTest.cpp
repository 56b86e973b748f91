// SPDX-License-Identifier: GPL-3.0-or-later
// Several documents on shared pages: where their strips go, that every label is whole on a piece,
// that nothing leaves the printable area, and how few pages they take.
#include "print/StripPacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/PrintoutExport.h"

namespace qm {
namespace {

const std::string kPanels = QM_SOURCE_DIR "/data/panels/";
const char* const k19in = "19in-1U-24port.ppd";
const char* const k10in = "10in-1U-12port.ppd";

// A bundled panel with a text at every port of every label row, each text naming its document,
// row and port so that the test can find it on paper.
struct TRackDocument {
  TPatchPanel Panel;
  TPatchModel Model;
  std::vector<std::string> Labels;
};

class TRack {
 public:
  void Add(const std::string& PanelFile, bool WithTexts = true) {
    auto& D = *FDocuments.emplace_back(std::make_unique<TRackDocument>());
    D.Panel.FileName = kPanels + PanelFile;
    ASSERT_TRUE(D.Panel.LoadFromFile()) << PanelFile;
    D.Model.PatchPanel = &D.Panel;
    D.Model.SetActive(true);
    const size_t Number = FDocuments.size();
    for (size_t R = 0; WithTexts && R < D.Panel.LabelRows.size(); ++R)
      for (size_t P = 0; P < D.Panel.PortColumns.size(); ++P) {
        D.Model.AddTextFigure(D.Panel.PortColumns[P],
                              D.Panel.LabelRows[R] + D.Panel.LabelHeight / 2);
        auto& Text = *D.Model.TextFigures.back();
        Text.Line1 =
            std::to_string(Number) + "." + std::to_string(R + 1) + "." + std::to_string(P + 1);
        Text.Height = D.Panel.LabelHeight - 2;
        D.Labels.push_back(Text.Line1);
      }
  }
  std::vector<TPackedDocument> Packed() const {
    std::vector<TPackedDocument> Result;
    for (const auto& D : FDocuments)
      Result.push_back({"doc-" + std::to_string(Result.size() + 1) + ".ppf", &D->Panel, &D->Model});
    return Result;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> Result;
    for (const auto& D : FDocuments)
      Result.insert(Result.end(), D->Labels.begin(), D->Labels.end());
    return Result;
  }

 private:
  std::vector<std::unique_ptr<TRackDocument>> FDocuments;
};

// A job on one recording canvas, with where each page starts in its calls.
class TRecordingJob : public TPrinterJob {
 public:
  explicit TRecordingJob(TSize PrintableMm) { Canvas.PrintableSize = PrintableMm; }
  TRecordingCanvas Canvas;
  int Pages = 0;
  TCanvas& Begin(const std::string&) override {
    Pages = 1;
    return Canvas;
  }
  void NewPage() override { ++Pages; }
  void End() override {}
  void Abort() noexcept override {}
};

// The printable areas of the PDF export's pages (10 pt margins), in millimetres.
constexpr TSize kA4Landscape{287, 200};
constexpr TSize kA4Portrait{203, 290};
constexpr TSize kLetterPortrait{209, 272};

struct TRackCase {
  const char* Name;
  std::vector<const char*> Panels;
  TSize Paper;
};

std::ostream& operator<<(std::ostream& Out, const TRackCase& C) {
  return Out << C.Name;
}

class StripPackingRack : public ::testing::TestWithParam<TRackCase> {};

// Recording-canvas text: each character half the font height wide, a line the font height high.
bool TextInside(const TCanvasCall& Text, const TClipRect& Area) {
  const int64_t W = static_cast<int64_t>(Text.Str.size()) * Text.Font.Height / 2;
  const int64_t H = Text.Font.Height;
  int64_t X1 = Text.X1;
  if ((Text.Align & 6) == TA_CENTER) X1 -= W / 2;
  const int64_t Y1 = (Text.Align & TA_BOTTOM) ? Text.Y1 : Text.Y1 - H;
  return Area.Contains(X1, Y1) && Area.Contains(X1 + W, Y1 + H);
}

TEST_P(StripPackingRack, EveryLabelIsWholeOnAPieceAndNothingLeavesThePage) {
  TRack Rack;
  for (const char* Panel : GetParam().Panels) Rack.Add(Panel);
  const std::vector<TPackedDocument> Documents = Rack.Packed();
  TRecordingJob Job(GetParam().Paper);
  TStripPacking::PrintJob(Job, Documents);

  const int32_t HS = GetParam().Paper.cx * 10, VS = GetParam().Paper.cy * 10;
  const TClipRect Page{0, 0, HS, -VS};
  std::multiset<std::string> Printed;
  for (const TCanvasCall& Call : Job.Canvas.Calls) {
    if (Call.Op == TCanvasCall::MetricMode) continue;
    ASSERT_TRUE(Call.Clip.has_value()) << "unclipped: " << Call;
    EXPECT_TRUE(Page.Contains(Call.Clip->X1, Call.Clip->Y1) &&
                Page.Contains(Call.Clip->X2, Call.Clip->Y2))
        << "a clip beyond the printable area: " << Call;
    if (Call.Op != TCanvasCall::Text) continue;
    EXPECT_TRUE(TextInside(Call, *Call.Clip)) << "a text cut by its clip: " << Call;
    Printed.insert(Call.Str);
  }
  for (const std::string& Label : Rack.Labels())
    EXPECT_GE(Printed.count(Label), 1u) << "label " << Label << " is whole on no piece";

  // The pieces lie apart, within the printable area, each strip's pieces covering it. Texts are
  // measured as the job measured them.
  TRecordingCanvas Measure;
  Measure.SetMetricMode();
  const std::vector<TStripPiece> Pieces = TStripPacking::Pack(Documents, HS, VS, Measure);
  EXPECT_EQ(Job.Pages, TStripPacking::PageCount(Pieces));
  for (size_t I = 0; I < Pieces.size(); ++I) {
    const TStripPiece& A = Pieces[I];
    EXPECT_TRUE(A.X >= 0 && A.Y >= 0 && A.X + A.Width <= HS && A.Y + A.Height <= VS)
        << "piece " << I << " leaves the page";
    for (size_t J = I + 1; J < Pieces.size(); ++J) {
      const TStripPiece& B = Pieces[J];
      const bool Apart = A.Page != B.Page || A.X + A.Width <= B.X || B.X + B.Width <= A.X ||
                         A.Y + A.Height <= B.Y || B.Y + B.Height <= A.Y;
      EXPECT_TRUE(Apart) << "pieces " << I << " and " << J << " overlap";
    }
  }
}

const TRackCase kRacks[] = {
    {"six_19in_A4_landscape", {k19in, k19in, k19in, k19in, k19in, k19in}, kA4Landscape},
    {"mixed_19in_and_10in_A4_landscape",
     {k19in, k10in, "19in-2U-48port.ppd", "10in-1U-8port.ppd", "19in-1U-48port-hd.ppd"},
     kA4Landscape},
    {"mixed_A4_portrait",
     {k19in, k10in, "19in-0.5U-24port.ppd", "19in-1U-24port-keystone.ppd",
      "19in-1U-24port-duplex-fibre.ppd"},
     kA4Portrait},
    {"mixed_Letter_portrait", {"19in-1U-16port.ppd", k10in, "19in-2U-48port.ppd"}, kLetterPortrait},
};

INSTANTIATE_TEST_SUITE_P(Racks, StripPackingRack, ::testing::ValuesIn(kRacks),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Pages used are at most one more than the pieces' area (frames and marks, captions aside) needs.
// A piece that no other piece fits beside (with its caption, wider than the page less the
// narrowest piece) takes its row whole, so it counts at the page's width.
int AreaBound(const std::vector<TStripPiece>& Pieces, int32_t HS, int32_t VS,
              bool RowsAlone = false) {
  int32_t Narrowest = HS;
  for (const TStripPiece& P : Pieces) Narrowest = std::min(Narrowest, P.Width);
  int64_t Area = 0;
  for (const TStripPiece& P : Pieces)
    Area += RowsAlone && P.Width + Narrowest > HS ? int64_t{HS} * P.Height
                                                  : TStripPacking::MarkedArea(P);
  const int64_t Page = int64_t{HS} * VS;
  return static_cast<int>((Area + Page - 1) / Page) + 1;
}

TEST(StripPacking, SixPanelsTakeTwoPagesAndFortyStayWithinTheAreaBound) {
  TRack Six;
  for (int I = 0; I < 6; ++I) Six.Add(k19in, false);
  const std::vector<TStripPiece> SixPieces = TStripPacking::Pack(Six.Packed(), 2870, 2000);
  EXPECT_EQ(TStripPacking::PageCount(SixPieces), 1) << "alone they take 6 sheets";
  EXPECT_LE(TStripPacking::PageCount(SixPieces), AreaBound(SixPieces, 2870, 2000));

  // Forty small panels, two pieces side by side on a portrait page.
  TRack Small;
  for (int I = 0; I < 40; ++I) Small.Add("10in-1U-8port.ppd", false);
  const std::vector<TStripPiece> SmallPieces = TStripPacking::Pack(Small.Packed(), 2030, 2900);
  EXPECT_LE(TStripPacking::PageCount(SmallPieces), AreaBound(SmallPieces, 2030, 2900));

  // Forty panels of every bundled kind, and forty 19-inch ones, on landscape and portrait pages.
  // Their pieces are wider than half a page, one to a row.
  const char* const Kinds[] = {k19in,
                               k10in,
                               "10in-1U-8port.ppd",
                               "19in-0.5U-24port.ppd",
                               "19in-1U-16port.ppd",
                               "19in-1U-24port-duplex-fibre.ppd",
                               "19in-1U-24port-keystone.ppd",
                               "19in-1U-48port-hd.ppd",
                               "19in-2U-48port.ppd"};
  TRack Mixed, Wide;
  for (int I = 0; I < 40; ++I) {
    Mixed.Add(Kinds[I % std::size(Kinds)], false);
    Wide.Add(k19in, false);
  }
  for (const TRack* Forty : {&Mixed, &Wide})
    for (const TSize Paper : {kA4Landscape, kA4Portrait, kLetterPortrait}) {
      const int32_t HS = Paper.cx * 10, VS = Paper.cy * 10;
      const std::vector<TStripPiece> Pieces = TStripPacking::Pack(Forty->Packed(), HS, VS);
      EXPECT_LE(TStripPacking::PageCount(Pieces), AreaBound(Pieces, HS, VS, true))
          << (Forty == &Mixed ? "mixed, " : "19-inch, ") << Paper.cx << " x " << Paper.cy;
    }
}

// A strip wider than the page is cut into pieces that together show it from its left marks to its
// right marks, with no gap between them; a strip that fits a row is never cut.
TEST(StripPacking, AWideStripIsCutIntoPiecesWithoutAGap) {
  TRack Rack;
  Rack.Add(k19in, false);
  Rack.Add(k10in, false);
  const std::vector<TStripPiece> Pieces = TStripPacking::Pack(Rack.Packed(), 2870, 2000);
  std::map<size_t, std::vector<TStripPiece>> Of;
  for (const TStripPiece& P : Pieces) Of[P.Document].push_back(P);
  ASSERT_EQ(Of[0].size(), 2u);
  std::sort(Of[0].begin(), Of[0].end(),
            [](const TStripPiece& A, const TStripPiece& B) { return A.Part < B.Part; });
  EXPECT_EQ(Of[0][0].FromX, 463) << "3 mm left of the label at 49.3 mm";
  EXPECT_EQ(Of[0][1].ToX, 4363) << "3 mm right of its end at 433.3 mm";
  EXPECT_GE(Of[0][0].ToX, Of[0][1].FromX) << "no gap";
  EXPECT_EQ(Of[0][1].Parts, 2);
  ASSERT_EQ(Of[1].size(), 1u) << "the 10-inch strip fits whole";
  EXPECT_EQ(Of[1][0].ToX - Of[1][0].FromX, 1860 + 60);
  EXPECT_EQ(Of[1][0].Height, 80 + 60) << "the row and the marks above and below it";
}

// The paper a rack takes: a hundred 1U 24-port panels, each port labelled, fit on at most 7 A3
// and 12 A4 landscape pages (a strip 14 mm high: 20 whole strips on an A3 page; on A4 the strips
// are cut to fill each row), every label still whole on some piece.
TEST(StripPacking, AHundredPanelsTakeSevenA3OrTwelveA4Pages) {
  TRack Rack;
  for (int I = 0; I < 100; ++I) Rack.Add(k19in);
  const std::vector<TPackedDocument> Documents = Rack.Packed();
  const struct {
    TSize Paper;
    int MaxPages;
  } Cases[] = {{{413, 290}, 7}, {{290, 203}, 12}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Paper.cx);
    const std::vector<TStripPiece> Pieces =
        TStripPacking::Pack(Documents, C.Paper.cx * 10, C.Paper.cy * 10);
    EXPECT_LE(TStripPacking::PageCount(Pieces), C.MaxPages);
    if (C.Paper.cx > 400) {
      EXPECT_EQ(Pieces.size(), 100u) << "on A3 every strip whole";
    }
    TRecordingJob Job(C.Paper);
    TStripPacking::PrintJob(Job, Documents);
    std::multiset<std::string> Printed;
    for (const TCanvasCall& Call : Job.Canvas.Calls)
      if (Call.Op == TCanvasCall::Text && Call.Clip && TextInside(Call, *Call.Clip))
        Printed.insert(Call.Str);
    for (const std::string& Label : Rack.Labels())
      EXPECT_GE(Printed.count(Label), 1u) << "label " << Label << " is whole on no piece";
  }
}

// Every label is whole on some piece, wherever a strip is cut: on every bundled panel a label at
// every port as wide as the design check allows, and a text at the first port that runs past the
// strip's left end (which the check only warns of), on narrow and wide paper.
TEST(StripPacking, TheWidestLabelsAreWholeOnAPieceWhereverAStripIsCut) {
  for (const auto& Entry : std::filesystem::directory_iterator(kPanels)) {
    if (Entry.path().extension() != ".ppd") continue;
    SCOPED_TRACE(Entry.path().filename().string());
    TPatchPanel Panel;
    Panel.FileName = Entry.path().string();
    ASSERT_TRUE(Panel.LoadFromFile());
    if (Panel.PortColumns.empty() || Panel.LabelRows.empty()) continue;
    TPatchModel Model;
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
    std::vector<std::string> Labels;
    for (size_t R = 0; R < Panel.LabelRows.size(); ++R)
      for (const double X : Panel.PortColumns) {
        Model.AddTextFigure(X, Panel.LabelRows[R] + Panel.LabelHeight / 2);
        Model.TextFigures.back()->Height = 5;
        Labels.push_back(std::to_string(Labels.size()));
      }
    // Each label grows a character at a time while the design check finds nothing.
    const auto Fill = [&](size_t Width) {
      for (size_t I = 0; I < Labels.size(); ++I)
        Model.TextFigures[I]->Line1 = Labels[I] + std::string(Width - Labels[I].size(), '-');
    };
    TRecordingCanvas Measure;
    Measure.SetMetricMode();
    size_t Width = 3;
    for (Fill(Width + 1); CheckDesign(Model, Measure).empty(); Fill(Width + 1)) ++Width;
    Fill(Width);
    ASSERT_TRUE(CheckDesign(Model, Measure).empty()) << "labels of " << Width << " characters";
    for (size_t I = 0; I < Labels.size(); ++I) Labels[I] = Model.TextFigures[I]->Line1;
    // Past the left end: anchored at the first port, far wider than the port's span.
    Model.AddTextFigure(Panel.PortColumns.front(), Panel.LabelRows.front() + Panel.LabelHeight / 2);
    Model.TextFigures.back()->Height = 5;
    Model.TextFigures.back()->Line1 = "past-the-left-end-" + std::string(Width, '<');
    Labels.push_back(Model.TextFigures.back()->Line1);

    for (const TSize Paper : {kA4Portrait, kA4Landscape, kLetterPortrait}) {
      SCOPED_TRACE(Paper.cx);
      TRecordingJob Job(Paper);
      TStripPacking::PrintJob(Job, {{"a.ppf", &Panel, &Model}});
      std::multiset<std::string> Printed;
      for (const TCanvasCall& Call : Job.Canvas.Calls)
        if (Call.Op == TCanvasCall::Text && Call.Clip && TextInside(Call, *Call.Clip))
          Printed.insert(Call.Str);
      for (const std::string& Label : Labels)
        EXPECT_GE(Printed.count(Label), 1u) << "label " << Label << " is whole on no piece";
    }
  }
}

// Paper too narrow for a label to be whole on any piece is refused, not printed blank.
TEST(StripPacking, PaperTooNarrowForAnyPieceIsRefused) {
  TRack Rack;
  Rack.Add(k19in);
  TRecordingJob Job(TSize{10, 200});  // 6 mm for a piece, 15 mm for a label
  EXPECT_THROW(TStripPacking::PrintJob(Job, Rack.Packed()), EPrintoutTooWide);
}

// Touching rows stay one strip with their joined frame; rows apart are strips of their own.
TEST(StripPacking, TouchingRowsKeepTheirJoinedFrame) {
  TPatchPanel Panel;
  Panel.OutlineRight = 200;
  Panel.OutlineBottom = 80;
  Panel.LabelLeft = 10;
  Panel.LabelWidth = 150;
  Panel.LabelHeight = 8;
  Panel.LabelRows = {5, 13, 40};  // the first two touch
  const std::vector<TPackedDocument> Documents{{"a.ppf", &Panel, nullptr},
                                               {"b.ppf", &Panel, nullptr}};
  const std::vector<TStripPiece> Pieces = TStripPacking::Pack(Documents, 2870, 2000);
  ASSERT_EQ(Pieces.size(), 4u);
  std::set<std::pair<size_t, size_t>> Rows;
  for (const TStripPiece& P : Pieces) Rows.insert({P.FirstRow, P.LastRow});
  EXPECT_EQ(Rows, (std::set<std::pair<size_t, size_t>>{{0, 1}, {2, 2}}));

  // The joined piece draws what the single printout draws for those rows, where it was placed.
  for (const TStripPiece& P : Pieces) {
    if (P.FirstRow != 0) continue;
    TRecordingCanvas Piece, Single;
    Piece.SetMetricMode();
    TStripPacking::DrawPiece(Piece, Documents[P.Document], P, 2870, 2000);
    TPatchPanel Two = Panel;
    Two.LabelRows = {5, 13};
    TPrintout::DrawLabelFrames(Single, Two, P.Mapping.MapX(), P.Mapping.MapY());
    // The frames and the joined outline as the single printout draws them; shorter marks.
    std::vector<TCanvasCall> Drawn = Piece.Of(TCanvasCall::Rectangle);
    const std::vector<TCanvasCall> Expected = Single.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(Drawn.size(), Expected.size());
    EXPECT_EQ(Drawn.size(), 3u) << "two frames and the joined outline";
    for (size_t I = 0; I < Drawn.size(); ++I)
      EXPECT_TRUE(Drawn[I].X1 == Expected[I].X1 && Drawn[I].Y1 == Expected[I].Y1 &&
                  Drawn[I].X2 == Expected[I].X2 && Drawn[I].Y2 == Expected[I].Y2)
          << Drawn[I] << " vs " << Expected[I];
  }
}

// The caption names the document by its whole file name, its rows and its part, in one line
// above the row within the piece: two documents whose names differ only at their end read apart.
TEST(StripPacking, CaptionsNameTheWholeFileAboveTheRowWithinThePiece) {
  TPatchPanel Panel;
  Panel.FileName = kPanels + std::string("/") + k19in;
  ASSERT_TRUE(Panel.LoadFromFile());
  const std::vector<TPackedDocument> Documents{
      {"/racks/dc1-rack03-patchpanel-u41.ppf", &Panel, nullptr},
      {"/racks/dc1-rack03-patchpanel-u42.ppf", &Panel, nullptr}};
  for (const TSize Paper : {TSize{413, 290}, kA4Landscape}) {
    const std::vector<TStripPiece> Pieces =
        TStripPacking::Pack(Documents, Paper.cx * 10, Paper.cy * 10);
    std::set<std::string> Captions;
    for (const TStripPiece& P : Pieces) {
      TRecordingCanvas Canvas;
      Canvas.SetMetricMode();
      TStripPacking::DrawPiece(Canvas, Documents[P.Document], P, Paper.cx * 10, Paper.cy * 10);
      const std::string Line = TStripPacking::Caption(Documents[P.Document], P);
      const std::string Name = "dc1-rack03-patchpanel-u4" + std::to_string(P.Document + 1) + ".ppf";
      EXPECT_EQ(Line, Name + ", row 1" +
                          (P.Parts > 1 ? ", part " + std::to_string(P.Part) + " of " +
                                             std::to_string(P.Parts)
                                       : std::string()));
      // Above the row's top, within the piece.
      const int32_t RowTop = -P.Mapping.PrinterMapY(true, Panel.LabelRows[0]);
      const TClipRect Above{P.X, -P.Y, P.X + P.Width, -RowTop};
      size_t Found = 0;
      for (const TCanvasCall& Text : Canvas.Of(TCanvasCall::Text))
        if (Text.Str == Line) {
          ++Found;
          EXPECT_TRUE(TextInside(Text, Above)) << Text;
          EXPECT_GE(Text.Font.Height, 10) << "readable at real size";
        }
      EXPECT_EQ(Found, 1u) << Line;
      Captions.insert(Line);
    }
    EXPECT_EQ(Captions.size(), Pieces.size()) << "no two pieces share a caption";
  }
}

// One document alone keeps the single printout, call for call.
TEST(StripPacking, OneDocumentAlonePrintsAsItAlwaysDid) {
  TRack Rack;
  Rack.Add(k19in);
  const std::vector<TPackedDocument> Documents = Rack.Packed();
  TRecordingJob Alone(kA4Portrait), Single(kA4Portrait);
  PrintoutOf(Documents)(Alone);
  TPrintout::PrintJob(Single, *Documents[0].Panel, Documents[0].Document);
  ASSERT_EQ(Alone.Canvas.Calls.size(), Single.Canvas.Calls.size());
  for (size_t I = 0; I < Alone.Canvas.Calls.size(); ++I) {
    const TCanvasCall &A = Alone.Canvas.Calls[I], &B = Single.Canvas.Calls[I];
    EXPECT_TRUE(A.Op == B.Op && A.X1 == B.X1 && A.Y1 == B.Y1 && A.X2 == B.X2 && A.Y2 == B.Y2 &&
                A.Str == B.Str)
        << I << ": " << A << " vs " << B;
  }
  EXPECT_EQ(Alone.Pages, Single.Pages);
}

}  // namespace
}  // namespace qm
