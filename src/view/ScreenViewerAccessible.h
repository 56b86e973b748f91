// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAccessibleWidget>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

namespace qm {

class TFigure;
class TPatchModel;
class TPatchPanel;
class TScreenViewer;

// What a screen reader says of a figure: its kind, its text, the label row and the ports it
// stands at, e.g. `Text "A1-05", row 1, port 5`, `Text "A1 / 05", row 1, ports 5–6` (at the
// midpoint between two ports) or `Bar, row 1, ports 1–4` (the port columns within a bar's or a
// field's extent). Without an active panel only the kind and the text.
QString FigureSpokenName(const TFigure& Figure, const TPatchPanel* Panel);
// The view's name: the panel definition's file name without folder and extension, or "No panel".
QString PanelSpokenName(const TPatchModel* Model);

// The view as screen readers see it: a list named after the panel with one item per figure, in
// drawing order, each with its name, its selection and its place on the screen. Items have no
// widget of their own, so this interface owns them and keeps them as long as their figures exist.
class TScreenViewerAccessible : public QAccessibleWidget {
 public:
  explicit TScreenViewerAccessible(TScreenViewer* View);
  ~TScreenViewerAccessible() override;

  QString text(QAccessible::Text Kind) const override;
  int childCount() const override;
  QAccessibleInterface* child(int Index) const override;
  int indexOfChild(const QAccessibleInterface* Child) const override;
  QAccessibleInterface* childAt(int X, int Y) const override;
  QAccessibleInterface* focusChild() const override;

  // After a repaint caused by a change: forgets the items of deleted figures and tells screen
  // readers what changed since the last call (the list, names, places, selections), and moves
  // their focus to a newly selected figure.
  void Sync();
  // Where Sync's events go: to the screen readers through Qt, or to a test that listens (Qt
  // passes events on only while a screen reader is there).
  std::function<void(QAccessibleEvent&)> Tell = [](QAccessibleEvent& Event) {
    QAccessible::updateAccessibility(&Event);
  };

  TScreenViewer* View() const { return FView; }
  // The figure's place in drawing order; -1 when it is no longer in the document.
  int IndexOf(const TFigure* Figure) const;
  // Where the figure's hit area lies on the screen, by the view's zoom mapping.
  QRect ScreenRect(const TFigure& Figure) const;
  // The figure that is the keyboard's: the active one, while selected.
  const TFigure* FocusFigure() const;

 private:
  std::vector<const TFigure*> Figures() const;
  QAccessibleInterface* ItemOf(const TFigure* Figure) const;

  QPointer<TScreenViewer> FView;
  // The items handed out so far, by figure.
  mutable std::unordered_map<const TFigure*, QAccessible::Id> FItems;
  // What the last Sync reported.
  std::vector<const TFigure*> FOrder;
  QString FName;
  const TFigure* FFocus = nullptr;
};

// Makes QAccessible build TScreenViewerAccessible for every screen view; once per process.
void InstallScreenViewerAccessible();

}  // namespace qm
