// SPDX-License-Identifier: GPL-3.0-or-later
// Values that no writer produces but a file can hold (NaN, infinities, 1e300, zero and negative
// sizes, huge counts, very long lines) are kept as read, and painting, snapping, sizing the view
// and printing them must complete and leave a sane picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "canvas/PainterCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/ModelTestSupport.h"
#include "support/PanelFixture.h"
#include "view/PatchPrint.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr QRgb kSentinel = 0xFF123456;  // what the image held before painting
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kYellow = 0xFFFFFF00;

// ---- The canvas asked for more than a device can show ----

// Pixels of Image in Color inside Rect, and outside it.
std::pair<int, int> CountColor(const QImage& Image, const QRect& Rect, QRgb Color) {
  int Inside = 0, Outside = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) == Color) ++(Rect.contains(X, Y) ? Inside : Outside);
  return {Inside, Outside};
}

struct TFarFill {
  const char* Name;
  bool Metric;  // at 1200 dpi, where one unit is 4.7 pixels and Y grows upwards
  int32_t X1, Y1, X2, Y2;
  QRect Covered;  // of the 40 x 30 image
};

void PrintTo(const TFarFill& F, std::ostream* Out) {
  *Out << F.Name;
}

class PainterCanvasFarFill : public ::testing::TestWithParam<TFarFill> {};

// The fill covers what the device shows of it, however far its corners lie.
TEST_P(PainterCanvasFarFill, CoversWhatTheImageShowsOfIt) {
  const TFarFill& F = GetParam();
  QImage Image(40, 30, QImage::Format_RGB32);
  Image.fill(kSentinel);
  Image.setDotsPerMeterX(47244);
  Image.setDotsPerMeterY(47244);
  {
    QPainter Painter(&Image);
    TPainterCanvas Canvas(Painter);
    if (F.Metric) Canvas.SetMetricMode();
    Canvas.Brush.Color = clRed;
    Canvas.FillRect(F.X1, F.Y1, F.X2, F.Y2);
  }
  const auto [Inside, Outside] = CountColor(Image, F.Covered, 0xFFFF0000);
  EXPECT_EQ(Inside, F.Covered.width() * F.Covered.height());
  // An edge in the metric mode may land inside a pixel: one row or column more at most.
  EXPECT_LE(Outside, F.Metric ? std::max(F.Covered.width(), F.Covered.height()) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PainterCanvasFarFill,
    ::testing::Values(
        TFarFill{"WholeRange", false, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                 QRect(0, 0, 40, 30)},
        TFarFill{"WholeRangeReversed", false, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN,
                 QRect(0, 0, 40, 30)},
        TFarFill{"RightEdgeFar", false, 10, 0, INT32_MAX, 5, QRect(10, 0, 30, 5)},
        TFarFill{"LeftEdgeFar", false, INT32_MIN, 0, 12, 5, QRect(0, 0, 12, 5)},
        TFarFill{"BottomEdgeFar", false, 0, 20, 6, INT32_MAX, QRect(0, 20, 6, 10)},
        TFarFill{"MetricWholeRange", true, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN,
                 QRect(0, 0, 40, 30)},
        TFarFill{"MetricWholeRangeReversed", true, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX,
                 QRect(0, 0, 40, 30)},
        TFarFill{"MetricRightEdgeFar", true, 0, 0, INT32_MAX, INT32_MIN, QRect(0, 0, 40, 30)},
        TFarFill{"MetricLeftEdgeFar", true, INT32_MIN, 0, 5, INT32_MIN, QRect(0, 0, 23, 30)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The fill's area excludes the right and bottom edges however its corners are given.
TEST(PainterCanvasFill, KeepsItsEdgesInDeviceMode) {
  const struct {
    int32_t X1, Y1, X2, Y2;
    QRect Covered;
  } Cases[] = {
      {2, 3, 12, 8, QRect(2, 3, 10, 5)},
      {12, 8, 2, 3, QRect(2, 3, 10, 5)},
      {12, 3, 2, 8, QRect(2, 3, 10, 5)},
      {5, 5, 5, 9, QRect()},
  };
  for (const auto& C : Cases) {
    QImage Image(20, 20, QImage::Format_RGB32);
    Image.fill(kSentinel);
    {
      QPainter Painter(&Image);
      TPainterCanvas Canvas(Painter);
      Canvas.Brush.Color = clRed;
      Canvas.FillRect(C.X1, C.Y1, C.X2, C.Y2);
    }
    const auto [Inside, Outside] = CountColor(Image, C.Covered, 0xFFFF0000);
    EXPECT_EQ(Inside, C.Covered.width() * C.Covered.height()) << C.X1 << ',' << C.Y1;
    EXPECT_EQ(Outside, 0) << C.X1 << ',' << C.Y1;
  }
}

// A font far taller than any device still measures like a large one: wider than a smaller font,
// never wrapped around the int32 range.
TEST(PainterCanvasHugeFont, MeasuresAtLeastAsWideAsALargeFont) {
  QImage Image(10, 10, QImage::Format_RGB32);
  QPainter Painter(&Image);
  TPainterCanvas Canvas(Painter);
  Canvas.Font.Height = 1000;
  const TSize Large = Canvas.TextExtent("WW");
  ASSERT_GT(Large.cx, 0);
  for (const int32_t Height : {20000, 100000, 1000000, INT32_MAX, -1000000, INT32_MIN}) {
    Canvas.Font.Height = Height;
    const TSize Huge = Canvas.TextExtent("WW");
    EXPECT_GE(Huge.cx, Large.cx) << Height;
    EXPECT_GT(Huge.cy, 0) << Height;
  }
}

TEST(PainterCanvasHugeFont, LongLineSaturatesItsWidth) {
  QImage Image(10, 10, QImage::Format_RGB32);
  QPainter Painter(&Image);
  TPainterCanvas Canvas(Painter);
  Canvas.Font.Height = INT32_MAX;
  const std::string Line(400000, 'W');
  EXPECT_EQ(Canvas.TextExtent(Line).cx, INT32_MAX);
  EXPECT_EQ(Canvas.TextExtent(Line).cy, INT32_MAX);
}

// The recording canvas's metric (half the height a character) saturates like the painter's.
TEST(RecordingCanvasHugeFont, MeasuresSaturated) {
  TRecordingCanvas Canvas;
  const struct {
    int32_t Height;
    std::string Text;
    TSize Expected;
  } Cases[] = {{10, "abc", {15, 10}},
               {INT32_MAX, "ab", {INT32_MAX, INT32_MAX}},
               {INT32_MIN, "a", {1073741824, INT32_MAX}},
               {INT32_MIN, "abc", {INT32_MAX, INT32_MAX}}};
  for (const auto& C : Cases) {
    Canvas.Font.Height = C.Height;
    EXPECT_EQ(Canvas.TextExtent(C.Text), C.Expected) << C.Height << " " << C.Text;
  }
}

// ---- Documents with such values, end to end ----

// Answers no question: a document of these tests finds its panel.
class TNoPrompt : public TUserPrompt {
 public:
  void ShowError(const std::string& Text) override { ADD_FAILURE() << "message: " << Text; }
  bool OpenPanelDefinition(const std::string&, std::string&) override {
    ADD_FAILURE() << "open dialog";
    return false;
  }
};

// A print job on a small page of an image at 1200 dpi, painted through TPainterCanvas.
class TImageJob : public TPrinterJob {
 public:
  QImage Page{400, 300, QImage::Format_RGB32};
  int Pages = 0;

  TCanvas& Begin(const std::string&) override {
    Page.setDotsPerMeterX(47244);
    Page.setDotsPerMeterY(47244);
    StartPage();
    return *FCanvas;
  }
  void NewPage() override {
    FPainter->end();
    StartPage();
  }
  void End() override { FPainter->end(); }
  void Abort() noexcept override {
    if (FPainter && FPainter->isActive()) FPainter->end();
  }

 private:
  void StartPage() {
    ++Pages;
    Page.fill(kWhite);
    if (!FPainter) {
      FPainter = std::make_unique<QPainter>(&Page);
      FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
    } else {
      FPainter->begin(&Page);
    }
  }
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterCanvas> FCanvas;
};

// The figures every panel case gets: a field, a bar and a text, apart from each other on the row.
void OrdinaryFigures(TPatchModel& Doc) {
  Doc.AddColorFigure(150, 26);
  Doc.AddBarFigure(100, 26);
  Doc.AddTextFigure(200, 26);
  Doc.TextFigures.back()->Line1 = "A";
}

TTextFigure& AddText(TPatchModel& Doc, const std::string& Line1, double Height,
                     const std::string& Line2 = "") {
  Doc.AddTextFigure(100, 26);
  TTextFigure& Text = *Doc.TextFigures.back();
  Text.Line1 = Line1;
  Text.Line2 = Line2;
  Text.Height = Height;
  return Text;
}

TBarFigure& AddBar(TPatchModel& Doc, double Length, double Height, double LineWidth) {
  Doc.AddBarFigure(100, 26);
  TBarFigure& Bar = *Doc.BarFigures.back();
  Bar.Length = Length;
  Bar.Height = Height;
  Bar.LineWidth = LineWidth;
  return Bar;
}

TColorFigure& AddField(TPatchModel& Doc, double Length, double Height) {
  Doc.AddColorFigure(100, 26);
  TColorFigure& Field = *Doc.ColorFigures.back();
  Field.Length = Length;
  Field.Height = Height;
  return Field;
}

struct TOddCase {
  std::string Name;
  // Changes the default panel: outline 482.6 x 44.45 mm, ports at 20, 30, 40 mm on Y 35 with
  // radius 2.5, one label row from 10 to 410 mm at Y 20 to 32.
  std::function<void(test::TPanelGeometry&)> Panel;
  std::function<void(TPatchModel&)> Figures;
  QSize ViewSize;  // at zoom 100
  // What may show at the probe, 50 mm right and 5 mm down on the plate, clear of the label row,
  // the ports and the figures of ordinary size.
  std::vector<QRgb> Probe;
};

void PrintTo(const TOddCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// The snapped point is a port column, a midpoint between two neighbouring columns, or X as it
// was without columns; likewise the centre of a label row for Y.
void ExpectOnTheGrid(const TPatchPanel& Panel, double X, double Y) {
  const auto Same = [](double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); };
  double SX = X, SY = Y;
  Panel.SnapToGrid(SX, SY);
  std::vector<double> Xs = Panel.PortColumns.empty() ? std::vector<double>{X} : Panel.PortColumns;
  for (size_t I = 1; I < Panel.PortColumns.size(); ++I)
    Xs.push_back(Panel.PortColumns[I - 1] / 2 + Panel.PortColumns[I] / 2);
  std::vector<double> Ys{Y};
  if (!Panel.LabelRows.empty()) {
    Ys.clear();
    for (const double Top : Panel.LabelRows) Ys.push_back(Top + Panel.LabelHeight / 2);
  }
  EXPECT_TRUE(std::any_of(Xs.begin(), Xs.end(), [&](double V) { return Same(V, SX); }))
      << X << " snapped to " << SX;
  EXPECT_TRUE(std::any_of(Ys.begin(), Ys.end(), [&](double V) { return Same(V, SY); }))
      << Y << " snapped to " << SY;
}

class OddValues : public ::testing::Test, public ::testing::WithParamInterface<TOddCase> {
 protected:
  // The view painted into an image, as far as the image reaches.
  QImage Render(TScreenViewer& View) {
    QImage Image(1600, 600, QImage::Format_RGB32);
    Image.fill(kSentinel);
    const QSize Shown = View.size().boundedTo(Image.size());
    View.render(&Image, QPoint(), QRegion(0, 0, Shown.width(), Shown.height()),
                QWidget::RenderFlags());
    return Image;
  }
};

TEST_P(OddValues, AreKeptAsReadAndPaintSnapSizeAndPrintSafely) {
  const TOddCase& Case = GetParam();
  QTemporaryDir Dir;
  test::TPanelGeometry G;
  if (Case.Panel) Case.Panel(G);
  TPatchPanel SourcePanel;
  SourcePanel.FileName = test::WriteFile(Dir, "odd.ppd", test::PpdBytes(G));
  ASSERT_TRUE(SourcePanel.LoadFromFile());

  // The document as a file, read back by the reader with the panel it names.
  TPatchModel Source;
  Source.PatchPanel = &SourcePanel;
  Source.SetActive(true);
  Case.Figures(Source);
  const std::string DocPath = Dir.filePath("odd.ppf").toStdString();
  Source.SaveToFile(DocPath);

  TNoPrompt Prompt;
  TPatchPanel Panel;
  TPatchModel Doc;
  Doc.PatchPanel = &Panel;
  Doc.Prompt = &Prompt;
  Doc.LoadFromFile(DocPath);
  ASSERT_TRUE(Doc.Active());
  const std::vector<uint8_t> AsRead = test::SavedBytes(Doc);
  EXPECT_EQ(AsRead, test::SavedBytes(Source)) << "every value is kept as it was read";

  // Inside a window, as in the program: a window of its own would stop at the screen's size.
  QWidget Window;
  TScreenViewer View(&Window);
  View.PatchModel = &Doc;
  View.UpdateSize();
  EXPECT_EQ(View.size(), Case.ViewSize);

  for (const int32_t ZoomPercent : {100, 300}) {
    SCOPED_TRACE("zoom " + std::to_string(ZoomPercent));
    View.SetZoom(ZoomPercent);
    View.UpdateSize();
    // At 300 every figure is selected, so that its marks are drawn too.
    Doc.ForEachFigure([&](TFigure& F) { F.Selected = ZoomPercent == 300; });
    const QImage Image = Render(View);
    const QPoint Probe(View.Mapping().ScreenMapX(true, 50), View.Mapping().ScreenMapY(true, 5));
    const QRgb Shown = Image.pixel(Probe);
    EXPECT_TRUE(std::find(Case.Probe.begin(), Case.Probe.end(), Shown) != Case.Probe.end())
        << std::hex << "probe shows " << Shown;
    Doc.ForEachFigure([](TFigure& F) { F.Selected = false; });
  }
  View.SetZoom(100);

  for (const auto& [X, Y] : std::vector<std::pair<double, double>>{
           {0, 0}, {25, 26}, {1e300, -1e300}, {kNaN, kNaN}, {-kInf, kInf}})
    ExpectOnTheGrid(Panel, X, Y);

  // An outline too wide for any sensible number of copies is refused with a message, the job
  // given up.
  TFakeJob Job;
  Job.Canvas.PrintableSize = {277, 190};
  TPatchPrint Printing;
  Printing.PatchModel = &Doc;
  bool TooWide = false;
  try {
    Printing.PrintJob(Job, Panel);
  } catch (const EPrintoutTooWide&) {
    TooWide = true;
  }
  ASSERT_FALSE(Job.Events.empty());
  EXPECT_EQ(Job.Events.back(), TooWide ? "Abort" : "End");
  TImageJob Paper;
  if (TooWide)
    EXPECT_THROW(Printing.PrintJob(Paper, Panel), EPrintoutTooWide);
  else
    Printing.PrintJob(Paper, Panel);
  EXPECT_GE(Paper.Pages, 1);

  EXPECT_EQ(test::SavedBytes(Doc), AsRead) << "painting, snapping and printing change no value";

  // A drag of the first figure with snapped points, then one more paint.
  TFigure* First = nullptr;
  Doc.ForEachFigure([&](TFigure& F) { First = First ? First : &F; });
  if (First) {
    Doc.SetActiveFigure(First);
    View.SetDrawTool(TDrawTool::Select);
    const TScreenMapping& Screen = View.Mapping();
    const int32_t PX = Screen.ScreenMapX(true, First->X), PY = Screen.ScreenMapY(true, First->Y);
    View.LeftButtonDown(PX, PY);
    const int32_t ToX = Screen.ScreenMapX(true, 150), ToY = Screen.ScreenMapY(true, 26);
    View.MouseMoveTo(ToX, ToY);
    View.LeftButtonUp(ToX, ToY);
  }
  Render(View);
}

std::vector<TOddCase> Cases() {
  using G = test::TPanelGeometry;
  const QSize Normal(1940, 188);
  const QSize Tiny(10, 10);
  const QSize Widest(QWIDGETSIZE_MAX - 1, QWIDGETSIZE_MAX - 1);
  std::vector<TOddCase> C;
  // The panel's own values, with ordinary figures on them.
  C.push_back({"OutlineNaN",
               [](G& P) { P.Top = P.Left = P.Bottom = P.Right = kNaN; },
               OrdinaryFigures,
               Tiny,
               {kSentinel}});
  C.push_back({"OutlineHuge",
               [](G& P) {
                 P.Top = P.Left = -1e300;
                 P.Bottom = P.Right = 1e300;
               },
               OrdinaryFigures,
               Widest,
               {kGrey}});
  C.push_back({"OutlineInfinite",
               [](G& P) {
                 P.Top = P.Left = -kInf;
                 P.Bottom = P.Right = kInf;
               },
               OrdinaryFigures,
               Widest,
               {kGrey}});
  C.push_back({"OutlineReversedHuge",
               [](G& P) {
                 P.Top = P.Left = 1e300;
                 P.Bottom = P.Right = -1e300;
               },
               OrdinaryFigures,
               QSize(0, 0),
               {kSentinel}});
  // Ports a panel wide: their circles cover the plate.
  C.push_back(
      {"PortRadiusHuge", [](G& P) { P.Radius = 1e300; }, OrdinaryFigures, Normal, {kBlack}});
  C.push_back({"PortRadiusNaN", [](G& P) { P.Radius = kNaN; }, OrdinaryFigures, Normal, {kGrey}});
  C.push_back(
      {"PortRadiusNegative", [](G& P) { P.Radius = -2.5; }, OrdinaryFigures, Normal, {kGrey}});
  C.push_back(
      {"LabelHeightZero", [](G& P) { P.LabelHeight = 0; }, OrdinaryFigures, Normal, {kGrey}});
  C.push_back(
      {"LabelHeightNegative", [](G& P) { P.LabelHeight = -12; }, OrdinaryFigures, Normal, {kGrey}});
  // A NaN length maps to 0: the row's bottom edge lies at the top of the view.
  C.push_back(
      {"LabelHeightNaN", [](G& P) { P.LabelHeight = kNaN; }, OrdinaryFigures, Normal, {kWhite}});
  // New texts take the row's height: a text as high as that covers everything with its box.
  C.push_back(
      {"LabelHeightHuge", [](G& P) { P.LabelHeight = 1e300; }, OrdinaryFigures, Normal, {kWhite}});
  C.push_back({"LabelRowEndless",
               [](G& P) {
                 P.LabelLeft = -1e300;
                 P.LabelWidth = kInf;
               },
               OrdinaryFigures,
               Normal,
               {kGrey}});
  C.push_back({"ManyPorts",
               [](G& P) {
                 P.Columns.clear();
                 for (int I = 0; I < 4000; ++I) P.Columns.push_back(60 + I * 0.1);
                 P.PortRows = {35, 38, 41};
               },
               OrdinaryFigures,
               Normal,
               {kGrey}});
  C.push_back({"GridUnorderedWithNaN",
               [](G& P) {
                 P.Columns = {40, kNaN, 30, 20};
                 P.LabelRows = {32, 20, kNaN};
               },
               OrdinaryFigures,
               Normal,
               {kGrey}});
  C.push_back({"NoGridAtAll",
               [](G& P) { P = G{0, 0, 0, 0, 0, 0, 0, 0, {}, {}, {}}; },
               OrdinaryFigures,
               Tiny,
               {kSentinel}});

  // Texts. A huge font gives a text box that covers everything; its glyph lies off the image.
  C.push_back(
      {"TextHeightNaN", nullptr, [](TPatchModel& D) { AddText(D, "A", kNaN); }, Normal, {kGrey}});
  C.push_back({"TextHeightHuge",
               nullptr,
               [](TPatchModel& D) { AddText(D, ".", 1e300); },
               Normal,
               {kWhite}});
  C.push_back({"TextHeightNegativeHuge",
               nullptr,
               [](TPatchModel& D) { AddText(D, ".", -1e300); },
               Normal,
               {kWhite}});
  C.push_back({"TextHeightInfiniteTwoLines",
               nullptr,
               [](TPatchModel& D) { AddText(D, ".", kInf, "."); },
               Normal,
               {kWhite}});
  C.push_back(
      {"TextHeightZero", nullptr, [](TPatchModel& D) { AddText(D, "A", 0); }, Normal, {kGrey}});
  C.push_back({"TextHeightNegative",
               nullptr,
               [](TPatchModel& D) { AddText(D, "A", -8, "B"); },
               Normal,
               {kGrey}});
  C.push_back({"TextLongLine",
               nullptr,
               [](TPatchModel& D) { AddText(D, std::string(100000, 'W'), 8); },
               Normal,
               {kGrey}});
  C.push_back({"TextLongLineHugeFont",
               nullptr,
               [](TPatchModel& D) { AddText(D, std::string(20000, 'W'), 1e300, "W"); },
               Normal,
               {kWhite}});

  // Bars. A pen as wide as the panel paints everything in the bar's colour.
  C.push_back(
      {"BarLengthNaN", nullptr, [](TPatchModel& D) { AddBar(D, kNaN, 12, 1); }, Normal, {kGrey}});
  C.push_back(
      {"BarLengthHuge", nullptr, [](TPatchModel& D) { AddBar(D, 1e300, 12, 1); }, Normal, {kGrey}});
  C.push_back({"BarLengthInfinite",
               nullptr,
               [](TPatchModel& D) { AddBar(D, -kInf, 12, 1); },
               Normal,
               {kGrey}});
  C.push_back({"BarLineWidthHuge",
               nullptr,
               [](TPatchModel& D) { AddBar(D, 10, 12, 1e300); },
               Normal,
               {kBlack}});
  C.push_back({"BarLineWidthNaN",
               nullptr,
               [](TPatchModel& D) { AddBar(D, 10, 12, kNaN); },
               Normal,
               {kGrey}});
  C.push_back({"BarLineWidthNegative",
               nullptr,
               [](TPatchModel& D) { AddBar(D, 10, 12, -1); },
               Normal,
               {kGrey}});
  C.push_back({"BarHeightNegativeHuge",
               nullptr,
               [](TPatchModel& D) { AddBar(D, 10, -1e300, 1); },
               Normal,
               {kGrey}});
  C.push_back(
      {"BarHeightZero", nullptr, [](TPatchModel& D) { AddBar(D, 10, 0, 0); }, Normal, {kGrey}});

  // Background fields, and a text standing on one.
  C.push_back({"FieldLengthHuge",
               nullptr,
               [](TPatchModel& D) {
                 AddField(D, 1e300, 12);
                 AddText(D, "A", 8);
               },
               Normal,
               {kGrey}});
  C.push_back({"FieldHeightHuge",
               nullptr,
               [](TPatchModel& D) { AddField(D, 10, 1e300); },
               Normal,
               {kGrey}});
  C.push_back({"FieldCoversEverything",
               nullptr,
               [](TPatchModel& D) { AddField(D, kInf, 1e300); },
               Normal,
               {kYellow}});
  C.push_back({"FieldNegativeLength",
               nullptr,
               [](TPatchModel& D) { AddField(D, -20, 12); },
               Normal,
               {kGrey}});
  C.push_back({"FieldAtNaNAndInfinity",
               nullptr,
               [](TPatchModel& D) {
                 TColorFigure& F = AddField(D, 10, 12);
                 F.X = kNaN;
                 F.Y = kInf;
               },
               Normal,
               {kGrey}});

  // Every value NaN, and a great many figures.
  C.push_back({"EverythingNaN",
               nullptr,
               [](TPatchModel& D) {
                 AddText(D, "A", kNaN, "B").X = kNaN;
                 AddBar(D, kNaN, kNaN, kNaN).Y = kNaN;
                 AddField(D, kNaN, kNaN).X = kNaN;
               },
               Normal,
               {kGrey}});
  C.push_back({"ManyFigures",
               nullptr,
               [](TPatchModel& D) {
                 for (int I = 0; I < 1500; ++I) {
                   const double X = 20 + I % 380;
                   AddField(D, 4, 12).X = X;
                   AddBar(D, 6, 12, 0.5).X = X;
                   AddText(D, std::to_string(I), 8).X = X;
                 }
               },
               Normal,
               {kGrey}});
  return C;
}

INSTANTIATE_TEST_SUITE_P(Table, OddValues, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return Info.param.Name; });

}  // namespace
}  // namespace qm
