// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TapePrintout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "canvas/PainterCanvas.h"
#include "core/PathText.h"
#include "core/Translate.h"
#include "model/Figure.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/Printout.h"

namespace qm {
namespace {

// Turns the label rows of a panel into tape labels, one page or image for each run of touching
// rows, and draws, checks or exports them. TapeLabels groups the rows, PlaceOf sets each label on
// the tape's printable band, and drawing, checking and imaging all work from that one placement,
// so they agree on what fits. Layout is done as one reads the label, X along the tape and Y down
// across it, in tenths of a millimetre. Only the PDF writer turns this for the driver, whose page
// runs across the tape.
constexpr double kPtPerMm = 72 / 25.4;

// Where one label lies on its page as one reads it (along the page): tenths of a millimetre from
// the page's top-left corner, the label's frame starting at the left edge.
struct TTapePlace {
  TPrinterMapping Mapping;
  int32_t Length = 0;  // frame end to frame end
  // Y downwards from the top of the page as read, already drawn in by a dot on each side.
  int32_t BandTop = 0, BandBottom = 0;
};

// Centres the label on the printable band, not on the tape, as the two centres can differ. For 12
// mm tape at 180 dpi the page is 34 pt and the band 2.8 to 30.8 pt: the top is 11 + 2 = 13, the
// bottom 110 - 2 = 108 and the centre 60.
TTapePlace PlaceOf(const TPatchPanel& Panel, const TTapeLabel& Label, const TTapeMedia& Media) {
  TTapePlace P;
  // Half a millimetre is added at each end; the 5 in PrintOffsetX is the one on the left.
  // TapeLabelLengthMm must use the same sum.
  P.Length = Tenths(Panel.LabelWidth) + 10;
  // Read along, the page's top is the driver page's right edge.
  const double Across = Media.PageWidthMm();
  // A dot in from each side of the band: the renderer inks every dot an edge touches.
  const int32_t Dot = (254 + Media.Dpi - 1) / std::max(Media.Dpi, 1);
  P.BandTop = Tenths(Across - Media.BandRightPt / kPtPerMm) + Dot;
  P.BandBottom = Tenths(Across - Media.BandLeftPt / kPtPerMm) - Dot;
  P.Mapping.PrintOffsetX = 5 - Tenths(Panel.LabelLeft);
  P.Mapping.PrintOffsetY =
      (P.BandTop + P.BandBottom) / 2 - (Tenths(Label.TopMm) + Tenths(Label.BottomMm)) / 2;
  return P;
}

// A figure belongs to a label by the row its Y falls in, whatever its height, so one that reaches
// into a neighbouring label is still drawn and checked on its own label only.
bool OnLabel(const TPatchPanel& Panel, const TTapeLabel& Label, const TFigure& Figure) {
  const int Row = LabelRowAt(Panel.LabelRows, Panel.LabelHeight, Figure.Y);
  return Row >= Label.FirstRow && Row <= Label.LastRow;
}

// Draws one label with the painter's transform taking the page as read along to the device.
void DrawLabel(QPainter& Painter, const TPatchPanel& Panel, TPatchModel* Document,
               const TTapeLabel& Label, const TTapePlace& Place) {
  // The metric canvas counts Y upwards, so the band's downward positions are negated for the clip
  // below.
  TPainterCanvas Canvas(Painter);
  Canvas.SetMetricMode();
  Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
  Canvas.Pen.Style = TPenStyle::InsideFrame;
  // The tape's edge is the cut: nothing beyond the band, also of the frame's long lines.
  Canvas.SetClipRect({0, -Place.BandTop, Place.Length, -Place.BandBottom});
  // The frames as the paper printout draws them, without cut marks.
  TPrintout::DrawLabelFrames(Canvas,
                             TPrintout::RowsOf(Panel, static_cast<size_t>(Label.FirstRow),
                                               static_cast<size_t>(Label.LastRow)),
                             Place.Mapping.MapX(), Place.Mapping.MapY(), {0, 0, false});
  // Without a document the label still gets its frames.
  if (Document)
    TPrintout::PrintFigures(Canvas, *Document, Place.Mapping,
                            [&](const TFigure& F) { return OnLabel(Panel, Label, F); });
  Canvas.ClearClip();
}

// A page of the driver's, in points: across the tape, then along it.
QSizeF DriverPage(const TTapeMedia& Media, double LengthMm) {
  // A continuous size keeps its fixed length whatever the label's; only custom sizes follow
  // LengthMm.
  if (Media.Driver == TTapeDriver::Continuous) return {Media.PageWidthPt, Media.PageLengthPt};
  return {Media.PageWidthPt, LengthMm * kPtPerMm};
}

// What must be marked with QT_TRANSLATE_NOOP in the same context, or its translation is not found.
// ExportTape turns this error into an EExportError that names the output.
EPrinterError PdfFault(const char* What) {
  return EPrinterError(TranslatedText("qm::EExportError", What));
}

// A PDF of pages of their own sizes, each drawn by a callback on a painter set to the page as
// read along, in device pixels.
class TTapePdfWriter {
 public:
  // Keeps a reference to Media, which must outlive the writer. Call NewPage for each label, draw
  // with the painter it returns, then call Finish once.
  explicit TTapePdfWriter(const TTapeMedia& Media, TTapePage Page)
      : FMedia(Media), FPage(Page), FWriter(&FBuffer) {
    FBuffer.open(QIODevice::WriteOnly);
    FWriter.setResolution(kPrinterPdfDpi);
    FWriter.setCreator(QStringLiteral("Quillmark"));
  }

  // A new page for a label of that length (millimetres along the tape).
  QPainter& NewPage(double LengthMm, const QString& Title) {
    // An Along page is as long as the label and as high as the tape; the driver's page has the
    // tape's width as its width.
    QSizeF Size = FPage == TTapePage::Along ? QSizeF(LengthMm * kPtPerMm, FMedia.PageWidthPt)
                                            : DriverPage(FMedia, LengthMm);
    const bool Wide = Size.width() > Size.height();
    // QPageLayout swaps the sides of a landscape page, so a wide size is handed over upright: 283
    // x 34 pt goes in as 34 x 283 pt, landscape. ExactMatch keeps Qt from snapping it to a
    // standard size close by.
    const QPageLayout Layout(
        QPageSize(Wide ? Size.transposed() : Size, QPageSize::Point, {}, QPageSize::ExactMatch),
        Wide ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    // The first page comes with begin(), so its layout has to be set before that, and only its
    // title is used. Later pages need their layout set before newPage() for it to apply to them.
    if (!FPainter.isActive()) {
      FWriter.setTitle(Title);
      FWriter.setPageLayout(Layout);
      if (!FPainter.begin(&FWriter))
        throw PdfFault(QT_TRANSLATE_NOOP("qm::EExportError", "the PDF could not be started"));
    } else if (!FWriter.setPageLayout(Layout) || !FWriter.newPage()) {
      throw PdfFault(
          QT_TRANSLATE_NOOP("qm::EExportError", "no new page of the PDF could be started"));
    }
    // The painter keeps its transform from page to page; without the reset, the last label's turn
    // and scale would add to this one's.
    FPainter.resetTransform();
    if (FPage == TTapePage::ForDriver) {
      // Turned a quarter clockwise: the label's start comes first along the tape.
      const double PerPt = kPrinterPdfDpi / 72.0;
      // A point (x, y) as read lands at (page width - y, lead + x): the top of the label goes to
      // the page's right edge, as PlaceOf assumes. LeadPt stays 0 for tapes from TapeOfHead, so
      // there the label starts at the page's top.
      FPainter.translate(FMedia.PageWidthPt * PerPt, FMedia.LeadPt * PerPt);
      FPainter.rotate(90);
    }
    return FPainter;
  }

  QByteArray Finish() {
    // Ending the painter writes the close of the PDF, so it must come before the buffer is read.
    // If no page was started, the painter is inactive and the empty buffer is reported below.
    if (FPainter.isActive() && !FPainter.end())
      throw PdfFault(QT_TRANSLATE_NOOP("qm::EExportError", "the PDF could not be finished"));
    FBuffer.close();
    if (FBuffer.data().isEmpty())
      throw PdfFault(QT_TRANSLATE_NOOP("qm::EExportError", "the PDF writer wrote nothing"));
    return FBuffer.data();
  }

 private:
  const TTapeMedia& FMedia;
  TTapePage FPage;
  // The order matters: the writer writes to the buffer and the painter paints on the writer, so
  // they are destroyed in reverse, painter first.
  QBuffer FBuffer;
  QPdfWriter FWriter;
  QPainter FPainter;
};

}  // namespace

// Compares each row only with the label before it, so touching rows are joined only when they
// follow each other in LabelRows. With a height of 12, rows at 10 and 22 give one label from 10 to
// 34, and a row at 40 starts the next.
std::vector<TTapeLabel> TapeLabels(const TPatchPanel& Panel) {
  std::vector<TTapeLabel> Labels;
  const double H = Panel.LabelHeight;
  for (size_t R = 0; R < Panel.LabelRows.size(); ++R) {
    const double Top = Panel.LabelRows[R];
    // Touching rows are one piece, as the paper printout frames them.
    if (!Labels.empty() && std::abs(Labels.back().BottomMm - Top) < 0.1) {
      Labels.back().LastRow = static_cast<int>(R);
      Labels.back().BottomMm = Top + H;
      continue;
    }
    Labels.push_back({static_cast<int>(R), static_cast<int>(R), Top, Top + H});
  }
  return Labels;
}

// The same length as PlaceOf gives, in millimetres: the width is rounded to tenths before the 1 mm
// for both ends is added.
double TapeLabelLengthMm(const TPatchPanel& Panel) {
  return Tenths(Panel.LabelWidth) / 10.0 + 1;
}

// Reports each figure that passes the band at most once, since a figure has one row and labels
// share none. The problems point into Document, so they are good only while its figures live. An
// inactive document, or one without a panel, gives no problems.
std::vector<TDesignProblem> CheckTape(const TPatchModel& Document, const TTapeMedia& Media,
                                      TCanvas& Measure) {
  std::vector<TDesignProblem> Problems;
  const TPatchPanel* Panel = Document.PatchPanel;
  if (!Document.Active() || !Panel) return Problems;
  const std::string Tape = TapeWidthText(Media.TapeMm), Printable = TapeBandText(Media);
  const TPrinterMapping Tenth;
  // The X map serves for Y too, so that heights keep growing downwards like Top and Bottom.
  const TCoordMapFunc Map = Tenth.MapX();
  for (const TTapeLabel& Label : TapeLabels(*Panel)) {
    const TTapePlace Place = PlaceOf(*Panel, Label, Media);
    // The band in the panel's tenths of a millimetre, Y downwards.
    const int32_t Top = Place.BandTop - Place.Mapping.PrintOffsetY;
    // Taking the offset away undoes PlaceOf's shift. With the band at 13 to 108 and a row from 20
    // to 32 mm, the offset is 60 - 260 = -200, so figures must lie between 213 and 308, that is
    // 21.3 to 30.8 mm.
    const int32_t Bottom = Place.BandBottom - Place.Mapping.PrintOffsetY;
    const auto Said = [&](const char* What, const std::string& First = {}) {
      return First.empty() ? TranslatedText("qm::TDesignChecker", What, {Tape, Printable})
                           : TranslatedText("qm::TDesignChecker", What, {First, Tape, Printable});
    };
    const auto Check = [&](const TFigure& F, int32_t Y1, int32_t Y2, const std::string& What) {
      // A figure that just touches the band's edge still fits.
      if (!OnLabel(*Panel, Label, F) || (Y1 >= Top && Y2 <= Bottom)) return;
      TDesignProblem Problem;
      Problem.Kind = TDesignProblem::PastTape;
      Problem.Row = LabelRowAt(Panel->LabelRows, Panel->LabelHeight, F.Y);
      Problem.Port = NearestPort(Panel->PortColumns, F.X);
      Problem.Figure = &F;
      Problem.Message = ProblemPlace(Problem.Row, Problem.Port) + What;
      Problems.push_back(std::move(Problem));
    };
    for (const auto& Field : Document.ColorFigures)
      if (Field)
        Check(*Field, Map(true, Field->Y - std::fabs(Field->Height) / 2),
              Map(true, Field->Y + std::fabs(Field->Height) / 2),
              Said(QT_TRANSLATE_NOOP("qm::TDesignChecker",
                                     "the background field does not fit on %1 mm tape (%2 mm "
                                     "printable)")));
    for (const auto& Bar : Document.BarFigures)
      if (Bar) {
        // A bar's line may be thicker than the bar is high, so the larger of the two counts.
        const double Half = std::max(std::fabs(Bar->Height), std::fabs(Bar->LineWidth)) / 2;
        Check(*Bar, Map(true, Bar->Y - Half), Map(true, Bar->Y + Half),
              Said(QT_TRANSLATE_NOOP("qm::TDesignChecker",
                                     "the bar does not fit on %1 mm tape (%2 mm printable)")));
      }
    for (const auto& Text : Document.TextFigures)
      if (Text) {
        const TDeviceBox Box = Text->TextBox(Measure, Map, Map);
        Check(*Text, Box.Y1, Box.Y2,
              Said(QT_TRANSLATE_NOOP("qm::TDesignChecker",
                                     "the text %1 does not fit on %2 mm tape (%3 mm printable)"),
                   QuotedLines(*Text)));
      }
  }
  // Goes by row, then port; being stable, it leaves the fields before the bars and the bars before
  // the texts at the same place.
  std::stable_sort(Problems.begin(), Problems.end(),
                   [](const TDesignProblem& A, const TDesignProblem& B) {
                     return std::pair(A.Row, A.Port) < std::pair(B.Row, B.Port);
                   });
  return Problems;
}

std::vector<TDesignProblem> CheckTape(const TPatchModel& Document, const TTapeMedia& Media) {
  TPrinterMeasure Measure;
  return CheckTape(Document, Media, Measure.Canvas);
}

// ScaleX stretches the label along the tape only: at 1.01 a 100 mm label is drawn 101 mm long, and
// a page of custom length grows with it.
QByteArray TapePdf(const TTapeMedia& Media, double ScaleX,
                   const std::vector<TPackedDocument>& Documents, TTapePage Page) {
  TTapePdfWriter Writer(Media, Page);
  for (const TPackedDocument& Doc : Documents) {
    if (!Doc.Panel) continue;
    for (const TTapeLabel& Label : TapeLabels(*Doc.Panel)) {
      const TTapePlace Place = PlaceOf(*Doc.Panel, Label, Media);
      QPainter& Painter =
          Writer.NewPage(Place.Length / 10.0 * ScaleX, PathText("Quillmark " + Doc.Name));
      // Comes after NewPage's turn, so the painter's X is the direction along the tape on either
      // kind of page.
      Painter.scale(ScaleX, 1);
      DrawLabel(Painter, *Doc.Panel, Doc.Document, Label, Place);
    }
  }
  return Writer.Finish();
}

std::vector<QImage> TapeImages(const TTapeMedia& Media,
                               const std::vector<TPackedDocument>& Documents) {
  std::vector<QImage> Images;
  const double PerTenth = Media.Dpi / 254.0;
  // The image is only as high as the printable band: 2.8 to 30.8 pt at 180 dpi gives 28 * 180 / 72
  // = 70 dots.
  const int Band =
      static_cast<int>(std::lround((Media.BandRightPt - Media.BandLeftPt) * Media.Dpi / 72));
  for (const TPackedDocument& Doc : Documents) {
    if (!Doc.Panel) continue;
    for (const TTapeLabel& Label : TapeLabels(*Doc.Panel)) {
      const TTapePlace Place = PlaceOf(*Doc.Panel, Label, Media);
      QImage Image(static_cast<int>(std::lround(Place.Length * PerTenth)), Band,
                   QImage::Format_Grayscale8);
      const int DotsPerMetre = static_cast<int>(std::lround(Media.Dpi / 0.0254));
      Image.setDotsPerMeterX(DotsPerMetre);
      Image.setDotsPerMeterY(DotsPerMetre);
      Image.fill(Qt::white);
      {
        // The inner block ends the painter before the image is converted.
        QPainter Painter(&Image);
        Painter.translate(0, -Place.BandTop * PerTenth);
        DrawLabel(Painter, *Doc.Panel, Doc.Document, Label, Place);
      }
      // The threshold makes each grey dot plainly black or white, without a dither pattern.
      Images.push_back(Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    }
  }
  return Images;
}

// A PNG export makes one image for each label, any other format a single PDF with a page for each.
// Everything is rendered before the first file is written, so a rendering error leaves no partial
// set behind.
std::vector<std::string> ExportTape(const std::string& Output, TExportFormat Format,
                                    const TTapeMedia& Media,
                                    const std::vector<TPackedDocument>& Documents,
                                    TReadOnly ReadOnly, const TConfirmReplace& ConfirmReplace) {
  std::vector<QByteArray> Pages;
  try {
    if (Format == TExportFormat::Png) {
      for (const QImage& Image : TapeImages(Media, Documents)) {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        if (!Buffer.open(QIODevice::WriteOnly) || !Image.save(&Buffer, "PNG"))
          throw PdfFault(QT_TRANSLATE_NOOP("qm::EExportError", "the PNG could not be encoded"));
        Pages.push_back(Bytes);
      }
    } else {
      Pages.push_back(TapePdf(Media, 1, Documents, TTapePage::Along));
    }
  } catch (const EPrinterError& E) {
    throw EExportError(Output, E.what());
  }
  return WriteExportFiles(Output, Format == TExportFormat::Png ? Format : TExportFormat::Pdf, Pages,
                          ReadOnly, ConfirmReplace);
}

// Drawn without any ScaleX, so that the printed line shows the length the printer itself gives.
QByteArray TapeRulerPdf(const TTapeMedia& Media, TTapePage Page) {
  constexpr double kMarginMm = (kTapeRulerPageMm - kTapeRulerMm) / 2;
  TTapePdfWriter Writer(Media, Page);
  QPainter& Painter = Writer.NewPage(kTapeRulerPageMm, "Quillmark calibration");
  const double PerMm = kPrinterPdfDpi / 25.4;
  const double Top = (Media.PageWidthMm() - Media.BandRightPt / kPtPerMm) * PerMm;
  const double Bottom = (Media.PageWidthMm() - Media.BandLeftPt / kPtPerMm) * PerMm;
  const double Middle = (Top + Bottom) / 2, Half = (Bottom - Top) / 2;
  QPen Pen(Qt::black, 0.25 * PerMm);
  // Qt's default square cap would lengthen the measured line by half the pen, 0.125 mm, at each
  // end.
  Pen.setCapStyle(Qt::FlatCap);
  Painter.setPen(Pen);
  // The line from 0 to 100 mm is what is measured; the ticks show where the millimetres are.
  Painter.drawLine(QPointF(kMarginMm * PerMm, Middle),
                   QPointF((kMarginMm + kTapeRulerMm) * PerMm, Middle));
  for (int Mm = 0; Mm <= static_cast<int>(kTapeRulerMm); ++Mm) {
    // Ticks reach 0.9 of the half band at tens, 0.6 at fives and 0.3 elsewhere, so even the
    // longest stay within the band.
    const double Reach = Half * (Mm % 10 == 0 ? 0.9 : Mm % 5 == 0 ? 0.6 : 0.3);
    const double X = (kMarginMm + Mm) * PerMm;
    Painter.drawLine(QPointF(X, Middle - Reach), QPointF(X, Middle + Reach));
  }
  return Writer.Finish();
}

}  // namespace qm
