// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ScreenViewerAccessible.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "canvas/Cp1252.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

// Snapped places are port centres and midpoints; anything within a micrometre is one of them.
constexpr double kOnGrid = 0.001;

// Column counts from 0, the spoken number from 1: column 0 is "port 1".
QString PortName(int Column) {
  return QCoreApplication::translate("qm::TScreenViewerAccessible", "port %1").arg(Column + 1);
}

// First and Last are both inclusive and count from 0: 0 and 3 are spoken as "ports 1–4".
QString PortsName(int First, int Last) {
  return QCoreApplication::translate("qm::TScreenViewerAccessible", "ports %1\u2013%2")
      .arg(First + 1)
      .arg(Last + 1);
}

// The port at X, or the two ports whose midpoint X is; the nearest port elsewhere.
QString PortsAt(const TDynamicRealArray& Columns, double X) {
  // Columns must not be empty, since entry 0 is read at once; FigureSpokenName checks that before
  // it asks. Of two equally near ports the lower index stays.
  int Nearest = 0;
  for (int I = 1; I < static_cast<int>(Columns.size()); ++I)
    if (std::abs(Columns[I] - X) < std::abs(Columns[Nearest] - X)) Nearest = I;
  if (std::abs(Columns[Nearest] - X) <= kOnGrid) return PortName(Nearest);
  // With columns at 10 and 20, an X of 15 is the midpoint and gives "ports 1–2", while 13 matches
  // neither test and falls through to port 1, the nearest.
  for (int I = 0; I + 1 < static_cast<int>(Columns.size()); ++I)
    if (std::abs((Columns[I] + Columns[I + 1]) / 2 - X) <= kOnGrid) return PortsName(I, I + 1);
  return PortName(Nearest);
}

// The ports whose columns lie within Left..Right; a span too short to hold one is named by its
// middle.
QString PortsWithin(const TDynamicRealArray& Columns, double Left, double Right) {
  int First = -1, Last = -1;
  for (int I = 0; I < static_cast<int>(Columns.size()); ++I) {
    // The tolerance widens the span at both ends, so that a figure ending right on a port centre
    // keeps that port in spite of rounding.
    if (Columns[I] < Left - kOnGrid || Columns[I] > Right + kOnGrid) continue;
    if (First < 0) First = I;
    Last = I;
  }
  // With columns at 10 and 20, a span of 12 to 18 holds neither, so its middle, 15, is named
  // instead: "ports 1–2".
  if (First < 0) return PortsAt(Columns, (Left + Right) / 2);
  return First == Last ? PortName(First) : PortsName(First, Last);
}

// One figure of the view, as an item of its list. It reads the figure afresh for every answer
// and answers nothing once the figure has left the document.
class TFigureAccessible : public QAccessibleInterface {
 public:
  TFigureAccessible(const TScreenViewerAccessible* Owner, const TFigure* Figure)
      : FOwner(Owner), FFigure(Figure) {
    // The state at creation is the baseline: the first Report tells only what changed after this.
    Remember();
  }

  const TFigure* Figure() const { return FFigure; }

  // IndexOf compares addresses without reading the figure, so this may be asked even when FFigure
  // points to a figure that is gone. The answers below test it before they dereference FFigure.
  bool isValid() const override { return FOwner->View() && FOwner->IndexOf(FFigure) >= 0; }
  // With no object of its own, an item cannot be the source of an event: Report sends its events
  // from the view, with the item's child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FOwner->window(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(FOwner->View());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text Kind) const override {
    if (Kind != QAccessible::Name || !isValid()) return {};
    const TPatchModel* Model = FOwner->View()->PatchModel;
    return FigureSpokenName(*FFigure, Model ? Model->PatchPanel : nullptr);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? FOwner->ScreenRect(*FFigure) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State State;
    if (!isValid()) {
      State.invalid = true;
      return State;
    }
    const TScreenViewer* View = FOwner->View();
    State.focusable = true;
    State.selectable = true;
    State.multiSelectable = true;
    State.selected = FFigure->Selected;
    State.focused = View->hasFocus() && FOwner->FocusFigure() == FFigure;
    // rect() answers in screen coordinates and visibleRegion() is in the view's own, so the corner
    // is mapped back first. The visible region excludes what the scroll box clips, so a figure
    // scrolled out of sight counts as offscreen.
    const QRect Local(View->mapFromGlobal(rect().topLeft()), rect().size());
    State.offscreen = !View->visibleRegion().intersects(Local);
    return State;
  }

  // Tells screen readers what changed of this item since it last told them, as item Index.
  void Report(int Index) {
    // The old values are set aside because Remember overwrites all three. Each change is thus told
    // once, and the next Report compares with the state stored here.
    const QString OldName = FName;
    const QRect OldRect = FRect;
    const bool OldSelected = FSelected;
    Remember();
    QObject* View = FOwner->View();
    const auto& Tell = FOwner->Tell;
    if (FName != OldName) {
      QAccessibleEvent Event(View, QAccessible::NameChanged);
      Event.setChild(Index);
      Tell(Event);
    }
    if (FRect != OldRect) {
      QAccessibleEvent Event(View, QAccessible::LocationChanged);
      Event.setChild(Index);
      Tell(Event);
    }
    if (FSelected != OldSelected) {
      // The flags of a state change event say which states changed, not their new values: selected
      // is set here for a deselection too, and the reader asks state() for the result.
      QAccessible::State Changed;
      Changed.selected = true;
      QAccessibleStateChangeEvent Event(View, Changed);
      Event.setChild(Index);
      Tell(Event);
    }
  }

 private:
  // For a figure that has left the document this stores an empty name, an empty rectangle and
  // false, without touching the figure.
  void Remember() {
    FName = text(QAccessible::Name);
    FRect = rect();
    FSelected = isValid() && FFigure->Selected;
  }

  const TScreenViewerAccessible* FOwner;
  // Not owned, and it may outlive the figure; read it only after isValid().
  const TFigure* FFigure;
  // As last told.
  QString FName;
  QRect FRect;
  bool FSelected = false;
};

QAccessibleInterface* ScreenViewerFactory(const QString& ClassName, QObject* Object) {
  // The view has no meta-object of its own: Qt asks for it as a plain widget.
  if (ClassName != QLatin1String("QWidget")) return nullptr;
  // Any other object asked for under this class name gets null, which lets Qt go on to its other
  // factories.
  if (auto* View = dynamic_cast<TScreenViewer*>(Object)) return new TScreenViewerAccessible(View);
  return nullptr;
}

}  // namespace

// A text with the lines "Mic" and "In" on the first row at the third port is spoken as: Text "Mic
// / In", row 1, port 3. Without an active panel only the first part remains.
QString FigureSpokenName(const TFigure& Figure, const TPatchPanel* Panel) {
  QStringList Parts;
  // The span starts as a single point. Equal left and right ends make the place a single position
  // further down; only a figure with a length is named by the ports it covers.
  TBoundsMm Span{Figure.X, Figure.Y, Figure.X, Figure.Y};
  if (const auto* Text = dynamic_cast<const TTextFigure*>(&Figure)) {
    QString Lines = FromCp1252(Text->Line1);
    if (!Text->Line2.empty()) Lines += " / " + FromCp1252(Text->Line2);
    Parts << QCoreApplication::translate("qm::TScreenViewerAccessible", "Text \"%1\"").arg(Lines);
  } else {
    const auto* Sized = dynamic_cast<const TResizableFigure*>(&Figure);
    Parts << (dynamic_cast<const TBarFigure*>(&Figure)
                  ? QCoreApplication::translate("qm::TScreenViewerAccessible", "Bar")
                  : QCoreApplication::translate("qm::TScreenViewerAccessible", "Background field"));
    // X is the middle of the figure: X 30 with length 20 covers 20 to 40. The vertical values go
    // unused, the row being found from Figure.Y.
    if (Sized) Span = {Figure.X - Sized->Length / 2, 0, Figure.X + Sized->Length / 2, 0};
  }
  if (Panel && Panel->Active()) {
    // A figure off every label row gets a negative row, and that part is left out.
    const int Row = LabelRowAt(Panel->LabelRows, Panel->LabelHeight, Figure.Y);
    if (Row >= 0)
      Parts << QCoreApplication::translate("qm::TScreenViewerAccessible", "row %1").arg(Row + 1);
    // This check keeps PortsAt and PortsWithin from reading an empty list.
    if (!Panel->PortColumns.empty())
      Parts << (Span.Left == Span.Right ? PortsAt(Panel->PortColumns, Figure.X)
                                        : PortsWithin(Panel->PortColumns, Span.Left, Span.Right));
  }
  return Parts.join(", ");
}

QString PanelSpokenName(const TPatchModel* Model) {
  const TPatchPanel* Panel = Model ? Model->PatchPanel : nullptr;
  if (!Panel || !Panel->Active())
    return QCoreApplication::translate("qm::TScreenViewerAccessible", "No panel");
  // Drops the folder and the last suffix only: "racks/stage.v2.xml" is spoken as "stage.v2".
  return QFileInfo(QString::fromStdString(Panel->FileName)).completeBaseName();
}

TScreenViewerAccessible::TScreenViewerAccessible(TScreenViewer* View)
    : QAccessibleWidget(View, QAccessible::List), FView(View) {
  // From here on the view's Repaint calls Sync, and the view's destructor deletes this interface.
  View->FSpoken = this;
  // What a screen reader finds now needs no telling; Sync reports what changes from here.
  FOrder = Figures();
  FName = PanelSpokenName(View->PatchModel);
  FFocus = FocusFigure();
}

TScreenViewerAccessible::~TScreenViewerAccessible() {
  // The view may live on, so it must forget this pointer before its next Repaint or its own
  // destructor uses it.
  if (FView) FView->FSpoken = nullptr;
  // The items hold a bare pointer to this object as their owner, so they must not outlive it.
  for (const auto& Item : FItems) QAccessible::deleteAccessibleInterface(Item.second);
}

QString TScreenViewerAccessible::text(QAccessible::Text Kind) const {
  if (Kind == QAccessible::Name) return PanelSpokenName(FView ? FView->PatchModel : nullptr);
  return QAccessibleWidget::text(Kind);
}

// The position in this list is the child index: child, IndexOf, childCount and Sync all rely on
// the same ForEachFigure order.
std::vector<const TFigure*> TScreenViewerAccessible::Figures() const {
  std::vector<const TFigure*> All;
  if (FView && FView->PatchModel)
    FView->PatchModel->ForEachFigure([&](const TFigure& F) { All.push_back(&F); });
  return All;
}

// Returns -1 for a figure not in the document. Figure is only compared, never read, so a stale
// pointer does no harm here.
int TScreenViewerAccessible::IndexOf(const TFigure* Figure) const {
  int Index = 0, Found = -1;
  if (FView && FView->PatchModel)
    FView->PatchModel->ForEachFigure([&](const TFigure& F) {
      if (&F == Figure) Found = Index;
      ++Index;
    });
  return Found;
}

int TScreenViewerAccessible::childCount() const {
  int Count = 0;
  if (FView && FView->PatchModel)
    FView->PatchModel->ForEachFigure([&](const TFigure&) { ++Count; });
  return Count;
}

// Items are made on first request and kept by figure address, so that repeated questions get the
// same interface. Registering hands the item to Qt, which is why it is released through
// deleteAccessibleInterface with its id and not with delete.
QAccessibleInterface* TScreenViewerAccessible::ItemOf(const TFigure* Figure) const {
  if (!Figure) return nullptr;
  const auto Known = FItems.find(Figure);
  if (Known != FItems.end()) return QAccessible::accessibleInterface(Known->second);
  auto* Item = new TFigureAccessible(this, Figure);
  FItems[Figure] = QAccessible::registerAccessibleInterface(Item);
  return Item;
}

QAccessibleInterface* TScreenViewerAccessible::child(int Index) const {
  const std::vector<const TFigure*> All = Figures();
  if (Index < 0 || Index >= static_cast<int>(All.size())) return nullptr;
  return ItemOf(All[Index]);
}

int TScreenViewerAccessible::indexOfChild(const QAccessibleInterface* Child) const {
  // The cast gives null for a null Child as well as for a foreign interface, and both answer -1.
  const auto* Item = dynamic_cast<const TFigureAccessible*>(Child);
  return Item ? IndexOf(Item->Figure()) : -1;
}

QAccessibleInterface* TScreenViewerAccessible::childAt(int X, int Y) const {
  if (!FView || !FView->PatchModel) return nullptr;
  // The point arrives in screen coordinates; it becomes view pixels and then millimetres, the unit
  // HitTest works in.
  const QPoint Local = FView->mapFromGlobal(QPoint(X, Y));
  const double MX = FView->Mapping().ScreenUnmapX(Local.x());
  const double MY = FView->Mapping().ScreenUnmapY(Local.y());
  const TFigure* Top = nullptr;  // the last hit in drawing order is the one on top
  FView->PatchModel->ForEachFigure([&](const TFigure& F) {
    if (F.HitTest(MX, MY)) Top = &F;
  });
  // Over empty space Top is still null, and ItemOf passes that on as no child.
  return ItemOf(Top);
}

const TFigure* TScreenViewerAccessible::FocusFigure() const {
  const TPatchModel* Model = FView ? FView->PatchModel : nullptr;
  const TFigure* Active = Model ? Model->ActiveFigure : nullptr;
  // Requiring a place in the list guarantees that Sync finds an index for the figure returned
  // here.
  return Active && Active->Selected && IndexOf(Active) >= 0 ? Active : nullptr;
}

QAccessibleInterface* TScreenViewerAccessible::focusChild() const {
  return FView && FView->hasFocus() ? ItemOf(FocusFigure()) : nullptr;
}

QRect TScreenViewerAccessible::ScreenRect(const TFigure& Figure) const {
  // Values that are not finite have no pixel position, so the whole view's screen rectangle stands
  // in for them.
  const TBoundsMm O = Figure.Outline();
  if (!std::isfinite(O.Left) || !std::isfinite(O.Top) || !std::isfinite(O.Right) ||
      !std::isfinite(O.Bottom))
    return rect();
  // FView is used unchecked: the items ask only after isValid() has found a view.
  const TScreenMapping& Map = FView->Mapping();
  const QPoint TopLeft(Map.ScreenMapX(true, O.Left), Map.ScreenMapY(true, O.Top));
  const QPoint BottomRight(Map.ScreenMapX(true, O.Right), Map.ScreenMapY(true, O.Bottom));
  return QRect(FView->mapToGlobal(TopLeft), FView->mapToGlobal(BottomRight));
}

// Compares the document with what was last told and sends an event for each difference. The order
// matters: items of vanished figures go first, then the list order is told, then each item's
// changes and the focus, whose child indexes refer to the new order.
void TScreenViewerAccessible::Sync() {
  if (!FView) return;
  const QString Name = PanelSpokenName(FView->PatchModel);
  if (Name != FName) {
    FName = Name;
    QAccessibleEvent Event(FView, QAccessible::NameChanged);
    Tell(Event);
  }
  const std::vector<const TFigure*> Now = Figures();
  std::unordered_map<const TFigure*, int> Index;
  for (int I = 0; I < static_cast<int>(Now.size()); ++I) Index[Now[I]] = I;
  for (auto Item = FItems.begin(); Item != FItems.end();) {
    if (Index.count(Item->first)) {
      ++Item;
      continue;
    }
    // Dropped before the list events go out, so that no item is left for a figure that has gone.
    // erase returns the next entry, which keeps the loop valid.
    QAccessible::deleteAccessibleInterface(Item->second);
    Item = FItems.erase(Item);
  }
  // Compares addresses in sequence, so an added, a removed and a restacked figure all count as a
  // reorder.
  if (Now != FOrder) {
    FOrder = Now;
    QAccessibleEvent Event(FView, QAccessible::ObjectReorder);
    Tell(Event);
  }
  // In drawing order, so that a screen reader hears the changes as the list reads.
  for (int I = 0; I < static_cast<int>(Now.size()); ++I) {
    const auto Item = FItems.find(Now[I]);
    // No reader has asked for this figure yet, so there is no told state to compare with.
    if (Item == FItems.end()) continue;
    // The cast holds because ItemOf alone fills FItems, and only with TFigureAccessible.
    static_cast<TFigureAccessible*>(QAccessible::accessibleInterface(Item->second))->Report(I);
  }
  const TFigure* Focus = FocusFigure();
  if (Focus == FFocus) return;
  // Stored even when the return below sends nothing, so the same loss of focus is not told at a
  // later Sync.
  FFocus = Focus;
  // With nothing selected the focus goes back to the view, if it has the keyboard.
  if (!Focus && !FView->hasFocus()) return;
  QAccessibleEvent Event(FView, QAccessible::Focus);
  // Without a child index the event means the view itself.
  if (Focus) Event.setChild(Index[Focus]);
  Tell(Event);
}

void InstallScreenViewerAccessible() {
  // Each view's constructor calls this; the static's initialiser runs once, so the factory is
  // installed a single time.
  static const bool Installed = [] {
    QAccessible::installFactory(&ScreenViewerFactory);
    return true;
  }();
  (void)Installed;
}

}  // namespace qm
