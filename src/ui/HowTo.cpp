// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HowTo.h"

#include <QComboBox>
#include <QCursor>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "ui/FormLook.h"
#include "ui/StringTable.h"

namespace qm {

namespace {

constexpr int QuestionCount = 16;
constexpr int AnswerOffset = 100;
// The client size the control positions are laid out for; anchors keep their distances from it.
constexpr QSize DesignClient(360, 174);
constexpr QSize MinimumOuter(330, 150);

constexpr const char* HintTargets[QuestionCount + 1] = {
    "",          "",          "NewBtn",      "",          "NewTextBtn",      "SelectBtn",
    "NewBarBtn", "SelectBtn", "NewColorBtn", "SelectBtn", "DeleteActiveBtn", "UndeleteBtn",
    "CopyBtn",   "SaveBtn",   "OpenBtn",     "PrintBtn",  "ZoomCombo",
};

// One coordinate of the pointer on its way: the distance is divided by 100 first and the product
// rounded with halves going to the even neighbour, so that the path is the same on every run.
int Toward(int Start, int Goal, int Tick) {
  return Start + static_cast<int>(std::nearbyint(static_cast<double>(Goal - Start) / 100.0 * Tick));
}

}  // namespace

THowToForm::THowToForm(QWidget* MainWindow, QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), FMainWindow(MainWindow) {
  setObjectName("HowToForm");
  setWindowTitle(tr("How To ..."));
  setFont(FormFont());
  QPalette Colors = palette();
  Colors.setColor(QPalette::Window, QColor(255, 255, 128));
  setPalette(Colors);
  setAutoFillBackground(true);
  resize(DesignClient);
  move(306, 345);

  QFont LabelFont = FormFont();
  LabelFont.setBold(true);
  LabelFont = FontWithCellHeight(LabelFont, 16);
  Label1 =
      Place(new QLabel(tr("A:"), this), "Label1", {40, 41, 15, 16}, Qt::LeftEdge | Qt::TopEdge);
  Label1->setFont(LabelFont);
  Label2 = Place(new QLabel(tr("Q:"), this), "Label2", {40, 9, 16, 16}, Qt::LeftEdge | Qt::TopEdge);
  Label2->setFont(LabelFont);

  Answer = Place(new QPlainTextEdit(this), "Answer", {56, 40, 257, 87},
                 Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  Answer->setReadOnly(true);
  Answer->setFocusPolicy(Qt::NoFocus);
  Answer->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Answer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Fwd = Place(new QPushButton(ArrowPicture(true), QString(), this), "Fwd", {323, 8, 25, 121},
              Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  Back = Place(new QPushButton(ArrowPicture(false), QString(), this), "Back", {8, 8, 25, 119},
               Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
  Hint = Place(new QPushButton(LightBulbPicture(), tr("Hint"), this), "Hint", {8, 136, 340, 25},
               Qt::LeftEdge | Qt::TopEdge);

  Questions = Place(new QComboBox(this), "Questions", {56, 8, 257, 21},
                    Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  Questions->setEditable(true);
  // Typed text only selects a question; it never becomes an entry, and no completion is
  // offered, so that every change of the text is the user's own.
  Questions->setInsertPolicy(QComboBox::NoInsert);
  Questions->setCompleter(nullptr);
  QPalette Red = Questions->palette();
  Red.setColor(QPalette::Text, Qt::red);
  Red.setColor(QPalette::ButtonText, Qt::red);
  Questions->setPalette(Red);

  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(10);

  Step = 1;
  for (int N = 1; N <= QuestionCount; ++N) Questions->addItem(LoadString(N));

  connect(Questions, &QComboBox::editTextChanged, this, &THowToForm::QuestionsChange);
  connect(Back, &QPushButton::clicked, this, &THowToForm::BackClick);
  connect(Fwd, &QPushButton::clicked, this, &THowToForm::FwdClick);
  connect(Hint, &QPushButton::clicked, this, &THowToForm::HintClick);
  connect(Timer, &QTimer::timeout, this, &THowToForm::TimerTimer);

  UpdateMinimumSize();
  DoStep();
}

template <typename TControl>
TControl* THowToForm::Place(TControl* Control, const char* Name, QRect Design, Qt::Edges Anchors) {
  Control->setObjectName(Name);
  Control->setGeometry(Design);
  FAnchored.push_back({Control, Design, Anchors});
  return Control;
}

QString THowToForm::HintTargetName(int Step) {
  if (Step < 0 || Step > QuestionCount) return {};
  return HintTargets[Step];
}

void THowToForm::DoStep() {
  const QString Question =
      Step >= 1 && Step <= Questions->count() ? Questions->itemText(Step - 1) : QString();
  if (Questions->currentText() != Question) {
    // Through the index, so that the drop-down list marks the question too.
    Questions->setCurrentIndex(Step >= 1 && Step <= Questions->count() ? Step - 1 : -1);
    if (Questions->currentText() != Question) Questions->setEditText(Question);
  }
  // A question longer than the box shows from its beginning, whether it was set here, chosen
  // from the list or put there when the box was filled.
  Questions->lineEdit()->setCursorPosition(0);
  Answer->setPlainText(LoadString(Step + AnswerOffset));
  Back->setEnabled(Step > 1);
  Fwd->setEnabled(Step < QuestionCount);
  Hint->setEnabled(Step == 2 || (Step >= 4 && Step <= QuestionCount));
  if (Hint->isEnabled()) {
    HintTarget = FMainWindow ? FMainWindow->findChild<QWidget*>(HintTargetName(Step)) : nullptr;
  }
  if (QWidget* Focused = focusWidget()) Focused->clearFocus();
}

void THowToForm::BackClick() {
  --Step;
  DoStep();
}

void THowToForm::FwdClick() {
  ++Step;
  DoStep();
}

void THowToForm::QuestionsChange() {
  const QString Text = Questions->currentText();
  Step = 0;
  for (int I = 0; I < Questions->count(); ++I) {
    if (Questions->itemText(I).compare(Text, Qt::CaseInsensitive) == 0) {
      Step = I + 1;
      break;
    }
  }
  DoStep();
}

void THowToForm::HintClick() {
  const QPoint Start = CursorPos();
  HintStartX = Start.x();
  HintStartY = Start.y();
  HintTick = 1;
  Timer->start();
}

void THowToForm::TimerTimer() {
  QWidget* Target = HintTarget;
  if (!Target) return;
  // Advanced before the click below: the command it runs may open a modal dialog, and a Hint
  // click inside that dialog's loop restarts the animation at tick 1.
  const int Tick = HintTick++;
  auto* Button = qobject_cast<QToolButton*>(Target);
  if (Tick >= 1 && Tick <= 100) {
    const QPoint Centre =
        Target->mapToGlobal(QPoint(0, 0)) + QPoint(Target->width() / 2, Target->height() / 2);
    SetCursorPos({Toward(HintStartX, Centre.x(), Tick), Toward(HintStartY, Centre.y(), Tick)});
  } else if (Tick == 160) {
    if (Button) Button->setDown(true);
  } else if (Tick == 180) {
    Timer->stop();
    if (Button) {
      Button->setDown(false);
      // The delete button is only shown; clicking it would delete the user's figure.
      if (Button->objectName() != "DeleteActiveBtn") Button->click();
    }
  }
}

QPoint THowToForm::CursorPos() const {
  return QCursor::pos();
}

void THowToForm::SetCursorPos(QPoint Pos) {
  QCursor::setPos(Pos);
}

void THowToForm::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  // A hide by the window system (its owner minimised) is not the user closing the help.
  if (!Event->spontaneous()) emit Hidden();
}

void THowToForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  UpdateMinimumSize();
}

void THowToForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  const int DX = width() - DesignClient.width();
  const int DY = height() - DesignClient.height();
  for (const TAnchored& A : FAnchored) {
    QRect R = A.Design;
    if (A.Anchors & Qt::RightEdge) {
      if (A.Anchors & Qt::LeftEdge) {
        R.setWidth(R.width() + DX);
      } else {
        R.moveLeft(R.left() + DX);
      }
    }
    if (A.Anchors & Qt::BottomEdge) {
      if (A.Anchors & Qt::TopEdge) {
        R.setHeight(R.height() + DY);
      } else {
        R.moveTop(R.top() + DY);
      }
    }
    A.Control->setGeometry(R);
  }
}

void THowToForm::UpdateMinimumSize() {
  // The minimum is meant for the outer size, frame included; Qt's applies to the client area.
  const QSize Frame = frameGeometry().size() - geometry().size();
  setMinimumSize((MinimumOuter - Frame).expandedTo(QSize(0, 0)));
}

}  // namespace qm
