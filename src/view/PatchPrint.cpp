#include "view/PatchPrint.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <utility>

#include "canvas/CoordMap.h"
#include "canvas/PainterCanvas.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {

int32_t PrintOffsetX = 0;
int32_t PrintOffsetY = 0;

namespace {

// 10 x Value in extended precision is exact, so 44.45 mm gives 445, not 444.
int32_t Tenths(double Value) {
  return RoundToDevice(10.0L * static_cast<long double>(Value));
}

int32_t AddSaturated(int32_t A, int32_t B) {
  return SaturateToDevice(int64_t{A} + B);
}

}  // namespace

int32_t PrinterMapX(bool IsPosition, double Value) {
  return IsPosition ? AddSaturated(Tenths(Value), PrintOffsetX) : Tenths(Value);
}

int32_t PrinterMapY(bool IsPosition, double Value) {
  if (!IsPosition) return Tenths(Value);
  const int32_t Y = AddSaturated(Tenths(Value), PrintOffsetY);
  return Y == INT32_MIN ? INT32_MAX : -Y;
}

QPrinter& ApplicationPrinter() {
  // Never destroyed: it would otherwise be torn down after the application object.
  static QPrinter* const Printer = new QPrinter(QPrinter::HighResolution);
  return *Printer;
}

void SetLandscape() {
  ApplicationPrinter().setPageOrientation(QPageLayout::Landscape);
}

std::unique_ptr<QPrintDialog> CreatePrintDialog(QWidget* Parent) {
  auto Dialog = std::make_unique<QPrintDialog>(&ApplicationPrinter(), Parent);
  Dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
  return Dialog;
}

std::unique_ptr<QPageSetupDialog> CreatePrinterSetupDialog(QWidget* Parent) {
  return std::make_unique<QPageSetupDialog>(&ApplicationPrinter(), Parent);
}

bool ExecDialog(QDialog& Dialog) {
  return Dialog.exec() == QDialog::Accepted;
}

// ---- TQPrinterJob ----

TQPrinterJob::TQPrinterJob(QPrinter& Printer) : FPrinter(Printer) {}

TQPrinterJob::~TQPrinterJob() {
  Abort();
}

std::string TQPrinterJob::Where() const {
  const QString Name =
      FPrinter.outputFileName().isEmpty() ? FPrinter.printerName() : FPrinter.outputFileName();
  return Name.isEmpty() ? std::string("the printer") : "\"" + Name.toStdString() + "\"";
}

TCanvas& TQPrinterJob::Begin(const std::string& Title) {
  Abort();
  // The title holds a path, whose bytes are in the file system's encoding.
  FPrinter.setDocName(QFile::decodeName(QByteArray::fromStdString(Title)));
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(&FPrinter)) {
    FPainter.reset();
    throw EPrinterError("Printing on " + Where() + " could not be started.");
  }
  FCanvas = std::make_unique<TPainterCanvas>(*FPainter);
  return *FCanvas;
}

void TQPrinterJob::NewPage() {
  if (!FPainter || !FPrinter.newPage())
    throw EPrinterError("Printing on " + Where() + " failed: no new page could be started.");
}

void TQPrinterJob::End() {
  if (!FPainter) throw EPrinterError("Printing on " + Where() + " failed: no job is running.");
  FCanvas.reset();
  const bool Ended = FPainter->end();
  FPainter.reset();
  if (!Ended || FPrinter.printerState() == QPrinter::Error)
    throw EPrinterError("Printing on " + Where() + " failed: the job could not be finished.");
}

void TQPrinterJob::Abort() noexcept {
  FCanvas.reset();
  if (!FPainter) return;
  // Not every printer can withdraw a job (Qt's PDF and CUPS engines cannot); ending the painter
  // then closes it as far as it got.
  if (FPainter->isActive()) {
    FPrinter.abort();
    FPainter->end();
  }
  FPainter.reset();
}

// ---- TPatchPrint ----

TPatchPrint::TPatchPrint()
    : CreateJob([](QPrinter& Printer) { return std::make_unique<TQPrinterJob>(Printer); }) {}

bool TPatchPrint::PrinterSetup() {
  if (!SetupDialog) return false;
  return RunDialog(*SetupDialog);
}

bool TPatchPrint::Print() {
  if (!PrintDialog || !PatchModel || !PatchModel->Active() || !PatchModel->PatchPanel) return false;
  if (!RunDialog(*PrintDialog)) return false;
  const std::unique_ptr<TPrinterJob> Job = CreateJob(*PrintDialog->printer());
  PrintJob(*Job, *PatchModel->PatchPanel);
  return true;
}

void TPatchPrint::PrintJob(TPrinterJob& Job, const TPatchPanel& Panel) {
  try {
    TCanvas& Canvas = Job.Begin("Quillmark " + Panel.FileName);
    Canvas.SetMetricMode();
    // The printable area now in force, in tenths of a millimetre.
    const TSize Size = Canvas.PrintableSizeMm();
    const int32_t HS = Size.cx * 10;
    const int32_t VS = Size.cy * 10;
    Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
    Canvas.Pen.Style = TPenStyle::InsideFrame;

    // The first copy, 10 mm from the left and top edges.
    PrintOffsetX = 100;
    PrintOffsetY = 100;
    DrawLabelFrames(Canvas, Panel, PrinterMapX, PrinterMapY);
    PrintFigures(Canvas);

    // Too wide for the page: a second copy, shifted so that its right end comes 10 mm inside
    // the right edge, 10 mm below the first or on a page of its own.
    const int32_t W = PrinterMapX(false, Panel.OutlineRight - Panel.OutlineLeft);
    if (W > HS - 200) {
      PrintOffsetY = AddSaturated(PrinterMapY(false, Panel.OutlineBottom - Panel.OutlineTop), 200);
      PrintOffsetX = AddSaturated(AddSaturated(HS, -W), -100);
      if (2 * static_cast<int64_t>(PrintOffsetY) > VS) {
        Job.NewPage();
        Canvas.SetMetricMode();
        PrintOffsetY = 100;
      }
      DrawLabelFrames(Canvas, Panel, PrinterMapX, PrinterMapY);
      PrintFigures(Canvas);
    }
    Job.End();
  } catch (...) {
    Job.Abort();
    throw;
  }
}

void TPatchPrint::DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
                                  TCoordMapFunc MapY) {
  const double L = Panel.LabelLeft;
  const double Wd = Panel.LabelWidth;
  const double H = Panel.LabelHeight;
  // A point in millimetres, moved by a device offset (+Y is up the page).
  const auto X = [&](double Mm, int32_t Offset = 0) {
    return AddSaturated(MapX(true, Mm), Offset);
  };
  const auto Y = [&](double Mm, int32_t Offset = 0) {
    return AddSaturated(MapY(true, Mm), Offset);
  };
  const auto Mark = [&](double X1, double Y1, double X2, double Y2) {
    Canvas.MoveTo(X(X1), Y(Y1));
    Canvas.LineTo(X(X2), Y(Y2));
  };

  for (const double Top : Panel.LabelRows) {
    const double Bottom = Top + H;
    // 0.5 mm outside the row; the inside-frame pen keeps the line within that outline.
    Canvas.Pen.Width = 3;
    Canvas.Rectangle(X(L, -5), Y(Top, 5), X(L + Wd, 5), Y(Bottom, -5));

    // Cut marks from 1 mm to 10 mm away from the row.
    Canvas.Pen.Width = 1;
    Mark(L - 10, Top, L - 1, Top);
    Mark(L - 10, Bottom, L - 1, Bottom);
    Mark(L, Top - 1, L, Top - 10);
    Mark(L, Bottom + 1, L, Bottom + 10);
    Mark(L + Wd / 2, Top - 1, L + Wd / 2, Top - 10);
    Mark(L + Wd / 2, Bottom + 1, L + Wd / 2, Bottom + 10);
    Mark(L + Wd, Top - 1, L + Wd, Top - 10);
    Mark(L + Wd, Bottom + 1, L + Wd, Bottom + 10);
    Mark(L + Wd + 10, Top, L + Wd + 1, Top);
    Mark(L + Wd + 10, Bottom, L + Wd + 1, Bottom);
  }

  // Touching rows print as one piece: a filled outline 0.2 mm around the pair blanks the frame
  // lines and marks between them.
  const TDynamicRealArray& Rows = Panel.LabelRows;
  for (size_t R = 1; R < Rows.size(); ++R)
    if (std::abs(Rows[R - 1] + H - Rows[R]) < 0.1)
      Canvas.Rectangle(X(L, -2), Y(Rows[R - 1], 2), X(L + Wd, 2), Y(Rows[R] + H, -2));
}

void TPatchPrint::PrintFigures(TCanvas& Canvas) {
  if (!PatchModel) return;
  TPatchModel& Doc = *PatchModel;
  // No selection marks on paper. The figure stays the active one.
  if (Doc.ActiveFigure && Doc.ActiveFigure->Selected) Doc.ActiveFigure->Selected = false;

  for (const auto& Field : Doc.ColorFigures)
    if (Field) Field->DrawForPrint(Canvas, PrinterMapX, PrinterMapY);
  for (const auto& Bar : Doc.BarFigures)
    if (Bar) Bar->DrawForPrint(Canvas, PrinterMapX, PrinterMapY);
  for (const auto& Text : Doc.TextFigures) {
    if (!Text) continue;
    if (Text->Line2.empty()) {
      Text->DrawForPrint(Canvas, PrinterMapX, PrinterMapY);
      continue;
    }
    // With bottom-anchored text and Y upwards, Draw puts Line1 below the anchor; exchanged, the
    // first line prints above the second, as on screen. The blank keeps a text with an empty
    // first line laid out as two lines once exchanged.
    if (Text->Line1.empty()) Text->Line1 = " ";
    std::swap(Text->Line1, Text->Line2);
    struct TSwapBack {
      TTextFigure& Fig;
      ~TSwapBack() { std::swap(Fig.Line1, Fig.Line2); }
    } SwapBack{*Text};
    Text->Draw(Canvas, PrinterMapX, PrinterMapY);
  }
}

}  // namespace qm
