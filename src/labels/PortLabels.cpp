// SPDX-License-Identifier: GPL-3.0-or-later
#include "labels/PortLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Translate.h"
#include "model/DesignCheck.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// Snapping computes anchors from the panel's own numbers, so they match exactly; the tolerance
// only forgives rounding in arithmetic that takes another way to the same point.
constexpr double kTolerance = 1e-6;

bool Near(double A, double B) {
  return std::fabs(A - B) <= kTolerance;
}

// A port or label row is found by position. Panel files are not checked for order, so the
// search runs over a sorted copy that remembers each value's index.
class TNearIndex {
 public:
  TNearIndex() = default;
  explicit TNearIndex(const std::vector<double>& Values) {
    for (size_t I = 0; I < Values.size(); ++I)
      if (std::isfinite(Values[I])) FSorted.emplace_back(Values[I], static_cast<int32_t>(I));
    std::sort(FSorted.begin(), FSorted.end());
  }
  // The index of the value near V (the first, should several be), or -1.
  int32_t Find(double V) const {
    const auto It = std::lower_bound(FSorted.begin(), FSorted.end(),
                                     std::pair<double, int32_t>(V - kTolerance, -1));
    return It != FSorted.end() && It->first <= V + kTolerance ? It->second : -1;
  }

 private:
  std::vector<std::pair<double, int32_t>> FSorted;
};

using TPortKey = uint64_t;  // row and port index, in row-major order
TPortKey Key(int32_t RowIndex, int32_t PortIndex) {
  return static_cast<uint64_t>(static_cast<uint32_t>(RowIndex)) << 32 |
         static_cast<uint32_t>(PortIndex);
}

std::vector<double> RowMiddles(const TPatchPanel& Panel) {
  std::vector<double> Middles;
  for (const double Top : Panel.LabelRows) Middles.push_back(Top + Panel.LabelHeight / 2);
  return Middles;
}

// The geometry that anchors are found in: port columns, label row middles and each port's
// stretch.
struct TAnchors {
  explicit TAnchors(const TPatchPanel& Panel)
      : Columns(Panel.PortColumns), Rows(RowMiddles(Panel)) {
    for (int32_t P = 1; P <= static_cast<int32_t>(Panel.PortColumns.size()); ++P) {
      const TPortSpan S = PortSpan(Panel, P);
      Lefts.push_back(S.Left);
      Rights.push_back(S.Right);
    }
    LeftEnds = TNearIndex(Lefts);
    RightEnds = TNearIndex(Rights);
  }

  std::vector<double> Lefts;
  std::vector<double> Rights;
  TNearIndex Columns;
  TNearIndex Rows;
  TNearIndex LeftEnds;
  TNearIndex RightEnds;
};

// A background field that covers whole ports of one label row, as a fill makes it.
struct TPortField {
  int32_t Row = -1;  // indices from 0
  int32_t First = -1;
  int32_t Last = -1;
};

TPortField PortFieldOf(const TAnchors& A, const TPatchPanel& Panel, const TColorFigure& Field) {
  TPortField Result;
  if (!Near(Field.Height, Panel.LabelHeight)) return Result;
  const int32_t Row = A.Rows.Find(Field.Y);
  const int32_t First = A.LeftEnds.Find(Field.X - Field.Length / 2);
  const int32_t Last = A.RightEnds.Find(Field.X + Field.Length / 2);
  if (Row < 0 || First < 0 || Last < First) return Result;
  return {Row, First, Last};
}

// "its ports are 1 to 24", "its only port is 1", or of rows.
std::string Range(bool Rows, int32_t Count) {
  if (Rows)
    return Count == 1
               ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "its only label row is 1"))
               : LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "its label rows are 1 to %1"),
                                {std::to_string(Count)});
  return Count == 1 ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "its only port is 1"))
                    : LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "its ports are 1 to %1"),
                                     {std::to_string(Count)});
}

std::string Millimetres(double Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr) + " mm";
}

// The first fault of a sheet on this panel, by its place in the sheet, or nothing. MaxHeight is
// the tallest text the edit dialog takes on this panel.
void CheckLabels(const TPatchPanel& Panel, const TLabelSheet& Sheet,
                 const std::vector<size_t>& Order, double MaxHeight) {
  const auto Rows = static_cast<int32_t>(Panel.LabelRows.size());
  const auto Ports = static_cast<int32_t>(Panel.PortColumns.size());
  const auto& Labels = Sheet.Labels;

  size_t Duplicate = Labels.size();  // the earliest second naming of a port
  size_t First = 0;
  for (size_t I = 1; I < Order.size(); ++I) {
    const TPortLabel& A = Labels[Order[I - 1]];
    const TPortLabel& B = Labels[Order[I]];
    if (A.Row == B.Row && A.Port == B.Port && Order[I] < Duplicate) {
      Duplicate = Order[I];
      First = Order[I - 1];
    }
  }
  for (size_t I = 0; I < std::min(Duplicate, Labels.size()); ++I) {
    const TPortLabel& L = Labels[I];
    if (L.Row < 1 || L.Row > Rows)
      throw ELabelSheetError(
          L.SourceLine, "row",
          Rows == 0
              ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "this panel has no label rows"))
              : LabelSheetText(
                    QT_TRANSLATE_NOOP("qm::TLabelSheet", "there is no row %1 on this panel; %2"),
                    {std::to_string(L.Row), Range(true, Rows)}));
    if (L.Port < 1 || L.Port > Ports)
      throw ELabelSheetError(
          L.SourceLine, "port",
          Ports == 0
              ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "this panel has no ports"))
              : LabelSheetText(
                    QT_TRANSLATE_NOOP("qm::TLabelSheet", "there is no port %1 on this panel; %2"),
                    {std::to_string(L.Port), Range(false, Ports)}));
    if (L.Height && *L.Height > MaxHeight)
      throw ELabelSheetError(
          L.SourceLine, "height",
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                "a text height of %1 is more than twice the label strip's height; "
                                "on this panel it is at most %2"),
              {Millimetres(*L.Height), Millimetres(MaxHeight)}));
  }
  if (Duplicate < Labels.size()) {
    const TPortLabel& L = Labels[Duplicate];
    const int32_t Earlier = Labels[First].SourceLine;
    throw ELabelSheetError(
        L.SourceLine, "port",
        Earlier > 0
            ? LabelSheetText(
                  QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                    "row %1, port %2 is given on line %3 already"),
                  {std::to_string(L.Row), std::to_string(L.Port), std::to_string(Earlier)})
            : LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "row %1, port %2 is given twice"),
                             {std::to_string(L.Row), std::to_string(L.Port)}));
  }
}

template <typename T>
void RemoveFigure(TPatchModel& Model, std::unique_ptr<T>& Slot) {
  if (Model.ActiveFigure == Slot.get()) Model.ActiveFigure = nullptr;
  Slot.reset();
}

TLabelChanges ApplyTexts(TPatchModel& Model, const TAnchors& A, const TLabelSheet& Sheet,
                         const std::vector<size_t>& Order, double NewHeight) {
  TLabelChanges Changes;
  const TPatchPanel& Panel = *Model.PatchPanel;
  std::vector<std::pair<TPortKey, size_t>> Anchored;  // the texts at ports now, by port
  for (size_t Slot = 0; Slot < Model.TextFigures.size(); ++Slot) {
    const TTextFigure* Text = Model.TextFigures[Slot].get();
    if (!Text) continue;
    const int32_t Row = A.Rows.Find(Text->Y);
    const int32_t Port = A.Columns.Find(Text->X);
    if (Row >= 0 && Port >= 0) Anchored.emplace_back(Key(Row, Port), Slot);
  }
  std::sort(Anchored.begin(), Anchored.end());

  for (const size_t I : Order) {
    const TPortLabel& L = Sheet.Labels[I];
    if (L.KeepText) continue;
    const TPortKey K = Key(L.Row - 1, L.Port - 1);
    auto It = std::lower_bound(Anchored.begin(), Anchored.end(), std::make_pair(K, size_t{0}));
    const bool HasText = !L.Line1.empty() || !L.Line2.empty();
    TTextFigure* Text = nullptr;
    if (HasText && It != Anchored.end() && It->first == K)
      Text = Model.TextFigures[(It++)->second].get();
    for (; It != Anchored.end() && It->first == K; ++It) {
      RemoveFigure(Model, Model.TextFigures[It->second]);
      ++Changes.Removed;
    }
    if (!HasText) continue;

    if (Text) {
      const bool Same = Text->Line1 == L.Line1 && Text->Line2 == L.Line2 &&
                        (!L.Height || *L.Height == Text->Height) &&
                        (L.KeepColor || L.Color == Text->Color);
      if (!Same) ++Changes.Replaced;
    } else {
      ++Changes.Added;
      const TPortPoint P = PortPoint(Panel, L.Row, L.Port);
      Model.AddTextFigure(P.X, P.Y);
      Text = Model.TextFigures.back().get();
      Text->X = P.X;
      Text->Y = P.Y;
      Text->Height = NewHeight;
      Text->Color = L.Color;
    }
    // A text that was there keeps what was set by hand unless the sheet says otherwise.
    Text->Line1 = L.Line1;
    Text->Line2 = L.Line2;
    if (L.Height) Text->Height = *L.Height;
    if (!L.KeepColor) Text->Color = L.Color;
  }
  return Changes;
}

// Each label row the sheet names gets its ports' fills: fields that cover a named port give way
// (their other ports keep their colour), and runs of neighbouring ports with one fill become one
// field each. A field that is already what a run needs stays where it is, so that importing a
// sheet again changes nothing.
void ApplyFills(TPatchModel& Model, const TAnchors& A, const TLabelSheet& Sheet,
                const std::vector<size_t>& Order) {
  const TPatchPanel& Panel = *Model.PatchPanel;
  struct TCovering {
    TPortField Ports;
    size_t Slot;
    bool Kept;
  };
  std::vector<TCovering> Covering;  // fields over whole ports, by row, each row in list order
  for (size_t Slot = 0; Slot < Model.ColorFigures.size(); ++Slot)
    if (const TColorFigure* Field = Model.ColorFigures[Slot].get()) {
      const TPortField F = PortFieldOf(A, Panel, *Field);
      if (F.Row >= 0) Covering.push_back({F, Slot, false});
    }
  std::stable_sort(Covering.begin(), Covering.end(), [](const TCovering& X, const TCovering& Y) {
    return X.Ports.Row < Y.Ports.Row;
  });

  for (size_t Begin = 0; Begin < Order.size();) {
    const int32_t Row = Sheet.Labels[Order[Begin]].Row - 1;
    size_t End = Begin;
    std::vector<int32_t> Named;  // ascending, as the order is
    while (End < Order.size() && Sheet.Labels[Order[End]].Row - 1 == Row)
      Named.push_back(Sheet.Labels[Order[End++]].Port - 1);

    std::map<int32_t, std::optional<uint32_t>> Fills;
    std::vector<TCovering*> Giving;  // the fields over a named port
    const auto RowBegin = std::partition_point(
        Covering.begin(), Covering.end(), [Row](const TCovering& C) { return C.Ports.Row < Row; });
    for (auto C = RowBegin; C != Covering.end() && C->Ports.Row == Row; ++C) {
      const auto It = std::lower_bound(Named.begin(), Named.end(), C->Ports.First);
      if (It == Named.end() || *It > C->Ports.Last) continue;
      for (int32_t P = C->Ports.First; P <= C->Ports.Last; ++P)
        Fills[P] = Model.ColorFigures[C->Slot]->Color;
      Giving.push_back(&*C);
    }
    for (size_t I = Begin; I < End; ++I) Fills[Named[I - Begin]] = Sheet.Labels[Order[I]].Fill;

    const double Y = Panel.LabelRows[static_cast<size_t>(Row)] + Panel.LabelHeight / 2;
    for (auto It = Fills.begin(); It != Fills.end();) {
      if (!It->second) {
        ++It;
        continue;
      }
      const auto Start = It;
      auto Last = It++;
      while (It != Fills.end() && It->first == Last->first + 1 && It->second == Start->second)
        Last = It++;
      const auto Same = std::find_if(Giving.begin(), Giving.end(), [&](const TCovering* C) {
        return !C->Kept && C->Ports.First == Start->first && C->Ports.Last == Last->first &&
               Model.ColorFigures[C->Slot]->Color == *Start->second;
      });
      if (Same != Giving.end()) {
        (*Same)->Kept = true;
        continue;
      }
      const double Left = A.Lefts[static_cast<size_t>(Start->first)];
      const double Right = A.Rights[static_cast<size_t>(Last->first)];
      Model.AddColorFigure(Left / 2 + Right / 2, Y);
      TColorFigure& Field = *Model.ColorFigures.back();
      Field.Length = Right - Left;
      Field.Height = Panel.LabelHeight;
      Field.Color = *Start->second;
    }
    for (const TCovering* C : Giving)
      if (!C->Kept) RemoveFigure(Model, Model.ColorFigures[C->Slot]);
    Begin = End;
  }
}

// MaxHeight: the tallest text an import takes on the panel.
bool Exportable(const TTextFigure& Text, double MaxHeight) {
  const auto Breaks = [](const std::string& S) { return S.find_first_of("\r\n") != S.npos; };
  return Text.Color <= 0xFFFFFF && Text.Height >= kMinTextHeight &&
         Text.Height <= kMaxLabelTextHeight && Text.Height <= MaxHeight &&
         !(Text.Line1.empty() && Text.Line2.empty()) && !Breaks(Text.Line1) && !Breaks(Text.Line2);
}

}  // namespace

TPortPoint PortPoint(const TPatchPanel& Panel, int32_t Row, int32_t Port) {
  return {Panel.PortColumns[static_cast<size_t>(Port - 1)],
          Panel.LabelRows[static_cast<size_t>(Row - 1)] + Panel.LabelHeight / 2};
}

TPortSpan PortSpan(const TPatchPanel& Panel, int32_t Port) {
  const std::vector<double>& C = Panel.PortColumns;
  const size_t K = static_cast<size_t>(Port - 1);
  const size_t N = C.size();
  if (N == 1) return {C[0] - 2 * Panel.PortRadius, C[0] + 2 * Panel.PortRadius};
  // The midpoints as snapping computes them, so that a field end dragged there matches.
  const double Left = K > 0 ? C[K - 1] / 2 + C[K] / 2 : C[0] - (C[1] - C[0]) / 2;
  const double Right = K + 1 < N ? C[K] / 2 + C[K + 1] / 2 : C[N - 1] + (C[N - 1] - C[N - 2]) / 2;
  return {Left, Right};
}

TLabelChanges ApplyLabelSheet(TPatchModel& Model, const TLabelSheet& Sheet, const TLabelFit& Fit) {
  if (!Model.Active() || !Model.PatchPanel)
    throw ELabelSheetError(0, "",
                           LabelSheetText(QT_TRANSLATE_NOOP(
                               "qm::TLabelSheet", "there is no panel to put the labels on")));
  std::vector<size_t> Order(Sheet.Labels.size());
  std::iota(Order.begin(), Order.end(), size_t{0});
  std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
    const TPortLabel& X = Sheet.Labels[A];
    const TPortLabel& Y = Sheet.Labels[B];
    return X.Row != Y.Row ? X.Row < Y.Row : X.Port < Y.Port;
  });
  // The edit dialog's limit, so that an import places no text that the dialog would refuse.
  CheckLabels(*Model.PatchPanel, Sheet, Order, Model.EditLimits().MaxTextHeight);

  // Nothing below can fail on the sheet: the document changes only from here on.
  double NewHeight = Model.PatchPanel->LabelHeight;
  if (Fit.Fit) {
    // One height for the whole set, as long as its longest text needs.
    std::optional<TPrinterMeasure> Own;
    TCanvas& Measure = Fit.Measure ? *Fit.Measure : Own.emplace().Canvas;
    NewHeight = FitTextHeight(*Model.PatchPanel, Sheet.Labels, Measure, Fit.Lower);
  }
  const TAnchors A(*Model.PatchPanel);
  const TLabelChanges Changes = ApplyTexts(Model, A, Sheet, Order, NewHeight);
  if (Sheet.HasFill) ApplyFills(Model, A, Sheet, Order);
  Model.SetActiveFigure(nullptr);
  Model.Changed = true;
  return Changes;
}

TLabelSheet PlaceNumberedLabels(const TLabelSheet& Sheet, const TPatchPanel& Panel,
                                TNumbering Numbering, int32_t Device) {
  const auto Rows = static_cast<int32_t>(Panel.LabelRows.size());
  const auto Ports = static_cast<int32_t>(Panel.PortColumns.size());
  if (Numbering == TNumbering::Alternate && Rows != 2)
    throw ELabelSheetError(
        0, "",
        LabelSheetText(
            QT_TRANSLATE_NOOP("qm::TLabelSheet",
                              "alternate numbering (odd ports on the top row, even ones below) "
                              "needs a panel of two label rows; this one has %1"),
            {std::to_string(Rows)}));
  const int32_t Count = Rows * Ports;
  TLabelSheet Result;
  Result.HasFill = Sheet.HasFill;
  std::unordered_map<int32_t, int32_t> LineOf;  // the line each port number is given on
  for (const TPortLabel& L : Sheet.Labels) {
    if (Device >= 0 && L.Device != Device) continue;
    if (L.Number < 1 || L.Number > Count)
      throw ELabelSheetError(
          L.SourceLine, Sheet.PortColumn,
          Count == 0 ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                                        "this panel has no ports in label rows"))
                     : LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                                        "there is no port %1 on this panel; %2"),
                                      {std::to_string(L.Number), Range(false, Count)}));
    if (const auto [It, New] = LineOf.emplace(L.Number, L.SourceLine); !New)
      throw ELabelSheetError(
          L.SourceLine, Sheet.PortColumn,
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet", "port %1 is given on line %2 already"),
              {std::to_string(L.Number), std::to_string(It->second)}));
    TPortLabel Placed = L;
    const int32_t Index = L.Number - 1;
    if (Numbering == TNumbering::Alternate) {
      Placed.Row = Index % 2 + 1;
      Placed.Port = Index / 2 + 1;
    } else {
      Placed.Row = Index / Ports + 1;
      Placed.Port = Index % Ports + 1;
    }
    Result.Labels.push_back(std::move(Placed));
  }
  return Result;
}

TLabelExport ExportLabelSheet(const TPatchModel& Model) {
  TLabelExport Result;
  Result.Sheet.HasFill = true;
  if (!Model.Active() || !Model.PatchPanel) {
    Model.ForEachFigure([&](const TFigure&) { ++Result.LeftOut; });
    return Result;
  }
  const TPatchPanel& Panel = *Model.PatchPanel;
  const TAnchors A(Panel);
  const double MaxHeight = Model.EditLimits().MaxTextHeight;
  std::map<TPortKey, TPortLabel> Labels;
  const auto LabelAt = [&](int32_t Row, int32_t Port) -> TPortLabel& {
    TPortLabel& L = Labels[Key(Row, Port)];
    L.Row = Row + 1;
    L.Port = Port + 1;
    return L;
  };

  for (const auto& Text : Model.TextFigures) {
    if (!Text) continue;
    const int32_t Row = A.Rows.Find(Text->Y);
    const int32_t Port = A.Columns.Find(Text->X);
    // A second text at one port cannot be told apart from the first: an import replaces it.
    if (Row < 0 || Port < 0 || !Exportable(*Text, MaxHeight) || Labels.count(Key(Row, Port))) {
      ++Result.LeftOut;
      continue;
    }
    TPortLabel& L = LabelAt(Row, Port);
    L.Line1 = Text->Line1;
    L.Line2 = Text->Line2;
    L.Color = Text->Color;
    if (Text->Height != Panel.LabelHeight) L.Height = Text->Height;
  }

  // A port's fill is the colour it shows: that of the last field drawn over it.
  for (const auto& Field : Model.ColorFigures) {
    if (!Field) continue;
    const TPortField F = PortFieldOf(A, Panel, *Field);
    if (F.Row < 0 || Field->Color > 0xFFFFFF) {
      ++Result.LeftOut;
      continue;
    }
    for (int32_t P = F.First; P <= F.Last; ++P) LabelAt(F.Row, P).Fill = Field->Color;
  }
  for (const auto& Bar : Model.BarFigures)
    if (Bar) ++Result.LeftOut;

  for (auto& [K, L] : Labels) Result.Sheet.Labels.push_back(std::move(L));
  return Result;
}

}  // namespace qm
