// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DesignHistory.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Stream.h"
#include "model/PatchModel.h"

namespace qm {

// A slot of one of the three lists: 0 background fields, 1 bars, 2 texts (the drawing order).
struct TSlotRef {
  int Kind = -1;  // -1: none
  size_t Index = 0;
  bool operator==(const TSlotRef&) const = default;
};

// What a step restores besides the changed slots: the lists' lengths, the figure held for
// undelete and the selection.
struct TDesignSide {
  std::array<size_t, 3> Lengths{};
  TSlotRef Held;
  std::string HeldRecord;
  std::vector<TSlotRef> Selected;
  TSlotRef Active;
};

// The figures of a design as the document file holds them: each slot's record (kind letter
// first; nothing for an empty slot), and the rest of a side of a step.
struct TDesignState {
  struct TList {
    std::vector<uint8_t> Bytes;
    std::vector<size_t> Ends;  // where each slot's record ends in Bytes
    size_t Count() const { return Ends.size(); }
    std::string_view Slot(size_t I) const {
      if (I >= Ends.size()) return {};
      const size_t Begin = I == 0 ? 0 : Ends[I - 1];
      return {reinterpret_cast<const char*>(Bytes.data()) + Begin, Ends[I] - Begin};
    }
  };
  std::array<TList, 3> Lists;
  TDesignSide Side;
};

namespace {

// Calls Visit(Kind, List) for the three lists in drawing order.
template <typename F>
void ForEachList(TPatchModel& Model, F&& Visit) {
  Visit(0, Model.ColorFigures);
  Visit(1, Model.BarFigures);
  Visit(2, Model.TextFigures);
}

int KindOf(const TFigure& Figure) {
  if (dynamic_cast<const TColorFigure*>(&Figure)) return 0;
  if (dynamic_cast<const TBarFigure*>(&Figure)) return 1;
  if (dynamic_cast<const TTextFigure*>(&Figure)) return 2;
  return -1;
}

std::string RecordOf(const TFigure& Figure) {
  TMemoryStream Stream;
  Figure.WriteToStream(Stream);
  return {Stream.Bytes().begin(), Stream.Bytes().end()};
}

// Reads a record written by RecordOf into a figure of its kind; every stored value comes from it.
void ReadRecord(TFigure& Figure, std::string_view Record) {
  TMemoryStream Stream(std::vector<uint8_t>(Record.begin() + 1, Record.end()));
  Figure.ReadFromStream(Stream);
}

template <typename T>
std::unique_ptr<T> NewOfKind() {
  if constexpr (std::is_same_v<T, TTextFigure>)
    return std::make_unique<TTextFigure>(std::string(), 0, 0, 0);
  else if constexpr (std::is_same_v<T, TBarFigure>)
    return std::make_unique<TBarFigure>(0, 0, 0, 0, 0);
  else
    return std::make_unique<TColorFigure>(0, 0, 0, 0, 0);
}

std::unique_ptr<TFigure> FigureFromRecord(int Kind, std::string_view Record) {
  std::unique_ptr<TFigure> Figure;
  if (Kind == 0) Figure = NewOfKind<TColorFigure>();
  if (Kind == 1) Figure = NewOfKind<TBarFigure>();
  if (Kind == 2) Figure = NewOfKind<TTextFigure>();
  if (Figure) ReadRecord(*Figure, Record);
  return Figure;
}

TDesignState Capture(TPatchModel& Model) {
  TDesignState State;
  ForEachList(Model, [&](int Kind, auto& List) {
    TDesignState::TList& Out = State.Lists[static_cast<size_t>(Kind)];
    TMemoryStream Stream;
    Out.Ends.reserve(List.size());
    for (size_t I = 0; I < List.size(); ++I) {
      if (const auto& Fig = List[I]) {
        Fig->WriteToStream(Stream);
        if (Fig->Selected) State.Side.Selected.push_back({Kind, I});
        if (Fig.get() == Model.ActiveFigure) State.Side.Active = {Kind, I};
      }
      Out.Ends.push_back(static_cast<size_t>(Stream.Position()));
    }
    Out.Bytes = Stream.Bytes();
    State.Side.Lengths[static_cast<size_t>(Kind)] = List.size();
  });
  if (Model.DeletedFigure) {
    State.Side.Held = {KindOf(*Model.DeletedFigure), static_cast<size_t>(Model.DeletedIndex)};
    State.Side.HeldRecord = RecordOf(*Model.DeletedFigure);
  }
  return State;
}

TFigure* FigureAt(TPatchModel& Model, TSlotRef Slot) {
  TFigure* Found = nullptr;
  ForEachList(Model, [&](int Kind, auto& List) {
    if (Kind == Slot.Kind && Slot.Index < List.size()) Found = List[Slot.Index].get();
  });
  return Found;
}

// One undo step: the slots it changed with their records before and after, and both sides.
class TDesignChange : public QUndoCommand {
 public:
  struct TSlotChange {
    int Kind;
    size_t Index;
    std::string Before, After;
  };

  TDesignChange(TPatchModel& Model, const QString& Text, std::vector<TSlotChange> Slots,
                TDesignSide Before, TDesignSide After)
      : QUndoCommand(Text),
        FModel(Model),
        FSlots(std::move(Slots)),
        FBefore(std::move(Before)),
        FAfter(std::move(After)) {}

  // Whether the design is unsaved afterwards is the stack's clean state, which it sets once the
  // step has run.
  void undo() override { Apply(FBefore, &TSlotChange::Before); }
  void redo() override {
    // Pushed after the action has run: the design is already as the step leaves it.
    if (FDone) return Apply(FAfter, &TSlotChange::After);
    FDone = true;
  }

 private:
  void Apply(const TDesignSide& Side, std::string TSlotChange::*Record) {
    TPatchModel& M = FModel;
    M.ActiveFigure = nullptr;  // may name a figure about to go
    ForEachList(M, [&](int Kind, auto& List) {
      using TItem = typename std::remove_reference_t<decltype(List)>::value_type::element_type;
      size_t Needed = Side.Lengths[static_cast<size_t>(Kind)];
      for (const TSlotChange& C : FSlots)
        if (C.Kind == Kind) Needed = std::max(Needed, C.Index + 1);
      if (List.size() < Needed) List.resize(Needed);
      for (const TSlotChange& C : FSlots) {
        if (C.Kind != Kind) continue;
        const std::string& Bytes = C.*Record;
        auto& Slot = List[C.Index];
        if (Bytes.empty()) {
          Slot.reset();
        } else {
          // The figure that is there keeps its identity; only its values change.
          if (!Slot) Slot = NewOfKind<TItem>();
          ReadRecord(*Slot, Bytes);
        }
      }
      // Slots beyond the side's length are empty by now; a list never loses a figure here.
      while (List.size() > Side.Lengths[static_cast<size_t>(Kind)] && !List.back()) List.pop_back();
    });
    M.DeletedFigure =
        Side.HeldRecord.empty() ? nullptr : FigureFromRecord(Side.Held.Kind, Side.HeldRecord);
    M.DeletedIndex = static_cast<int32_t>(Side.Held.Index);
    M.CancelMouse();
    M.ForEachFigure([](TFigure& F) { F.Selected = false; });
    std::vector<TFigure*> Selected;
    for (const TSlotRef& Ref : Side.Selected)
      if (TFigure* F = FigureAt(M, Ref)) Selected.push_back(F);
    M.SelectFigures(Selected, FigureAt(M, Side.Active));
    M.AnnounceChange();
  }

  TPatchModel& FModel;
  std::vector<TSlotChange> FSlots;
  TDesignSide FBefore, FAfter;
  bool FDone = false;
};

}  // namespace

TDesignHistory::TDesignHistory(TPatchModel& Model) : FModel(Model) {}

TDesignHistory::~TDesignHistory() = default;

void TDesignHistory::Begin(const QString& Text) {
  if (IsOpen()) {
    Commit();
    FModel.CancelMouse();
  }
  FOpen = std::make_unique<TDesignState>(Capture(FModel));
  FText = Shown(Text);
}

void TDesignHistory::SetText(const QString& Text) {
  FText = Shown(Text);
}

QString TDesignHistory::Shown(const QString& Text) {
  // The callers mark their names with QT_TRANSLATE_NOOP in this context.
  return QCoreApplication::translate("qm::TDesignHistory", Text.toUtf8().constData());
}

bool TDesignHistory::Commit() {
  if (!FOpen) return false;
  const std::unique_ptr<TDesignState> Before = std::move(FOpen);
  TDesignState After = Capture(FModel);
  std::vector<TDesignChange::TSlotChange> Slots;
  for (size_t K = 0; K < 3; ++K) {
    const auto& B = Before->Lists[K];
    const auto& A = After.Lists[K];
    for (size_t I = 0; I < std::max(B.Count(), A.Count()); ++I)
      if (B.Slot(I) != A.Slot(I))
        Slots.push_back({static_cast<int>(K), I, std::string(B.Slot(I)), std::string(A.Slot(I))});
  }
  if (Slots.empty()) return false;
  FStack.push(new TDesignChange(FModel, FText, std::move(Slots), std::move(Before->Side),
                                std::move(After.Side)));
  return true;
}

void TDesignHistory::Undo() {
  Commit();
  FModel.CancelMouse();
  if (FStack.canUndo()) FStack.undo();
}

void TDesignHistory::Redo() {
  Commit();
  FModel.CancelMouse();
  if (FStack.canRedo()) FStack.redo();
}

void TDesignHistory::Clear() {
  FOpen.reset();
  FStack.clear();
}

}  // namespace qm
