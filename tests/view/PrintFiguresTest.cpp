// Printing with a document: the figures on paper, and Print from the dialog to the job.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "canvas/RecordingCanvas.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

// Writes a panel definition: a 420 x 60 mm outline, three ports, one label row at Y = 20 from
// X = 10, 400 mm wide and 12 mm high.
std::string WritePanelDefinition(const QTemporaryDir& Dir) {
  std::string Bytes;
  const auto Real = [&](double V) { Bytes.append(reinterpret_cast<const char*>(&V), sizeof V); };
  const auto Array = [&](std::vector<double> Values) {
    const int32_t N = static_cast<int32_t>(Values.size());
    Bytes.append(reinterpret_cast<const char*>(&N), sizeof N);
    for (const double V : Values) Real(V);
  };
  for (const double V : {0.0, 0.0, 60.0, 420.0, 2.5, 10.0, 400.0, 12.0}) Real(V);
  Array({100.0, 110.0, 120.0});
  Array({45.0});
  Array({20.0});
  const QString Path = Dir.filePath("panel.ppd");
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly)) return {};
  File.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
  return Path.toStdString();
}

class PrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Panel.FileName = WritePanelDefinition(Dir);
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
    ASSERT_TRUE(Model.Active());
    Printout.PatchModel = &Model;
    Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
    Canvas.Pen.Style = TPenStyle::InsideFrame;
  }

  TTextFigure& AddText(const std::string& Line1, const std::string& Line2) {
    Model.AddTextFigure(100.0, 26.0);
    TTextFigure& Text = *Model.TextFigures.back();
    Text.Line1 = Line1;
    Text.Line2 = Line2;
    Text.Height = 9.0;
    return Text;
  }

  // The recorded text call that wrote Str.
  TCanvasCall TextCall(const std::string& Str) const {
    for (const TCanvasCall& Call : Canvas.Of(TCanvasCall::Text))
      if (Call.Str == Str) return Call;
    ADD_FAILURE() << "no text \"" << Str << "\"";
    return {};
  }

  QTemporaryDir Dir;
  TPatchPanel Panel;
  TPatchModel Model;
  TPatchPrint Printout;
  TPrinterMapping Offsets{100, 100};
  TRecordingCanvas Canvas;
  const int32_t AnchorY = -(260 + 100);  // Y = 26 mm on paper
};

// ---- Figures on paper ----

using PrintFiguresTest = PrintDocumentTest;

TEST_F(PrintFiguresTest, ClearsTheSelectionButKeepsTheActiveFigure) {
  TTextFigure& Other = AddText("C", "D");
  TTextFigure& Text = AddText("A", "B");  // two lines: printed through the screen drawing
  Model.SelectFigures({&Other, &Text}, &Text);
  ASSERT_EQ(Model.ActiveFigure, &Text);

  TPrintout::PrintFigures(Canvas, Model, Offsets);

  EXPECT_EQ(Model.ActiveFigure, &Text);
  EXPECT_FALSE(Text.Selected);
  EXPECT_FALSE(Other.Selected) << "every selected figure, not just the active one";
  for (const TCanvasCall& Fill : Canvas.Of(TCanvasCall::FillRect))
    EXPECT_NE(Fill.Brush.Color, clRed) << "selection mark " << Fill;
}

TEST_F(PrintFiguresTest, PrintsTheFirstLineOfATwoLineTextAboveTheSecond) {
  TTextFigure& Text = AddText("A", "B");
  TPrintout::PrintFigures(Canvas, Model, Offsets);

  const TCanvasCall A = TextCall("A");
  const TCanvasCall B = TextCall("B");
  EXPECT_EQ(A.Font.Height, 35);  // each line (9 - 2) / 2 mm
  EXPECT_EQ(B.Font.Height, 35);
  // Bottom-anchored with Y upwards: A stands on the anchor, B hangs from it.
  EXPECT_EQ(A.Y1, AnchorY);
  EXPECT_EQ(B.Y1 + B.Font.Height, AnchorY);
  EXPECT_EQ(A.X1, 1100);
  EXPECT_EQ(B.X1, 1100);
  EXPECT_EQ(Text.Line1, "A");
  EXPECT_EQ(Text.Line2, "B");
}

TEST_F(PrintFiguresTest, KeepsATwoLineTextWithAnEmptyFirstLineOnTwoLines) {
  TTextFigure& Text = AddText("", "B");
  const bool ChangedBefore = Model.Changed;
  TPrintout::PrintFigures(Canvas, Model, Offsets);

  const TCanvasCall B = TextCall("B");
  EXPECT_EQ(B.Font.Height, 35);
  EXPECT_EQ(B.Y1 + B.Font.Height, AnchorY);  // below its Y
  EXPECT_EQ(Text.Line1, " ");
  EXPECT_EQ(Text.Line2, "B");
  EXPECT_EQ(Model.Changed, ChangedBefore);
}

TEST_F(PrintFiguresTest, PrintsAOneLineTextCentredOnItsAnchor) {
  TTextFigure& Text = AddText("A", "");
  TPrintout::PrintFigures(Canvas, Model, Offsets);

  const TCanvasCall A = TextCall("A");
  EXPECT_EQ(A.Font.Height, 70);
  EXPECT_EQ(A.Y1 + A.Font.Height / 2, AnchorY);
  EXPECT_EQ(Text.Line1, "A");
  EXPECT_TRUE(Text.Line2.empty());
}

TEST_F(PrintFiguresTest, PrintsFieldsThenBarsThenTextsSkippingEmptySlots) {
  AddText("A", "");
  Model.AddBarFigure(100.0, 26.0);
  Model.AddColorFigure(100.0, 26.0);
  Model.ColorFigures.back()->Color = clRed;
  Model.ColorFigures.emplace(Model.ColorFigures.begin());  // an emptied slot
  Model.BarFigures.emplace_back();

  TPrintout::PrintFigures(Canvas, Model, Offsets);

  const auto First = [&](TCanvasCall::TOp Op) {
    return std::find_if(Canvas.Calls.begin(), Canvas.Calls.end(),
                        [&](const TCanvasCall& C) { return C.Op == Op; }) -
           Canvas.Calls.begin();
  };
  const auto Field = First(TCanvasCall::Rectangle);
  const auto Bar = First(TCanvasCall::Line);
  const auto Text = First(TCanvasCall::Text);
  ASSERT_LT(Text, static_cast<std::ptrdiff_t>(Canvas.Calls.size()));
  EXPECT_LT(Field, Bar);
  EXPECT_LT(Bar, Text);
  // The field registered its colour as it was printed, so the text's box takes it.
  const auto Boxes = Canvas.Of(TCanvasCall::FillRect);
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Brush.Color, clRed);
}

// ---- Print, from the dialog to the job ----

// Hands the job's steps on to a fake that outlives the job.
class TJobProxy : public TPrinterJob {
 public:
  explicit TJobProxy(TFakeJob& Target) : FTarget(Target) {}
  TCanvas& Begin(const std::string& Title) override { return FTarget.Begin(Title); }
  void NewPage() override { FTarget.NewPage(); }
  void End() override { FTarget.End(); }
  void Abort() noexcept override { FTarget.Abort(); }

 private:
  TFakeJob& FTarget;
};

class PrintCommandTest : public PrintDocumentTest {
 protected:
  void SetUp() override {
    PrintDocumentTest::SetUp();
    Dialog = CreatePrintDialog(nullptr);
    Printout.PrintDialog = Dialog.get();
    Printout.RunDialog = [this](QDialog&) {
      ++DialogsShown;
      return Confirm;
    };
    Printout.CreateJob = [this](QPrinter& Printer) -> std::unique_ptr<TPrinterJob> {
      EXPECT_EQ(&Printer, &ApplicationPrinter());
      return std::make_unique<TJobProxy>(Job);
    };
    Job.Canvas.PrintableSize = {500, 200};  // room for the whole panel: one copy
  }

  std::unique_ptr<QPrintDialog> Dialog;
  TFakeJob Job;
  int DialogsShown = 0;
  bool Confirm = true;
};

TEST_F(PrintCommandTest, PrintsTheDocumentWhenTheDialogIsConfirmed) {
  AddText("A", "");
  EXPECT_TRUE(Printout.Print());
  EXPECT_EQ(DialogsShown, 1);
  EXPECT_EQ(Job.Events, (std::vector<std::string>{"Begin Quillmark " + Panel.FileName, "End"}));
  EXPECT_EQ(Job.Canvas.Of(TCanvasCall::Rectangle).size(), 1u);
  EXPECT_EQ(Job.Canvas.Of(TCanvasCall::Text).size(), 1u);
}

TEST_F(PrintCommandTest, PrintsTheFiguresOnBothCopies) {
  AddText("A", "");
  Job.Canvas.PrintableSize = {287, 200};  // 420 mm do not fit
  EXPECT_TRUE(Printout.Print());
  const auto Texts = Job.Canvas.Of(TCanvasCall::Text);
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_EQ(Texts[0].X1, 1000 + 100);
  // The second copy ends 10 mm inside the right edge and starts 10 mm below the first.
  EXPECT_EQ(Texts[1].X1, 1000 + 2870 - 4200 - 100);
  EXPECT_EQ(Texts[1].Y1 - Texts[0].Y1, -(600 + 200 - 100));
}

TEST_F(PrintCommandTest, PrintsNothingWhenTheDialogIsCancelled) {
  Confirm = false;
  EXPECT_FALSE(Printout.Print());
  EXPECT_EQ(DialogsShown, 1);
  EXPECT_TRUE(Job.Events.empty());
}

TEST_F(PrintCommandTest, ShowsNoDialogForAnInactiveDocument) {
  TPatchPanel Unloaded;
  TPatchModel Inactive;
  Inactive.PatchPanel = &Unloaded;
  Inactive.SetActive(true);
  Printout.PatchModel = &Inactive;
  EXPECT_FALSE(Printout.Print());
  EXPECT_EQ(DialogsShown, 0);
  EXPECT_TRUE(Job.Events.empty());
}

TEST_F(PrintCommandTest, ReportsAPrinterFailureInsteadOfSuccess) {
  Job.FailAt = "End";
  EXPECT_THROW(Printout.Print(), EPrinterError);
  EXPECT_EQ(Job.Events,
            (std::vector<std::string>{"Begin Quillmark " + Panel.FileName, "End", "Abort"}));
}

}  // namespace
}  // namespace qm
