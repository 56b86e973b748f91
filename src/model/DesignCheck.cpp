// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DesignCheck.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "canvas/Cp1252.h"
#include "canvas/PainterCanvas.h"
#include "core/Printable.h"
#include "core/Translate.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// A figure's box in tenths of a millimetre, Y downwards, and where it stands.
struct TPlaced {
  const TFigure* Figure = nullptr;
  TDeviceBox Box;
  int Row = -1;
  int Port = -1;
  std::string Quoted;  // a text's lines, quoted, in UTF-8
};

}  // namespace

int NearestPort(const TDynamicRealArray& Columns, double X) {
  int Nearest = -1;
  double Best = 0;
  for (size_t I = 0; I < Columns.size(); ++I) {
    const double Distance = std::fabs(Columns[I] - X);
    if (Nearest < 0 || Distance < Best) {
      Nearest = static_cast<int>(I);
      Best = Distance;
    }
  }
  return Nearest;
}

namespace {

bool Blank(const std::string& Line) {
  return std::all_of(Line.begin(), Line.end(), [](char C) { return C == ' ' || C == '\t'; });
}

// "{?}" is what the edit dialog writes for a text left empty.
bool EmptyText(const TTextFigure& Text) {
  return Blank(Text.Line2) && (Blank(Text.Line1) || Text.Line1 == "{?}");
}

}  // namespace

std::string QuotedLines(const TTextFigure& Text) {
  std::string Lines = Text.Line1;
  if (!Text.Line2.empty()) Lines += " / " + Text.Line2;
  return "\"" + Printable(FromCp1252(Lines).toStdString()) + "\"";
}

namespace {

TBoundsMm InMm(const TDeviceBox& Box) {
  return {Box.X1 / 10.0, Box.Y1 / 10.0, Box.X2 / 10.0, Box.Y2 / 10.0};
}

// The problems are shown in the windows, so they are in the user's language; the tool, which
// installs no translation, reports them in English.
std::string Tr(const char* Text, const std::string& Arg1 = {}, const std::string& Arg2 = {}) {
  return TranslatedText("qm::TDesignChecker", Text, {Arg1, Arg2});
}

}  // namespace

std::string ProblemPlace(int Row, int Port) {
  const std::string R = std::to_string(Row + 1), P = std::to_string(Port + 1);
  if (Row >= 0 && Port >= 0)
    return Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "row %1, port %2: "), R, P);
  if (Row >= 0) return Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "row %1: "), R);
  if (Port >= 0) return Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "port %1: "), P);
  return {};
}

namespace {

// The box of a text measured on the checker's canvas, in tenths of a millimetre.
using TBoxOf = std::function<TDeviceBox(const TTextFigure&, TCoordMapFunc)>;

// Where a problem stands in the list: by strip, then from left to right; problems of one place
// in the order a whole check finds them (background fields, bars, texts, then overlaps, each in
// list order, the overlaps of one text in the order they are named).
struct TProblemKey {
  int Row = -1;
  int64_t Left = 0;
  int Group = 0;  // 0 field, 1 bar, 2 text, 3 overlap named from a text
  int Index = 0;  // in the figure's list
  int Sub = 0;    // which of the figure's problems
  auto operator<=>(const TProblemKey&) const = default;
};

enum TGroup { kFields, kBars, kTexts, kOverlaps };
constexpr int kMaxOverlapsPerText = 8;

}  // namespace

// The check kept from one run to the next. Each figure's own problems, and each text's overlaps
// with the texts to its right, are found again only when the figure, or a text near it on its
// strip, changed since the last run; a run compares every figure with what it was (a few values
// and the lines of a text), so it needs to be told nothing.
class TDesignChecker::TState {
 public:
  explicit TState(TBoxOf BoxOf) : FBoxOf(std::move(BoxOf)) {}

  size_t Run(const TPatchModel& Document) {
    if (!Document.Active() || !Document.PatchPanel) {
      Reset();
      return 0;
    }
    if (!SamePanel(*Document.PatchPanel)) {
      Reset();
      KeepPanel(*Document.PatchPanel);
    }
    const bool Whole =
        FEntries[kTexts].empty() && FEntries[kBars].empty() && FEntries[kFields].empty();
    FAffected.clear();
    Follow(kFields, Document.ColorFigures, Whole);
    Follow(kBars, Document.BarFigures, Whole);
    Follow(kTexts, Document.TextFigures, Whole);
    if (Whole) {
      for (const auto& Row : FRows)
        for (const TRowText& T : Row) NameOverlaps(T.Index);
    } else {
      std::sort(FAffected.begin(), FAffected.end());
      FAffected.erase(std::unique(FAffected.begin(), FAffected.end()), FAffected.end());
      for (const int Index : FAffected) NameOverlaps(Index);
    }
    return FProblems.size();
  }

  void Reset() {
    for (auto& Entries : FEntries) Entries.clear();
    FRows.clear();
    FWidest.clear();
    FStrips.clear();
    FProblems.clear();
    FFlat.reset();
    FPanel = nullptr;
    FPanelRows.clear();
    FPanelColumns.clear();
  }

  const std::map<TProblemKey, TDesignProblem>& Problems() const { return FProblems; }

  const std::vector<TDesignProblem>& Flat() {
    if (!FFlat) {
      FFlat.emplace();
      FFlat->reserve(FProblems.size());
      for (const auto& [Key, Problem] : FProblems) FFlat->push_back(Problem);
    }
    return *FFlat;
  }

 private:
  // A figure as the last run saw it, and where it stood.
  struct TEntry {
    const TFigure* Figure = nullptr;  // none: an empty slot
    double X = 0, Y = 0, Length = 0, Height = 0, LineWidth = 0;
    std::string Line1, Line2;
    TPlaced P;
    int Own = 0;         // how many problems of its own it has
    bool InRow = false;  // a text taking part in the overlaps of its strip
  };
  // A text on a strip, in the order the overlaps are named in: from the left, then list order.
  struct TRowText {
    int64_t X1 = 0;
    int Index = 0;
    bool operator<(const TRowText& O) const { return X1 != O.X1 ? X1 < O.X1 : Index < O.Index; }
  };

  bool SamePanel(const TPatchPanel& Panel) const {
    return &Panel == FPanel && Panel.LabelRows == FPanelRows &&
           Panel.PortColumns == FPanelColumns && Panel.LabelHeight == FLabelHeight &&
           Panel.LabelLeft == FLabelLeft && Panel.LabelWidth == FLabelWidth;
  }

  void KeepPanel(const TPatchPanel& Panel) {
    FPanel = &Panel;
    FPanelRows = Panel.LabelRows;
    FPanelColumns = Panel.PortColumns;
    FLabelHeight = Panel.LabelHeight;
    FLabelLeft = Panel.LabelLeft;
    FLabelWidth = Panel.LabelWidth;
    FRows.assign(Panel.LabelRows.size(), {});
    FWidest.assign(Panel.LabelRows.size(), 0);
  }

  // Whether F is the figure E saw, with everything its problems depend on as it was.
  static bool Same(int Group, const TEntry& E, const TFigure& F) {
    if (E.Figure != &F || E.X != F.X || E.Y != F.Y) return false;
    if (Group == kTexts) {
      const auto& Text = static_cast<const TTextFigure&>(F);
      return E.Height == Text.Height && E.Line1 == Text.Line1 && E.Line2 == Text.Line2;
    }
    const auto& Sized = static_cast<const TResizableFigure&>(F);
    return E.Length == Sized.Length && E.Height == Sized.Height &&
           E.LineWidth == (Group == kBars ? static_cast<const TBarFigure&>(F).LineWidth : 0);
  }

  template <typename TList>
  void Follow(int Group, const TList& Figures, bool Whole) {
    std::vector<TEntry>& Entries = FEntries[Group];
    const size_t Count = std::max(Entries.size(), Figures.size());
    Entries.resize(Count);
    for (size_t I = 0; I < Count; ++I) {
      const TFigure* Now = I < Figures.size() ? Figures[I].get() : nullptr;
      TEntry& E = Entries[I];
      if (Now ? Same(Group, E, *Now) : !E.Figure) continue;
      const int Index = static_cast<int>(I);
      if (E.Figure) Forget(Group, Index, E, Whole);
      E = TEntry{};
      if (Now) Take(Group, Index, E, *Now, Whole);
    }
    Entries.resize(Figures.size());
  }

  // Takes a figure's problems out of the list, and a text off its strip.
  void Forget(int Group, int Index, TEntry& E, bool Whole) {
    EraseRange({E.P.Row, E.P.Box.X1, Group, Index, 0}, E.Own);
    if (Group != kTexts || !E.InRow) return;
    EraseRange({E.P.Row, E.P.Box.X1, kOverlaps, Index, 0}, kMaxOverlapsPerText);
    auto& Row = FRows[static_cast<size_t>(E.P.Row)];
    const TRowText Self{E.P.Box.X1, Index};
    Row.erase(std::lower_bound(Row.begin(), Row.end(), Self));
    if (!Whole) AffectLeftOf(E.P, Index);
  }

  void Take(int Group, int Index, TEntry& E, const TFigure& F, bool Whole) {
    E.Figure = &F;
    E.X = F.X;
    E.Y = F.Y;
    FIndex = Index;
    FOwn = 0;
    if (Group == kTexts) {
      const auto& Text = static_cast<const TTextFigure&>(F);
      E.Height = Text.Height;
      E.Line1 = Text.Line1;
      E.Line2 = Text.Line2;
      E.InRow = CheckText(Text, E.P);
      if (E.InRow) {
        auto& Row = FRows[static_cast<size_t>(E.P.Row)];
        const TRowText Self{E.P.Box.X1, Index};
        Row.insert(std::lower_bound(Row.begin(), Row.end(), Self), Self);
        int64_t& Widest = FWidest[static_cast<size_t>(E.P.Row)];
        Widest = std::max(Widest, E.P.Box.X2 - E.P.Box.X1);
        if (!Whole) {
          FAffected.push_back(Index);
          AffectLeftOf(E.P, Index);
        }
      }
    } else {
      const auto& Sized = static_cast<const TResizableFigure&>(F);
      E.Length = Sized.Length;
      E.Height = Sized.Height;
      if (const auto* Bar = dynamic_cast<const TBarFigure*>(&F)) {
        E.LineWidth = Bar->LineWidth;
        // The line and its ticks end in round caps half the line width beyond their ends.
        const double HalfWidth = std::fabs(Bar->Length) / 2 + std::fabs(Bar->LineWidth) / 2;
        const double HalfHeight = std::max(std::fabs(Bar->Height), std::fabs(Bar->LineWidth)) / 2;
        CheckFigure(F, true, HalfWidth, HalfHeight, Group, E.P);
      } else {
        CheckFigure(F, false, std::fabs(Sized.Length) / 2, std::fabs(Sized.Height) / 2, Group, E.P);
      }
    }
    E.Own = FOwn;
  }

  // The texts before text Index on its strip whose overlaps, named from the left, may reach its
  // box P.
  void AffectLeftOf(const TPlaced& P, int Index) {
    const auto& Row = FRows[static_cast<size_t>(P.Row)];
    const int64_t Reach = FWidest[static_cast<size_t>(P.Row)];
    auto It = std::lower_bound(Row.begin(), Row.end(), TRowText{P.Box.X1, Index});
    while (It != Row.begin()) {
      --It;
      if (It->X1 + Reach <= P.Box.X1) break;
      FAffected.push_back(It->Index);
    }
  }

  void EraseRange(const TProblemKey& First, int Count) {
    if (Count <= 0) return;
    TProblemKey Last = First;
    Last.Sub = Count;
    const auto From = FProblems.lower_bound(First);
    const auto To = FProblems.lower_bound(Last);
    if (From != To) {
      FProblems.erase(From, To);
      FFlat.reset();
    }
  }

  // A text's own problems; true when it takes part in the overlaps of a strip.
  bool CheckText(const TTextFigure& Text, TPlaced& P) {
    P = Place(Text, FBoxOf(Text, Map()));
    P.Quoted = QuotedLines(Text);
    if (EmptyText(Text)) {
      Report(TDesignProblem::TextEmpty, kTexts, P,
             Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "text %1 is empty"), P.Quoted));
      return false;  // whatever else: it prints nothing worth checking
    }
    if (Text.Height < kMinTextHeight)
      Report(
          TDesignProblem::TextTooSmall, kTexts, P,
          Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker",
                               "text %1 is too small to print: its height is %2 mm, below 2.5 mm"),
             P.Quoted, QString::number(Text.Height, 'g', 4).toStdString()));
    if (P.Row < 0) return false;
    const TDeviceBox Strip = StripBox(P.Row);
    if (P.Box.X1 < Strip.X1)
      Report(
          TDesignProblem::TextPastLeft, kTexts, P,
          Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "text %1 runs past the left end of the strip"),
             P.Quoted));
    if (P.Box.X2 > Strip.X2)
      Report(TDesignProblem::TextPastRight, kTexts, P,
             Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker",
                                  "text %1 runs past the right end of the strip"),
                P.Quoted));
    if (P.Box.Y2 - P.Box.Y1 > Strip.Y2 - Strip.Y1)
      Report(TDesignProblem::TextTooTall, kTexts, P,
             Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "text %1 is taller than the strip"),
                P.Quoted));
    return true;
  }

  // Bar: a bar; else a background field.
  void CheckFigure(const TFigure& Figure, bool Bar, double HalfWidth, double HalfHeight, int Group,
                   TPlaced& P) {
    const TDeviceBox Box{Map()(true, Figure.X - HalfWidth), Map()(true, Figure.Y - HalfHeight),
                         Map()(true, Figure.X + HalfWidth), Map()(true, Figure.Y + HalfHeight)};
    P = Place(Figure, Box);
    if (P.Row < 0) return;
    const TDeviceBox Strip = StripBox(P.Row);
    // Whole sentences for each kind and side, as translations need them.
    const auto Past = [&](TDesignProblem::TKind ProblemKind, const char* OfBar,
                          const char* OfField) {
      Report(ProblemKind, Group, P, Tr(Bar ? OfBar : OfField));
    };
    if (Box.X1 < Strip.X1)
      Past(TDesignProblem::FigurePastLeft,
           QT_TRANSLATE_NOOP("qm::TDesignChecker", "bar reaches past the left end of the strip"),
           QT_TRANSLATE_NOOP("qm::TDesignChecker",
                             "background field reaches past the left end of the strip"));
    if (Box.X2 > Strip.X2)
      Past(TDesignProblem::FigurePastRight,
           QT_TRANSLATE_NOOP("qm::TDesignChecker", "bar reaches past the right end of the strip"),
           QT_TRANSLATE_NOOP("qm::TDesignChecker",
                             "background field reaches past the right end of the strip"));
    if (Box.Y1 < Strip.Y1)
      Past(TDesignProblem::FigurePastTop,
           QT_TRANSLATE_NOOP("qm::TDesignChecker", "bar reaches past the top edge of the strip"),
           QT_TRANSLATE_NOOP("qm::TDesignChecker",
                             "background field reaches past the top edge of the strip"));
    if (Box.Y2 > Strip.Y2)
      Past(TDesignProblem::FigurePastBottom,
           QT_TRANSLATE_NOOP("qm::TDesignChecker", "bar reaches past the bottom edge of the strip"),
           QT_TRANSLATE_NOOP("qm::TDesignChecker",
                             "background field reaches past the bottom edge of the strip"));
  }

  // Overlapping texts on a strip, each pair once, named from the one further left. A text under
  // a pile of others names the first few: a pile of thousands would otherwise take quadratic
  // time.
  void NameOverlaps(int Index) {
    if (static_cast<size_t>(Index) >= FEntries[kTexts].size()) return;  // gone since
    const TEntry& A = FEntries[kTexts][static_cast<size_t>(Index)];
    if (!A.InRow) return;
    EraseRange({A.P.Row, A.P.Box.X1, kOverlaps, Index, 0}, kMaxOverlapsPerText);
    const auto& Row = FRows[static_cast<size_t>(A.P.Row)];
    auto It = std::upper_bound(Row.begin(), Row.end(), TRowText{A.P.Box.X1, Index});
    int Named = 0;
    for (; It != Row.end() && Named < kMaxOverlapsPerText && It->X1 < A.P.Box.X2; ++It) {
      const TPlaced& B = FEntries[kTexts][static_cast<size_t>(It->Index)].P;
      if (!(B.Box.Y1 < A.P.Box.Y2 && A.P.Box.Y1 < B.Box.Y2)) continue;
      const std::string Text =
          B.Port >= 0
              ? Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "text %1 overlaps the text at port %2"),
                   A.P.Quoted, std::to_string(B.Port + 1))
              : Tr(QT_TRANSLATE_NOOP("qm::TDesignChecker", "text %1 overlaps the text %2"),
                   A.P.Quoted, B.Quoted);
      TDesignProblem Problem = Made(TDesignProblem::TextOverlap, A.P, Text);
      Problem.OtherPort = B.Port;
      Problem.Other = B.Figure;
      Problem.Outlines.push_back(InMm(B.Box));
      FProblems.emplace(TProblemKey{A.P.Row, A.P.Box.X1, kOverlaps, Index, Named},
                        std::move(Problem));
      FFlat.reset();
      ++Named;
    }
  }

  // Tenths of a millimetre from the panel's corner, Y downwards like the model's.
  TCoordMapFunc Map() const { return FTenths.MapX(); }

  TPlaced Place(const TFigure& Figure, const TDeviceBox& Box) const {
    TPlaced P;
    P.Figure = &Figure;
    P.Box = Box;
    P.Row = LabelRowAt(FPanel->LabelRows, FPanel->LabelHeight, Figure.Y);
    P.Port = NearestPort(FPanel->PortColumns, Figure.X);
    return P;
  }

  // Mapped once a panel: every figure on a strip asks for it.
  const TDeviceBox& StripBox(int Row) {
    if (FStrips.empty())
      for (const double Top : FPanel->LabelRows)
        FStrips.push_back({Map()(true, FPanel->LabelLeft), Map()(true, Top),
                           Map()(true, FPanel->LabelLeft + FPanel->LabelWidth),
                           Map()(true, Top + FPanel->LabelHeight)});
    return FStrips[static_cast<size_t>(Row)];
  }

  static TDesignProblem Made(TDesignProblem::TKind Kind, const TPlaced& P,
                             const std::string& What) {
    TDesignProblem Problem;
    Problem.Kind = Kind;
    Problem.Row = P.Row;
    Problem.Port = P.Port;
    Problem.Figure = P.Figure;
    Problem.Outlines.push_back(InMm(P.Box));
    Problem.Message = ProblemPlace(P.Row, P.Port) + What;
    return Problem;
  }

  // One of the problems of the figure being taken (FIndex), in the order they are found.
  void Report(TDesignProblem::TKind Kind, int Group, const TPlaced& P, const std::string& What) {
    FProblems.emplace(TProblemKey{P.Row, P.Box.X1, Group, FIndex, FOwn++}, Made(Kind, P, What));
    FFlat.reset();
  }

  TBoxOf FBoxOf;
  TPrinterMapping FTenths;
  const TPatchPanel* FPanel = nullptr;
  TDynamicRealArray FPanelRows, FPanelColumns;
  double FLabelHeight = 0, FLabelLeft = 0, FLabelWidth = 0;
  std::vector<TDeviceBox> FStrips;
  std::vector<TEntry> FEntries[3];           // by group: fields, bars, texts
  std::vector<std::vector<TRowText>> FRows;  // the texts of each strip
  std::vector<int64_t> FWidest;              // the widest text a strip has had
  std::vector<int> FAffected;                // texts whose overlaps are named again
  std::map<TProblemKey, TDesignProblem> FProblems;
  std::optional<std::vector<TDesignProblem>> FFlat;  // the list, made when asked for
  int FIndex = 0, FOwn = 0;
};

TPrinterMeasure::TPrinterMeasure() : Device(1, 1, QImage::Format_RGB32) {
  Device.setDotsPerMeterX(47244);
  Device.setDotsPerMeterY(47244);
  Painter.begin(&Device);
  Canvas.SetMetricMode();
}

std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document, TCanvas& Measure) {
  TDesignChecker::TState State([&Measure](const TTextFigure& Text, TCoordMapFunc Map) {
    return Text.TextBox(Measure, Map, Map);
  });
  State.Run(Document);
  return State.Flat();
}

std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document) {
  if (!Document.Active() || !Document.PatchPanel) return {};
  TDesignChecker Checker;
  Checker.Check(Document);
  return Checker.Problems();
}

TDesignChecker::TDesignChecker() = default;
TDesignChecker::~TDesignChecker() = default;

size_t TDesignChecker::Check(const TPatchModel& Document) {
  if (!FState) {
    if (!Document.Active() || !Document.PatchPanel) return 0;
    // Measured on first use: a checker that never checks needs no painter.
    auto Measure = std::make_shared<TPrinterMeasure>();
    FState = std::make_unique<TState>([Measure](const TTextFigure& Text, TCoordMapFunc Map) {
      return Text.TextBox(Measure->Canvas, Map, Map);
    });
  }
  return FState->Run(Document);
}

const std::vector<TDesignProblem>& TDesignChecker::Problems() const {
  static const std::vector<TDesignProblem> kNone;
  return FState ? FState->Flat() : kNone;
}

size_t TDesignChecker::Count() const {
  return FState ? FState->Problems().size() : 0;
}

void TDesignChecker::ForEachProblem(const std::function<void(const TDesignProblem&)>& Visit) const {
  if (!FState) return;
  for (const auto& [Key, Problem] : FState->Problems()) Visit(Problem);
}

void TDesignChecker::Clear() {
  if (FState) FState->Reset();
}

std::vector<std::string> TDesignChecker::Messages() const {
  std::vector<std::string> Messages;
  ForEachProblem([&](const TDesignProblem& Problem) { Messages.push_back(Problem.Message); });
  return Messages;
}

std::vector<std::string> DesignProblemMessages(const TPatchModel& Document) {
  std::vector<std::string> Messages;
  for (TDesignProblem& Problem : CheckDesign(Document))
    Messages.push_back(std::move(Problem.Message));
  return Messages;
}

}  // namespace qm
