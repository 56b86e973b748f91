// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintoutExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "canvas/PainterCanvas.h"
#include "core/Errors.h"
#include "core/PathText.h"
#include "core/Stream.h"
#include "core/Translate.h"
#include "print/PrinterCalibration.h"
#include "print/Printout.h"
#include "print/StripPacking.h"

namespace qm {
namespace {

// An SVG page is drawn at 50 units per millimetre, so that every paper size is a whole number of
// units and every tenth of a millimetre five of them.
constexpr int kSvgDpi = 1270;

// A rectangle of the layout in millimetres: the whole paper, or the printable area within it.
// Qt's own conversion rounds to a hundredth of a millimetre; the usual units are converted here
// exactly, so that the image pages start where the PDF writer's do.
QRectF RectMm(const QPageLayout& Layout, bool Printable) {
  double Factor = 0;
  switch (Layout.units()) {
    case QPageLayout::Millimeter:
      Factor = 1;
      break;
    case QPageLayout::Point:
      Factor = 25.4 / 72;
      break;
    case QPageLayout::Inch:
      Factor = 25.4;
      break;
    case QPageLayout::Pica:
      Factor = 25.4 / 6;
      break;
    default:
      return Printable ? Layout.paintRect(QPageLayout::Millimeter)
                       : Layout.fullRect(QPageLayout::Millimeter);
  }
  const QRectF R = Printable ? Layout.paintRect() : Layout.fullRect();
  return QRectF(R.x() * Factor, R.y() * Factor, R.width() * Factor, R.height() * Factor);
}

// A canvas on a page whose printable area is part of the device rather than all of it.
class TPageCanvas : public TPainterCanvas {
 public:
  TPageCanvas(QPainter& Painter, TSize PrintableMm)
      : TPainterCanvas(Painter), FPrintableMm(PrintableMm) {}
  TSize PrintableSizeMm() const override { return FPrintableMm; }

 private:
  TSize FPrintableMm;
};

// The PDF as a print job, through Qt's PDF writer: the engine of the program's PDF printer,
// without the print system or any window. A PDF for a printer gets the printer's calibration, as
// the program's job on that printer does.
class TPdfJob : public TPrinterJob {
 public:
  explicit TPdfJob(QPdfWriter& Writer, const TPrinterCalibration& Calibration = {})
      : FWriter(Writer), FCalibration(Calibration) {}
  ~TPdfJob() override { Abort(); }
  TPdfJob(const TPdfJob&) = delete;
  TPdfJob& operator=(const TPdfJob&) = delete;

  TCanvas& Begin(const std::string& Title) override {
    Abort();
    FWriter.setTitle(PathText(Title));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(&FWriter)) {
      FPainter.reset();
      throw EPrinterError(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "the PDF could not be started")));
    }
    Calibrate(*FPainter, FCalibration);
    FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
    return *FCanvas;
  }
  void NewPage() override {
    if (!FPainter || !FWriter.newPage())
      throw EPrinterError(TranslatedText(
          "qm::EExportError",
          QT_TRANSLATE_NOOP("qm::EExportError", "no new page of the PDF could be started")));
  }
  void End() override {
    if (!FPainter)
      throw EPrinterError(TranslatedText(
          "qm::EExportError", QT_TRANSLATE_NOOP("qm::EExportError", "no job is running")));
    FCanvas.reset();
    const bool Ended = FPainter->end();
    FPainter.reset();
    if (!Ended)
      throw EPrinterError(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "the PDF could not be finished")));
  }
  void Abort() noexcept override {
    FCanvas.reset();
    if (FPainter && FPainter->isActive()) FPainter->end();
    FPainter.reset();
  }

 private:
  QPdfWriter& FWriter;
  TPrinterCalibration FCalibration;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterCanvas> FCanvas;
};

// One image per page, the whole sheet of paper at real size, drawn from the margins of the page
// layout on as a printer draws from the corner of its printable area. The painter, and so the
// canvas, goes on from page to page; each page gets a device of its own, whose bytes are kept
// when the page is done.
class TImagePagesJob : public TPrinterJob {
 public:
  TImagePagesJob(const QPageLayout& Layout, int Dpi) : FLayout(Layout), FDpi(Dpi) {}
  ~TImagePagesJob() override = default;
  TImagePagesJob(const TImagePagesJob&) = delete;
  TImagePagesJob& operator=(const TImagePagesJob&) = delete;

  // The pages done, in order.
  std::vector<QByteArray> Pages;

  TCanvas& Begin(const std::string& Title) override {
    Abort();
    Pages.clear();
    FTitle = PathText(Title);
    StartPage();
    // The printable area in whole millimetres, as Qt's paged devices give it.
    const QRectF Area = RectMm(FLayout, true);
    FCanvas = std::make_unique<TPageCanvas>(
        FPainter, TSize{static_cast<int32_t>(std::lround(Area.width())),
                        static_cast<int32_t>(std::lround(Area.height()))});
    return *FCanvas;
  }
  void NewPage() override {
    if (!FCanvas)
      throw EPrinterError(TranslatedText(
          "qm::EExportError", QT_TRANSLATE_NOOP("qm::EExportError", "no job is running")));
    FinishPage();
    StartPage();
  }
  void End() override {
    if (!FCanvas)
      throw EPrinterError(TranslatedText(
          "qm::EExportError", QT_TRANSLATE_NOOP("qm::EExportError", "no job is running")));
    FinishPage();
    FCanvas.reset();
  }
  void Abort() noexcept override {
    FCanvas.reset();
    if (FPainter.isActive()) FPainter.end();
    DropPage();
  }

 protected:
  // The device of the next page, FPageSize device pixels large at FDpi.
  virtual QPaintDevice* NewDevice() = 0;
  // What the page became, once the painter has ended; throws EPrinterError.
  virtual QByteArray PageBytes() = 0;
  virtual void DropPage() noexcept = 0;

  int Number() const { return static_cast<int>(Pages.size()) + 1; }

  QPageLayout FLayout;
  int FDpi;
  QString FTitle;
  QSize FPageSize;

 private:
  void StartPage() {
    const double PerMm = FDpi / 25.4;
    const QSizeF Paper = RectMm(FLayout, false).size();
    FPageSize = QSize(static_cast<int>(std::lround(Paper.width() * PerMm)),
                      static_cast<int>(std::lround(Paper.height() * PerMm)));
    QPaintDevice* Device = NewDevice();
    if (!FPainter.begin(Device))
      throw EPrinterError(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "its page could not be drawn")));
    FPainter.setRenderHint(QPainter::Antialiasing);
    const QPointF Origin = RectMm(FLayout, true).topLeft();
    FPainter.translate(Origin.x() * PerMm, Origin.y() * PerMm);
  }
  void FinishPage() {
    FPainter.end();
    Pages.push_back(PageBytes());
  }

  QPainter FPainter;
  std::unique_ptr<TPageCanvas> FCanvas;
};

class TSvgJob : public TImagePagesJob {
 public:
  explicit TSvgJob(const QPageLayout& Layout) : TImagePagesJob(Layout, kSvgDpi) {}
  ~TSvgJob() override { Abort(); }

 protected:
  QPaintDevice* NewDevice() override {
    FBuffer = std::make_unique<QBuffer>();
    FGenerator = std::make_unique<QSvgGenerator>();
    FGenerator->setOutputDevice(FBuffer.get());
    // The size in device units and the resolution make the width and height in millimetres.
    FGenerator->setResolution(FDpi);
    FGenerator->setSize(FPageSize);
    FGenerator->setViewBox(QRect(QPoint(0, 0), FPageSize));
    FGenerator->setTitle(FTitle);
    FGenerator->setDescription(QString("Page %1 of the printout, at real size").arg(Number()));
    return FGenerator.get();
  }
  QByteArray PageBytes() override {
    QByteArray Bytes = FBuffer->data();
    DropPage();
    if (Bytes.isEmpty())
      throw EPrinterError(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "the SVG generator wrote nothing")));
    return Bytes;
  }
  void DropPage() noexcept override {
    FGenerator.reset();
    FBuffer.reset();
  }

 private:
  std::unique_ptr<QBuffer> FBuffer;
  std::unique_ptr<QSvgGenerator> FGenerator;
};

class TPngJob : public TImagePagesJob {
 public:
  TPngJob(const QPageLayout& Layout, int Dpi) : TImagePagesJob(Layout, Dpi) {}
  ~TPngJob() override { Abort(); }

 protected:
  QPaintDevice* NewDevice() override {
    FImage = QImage(FPageSize, QImage::Format_RGB32);
    if (FImage.isNull())
      throw EPrinterError(QCoreApplication::translate(
                              "qm::EExportError", "there is no memory for a page of %1 x %2 pixels")
                              .arg(FPageSize.width())
                              .arg(FPageSize.height())
                              .toStdString());
    // Recorded in the file, so that the image opens at real size.
    const int DotsPerMeter = static_cast<int>(std::lround(FDpi / 0.0254));
    FImage.setDotsPerMeterX(DotsPerMeter);
    FImage.setDotsPerMeterY(DotsPerMeter);
    FImage.setText("Title", FTitle);
    FImage.setText("Software", "Quillmark");
    FImage.fill(Qt::white);
    return &FImage;
  }
  QByteArray PageBytes() override {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    const bool Saved = Buffer.open(QIODevice::WriteOnly) && FImage.save(&Buffer, "PNG");
    DropPage();
    if (!Saved)
      throw EPrinterError(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "the PNG could not be encoded")));
    return Bytes;
  }
  void DropPage() noexcept override { FImage = QImage(); }

 private:
  QImage FImage;
};

}  // namespace

std::optional<TExportFormat> ExportFormatOf(const std::string& FileName) {
  const std::string Name = ExtractFileName(FileName);
  const size_t Dot = Name.rfind('.');
  if (Dot == std::string::npos) return std::nullopt;
  std::string Extension = Name.substr(Dot + 1);
  for (char& C : Extension) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (const TExportFormat Format : {TExportFormat::Pdf, TExportFormat::Svg, TExportFormat::Png})
    if (Extension == ExportExtension(Format)) return Format;
  return std::nullopt;
}

const char* ExportExtension(TExportFormat Format) {
  switch (Format) {
    case TExportFormat::Pdf:
      return "pdf";
    case TExportFormat::Svg:
      return "svg";
    case TExportFormat::Png:
      break;
  }
  return "png";
}

std::string PageFileName(const std::string& Output, int Page, int Pages) {
  if (Pages <= 1) return Output;
  const size_t NameStart = Output.size() - ExtractFileName(Output).size();
  size_t Dot = Output.rfind('.');
  // A name without an extension, or one that is all extension (".svg"), gets the number at its
  // end.
  if (Dot == std::string::npos || Dot <= NameStart) Dot = Output.size();
  return Output.substr(0, Dot) + "-" + std::to_string(Page) + Output.substr(Dot);
}

EExportError::EExportError(std::string AFileName, std::string AReason)
    : std::runtime_error(
          TranslatedText("qm::EExportError",
                         QT_TRANSLATE_NOOP("qm::EExportError", "\"%1\" cannot be written: %2."),
                         {ExtractFileName(AFileName), AReason})),
      FileName(std::move(AFileName)),
      Reason(std::move(AReason)) {}

namespace {

// The printout as a PDF on Writer: the PDF printer's creator, resolution and paper.
void WritePdf(QPdfWriter& Writer, const QPageLayout& Layout, const TPrinterCalibration& Calibration,
              const TPrintoutBody& Body) {
  Writer.setCreator("Quillmark");
  Writer.setResolution(kPrinterPdfDpi);
  Writer.setPageLayout(Layout);
  TPdfJob Job(Writer, Calibration);
  Body(Job);
}

TPrintoutBody OneDocument(const TPatchPanel& Panel, TPatchModel* Document) {
  return [&Panel, Document](TPrinterJob& Job) { TPrintout::PrintJob(Job, Panel, Document); };
}

}  // namespace

TPrintoutBody PrintoutOf(const std::vector<TPackedDocument>& Documents) {
  if (Documents.size() == 1 && Documents.front().Panel)
    return OneDocument(*Documents.front().Panel, Documents.front().Document);
  return [Documents](TPrinterJob& Job) { TStripPacking::PrintJob(Job, Documents); };
}

QByteArray PrinterPdf(const QPageLayout& Layout, const TPrinterCalibration& Calibration,
                      const TPatchPanel& Panel, TPatchModel* Document) {
  return PrinterPdf(Layout, Calibration, OneDocument(Panel, Document));
}

QByteArray PrinterPdf(const QPageLayout& Layout, const TPrinterCalibration& Calibration,
                      const TPrintoutBody& Body) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  {
    // The writer finishes its file when it goes.
    QPdfWriter Writer(&Buffer);
    WritePdf(Writer, Layout, Calibration, Body);
  }
  if (Bytes.isEmpty())
    throw EPrinterError(TranslatedText(
        "qm::EExportError", QT_TRANSLATE_NOOP("qm::EExportError", "the PDF writer wrote nothing")));
  return Bytes;
}

std::vector<std::string> ExportPrintout(const std::string& Output, TExportFormat Format,
                                        const QPageLayout& Layout, int Dpi,
                                        const TPatchPanel& Panel, TPatchModel* Document,
                                        TReadOnly ReadOnly, const TConfirmReplace& ConfirmReplace) {
  return ExportPrintout(Output, Format, Layout, Dpi, OneDocument(Panel, Document), ReadOnly,
                        ConfirmReplace);
}

std::vector<std::string> ExportPrintout(const std::string& Output, TExportFormat Format,
                                        const QPageLayout& Layout, int Dpi,
                                        const TPrintoutBody& Body, TReadOnly ReadOnly,
                                        const TConfirmReplace& ConfirmReplace) {
  std::vector<QByteArray> Pages;
  try {
    if (Format == TExportFormat::Pdf) {
      // Made whole in memory first, where the writer's faults are seen, before any file is
      // touched.
      Pages.push_back(PrinterPdf(Layout, {}, Body));
    } else {
      std::unique_ptr<TImagePagesJob> Job;
      if (Format == TExportFormat::Svg)
        Job = std::make_unique<TSvgJob>(Layout);
      else
        Job = std::make_unique<TPngJob>(Layout, std::clamp(Dpi, kMinPngDpi, kMaxPngDpi));
      Body(*Job);
      Pages = std::move(Job->Pages);
    }
  } catch (const EPrinterError& E) {
    throw EExportError(Output, E.what());
  }
  return WriteExportFiles(Output, Format, Pages, ReadOnly, ConfirmReplace);
}

std::vector<std::string> WriteExportFiles(const std::string& Output, TExportFormat Format,
                                          const std::vector<QByteArray>& Pages, TReadOnly ReadOnly,
                                          const TConfirmReplace& ConfirmReplace) {
  std::string Current = Output;  // the file being written, for messages
  try {
    if (Format == TExportFormat::Pdf) {
      // Written, synced and renamed as every file is, so that a full disk leaves the old file
      // and says so.
      TReplacingFile File(Output, ReadOnly);
      const QByteArray& Bytes = Pages.at(0);
      WriteReplacement(File, [&](TStream& Stream) {
        Stream.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
      });
      File.Commit();
      return {Output};
    }

    // Every page is written beside its name before any takes it.
    const int Count = static_cast<int>(Pages.size());
    if (Count > 1 && ConfirmReplace) {
      std::vector<std::string> Existing;
      for (int Page = 1; Page <= Count; ++Page) {
        std::error_code Unknown;
        const std::string Name = PageFileName(Output, Page, Count);
        if (std::filesystem::exists(std::filesystem::symlink_status(Name, Unknown)))
          Existing.push_back(Name);
      }
      if (!Existing.empty() && !ConfirmReplace(Existing)) return {};
    }
    std::vector<std::unique_ptr<TReplacingFile>> Files;
    std::vector<std::string> Names;
    for (int Page = 1; Page <= Count; ++Page) {
      Current = PageFileName(Output, Page, Count);
      // A folder of that name is refused by the safe replace before any page is written.
      Names.push_back(Current);
      Files.push_back(std::make_unique<TReplacingFile>(Current, ReadOnly));
      const QByteArray& Bytes = Pages[static_cast<size_t>(Page - 1)];
      WriteReplacement(*Files.back(), [&](TStream& Stream) {
        Stream.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
      });
    }
    // All or none of the pages take their names.
    std::vector<TReplacingFile*> Commits;
    for (const auto& File : Files) Commits.push_back(File.get());
    try {
      TReplacingFile::CommitAll(Commits);
    } catch (const EFCreateError& E) {
      Current = E.FileName;
      throw;
    }
    return Names;
  } catch (const EFCreateError& E) {
    throw EExportError(Current, E.Reason);
  } catch (const EWriteError&) {
    throw EExportError(
        Current,
        TranslatedText("qm::EExportError",
                       QT_TRANSLATE_NOOP("qm::EExportError", "the data did not reach the disk")));
  }
}

}  // namespace qm
