// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StripPacking.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "canvas/Cp1252.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/PathText.h"
#include "model/Stream.h"
#include "model/Translate.h"

namespace qm {
namespace {

// Tenths of a millimetre. The pieces keep a little off the edges of the printable area. Side by
// side they keep apart, so that one's caption does not touch the other's marks; stacked, each
// piece's marks end where the next one's begin, which lets seven 1U strips share an A4 landscape
// page rather than six.
constexpr int32_t kPageMargin = 20;
constexpr int32_t kGap = 30;
constexpr int32_t kShelfGap = 0;
// The caption column: 16 mm of text and 2 mm before the cut marks. A page too narrow for it
// beside a useful piece gets no captions.
constexpr int32_t kCaption = 180;
constexpr int32_t kCaptionSpace = 20;
constexpr int32_t kCaptionFont = 25;
constexpr int32_t kCaptionLine = 30;
// How far cut marks reach beyond a row, in millimetres (TPrintout::DrawLabelFrames).
constexpr double kMarkReach = 10;

int32_t Tenths(double Mm) {
  return TPrinterMapping{}.PrinterMapX(false, Mm);
}

// A strip of one document before it is placed: its rows and its part of the panel.
struct TCut {
  size_t FirstRow, LastRow;
  int32_t FromX, ToX;         // panel X shown, marks included
  int32_t Top, Bottom;        // panel Y of the marks' ends
  int32_t FigTop, FigBottom;  // panel Y the figures are limited to
  int32_t RowTop;             // panel Y of the first row's top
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

// Where the pieces of a strip show the panel: one window when the strip, its marks and the texts
// on it fit Window tenths, else pieces side by side, each as wide as the page allows and cut so
// that every text (its box as printed, From..To in panel tenths) is whole on one of them: a cut
// comes where no text stands, or the next piece begins at the text the cut would split.
std::vector<std::pair<int32_t, int32_t>> Windows(int32_t StripLeft, int32_t StripRight,
                                                 std::vector<std::pair<int64_t, int64_t>> Texts,
                                                 int32_t Window) {
  int64_t Lo = StripLeft, Hi = StripRight;
  for (const auto& [From, To] : Texts) {
    Lo = std::min(Lo, From);
    Hi = std::max(Hi, To);
  }
  if (Hi - Lo <= Window) return {{SaturateToDevice(Lo), SaturateToDevice(Hi)}};
  if (Window <= 0) throw TooNarrow();
  // As few pieces as the width needs, of about equal width, so that none is a sliver.
  int64_t Pieces = (Hi - Lo + Window - 1) / Window;
  std::vector<std::pair<int32_t, int32_t>> Out;
  for (int64_t From = Lo;;) {
    if (Hi - From <= Window) {
      Out.emplace_back(SaturateToDevice(From), SaturateToDevice(Hi));
      return Out;
    }
    const int64_t Left = std::max<int64_t>(2, Pieces - static_cast<int64_t>(Out.size()));
    const int64_t To = std::min(From + Window, From + (Hi - From + Left - 1) / Left);
    Out.emplace_back(SaturateToDevice(From), SaturateToDevice(To));
    // A text the cut would split starts the next piece.
    int64_t Next = To;
    for (const auto& [A, B] : Texts)
      if (B > To && A < Next) Next = A;
    if (Next <= From || Out.size() >= kMaxPieces) throw TooNarrow();
    From = Next;
    // Pieces that gave way to texts may leave more than the pieces planned can hold.
    if (Hi - From > (Pieces - static_cast<int64_t>(Out.size())) * Window) ++Pieces;
  }
}

// The strips of Panel with the texts of Document, cut for a window Window tenths wide; texts are
// measured on Measure.
void CutStrips(const TPatchPanel& Panel, const TPatchModel* Document, TCanvas& Measure,
               int32_t Window, std::vector<TCut>& Out) {
  const TDynamicRealArray& Rows = Panel.LabelRows;
  const double H = Panel.LabelHeight;
  const double L = Panel.LabelLeft;
  const double W = Panel.LabelWidth;
  const int32_t StripLeft = Tenths(L - kMarkReach);
  const int32_t StripRight = Tenths(L + W + kMarkReach);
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
    // The texts printed with this strip, by their anchor, a tenth either side of their box.
    std::vector<std::pair<int64_t, int64_t>> Texts;
    if (Document)
      for (const auto& Text : Document->TextFigures)
        if (Text && Text->Y >= Top - Above && Text->Y <= Bottom + Below) {
          const TDeviceBox Box = Text->TextBox(Measure, Map.MapX(), Map.MapY());
          Texts.emplace_back(int64_t{std::min(Box.X1, Box.X2)} - 1,
                             int64_t{std::max(Box.X1, Box.X2)} + 1);
        }
    for (const auto& [From, To] : Windows(StripLeft, StripRight, std::move(Texts), Window))
      Out.push_back({First, Last, From, To, Tenths(Top - kMarkReach), Tenths(Bottom + kMarkReach),
                     Tenths(Top - Above), Tenths(Bottom + Below), Tenths(Top)});
    First = Last + 1;
  }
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
  const int32_t Caption = Usable >= 4 * kCaption ? kCaption : 0;
  const int32_t Window = Usable - Caption;

  std::vector<TStripPiece> Pieces;
  for (size_t D = 0; D < Documents.size(); ++D) {
    const TPatchPanel* Panel = Documents[D].Panel;
    if (!Panel || Panel->LabelWidth <= 0 || Panel->LabelHeight <= 0) continue;
    std::vector<TCut> Cuts;
    CutStrips(*Panel, Documents[D].Document, Measure, Window, Cuts);
    size_t Begin = Pieces.size();
    for (const TCut& C : Cuts) {
      TStripPiece P;
      P.Document = D;
      P.FirstRow = C.FirstRow;
      P.LastRow = C.LastRow;
      P.Caption = Caption;
      P.Width = SaturateToDevice(int64_t{Caption} + C.ToX - C.FromX);
      P.Height = SaturateToDevice(int64_t{C.Bottom} - C.Top);
      P.FromX = C.FromX;
      P.ToX = C.ToX;
      // Kept in panel units until the piece is placed.
      P.FigureTop = C.FigTop;
      P.FigureBottom = C.FigBottom;
      P.Mapping.PrintOffsetY = C.Top;
      Pieces.push_back(P);
    }
    // Each strip's pieces are numbered from the left.
    while (Begin < Pieces.size()) {
      size_t End = Begin;
      while (End < Pieces.size() && Pieces[End].FirstRow == Pieces[Begin].FirstRow) ++End;
      for (size_t I = Begin; I < End; ++I) {
        Pieces[I].Part = static_cast<int>(I - Begin) + 1;
        Pieces[I].Parts = static_cast<int>(End - Begin);
      }
      Begin = End;
    }
  }

  // Shelves, tallest pieces first (first fit by decreasing height): a piece goes on the first
  // shelf with room beside the pieces there, else on a new shelf of the first page with room
  // below, else on a new page.
  std::vector<size_t> Order(Pieces.size());
  std::iota(Order.begin(), Order.end(), size_t{0});
  std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
    if (Pieces[A].Height != Pieces[B].Height) return Pieces[A].Height > Pieces[B].Height;
    return Pieces[A].Width > Pieces[B].Width;
  });
  std::vector<TShelf> Shelves;
  std::vector<int32_t> PageBottom;  // below the last shelf of each page
  for (const size_t I : Order) {
    TStripPiece& P = Pieces[I];
    TShelf* Shelf = nullptr;
    for (TShelf& S : Shelves)
      if (P.Height <= S.Height && int64_t{S.Right} + kGap + P.Width <= kPageMargin + Usable) {
        Shelf = &S;
        break;
      }
    if (Shelf) {
      P.X = Shelf->Right + kGap;
    } else {
      int Page = 0;
      while (Page < static_cast<int>(PageBottom.size()) &&
             int64_t{PageBottom[static_cast<size_t>(Page)]} + kShelfGap + P.Height >
                 kPageMargin + UsableV)
        ++Page;
      int32_t Y = kPageMargin;
      if (Page == static_cast<int>(PageBottom.size()))
        PageBottom.push_back(kPageMargin);
      else
        Y = PageBottom[static_cast<size_t>(Page)] + kShelfGap;
      // A piece taller than the page fills its page; the clip cuts what does not fit.
      PageBottom[static_cast<size_t>(Page)] = P.Height > UsableV
                                                  ? SaturateToDevice(int64_t{kPageMargin} + UsableV)
                                                  : SaturateToDevice(int64_t{Y} + P.Height);
      Shelves.push_back({Page, Y, P.Height, kPageMargin - kGap});
      Shelf = &Shelves.back();
      P.X = kPageMargin;
    }
    Shelf->Right = SaturateToDevice(int64_t{P.X} + P.Width);
    P.Page = Shelf->Page;
    P.Y = Shelf->Y;
    // Panel units to page units: the piece's marks start at the box's top, its part of the panel
    // right of the caption column.
    const int32_t MarksTop = P.Mapping.PrintOffsetY;
    P.Mapping.PrintOffsetX = SaturateToDevice(int64_t{P.X} + P.Caption - P.FromX);
    P.Mapping.PrintOffsetY = SaturateToDevice(int64_t{P.Y} - MarksTop);
    P.FigureTop = AddSaturated(P.FigureTop, P.Mapping.PrintOffsetY);
    P.FigureBottom = AddSaturated(P.FigureBottom, P.Mapping.PrintOffsetY);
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

std::vector<std::string> TStripPacking::CaptionLines(const TPackedDocument& Document,
                                                     const TStripPiece& Piece) {
  std::vector<std::string> Lines;
  Lines.push_back(ToCp1252(PathText(ExtractFileName(Document.Name))));
  Lines.push_back(Piece.FirstRow == Piece.LastRow ? "row " + std::to_string(Piece.FirstRow + 1)
                                                  : "rows " + std::to_string(Piece.FirstRow + 1) +
                                                        "-" + std::to_string(Piece.LastRow + 1));
  if (Piece.Parts > 1)
    Lines.push_back("part " + std::to_string(Piece.Part) + " of " + std::to_string(Piece.Parts));
  return Lines;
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
  const int64_t Left = int64_t{Piece.X} + Piece.Caption;
  const int64_t Right = int64_t{Piece.X} + Piece.Width;
  const TPatchPanel& Panel = *Document.Panel;

  // The frames and marks of this strip's rows alone, drawn as the single printout draws them.
  TPatchPanel Strip;
  Strip.LabelLeft = Panel.LabelLeft;
  Strip.LabelWidth = Panel.LabelWidth;
  Strip.LabelHeight = Panel.LabelHeight;
  Strip.LabelRows.assign(Panel.LabelRows.begin() + static_cast<ptrdiff_t>(Piece.FirstRow),
                         Panel.LabelRows.begin() + static_cast<ptrdiff_t>(Piece.LastRow) + 1);
  Clip(Left, Piece.Y, Right, int64_t{Piece.Y} + Piece.Height);
  TPrintout::DrawLabelFrames(Canvas, Strip, Piece.Mapping.MapX(), Piece.Mapping.MapY());
  if (Document.Document) {
    Clip(Left, Piece.FigureTop, Right, Piece.FigureBottom);
    TPrintout::PrintFigures(Canvas, *Document.Document, Piece.Mapping);
  }
  if (Piece.Caption <= 0) return;

  // The caption, level with the top of the first row, left of the cut marks.
  Clip(Piece.X, Piece.Y, Left, int64_t{Piece.Y} + Piece.Height);
  Canvas.Font = TFontState{};
  Canvas.Font.Height = kCaptionFont;
  Canvas.SetTextAlign(TA_LEFT | TA_TOP);
  const int32_t Room = Piece.Caption - kCaptionSpace;
  int32_t Y = Piece.Mapping.PrinterMapY(true, Panel.LabelRows[Piece.FirstRow]);
  for (std::string Line : CaptionLines(Document, Piece)) {
    // A long name is shortened to what the column holds.
    if (Canvas.TextExtent(Line).cx > Room) {
      std::string Stem = Line;
      do Stem.pop_back();
      while (!Stem.empty() && Canvas.TextExtent(Stem + "...").cx > Room);
      Line = Stem + "...";
    }
    Canvas.TextOut(Piece.X, Y, Line);
    Y = AddSaturated(Y, -kCaptionLine);
  }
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
