// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qm {

// The interactive help: an always-on-top tool window that steps through 16 questions and, on
// Hint, walks the mouse pointer to the main window's control the answer talks about, shows a
// tool button pressed and clicks it. Targets are found among MainWindow's children by object
// name (NewBtn, SelectBtn, ..., ZoomCombo).
class THowToForm : public QWidget {
  Q_OBJECT

 public:
  explicit THowToForm(QWidget* MainWindow, QWidget* Parent = nullptr);

  int Step = 1;
  int HintTick = 1;
  int HintStartX = 0;
  int HintStartY = 0;
  QPointer<QWidget> HintTarget;

  QLabel* Label1;
  QLabel* Label2;
  QPlainTextEdit* Answer;
  QPushButton* Fwd;
  QPushButton* Back;
  QPushButton* Hint;
  QComboBox* Questions;
  QTimer* Timer;

  // Object name of the main window's control that question Step demonstrates; empty for the
  // questions without a hint.
  static QString HintTargetName(int Step);

 public slots:
  void DoStep();
  void BackClick();
  void FwdClick();
  void QuestionsChange();
  void HintClick();
  void TimerTimer();

 signals:
  // The window was hidden (close box or program); the main window unmarks its HowTo action.
  void Hidden();

 protected:
  // The mouse pointer's screen position; tests replace these to run the animation without
  // moving the real pointer.
  virtual QPoint CursorPos() const;
  virtual void SetCursorPos(QPoint Pos);

  void hideEvent(QHideEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  struct TAnchored {
    QWidget* Control;
    QRect Design;
    Qt::Edges Anchors;
  };

  template <typename TControl>
  TControl* Place(TControl* Control, const char* Name, QRect Design, Qt::Edges Anchors);
  void UpdateMinimumSize();

  QPointer<QWidget> FMainWindow;
  std::vector<TAnchored> FAnchored;
};

}  // namespace qm
