// The program's main routine.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QWidget>

#include "canvas/PainterCanvas.h"
#include "model/PatchPanel.h"
#include "view/ScreenViewer.h"

namespace {

// Shows the first panel definition of the working directory at zoom 100.
class TPanelWindow : public QWidget {
 public:
  TPanelWindow() {
    const QStringList Files = QDir::current().entryList({"*.ppd"}, QDir::Files, QDir::Name);
    if (!Files.isEmpty()) {
      Panel.FileName = Files.first().toStdString();
      Panel.LoadFromFile();
    }
    setWindowTitle("Quillmark - [" + QString::fromStdString(Panel.FileName) + "]");
    resize(qm::ScreenMapX(false, Panel.OutlineRight) + 20,
           qm::ScreenMapY(false, Panel.OutlineBottom) + 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    P.translate(10, 10);
    qm::TPainterCanvas Canvas(P);
    Canvas.SetTextAlign(qm::TA_CENTER | qm::TA_TOP);
    Panel.Draw(Canvas, qm::ScreenMapX, qm::ScreenMapY);
  }

 private:
  qm::TPatchPanel Panel;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  TPanelWindow Window;
  Window.show();
  return App.exec();
}
