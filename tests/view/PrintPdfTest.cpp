// Prints to a PDF file and reads the vector drawing back with mutool (mupdf-tools), to check that
// what leaves the program has real size.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>
#include <vector>

#include "PrintTestSupport.h"
#include "model/PatchPanel.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

// A stroked path as mutool traces it, in points from the top-left corner of the page.
struct TStroke {
  double Left = std::numeric_limits<double>::max();
  double Top = std::numeric_limits<double>::max();
  double Right = std::numeric_limits<double>::lowest();
  double Bottom = std::numeric_limits<double>::lowest();
  double LineWidth = 0;
  int Points = 0;
};

struct TTrace {
  int Pages = 0;
  std::vector<TStroke> Strokes;  // of the first page
};

// mutool trace writes each path with its points in the content's own units and the transform
// (a b c d e f) that takes them to points, Y down from the top of the page.
TTrace ReadTrace(const QString& Pdf) {
  QProcess Mutool;
  Mutool.start("mutool", {"trace", Pdf});
  Mutool.waitForFinished(30000);
  TTrace Trace;
  QXmlStreamReader Xml(Mutool.readAllStandardOutput());
  double A = 1, D = 1, E = 0, F = 0;
  TStroke* Current = nullptr;
  while (!Xml.atEnd()) {
    if (Xml.readNext() == QXmlStreamReader::EndElement && Xml.name() == u"stroke_path")
      Current = nullptr;
    if (!Xml.isStartElement()) continue;
    const auto Attr = Xml.attributes();
    if (Xml.name() == u"page") {
      ++Trace.Pages;
    } else if (Xml.name() == u"stroke_path" && Trace.Pages == 1) {
      const QStringList M = Attr.value("transform").toString().split(' ');
      if (M.size() != 6) continue;
      A = M[0].toDouble();
      D = M[3].toDouble();
      E = M[4].toDouble();
      F = M[5].toDouble();
      Trace.Strokes.emplace_back();
      Current = &Trace.Strokes.back();
      Current->LineWidth = Attr.value("linewidth").toDouble() * A;
    } else if (Current && (Xml.name() == u"moveto" || Xml.name() == u"lineto")) {
      const double X = A * Attr.value("x").toDouble() + E;
      const double Y = D * Attr.value("y").toDouble() + F;
      Current->Left = std::min(Current->Left, X);
      Current->Right = std::max(Current->Right, X);
      Current->Top = std::min(Current->Top, Y);
      Current->Bottom = std::max(Current->Bottom, Y);
      ++Current->Points;
    }
  }
  return Trace;
}

class PrintPdfTest : public ::testing::Test {};

TEST_F(PrintPdfTest, PrintsTheLabelFrameAtRealSize) {
  ASSERT_FALSE(QStandardPaths::findExecutable("mutool").isEmpty())
      << "mutool (mupdf-tools) is needed to read the PDF back";
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Pdf = Dir.filePath("labels.pdf");

  // Margins of half an inch are whole points and whole device pixels, so the printable area
  // starts exactly 36 points from the top-left corner of the page.
  constexpr double kMarginMm = 12.7;
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(Pdf);
  ASSERT_TRUE(Printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter)));
  TPatchPanel Panel = RowPanel({20.0});  // L = 10, Wd = 400, H = 12: wider than the page
  TQPrinterJob Job(Printer);
  TPatchPrint Printout;
  Printout.PrintJob(Job, Panel);

  const TTrace Trace = ReadTrace(Pdf);
  ASSERT_EQ(Trace.Pages, 1);
  ASSERT_FALSE(Trace.Strokes.empty());
  // The first stroke is the first copy's frame, a closed rectangle.
  const TStroke& Frame = Trace.Strokes.front();
  ASSERT_GE(Frame.Points, 4);
  EXPECT_NEAR(Frame.LineWidth * kMmPerPoint, 0.3, 0.01);
  const double Half = Frame.LineWidth / 2;
  const double Left = (Frame.Left - Half) * kMmPerPoint - kMarginMm;
  const double Top = (Frame.Top - Half) * kMmPerPoint - kMarginMm;
  const double Width = (Frame.Right - Frame.Left + Frame.LineWidth) * kMmPerPoint;
  const double Height = (Frame.Bottom - Frame.Top + Frame.LineWidth) * kMmPerPoint;
  EXPECT_NEAR(Left, 19.5, 0.05);
  EXPECT_NEAR(Top, 29.5, 0.05);
  EXPECT_NEAR(Width, 401.0, 0.05);
  EXPECT_NEAR(Height, 13.0, 0.05);

  // Its cut marks follow with the thin pen: the first runs from 10 mm to 1 mm left of the row, in
  // line with its top edge.
  ASSERT_GE(Trace.Strokes.size(), 2u);
  const TStroke& Mark = Trace.Strokes[1];
  EXPECT_NEAR(Mark.LineWidth * kMmPerPoint, 0.1, 0.01);
  EXPECT_NEAR(Mark.Left * kMmPerPoint - kMarginMm, 10.0, 0.05);
  EXPECT_NEAR(Mark.Right * kMmPerPoint - kMarginMm, 19.0, 0.05);
  EXPECT_NEAR(Mark.Top * kMmPerPoint - kMarginMm, 30.0, 0.05);
}

}  // namespace
}  // namespace qm
