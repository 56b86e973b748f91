// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/StripPacking.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "canvas/Cp1252.h"
#include "core/PathText.h"
#include "core/Stream.h"
#include "core/Translate.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// Tenths of a millimetre. The pieces keep a little off the edges of the printable area. Side by
// side they keep apart; stacked, each piece's marks end where the next one's begin.
constexpr int32_t kPageMargin = 20;
constexpr int32_t kGap = 30;
constexpr int32_t kShelfGap = 0;
// The cut marks of packed pieces reach from 1 mm to 3 mm beyond a row (the single printout's
// reach 10 mm): a 1U strip then takes 14 mm of the page's height, and 20 of them share an A3
// page. The caption stands in the band above the row, between its end marks.
constexpr double kMarkReach = 3;
constexpr double kMarkStart = 1;
constexpr int32_t kCaptionFont = 18;     // 1.8 mm, readable at real size
constexpr int32_t kMinCaptionFont = 10;  // a long name on a short piece, smaller
constexpr int32_t kCaptionInset = 15;    // right of the left end mark
constexpr int32_t kCaptionLift = 8;      // its foot above the row's top
// A strip too long for a row is cut to fill the room left in the row, if that room is at least
// this wide; a strip that fits a row is never cut.
constexpr int32_t kMinPiece = 400;

// A strip of one document before it is placed: its rows, its extent and where it may be cut.
struct TStrip {
  size_t Document;
  size_t FirstRow, LastRow;
  int32_t Lo, Hi;                                  // panel X shown whole: marks and texts included
  int32_t Top, Bottom;                             // panel Y of the marks' ends
  int32_t FigTop, FigBottom;                       // panel Y the figures are limited to
  int32_t InnerLo, InnerHi;                        // the label itself, where cuts may fall
  std::vector<std::pair<int64_t, int64_t>> Texts;  // text boxes in panel X, a tenth either side
};

// The most pieces one strip is cut into; more means paper far too narrow for the panel.
constexpr size_t kMaxPieces = 100;

EPrintoutTooWide TooNarrow() {
  return EPrintoutTooWide(TranslatedText(
      "qm::TStripPacking",
      QT_TRANSLATE_NOOP("qm::TStripPacking",
                        "The paper is too narrow for the packed pages: a label or a piece of a "
                        "strip would not be whole on one piece.")));
}

// The strips of one document, with the texts of its design measured on Measure.
void FindStrips(size_t Index, const TPatchPanel& Panel, const TPatchModel* Document,
                TCanvas& Measure, std::vector<TStrip>& Out) {
  const TDynamicRealArray& Rows = Panel.LabelRows;
  const double H = Panel.LabelHeight;
  const double L = Panel.LabelLeft;
  const double W = Panel.LabelWidth;
  const TPrinterMapping Map;

  for (size_t First = 0; First < Rows.size();) {
    size_t Last = First;
    // Touching rows are one strip, framed as one (as DrawLabelFrames joins them).
    while (Last + 1 < Rows.size() && std::abs(Rows[Last] + H - Rows[Last + 1]) < 0.1) ++Last;
    const double Top = Rows[First];
    const double Bottom = Rows[Last] + H;
    // The figures may stand out of their rows, but not into a neighbouring row's.
    const double Above =
        First > 0 ? std::clamp((Top - (Rows[First - 1] + H)) / 2, 0.0, kMarkReach) : kMarkReach;
    const double Below = Last + 1 < Rows.size()
                             ? std::clamp((Rows[Last + 1] - Bottom) / 2, 0.0, kMarkReach)
                             : kMarkReach;
    TStrip S{Index,
             First,
             Last,
             Tenths(L - kMarkReach),
             Tenths(L + W + kMarkReach),
             Tenths(Top - kMarkReach),
             Tenths(Bottom + kMarkReach),
             Tenths(Top - Above),
             Tenths(Bottom + Below),
             Tenths(L),
             Tenths(L + W),
             {}};
    // The texts printed with this strip, by their anchor, a tenth either side of their box; one
    // that runs past the strip's end widens what is shown.
    if (Document)
      for (const auto& Text : Document->TextFigures)
        if (Text && Text->Y >= Top - Above && Text->Y <= Bottom + Below) {
          const TDeviceBox Box = Text->TextBox(Measure, Map.MapX(), Map.MapY());
          const int64_t A = int64_t{std::min(Box.X1, Box.X2)} - 1;
          const int64_t B = int64_t{std::max(Box.X1, Box.X2)} + 1;
          S.Texts.emplace_back(A, B);
          S.Lo = SaturateToDevice(std::min<int64_t>(S.Lo, A));
          S.Hi = SaturateToDevice(std::max<int64_t>(S.Hi, B));
        }
    Out.push_back(std::move(S));
    First = Last + 1;
  }
}

// Where a piece from From that may reach Limit ends, and where the next piece begins: at the
// furthest place through no text (within the label) when that is near Limit; else at Limit, the
// next piece beginning at the first text the cut splits, which is whole there (the two pieces
// then overlap). None ({From, From}) when no piece can end after From.
std::pair<int64_t, int64_t> CutAt(const TStrip& S, int64_t From, int64_t Limit) {
  constexpr int64_t kNear = 300;  // how far a clean cut may fall short of the room
  int64_t X = std::min<int64_t>(Limit, S.InnerHi);
  for (bool Moved = true; Moved && X > From;) {
    Moved = false;
    for (const auto& [A, B] : S.Texts)
      if (A < X && X < B) {
        X = A;
        Moved = true;
      }
  }
  if (X > From && X > S.InnerLo && X >= Limit - kNear) return {X, X};
  int64_t Next = Limit;
  for (const auto& [A, B] : S.Texts)
    if (A < Limit && Limit < B) Next = std::min(Next, A);
  if (Next <= From) return {From, From};
  return {Limit, Next};
}

struct TShelf {
  int Page;
  int32_t Y, Height, Right;
};

}  // namespace

std::vector<TStripPiece> TStripPacking::Pack(const std::vector<TPackedDocument>& Documents,
                                             int32_t HS, int32_t VS) {
  TPrinterMeasure Measure;
  return Pack(Documents, HS, VS, Measure.Canvas);
}

std::vector<TStripPiece> TStripPacking::Pack(const std::vector<TPackedDocument>& Documents,
                                             int32_t HS, int32_t VS, TCanvas& Measure) {
  const int32_t Usable = std::max(0, HS - 2 * kPageMargin);
  const int32_t UsableV = std::max(0, VS - 2 * kPageMargin);
  const int64_t RowEnd = int64_t{kPageMargin} + Usable;

  std::vector<TStrip> Strips;
  for (size_t D = 0; D < Documents.size(); ++D) {
    const TPatchPanel* Panel = Documents[D].Panel;
    if (!Panel || Panel->LabelWidth <= 0 || Panel->LabelHeight <= 0) continue;
    FindStrips(D, *Panel, Documents[D].Document, Measure, Strips);
  }
  // Tallest strips first, so that a row (shelf) holds strips of about its height; otherwise in
  // the order of the documents and their rows.
  std::stable_sort(Strips.begin(), Strips.end(), [](const TStrip& A, const TStrip& B) {
    return A.Bottom - A.Top > B.Bottom - B.Top;
  });

  std::vector<TStripPiece> Pieces;
  std::vector<TShelf> Shelves;
  std::vector<int32_t> PageBottom;  // below the last shelf of each page
  const auto NewShelf = [&](int32_t Height) -> TShelf& {
    int Page = 0;
    while (Page < static_cast<int>(PageBottom.size()) &&
           int64_t{PageBottom[static_cast<size_t>(Page)]} + kShelfGap + Height >
               kPageMargin + UsableV)
      ++Page;
    int32_t Y = kPageMargin;
    if (Page == static_cast<int>(PageBottom.size()))
      PageBottom.push_back(kPageMargin);
    else
      Y = PageBottom[static_cast<size_t>(Page)] + kShelfGap;
    // A piece taller than the page fills its page; the clip cuts what does not fit.
    PageBottom[static_cast<size_t>(Page)] = Height > UsableV
                                                ? SaturateToDevice(int64_t{kPageMargin} + UsableV)
                                                : SaturateToDevice(int64_t{Y} + Height);
    Shelves.push_back({Page, Y, Height, kPageMargin - kGap});
    return Shelves.back();
  };
  const auto Place = [&](const TStrip& S, TShelf& Shelf, int64_t From, int64_t To) {
    TStripPiece P;
    P.Document = S.Document;
    P.FirstRow = S.FirstRow;
    P.LastRow = S.LastRow;
    P.FromX = SaturateToDevice(From);
    P.ToX = SaturateToDevice(To);
    P.Width = SaturateToDevice(To - From);
    P.Height = SaturateToDevice(int64_t{S.Bottom} - S.Top);
    P.Page = Shelf.Page;
    P.X = SaturateToDevice(int64_t{Shelf.Right} + kGap);
    P.Y = Shelf.Y;
    Shelf.Right = SaturateToDevice(int64_t{P.X} + P.Width);
    // Panel units to page units: the piece's marks start at the box's top, its part of the panel
    // at the box's left.
    P.Mapping.PrintOffsetX = SaturateToDevice(int64_t{P.X} - P.FromX);
    P.Mapping.PrintOffsetY = SaturateToDevice(int64_t{P.Y} - S.Top);
    P.FigureTop = AddSaturated(S.FigTop, P.Mapping.PrintOffsetY);
    P.FigureBottom = AddSaturated(S.FigBottom, P.Mapping.PrintOffsetY);
    Pieces.push_back(P);
  };

  for (const TStrip& S : Strips) {
    const int32_t Height = SaturateToDevice(int64_t{S.Bottom} - S.Top);
    const bool Whole = int64_t{S.Hi} - S.Lo <= Usable;
    const size_t First = Pieces.size();
    std::vector<size_t> Refused;  // shelves whose room no cut of this strip fits
    for (int64_t From = S.Lo; From < S.Hi;) {
      if (Pieces.size() - First >= kMaxPieces) throw TooNarrow();
      // The first shelf as tall as this strip or taller with room for it (a strip that must be
      // cut anyway: for a piece of it).
      const int64_t Need = Whole ? S.Hi - S.Lo : kMinPiece;
      size_t At = Shelves.size();
      for (size_t I = 0; I < Shelves.size(); ++I)
        if (Height <= Shelves[I].Height && Shelves[I].Right + int64_t{kGap} + Need <= RowEnd &&
            std::find(Refused.begin(), Refused.end(), I) == Refused.end()) {
          At = I;
          break;
        }
      if (At == Shelves.size()) NewShelf(Height);
      TShelf& Shelf = Shelves[At];
      const int64_t Room = RowEnd - (int64_t{Shelf.Right} + kGap);
      if (S.Hi - From <= Room) {
        Place(S, Shelf, From, S.Hi);
        break;
      }
      // Too long for the room: cut where no text stands, as far right as the room allows.
      const auto [Cut, Next] = CutAt(S, From, From + Room);
      if (Cut <= From) {
        // Nothing fits this room: another row, unless this one was empty.
        if (Shelf.Right == kPageMargin - kGap) throw TooNarrow();
        Refused.push_back(At);
        continue;
      }
      Place(S, Shelf, From, Cut);
      From = Next;
    }
    // Each strip's pieces are numbered from the left.
    for (size_t I = First; I < Pieces.size(); ++I) {
      Pieces[I].Part = static_cast<int>(I - First) + 1;
      Pieces[I].Parts = static_cast<int>(Pieces.size() - First);
    }
  }
  std::stable_sort(Pieces.begin(), Pieces.end(), [](const TStripPiece& A, const TStripPiece& B) {
    if (A.Page != B.Page) return A.Page < B.Page;
    if (A.Y != B.Y) return A.Y < B.Y;
    return A.X < B.X;
  });
  return Pieces;
}

int TStripPacking::PageCount(const std::vector<TStripPiece>& Pieces) {
  int Pages = 0;
  for (const TStripPiece& P : Pieces) Pages = std::max(Pages, P.Page + 1);
  return Pages;
}

int64_t TStripPacking::MarkedArea(const TStripPiece& Piece) {
  return (int64_t{Piece.ToX} - Piece.FromX) * Piece.Height;
}

std::string TStripPacking::Caption(const TPackedDocument& Document, const TStripPiece& Piece) {
  // The document's whole file name, so that no two documents share a caption.
  std::string Line = ToCp1252(PathText(ExtractFileName(Document.Name)));
  Line += Piece.FirstRow == Piece.LastRow ? ", row " + std::to_string(Piece.FirstRow + 1)
                                          : ", rows " + std::to_string(Piece.FirstRow + 1) + "-" +
                                                std::to_string(Piece.LastRow + 1);
  if (Piece.Parts > 1)
    Line += ", part " + std::to_string(Piece.Part) + " of " + std::to_string(Piece.Parts);
  return Line;
}

void TStripPacking::DrawPiece(TCanvas& Canvas, const TPackedDocument& Document,
                              const TStripPiece& Piece, int32_t HS, int32_t VS) {
  // Every piece starts from the state the single printout's first copy starts from.
  Canvas.Pen = TPenState{};
  Canvas.Pen.Style = TPenStyle::InsideFrame;
  Canvas.Brush = TBrushState{};
  Canvas.Font = TFontState{};
  Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
  // Page boxes (Y downwards) as clips in the metric mode, never beyond the printable area.
  const auto Clip = [&](int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    const auto X = [&](int64_t V) { return SaturateToDevice(std::clamp<int64_t>(V, 0, HS)); };
    const auto Y = [&](int64_t V) { return SaturateToDevice(-std::clamp<int64_t>(V, 0, VS)); };
    Canvas.SetClipRect({X(X1), Y(Y1), X(X2), Y(Y2)});
  };
  const int64_t Left = Piece.X;
  const int64_t Right = int64_t{Piece.X} + Piece.Width;
  const TPatchPanel& Panel = *Document.Panel;

  // The frames of this strip's rows alone, as the single printout frames them, with shorter cut
  // marks and none in the middle above, where the caption stands.
  Clip(Left, Piece.Y, Right, int64_t{Piece.Y} + Piece.Height);
  TPrintout::DrawLabelFrames(Canvas, TPrintout::RowsOf(Panel, Piece.FirstRow, Piece.LastRow),
                             Piece.Mapping.MapX(), Piece.Mapping.MapY(),
                             {kMarkStart, kMarkReach, false});
  // Where a strip is cut, marks above and below the cut say where.
  const double RowsTop = Panel.LabelRows[Piece.FirstRow];
  const double RowsBottom = Panel.LabelRows[Piece.LastRow] + Panel.LabelHeight;
  const int32_t StripLeft = Piece.Mapping.PrinterMapX(true, Panel.LabelLeft);
  const int32_t StripRight = Piece.Mapping.PrinterMapX(true, Panel.LabelLeft + Panel.LabelWidth);
  Canvas.Pen.Width = 1;
  for (const int64_t Edge : {Left, Right - 1})
    if (Edge > StripLeft && Edge < StripRight) {
      const int32_t X = SaturateToDevice(Edge);
      Canvas.MoveTo(X, Piece.Mapping.PrinterMapY(true, RowsTop - kMarkStart));
      Canvas.LineTo(X, Piece.Mapping.PrinterMapY(true, RowsTop - kMarkReach));
      Canvas.MoveTo(X, Piece.Mapping.PrinterMapY(true, RowsBottom + kMarkStart));
      Canvas.LineTo(X, Piece.Mapping.PrinterMapY(true, RowsBottom + kMarkReach));
    }
  if (Document.Document) {
    Clip(Left, Piece.FigureTop, Right, Piece.FigureBottom);
    TPrintout::PrintFigures(Canvas, *Document.Document, Piece.Mapping);
  }

  // The caption, above the row between the piece's ends, as large as fits up to 1.8 mm.
  const int32_t Foot = AddSaturated(Piece.Mapping.PrinterMapY(true, RowsTop), kCaptionLift);
  const int64_t From = std::max<int64_t>(Left, StripLeft) + kCaptionInset;
  const int64_t To = std::min<int64_t>(Right, StripRight) - kCaptionInset;
  if (To <= From) return;
  const int32_t Room = SaturateToDevice(To - From);
  std::string Line = Caption(Document, Piece);
  Canvas.Font = TFontState{};
  Canvas.SetTextAlign(TA_LEFT | TA_BOTTOM);
  Canvas.Font.Height = kCaptionFont;
  while (Canvas.Font.Height > kMinCaptionFont && Canvas.TextExtent(Line).cx > Room)
    --Canvas.Font.Height;
  // Shortened only where even the small type does not fit the piece.
  if (Canvas.TextExtent(Line).cx > Room) {
    std::string Stem = Line;
    do Stem.pop_back();
    while (!Stem.empty() && Canvas.TextExtent(Stem + "...").cx > Room);
    Line = Stem + "...";
  }
  Clip(From, int64_t{Piece.Y}, To, -int64_t{Foot} + 1);
  Canvas.TextOut(SaturateToDevice(From), Foot, Line);
}

void TStripPacking::PrintJob(TPrinterJob& Job, const std::vector<TPackedDocument>& Documents) {
  try {
    TCanvas& Canvas =
        Job.Begin("Quillmark " + std::to_string(Documents.size()) + " documents on shared pages");
    Canvas.SetMetricMode();
    const TSize Size = Canvas.PrintableSizeMm();
    const int32_t HS = SaturateToDevice(int64_t{Size.cx} * 10);
    const int32_t VS = SaturateToDevice(int64_t{Size.cy} * 10);
    int Page = 0;
    const TFontState Font = Canvas.Font;
    std::vector<TStripPiece> Pieces = Pack(Documents, HS, VS, Canvas);
    Canvas.Font = Font;
    for (const TStripPiece& Piece : Pieces) {
      for (; Page < Piece.Page; ++Page) {
        Job.NewPage();
        Canvas.SetMetricMode();
      }
      DrawPiece(Canvas, Documents[Piece.Document], Piece, HS, VS);
    }
    Canvas.ClearClip();
    Job.End();
  } catch (...) {
    Job.Abort();
    throw;
  }
}

struct TPackedFiles::TFile {
  std::string Name;
  TPatchPanel Panel;
  TPatchModel Model;
};

TPackedFiles::TPackedFiles() = default;
TPackedFiles::~TPackedFiles() = default;

bool TPackedFiles::Read(const std::vector<std::string>& Files, TUserPrompt* Prompt) {
  FFiles.clear();
  for (const std::string& Name : Files) {
    auto& File = *FFiles.emplace_back(std::make_unique<TFile>());
    File.Name = Name;
    File.Model.PatchPanel = &File.Panel;
    File.Model.Prompt = Prompt;
    // A panel definition that moved with the document is found beside it.
    std::error_code Error;
    File.Model.HomePath = std::filesystem::absolute(Name, Error).parent_path().string();
    switch (File.Model.LoadFromFile(Name)) {
      case TPatchModel::TLoadResult::Loaded:
        break;
      case TPatchModel::TLoadResult::Partial:
        // Half a document would print half its labels.
        throw std::runtime_error(TranslatedText(
            "qm::TStripPacking", QT_TRANSLATE_NOOP("qm::TStripPacking", "\"%1\" is damaged: %2"),
            {ExtractFileName(Name), File.Model.LoadNote}));
      case TPatchModel::TLoadResult::Refused:
        FFiles.clear();
        return false;
    }
  }
  return true;
}

std::vector<TPackedDocument> TPackedFiles::Documents() const {
  std::vector<TPackedDocument> Result;
  for (const auto& File : FFiles) Result.push_back({File->Name, &File->Panel, &File->Model});
  return Result;
}

}  // namespace qm
