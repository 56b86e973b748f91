// SPDX-License-Identifier: GPL-3.0-or-later
// Printing with a document: the figures on paper, and Print from the dialog to the job.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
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
#include "support/PanelFixture.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

class PrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // A 420 x 60 mm outline, three ports, one label row at Y = 20 from X = 10, 400 mm wide and
    // 12 mm high.
    const test::TPanelGeometry G{0, 0, 60, 420, 2.5, 10, 400, 12, {100, 110, 120}, {45}, {20}};
    Panel.FileName = test::WriteFile(Dir, "panel.ppd", test::PpdBytes(G));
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

// Laid out with a blank first line, which the design does not keep: a save after printing
// writes what a save before it wrote.
TEST_F(PrintFiguresTest, KeepsATwoLineTextWithAnEmptyFirstLineOnTwoLines) {
  TTextFigure& Text = AddText("", "B");
  const bool ChangedBefore = Model.Changed;
  TPrintout::PrintFigures(Canvas, Model, Offsets);

  const TCanvasCall B = TextCall("B");
  EXPECT_EQ(B.Font.Height, 35);
  EXPECT_EQ(B.Y1 + B.Font.Height, AnchorY);  // below its Y
  EXPECT_EQ(TextCall(" ").Y1, AnchorY) << "the blank first line above it";
  EXPECT_EQ(Text.Line1, "");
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

// Each copy shows what lies on the page: a text off it is left out of that copy, and every
// call is clipped to the printable area.
TEST_F(PrintCommandTest, PrintsTheFiguresOnBothCopies) {
  AddText("A", "").X = 200;               // on both copies
  AddText("B", "");                       // at 100 mm: left of the page on the second copy
  Job.Canvas.PrintableSize = {287, 200};  // 420 mm do not fit
  EXPECT_TRUE(Printout.Print());
  const auto Texts = Job.Canvas.Of(TCanvasCall::Text);
  ASSERT_EQ(Texts.size(), 3u);
  EXPECT_EQ(Texts[0].Str, "A");
  EXPECT_EQ(Texts[0].X1, 2000 + 100);
  EXPECT_EQ(Texts[1].Str, "B");
  EXPECT_EQ(Texts[1].X1, 1000 + 100);
  // The second copy ends 10 mm inside the right edge and starts 10 mm below the first.
  EXPECT_EQ(Texts[2].Str, "A");
  EXPECT_EQ(Texts[2].X1, 2000 + 2870 - 4200 - 100);
  EXPECT_EQ(Texts[2].Y1 - Texts[0].Y1, -(600 + 200 - 100));
  for (const TCanvasCall& Call : Job.Canvas.Calls) {
    if (Call.Op == TCanvasCall::MetricMode) continue;
    ASSERT_TRUE(Call.Clip.has_value()) << Call;
    EXPECT_EQ(*Call.Clip, (TClipRect{0, 0, 2870, -2000})) << Call;
  }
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

// ---- The design check before paper is used ----

TEST_F(PrintCommandTest, AsksOnceWhenTheDesignHasProblems) {
  AddText("{?}", "");
  AddText("Uplink", "").X = 409;  // the strip ends at 410 mm
  std::vector<std::vector<std::string>> Asked;
  bool Anyway = false;
  Printout.ConfirmProblems = [&](const std::vector<std::string>& Problems) {
    Asked.push_back(Problems);
    return Anyway;
  };
  // Cancel: no dialog, no paper.
  EXPECT_FALSE(Printout.Print());
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0], (std::vector<std::string>{
                          "row 1, port 1: text \"{?}\" is empty",
                          "row 1, port 3: text \"Uplink\" runs past the right end of the strip"}));
  EXPECT_EQ(DialogsShown, 0);
  EXPECT_TRUE(Job.Events.empty());
  // Print anyway: the dialog, then the job.
  Anyway = true;
  EXPECT_TRUE(Printout.Print());
  EXPECT_EQ(Asked.size(), 2u);
  EXPECT_EQ(DialogsShown, 1);
  EXPECT_EQ(Job.Events.back(), "End");
}

TEST_F(PrintCommandTest, DoesNotAskAboutAGoodDesign) {
  AddText("A", "");
  Printout.ConfirmProblems = [](const std::vector<std::string>&) {
    ADD_FAILURE() << "asked";
    return false;
  };
  EXPECT_TRUE(Printout.Print());
}

// ---- Preview and export ----

// On a PDF printer of the test's own, as the print dialog would leave the application's.
class PreviewTest : public PrintDocumentTest {
 protected:
  void SetUp() override {
    PrintDocumentTest::SetUp();
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Dir.filePath("printed.pdf"));
    Printer.setPageOrientation(QPageLayout::Landscape);
    Printout.PrintDialog = &Dialog;
    Printout.CreateJob = [this](QPrinter& P) -> std::unique_ptr<TPrinterJob> {
      EXPECT_EQ(&P, &Printer);
      ++Jobs;
      return std::make_unique<TQPrinterJob>(P);
    };
    Printout.ConfirmProblems = [this](const std::vector<std::string>&) {
      ++Asked;
      return Anyway;
    };
  }

  QPrinter Printer{QPrinter::HighResolution};
  QPrintDialog Dialog{&Printer};
  int Jobs = 0;
  int Asked = 0;
  bool Anyway = false;
};

// The preview shows the pages of the job Print would send to the print dialog's printer, and asks
// nothing; its Print button prints them, asking first about the design's problems.
TEST_F(PreviewTest, ShowsThePagesOfPrintAndAsksOnlyBeforePaper) {
  AddText("{?}", "");
  Panel.OutlineBottom = 120;  // the second copy on a page of its own
  int Pages = 0;
  Printout.RunDialog = [&](QDialog& Shown) {
    auto* Preview = qobject_cast<QPrintPreviewDialog*>(&Shown);
    EXPECT_NE(Preview, nullptr);
    if (!Preview) return false;
    EXPECT_EQ(Preview->printer(), &Printer);
    auto* Widget = Preview->findChild<QPrintPreviewWidget*>();
    Widget->updatePreview();
    Pages = Widget->pageCount();
    EXPECT_EQ(Asked, 0);
    for (const bool Print : {false, true}) {
      Anyway = Print;
      Widget->print();
    }
    return true;
  };
  EXPECT_TRUE(Printout.PrintPreview());
  EXPECT_EQ(Pages, 2);
  EXPECT_EQ(Asked, 2);
  EXPECT_EQ(Jobs, 2) << "the preview's, then the one printed anyway";
  EXPECT_TRUE(QFile::exists(Dir.filePath("printed.pdf")));
}

TEST_F(PreviewTest, ShowsNothingWithoutADocument) {
  TPatchModel Inactive;
  Printout.PatchModel = &Inactive;
  Printout.RunDialog = [](QDialog&) {
    ADD_FAILURE() << "a dialog";
    return false;
  };
  EXPECT_FALSE(Printout.PrintPreview());
}

// Export writes on the paper of the print dialog's printer, never calibrated.
TEST_F(PreviewTest, ExportsOnThePrintersPaper) {
  AddText("A", "");
  Printer.setPageOrientation(QPageLayout::Portrait);
  const std::string Png = Dir.filePath("labels.png").toStdString();
  EXPECT_EQ(Printout.Export(Png, TExportFormat::Png), std::vector<std::string>{Png});
  const QImage Image(QString::fromStdString(Png));
  const QSizeF Paper = Printer.pageLayout().fullRect(QPageLayout::Point).size();
  EXPECT_NEAR(Image.width(), Paper.width() * 300 / 72, 0.5);
  EXPECT_NEAR(Image.height(), Paper.height() * 300 / 72, 0.5);
  EXPECT_LT(Image.width(), Image.height());
  EXPECT_EQ(Jobs, 0);
}

// ---- Every port's label on paper ----

struct TPortraitCase {
  const char* Name;
  double Width;         // of the outline; ports every 16 mm from X = 57.3, a strip above them
  TSize PrintableSize;  // in millimetres
  size_t Copies;
};

class EveryLabelTest : public ::testing::TestWithParam<TPortraitCase> {};

// Each copy has its frames and cut marks; every port's label is whole, inside the printable
// area, on at least one of them.
TEST_P(EveryLabelTest, PrintsEveryPortsLabelWholeOnSomeCopy) {
  const TPortraitCase& C = GetParam();
  test::TPanelGeometry G;
  G.Right = C.Width;
  G.LabelLeft = 49.3;
  G.LabelWidth = C.Width - 98.6;
  G.LabelHeight = 8;
  G.LabelRows = {7};
  G.Columns.clear();
  for (double X = 57.3; X < C.Width - 49.3; X += 16) G.Columns.push_back(X);
  G.PortRows = {27.5};
  QTemporaryDir Dir;
  TPatchPanel Panel;
  Panel.FileName = test::WriteFile(Dir, "wide.ppd", test::PpdBytes(G));
  ASSERT_TRUE(Panel.LoadFromFile());
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.SetActive(true);
  ASSERT_TRUE(Model.Active());
  for (size_t Port = 0; Port < Panel.PortColumns.size(); ++Port) {
    Model.AddTextFigure(Panel.PortColumns[Port], 11);
    Model.TextFigures.back()->Line1 = "Port " + std::to_string(Port + 1);
    Model.TextFigures.back()->Height = 8;
  }
  TFakeJob Job;
  Job.Canvas.PrintableSize = C.PrintableSize;
  TPatchPrint Printout;
  Printout.PatchModel = &Model;
  Printout.PrintJob(Job, Panel);

  EXPECT_EQ(Job.Canvas.Of(TCanvasCall::Rectangle).size(), C.Copies) << "frames";
  EXPECT_EQ(Job.Canvas.Of(TCanvasCall::Line).size(), 10 * C.Copies) << "cut marks";
  const int32_t HS = C.PrintableSize.cx * 10, VS = C.PrintableSize.cy * 10;
  std::vector<int> Whole(Panel.PortColumns.size());
  for (const TCanvasCall& Text : Job.Canvas.Of(TCanvasCall::Text)) {
    // Bottom-centred; the recording canvas makes each character half the font height wide.
    const int32_t Half = static_cast<int32_t>(Text.Str.size()) * Text.Font.Height / 4;
    if (Text.X1 - Half >= 0 && Text.X1 + Half <= HS && Text.Y1 <= 0 &&
        Text.Y1 + Text.Font.Height <= 0 && Text.Y1 >= -VS)
      ++Whole.at(std::stoul(Text.Str.substr(5)) - 1);
  }
  for (size_t Port = 0; Port < Whole.size(); ++Port)
    EXPECT_GE(Whole[Port], 1) << "port " << Port + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EveryLabelTest,
    ::testing::Values(TPortraitCase{"A4Landscape19in", 482.6, {287, 200}, 2},
                      TPortraitCase{"A4Portrait19in", 482.6, {203, 290}, 3},
                      TPortraitCase{"LetterPortrait19in", 482.6, {209, 272}, 3},
                      TPortraitCase{"A4Portrait700mm", 700.0, {203, 290}, 4},
                      TPortraitCase{"LetterPortrait600mm", 600.0, {209, 272}, 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qm
