// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <cmath>
#include <limits>
#include <string>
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
  int Page = 0;  // from 1
};

struct TTrace {
  int Pages = 0;
  std::vector<TStroke> Strokes;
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
    } else if (Xml.name() == u"stroke_path" && Trace.Pages > 0) {
      const QStringList M = Attr.value("transform").toString().split(' ');
      if (M.size() != 6) continue;
      A = M[0].toDouble();
      D = M[3].toDouble();
      E = M[4].toDouble();
      F = M[5].toDouble();
      Trace.Strokes.emplace_back();
      Current = &Trace.Strokes.back();
      Current->LineWidth = Attr.value("linewidth").toDouble() * A;
      Current->Page = Trace.Pages;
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

TEST(PrintPdfTest, PrintsTheLabelFrameAtRealSize) {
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

// The frames of the label rows: strokes of the 0.3 mm pen, their outer edges in millimetres from
// the corner of the printable area.
struct TFrameMm {
  int Page;
  double Left, Top, Width, Height;
};

std::vector<TFrameMm> FramesMm(const TTrace& Trace, double MarginMm, double Scale = 1) {
  std::vector<TFrameMm> Frames;
  for (const TStroke& S : Trace.Strokes) {
    if (S.Points < 4 || std::abs(S.LineWidth * kMmPerPoint - 0.3 * Scale) > 0.01) continue;
    const double Half = S.LineWidth / 2;
    Frames.push_back({S.Page, (S.Left - Half) * kMmPerPoint - MarginMm,
                      (S.Top - Half) * kMmPerPoint - MarginMm,
                      (S.Right - S.Left + S.LineWidth) * kMmPerPoint,
                      (S.Bottom - S.Top + S.LineWidth) * kMmPerPoint});
  }
  return Frames;
}

// A calibrated printer gets every page scaled from the corner of its printable area and then
// shifted: a 401 mm frame 0.5 mm outside a row at (10, 20) mm, printed 10 mm in, at 101 % across,
// 99 % down and 1.5 mm right, 2 mm up.
TEST(PrintPdfTest, CalibrationScalesAndShiftsEveryPage) {
  ASSERT_FALSE(QStandardPaths::findExecutable("mutool").isEmpty());
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  constexpr double kMarginMm = 12.7;
  const TPrinterCalibration Calibration{1.01, 0.99, 1.5, -2.0};
  for (const bool Calibrated : {false, true}) {
    SCOPED_TRACE(Calibrated ? "calibrated" : "not calibrated");
    const QString Pdf = Dir.filePath(Calibrated ? "calibrated.pdf" : "plain.pdf");
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Pdf);
    ASSERT_TRUE(Printer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter)));
    // 150 mm high: the second copy goes on a page of its own.
    TPatchPanel Panel = RowPanel({20.0});
    Panel.OutlineBottom = 150;
    TQPrinterJob Job(Printer, Calibrated ? Calibration : TPrinterCalibration{});
    TPatchPrint Printout;
    Printout.PrintJob(Job, Panel);

    const TTrace Trace = ReadTrace(Pdf);
    ASSERT_EQ(Trace.Pages, 2);
    const TPrinterCalibration C = Calibrated ? Calibration : TPrinterCalibration{};
    // Pens scale with the page; only their width across is measured here.
    const std::vector<TFrameMm> Frames = FramesMm(Trace, kMarginMm, C.ScaleX);
    ASSERT_EQ(Frames.size(), 2u);
    for (size_t I = 0; I < 2; ++I) {
      SCOPED_TRACE("page " + std::to_string(I + 1));
      EXPECT_EQ(Frames[I].Page, static_cast<int>(I) + 1);
      EXPECT_NEAR(Frames[I].Top, C.OffsetY + C.ScaleY * 29.5, 0.05);
      EXPECT_NEAR(Frames[I].Width, C.ScaleX * 401.0, 0.05);
      EXPECT_NEAR(Frames[I].Height, C.ScaleY * 13.0, 0.05);
    }
    // The second copy ends 10 mm inside the printable width: its row's frame starts at the
    // width less the 420 mm outline, plus 10 mm, less 10 mm, less 0.5 mm.
    const double HS = Printer.widthMM();
    EXPECT_NEAR(Frames[0].Left, C.OffsetX + C.ScaleX * 19.5, 0.05);
    EXPECT_NEAR(Frames[1].Left, C.OffsetX + C.ScaleX * (HS - 420 - 0.5), 0.05);
  }
}

}  // namespace
}  // namespace qm
