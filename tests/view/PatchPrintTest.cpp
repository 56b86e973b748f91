// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/PatchPrint.h"

#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "canvas/RecordingCanvas.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// ---- Frames, cut marks and joined rows ----

class DrawLabelFramesTest : public ::testing::Test {
 protected:
  // Reads Panel and Offsets at the moment of the call, so a test changes them first and draws
  // afterwards. The canvas only collects calls, and a second Draw in one test would add to the
  // first.
  void Draw() { TPrintout::DrawLabelFrames(Canvas, Panel, Offsets.MapX(), Offsets.MapY()); }
  // In tenths of a millimetre: everything moves 10 mm right and 10 mm down the page. Y grows
  // upwards on the canvas, so positions down the page are negative.
  TPrinterMapping Offsets{100, 100};

  // One row at Y = 20 mm, starting at X = 10 mm, 400 mm wide and 12 mm high. With the offsets it
  // covers X 200 to 4200 and Y -300 to -420, the numbers the expectations below start from.
  TPatchPanel Panel = RowPanel({20.0});
  TRecordingCanvas Canvas;
};

TEST_F(DrawLabelFramesTest, FramesTheRowHalfAMillimetreOutsideWithAThickPen) {
  Draw();
  const auto Frames = Canvas.Of(TCanvasCall::Rectangle);
  ASSERT_EQ(Frames.size(), 1u);
  // Half a millimetre is 5 units: 200 - 5, -300 + 5, 4200 + 5 and -420 - 5.
  EXPECT_EQ(Box(Frames[0]), (TBox{195, -295, 4205, -425}));
  EXPECT_EQ(Frames[0].Pen.Width, 3);
  EXPECT_EQ(Frames[0].Brush, TBrushState{});
}

TEST_F(DrawLabelFramesTest, DrawsTenCutMarksFromOneToTenMillimetresAwayWithAThinPen) {
  Draw();
  // Each mark runs along the line of a row edge or of the middle, and stops 1 mm short of the row.
  // At the left, X = 200 gives 200 - 100 = 100 to 200 - 10 = 190. The order is part of the
  // expectation, since the marks are compared index by index.
  const std::vector<TBox> Expected = {
      {100, -300, 190, -300},   {100, -420, 190, -420},    // left, top and bottom edge
      {200, -290, 200, -200},   {200, -430, 200, -520},    // left edge, above and below
      {2200, -290, 2200, -200}, {2200, -430, 2200, -520},  // middle
      {4200, -290, 4200, -200}, {4200, -430, 4200, -520},  // right edge
      {4300, -300, 4210, -300}, {4300, -420, 4210, -420},  // right, top and bottom edge
  };
  const auto Lines = Canvas.Of(TCanvasCall::Line);
  ASSERT_EQ(Lines.size(), Expected.size());
  for (size_t I = 0; I < Lines.size(); ++I) {
    EXPECT_EQ(Box(Lines[I]), Expected[I]) << "mark " << I;
    EXPECT_EQ(Lines[I].Pen.Width, 1) << "mark " << I;
  }
}

TEST_F(DrawLabelFramesTest, DrawsEachRowInOrderFrameBeforeMarks) {
  Panel.LabelRows = {20.0, 50.0};
  Draw();
  // Two rows of one frame and ten marks each, so the second frame is call 11. The rows lie 18 mm
  // apart, too far to be joined, so no further rectangle follows. The second frame starts at -(500
  // + 100) + 5 = -595.
  ASSERT_EQ(Canvas.Calls.size(), 22u);
  EXPECT_EQ(Canvas.Calls[0].Op, TCanvasCall::Rectangle);
  EXPECT_EQ(Canvas.Calls[0].Y1, -295);
  EXPECT_EQ(Canvas.Calls[11].Op, TCanvasCall::Rectangle);
  EXPECT_EQ(Canvas.Calls[11].Y1, -595);
}

TEST_F(DrawLabelFramesTest, FollowsThePageOffsets) {
  Offsets.PrintOffsetX = -2056;
  Offsets.PrintOffsetY = 645;
  Draw();
  // The X offset may be negative, which puts part of the row left of the page: 100 - 2056 - 5 =
  // -1961. Down the page it is -(200 + 645) + 5 = -840.
  EXPECT_EQ(Box(Canvas.Of(TCanvasCall::Rectangle).at(0)), (TBox{-1961, -840, 2049, -970}));
}

TEST_F(DrawLabelFramesTest, DrawsNothingWithoutLabelRows) {
  Panel.LabelRows.clear();
  Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
}

// Rows holds the top of each label row in millimetres. Joins holds the outlines expected around
// neighbouring rows, in drawing order, and is empty when the rows stay apart.
struct TJoinCase {
  std::vector<double> Rows;
  std::vector<TBox> Joins;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter of a
// failed case. It has to stay in the namespace of the struct.
void PrintTo(const TJoinCase& C, std::ostream* Out) {
  *Out << "rows";
  for (const double Row : C.Rows) *Out << ' ' << Row;
}

class JoinTest : public DrawLabelFramesTest, public ::testing::WithParamInterface<TJoinCase> {};

TEST_P(JoinTest, JoinsRowsWhoseGapIsUnderATenthOfAMillimetre) {
  Panel.LabelRows = GetParam().Rows;
  Draw();
  const auto Rects = Canvas.Of(TCanvasCall::Rectangle);
  const size_t Frames = Panel.LabelRows.size();
  // Frames and joins are both rectangles, so they are told apart by position: one frame for each
  // row first, then the joins. A missing or extra join shows up in this count before any index is
  // used.
  ASSERT_EQ(Rects.size(), Frames + GetParam().Joins.size());
  for (size_t I = 0; I < GetParam().Joins.size(); ++I) {
    const TCanvasCall& Join = Rects[Frames + I];
    EXPECT_EQ(Box(Join), GetParam().Joins[I]);
    EXPECT_EQ(Join.Pen.Width, 1);
    EXPECT_EQ(Join.Brush, TBrushState{});  // solid white: blanks what lies between the rows
  }
  // The outlines come after every frame and mark, so that they cover them.
  if (!GetParam().Joins.empty()) {
    // The joins are the last calls of all, so the call just before the first of them must be the
    // last cut mark of the last row.
    const size_t FirstJoin = Canvas.Calls.size() - GetParam().Joins.size();
    EXPECT_EQ(Canvas.Calls[FirstJoin - 1].Op, TCanvasCall::Line);
  }
}

// Rows are 12 mm high, so a row at 20 ends at 32. A next row at 32.05 leaves 0.05 mm and is
// joined; at 32.1 or 31.9 the difference either way is no longer under 0.1 mm. The outline lies
// 0.2 mm outside both rows: -300 + 2 = -298 down to -540 - 2 = -542. Three touching rows give two
// overlapping outlines, one for each pair, not a single large one.
INSTANTIATE_TEST_SUITE_P(
    Rows, JoinTest,
    ::testing::Values(TJoinCase{{20.0, 32.0}, {{198, -298, 4202, -542}}},
                      TJoinCase{{20.0, 32.05}, {{198, -298, 4202, -542}}},
                      TJoinCase{{20.0, 31.95}, {{198, -298, 4202, -542}}},  // overlapping
                      TJoinCase{{20.0, 32.1}, {}}, TJoinCase{{20.0, 31.9}, {}},
                      TJoinCase{{20.0, 32.5}, {}},
                      TJoinCase{{20.0, 32.0, 44.0},
                                {{198, -298, 4202, -542}, {198, -418, 4202, -662}}},
                      TJoinCase{{20.0, 40.0, 52.0}, {{198, -498, 4202, -742}}}));

// ---- The job: copies, offsets and pages ----

class PrintJobTest : public ::testing::Test {
 protected:
  // In millimetres. The size decides how many copies are printed and where they go, so it must be
  // set before PrintJob runs.
  void SetUp() override { Job.Canvas.PrintableSize = {287, 200}; }

  TPatchPanel Panel = RowPanel({20.0});
  TFakeJob Job;
  TPatchPrint Printout;
};

TEST_F(PrintJobTest, TitlesTheJobAndSetsUpTheCanvasBeforeDrawing) {
  Panel.FileName = "/home/user/panels/19in 24port.ppd";
  Printout.PrintJob(Job, Panel);

  EXPECT_EQ(Job.Events,
            (std::vector<std::string>{"Begin Quillmark /home/user/panels/19in 24port.ppd", "End"}));
  ASSERT_FALSE(Job.Canvas.Calls.empty());
  EXPECT_EQ(Job.Canvas.Calls[0].Op, TCanvasCall::MetricMode);
  // The text alignment, pen style and brush are checked on every drawing call, so a change that
  // leaks out of one drawing step shows up in the next. The switch to metric mode draws nothing
  // and is exempt.
  for (const TCanvasCall& Call : Job.Canvas.Calls) {
    if (Call.Op == TCanvasCall::MetricMode) continue;
    EXPECT_EQ(Call.Align, TA_BOTTOM | TA_CENTER) << Call;
    EXPECT_EQ(Call.Pen.Style, TPenStyle::InsideFrame) << Call;
    EXPECT_EQ(Call.Brush, TBrushState{}) << Call;
  }
}

TEST_F(PrintJobTest, PlacesTheFirstCopyTenMillimetresFromTheTopLeftCorner) {
  Printout.PrintJob(Job, Panel);
  // The 420 mm outline does not fit on 287 mm, so there is a second copy as well; index 0 picks
  // the first.
  EXPECT_EQ(Box(Job.Canvas.Of(TCanvasCall::Rectangle).at(0)), (TBox{195, -295, 4205, -425}));
}

// Sizes are in millimetres, offsets in tenths. A panel needs 10 mm on either side: 2670 + 200 =
// 2870 just fits, while 2671 needs a second copy, at X = 2870 - 2671 - 100 = 99. That copy goes
// below the first at Y = height + 200, here 444.5 + 200 rounded to 645. If twice that Y exceeds
// the page height, as with 2 x 1089 > 2000, it starts a new page at Y = 100 instead.
struct TCopyCase {
  double Width;
  double Height;
  int Copies;
  int32_t OffsetX;  // of the last copy
  int32_t OffsetY;
  bool NewPage;
};

void PrintTo(const TCopyCase& C, std::ostream* Out) {
  *Out << C.Width << " x " << C.Height << " mm";
}

class PrintCopiesTest : public PrintJobTest, public ::testing::WithParamInterface<TCopyCase> {};

// The printable area is 2870 x 2000 tenths of a millimetre.
TEST_P(PrintCopiesTest, PrintsASecondShiftedCopyOfAPanelTooWideForThePage) {
  const TCopyCase& C = GetParam();
  Panel = OutlinePanel(C.Width, C.Height);
  Printout.PrintJob(Job, Panel);

  const auto Frames = Job.Canvas.Of(TCanvasCall::Rectangle);
  // The panel has a single label row, so the number of frames is the number of copies.
  ASSERT_EQ(Frames.size(), static_cast<size_t>(C.Copies));
  // The row starts 5 mm into the outline; its frame starts 0.5 mm before that.
  EXPECT_EQ(Frames.back().X1, 50 + C.OffsetX - 5);
  EXPECT_EQ(Frames.back().Y1, -(50 + C.OffsetY) + 5);

  const std::vector<std::string> Pages = {"Begin Quillmark p.ppd", "NewPage", "End"};
  const std::vector<std::string> OnePage = {"Begin Quillmark p.ppd", "End"};
  EXPECT_EQ(Job.Events, C.NewPage ? Pages : OnePage);
  if (C.NewPage) {
    // The second page starts in the metric mode again, before the copy is drawn on it.
    ASSERT_EQ(Job.PageStarts.size(), 1u);
    // An index into the recorded calls: the first call made after the page break.
    const size_t Start = Job.PageStarts[0];
    ASSERT_LT(Start, Job.Canvas.Calls.size());
    EXPECT_EQ(Job.Canvas.Calls[Start].Op, TCanvasCall::MetricMode);
    EXPECT_EQ(Job.Canvas.Calls[Start + 1].Op, TCanvasCall::Rectangle);
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, PrintCopiesTest,
                         ::testing::Values(TCopyCase{250.0, 44.45, 1, 100, 100, false},
                                           TCopyCase{267.0, 44.45, 1, 100, 100, false},
                                           TCopyCase{267.1, 44.45, 2, 99, 645, false},
                                           TCopyCase{482.6, 44.45, 2, -2056, 645, false},
                                           TCopyCase{482.6, 88.9, 2, -2056, 100, true},
                                           // 2 x 1000 is not more than 2000: still fits
                                           TCopyCase{482.6, 80.0, 2, -2056, 1000, false},
                                           TCopyCase{482.6, 80.1, 2, -2056, 100, true}));

TEST_F(PrintJobTest, MeasuresThePanelByItsOutlineNotItsOrigin) {
  Panel = OutlinePanel(300.0, 44.45);
  // The right edge stays at 300 mm, which would need two copies if it were taken for the width.
  // From 40 mm the width is 2600, and 2600 + 200 is within 2870.
  Panel.OutlineLeft = 40.0;  // 260 mm wide: fits
  Printout.PrintJob(Job, Panel);
  EXPECT_EQ(Job.Canvas.Of(TCanvasCall::Rectangle).size(), 1u);
}

// ---- Failures during the job ----

struct TFailureCase {
  const char* Step;
  std::vector<std::string> Events;
};

void PrintTo(const TFailureCase& C, std::ostream* Out) {
  *Out << "failing at " << C.Step;
}

class PrintJobFailureTest : public PrintJobTest,
                            public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(PrintJobFailureTest, AbortsTheJobAndPassesTheErrorOn) {
  // With a one-page panel the NewPage step would never be reached and its case could not fail.
  Panel = OutlinePanel(482.6, 88.9);  // needs a second page
  Job.FailAt = GetParam().Step;
  try {
    Printout.PrintJob(Job, Panel);
    // FAIL returns from the test, so the event list is compared only after the expected error was
    // caught.
    FAIL() << "no error";
  } catch (const EPrinterError& Error) {
    EXPECT_EQ(std::string(Error.what()), std::string("printer failed at ") + GetParam().Step);
  }
  EXPECT_EQ(Job.Events, GetParam().Events);
}

// The fake job logs a step before it fails at it, so the failing step itself is in each list,
// followed by Abort. Even a failed Begin is aborted. The step doubles as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Steps, PrintJobFailureTest,
    ::testing::Values(TFailureCase{"Begin", {"Begin Quillmark p.ppd", "Abort"}},
                      TFailureCase{"NewPage", {"Begin Quillmark p.ppd", "NewPage", "Abort"}},
                      TFailureCase{"End", {"Begin Quillmark p.ppd", "NewPage", "End", "Abort"}}),
    [](const auto& Info) { return std::string(Info.param.Step); });

// ---- Dialogs ----

class PrintDialogsTest : public ::testing::Test {
 protected:
  // Both hooks are replaced so that no modal dialog waits for a user and no real printer is
  // touched.
  void SetUp() override {
    Printout.RunDialog = [this](QDialog& Dialog) {
      Shown.push_back(&Dialog);
      return Answer;
    };
    Printout.CreateJob = [this](QPrinter&) -> std::unique_ptr<TPrinterJob> {
      ++JobsCreated;
      return std::make_unique<TFakeJob>();
    };
  }

  TPatchPrint Printout;
  std::vector<QDialog*> Shown;
  bool Answer = true;
  int JobsCreated = 0;
};

TEST_F(PrintDialogsTest, PrintsNothingAndShowsNoDialogWithoutPrintDialogOrDocument) {
  EXPECT_FALSE(Printout.Print());
  // The second attempt has a dialog but still no document, so each missing piece is shown to be
  // enough to stop printing.
  const auto Dialog = CreatePrintDialog(nullptr);
  Printout.PrintDialog = Dialog.get();
  EXPECT_FALSE(Printout.Print());
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(JobsCreated, 0);
}

TEST_F(PrintDialogsTest, PrintDialogActsOnTheApplicationPrinterAndOffersAFile) {
  const auto Dialog = CreatePrintDialog(nullptr);
  EXPECT_EQ(Dialog->printer(), &ApplicationPrinter());
  EXPECT_TRUE(Dialog->testOption(QAbstractPrintDialog::PrintToFile));
}

TEST_F(PrintDialogsTest, PrinterSetupRunsTheSetupDialogAndReportsTheAnswer) {
  EXPECT_FALSE(Printout.PrinterSetup());
  EXPECT_TRUE(Shown.empty());

  const auto Dialog = CreatePrinterSetupDialog(nullptr);
  EXPECT_EQ(Dialog->printer(), &ApplicationPrinter());
  Printout.SetupDialog = Dialog.get();
  for (const bool Confirmed : {true, false}) {
    Answer = Confirmed;
    EXPECT_EQ(Printout.PrinterSetup(), Confirmed);
  }
  // The same dialog object is run each time, and the first call, made without one, added nothing.
  EXPECT_EQ(Shown, (std::vector<QDialog*>{Dialog.get(), Dialog.get()}));
}

TEST(ApplicationPrinterTest, TurnsToLandscapeAndKeepsIt) {
  QPrinter& Printer = ApplicationPrinter();
  // Starts from portrait so that the change is visible whatever earlier tests left on this shared
  // printer.
  Printer.setPageOrientation(QPageLayout::Portrait);
  SetLandscape();
  EXPECT_EQ(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(&ApplicationPrinter(), &Printer);
}

// ---- The QPrinter job ----

TEST(QPrinterJobTest, ReportsAJobThatCannotStart) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the PDF file cannot be opened and Begin has to fail.
  Printer.setOutputFileName(Dir.filePath("missing/labels.pdf"));
  TQPrinterJob Job(Printer);
  try {
    Job.Begin("Quillmark p.ppd");
    FAIL() << "no error";
  } catch (const EPrinterError& Error) {
    EXPECT_NE(std::string(Error.what()).find("labels.pdf"), std::string::npos) << Error.what();
  }
  // PrintJob aborts after a failed Begin too, so Abort must be accepted without a started job. The
  // other steps must still throw.
  Job.Abort();
  EXPECT_THROW(Job.NewPage(), EPrinterError);
  EXPECT_THROW(Job.End(), EPrinterError);
}

}  // namespace
}  // namespace qm
