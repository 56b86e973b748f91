#include "model/Printout.h"

#include <cmath>
#include <utility>

#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

int32_t AddSaturated(int32_t A, int32_t B) {
  return SaturateToDevice(int64_t{A} + B);
}

}  // namespace

void TPrintout::PrintJob(TPrinterJob& Job, const TPatchPanel& Panel, TPatchModel* Document) {
  try {
    TCanvas& Canvas = Job.Begin("Quillmark " + Panel.FileName);
    Canvas.SetMetricMode();
    // The printable area now in force, in tenths of a millimetre.
    const TSize Size = Canvas.PrintableSizeMm();
    const int32_t HS = Size.cx * 10;
    const int32_t VS = Size.cy * 10;
    Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
    Canvas.Pen.Style = TPenStyle::InsideFrame;

    const auto PrintCopy = [&](const TPrinterMapping& Copy) {
      DrawLabelFrames(Canvas, Panel, Copy.MapX(), Copy.MapY());
      if (Document) PrintFigures(Canvas, *Document, Copy);
    };

    // The first copy, 10 mm from the left and top edges.
    TPrinterMapping Copy{100, 100};
    PrintCopy(Copy);

    // Too wide for the page: a second copy, shifted so that its right end comes 10 mm inside
    // the right edge, 10 mm below the first or on a page of its own.
    const int32_t W = Copy.PrinterMapX(false, Panel.OutlineRight - Panel.OutlineLeft);
    if (W > HS - 200) {
      Copy.PrintOffsetY =
          AddSaturated(Copy.PrinterMapY(false, Panel.OutlineBottom - Panel.OutlineTop), 200);
      Copy.PrintOffsetX = AddSaturated(AddSaturated(HS, -W), -100);
      if (2 * static_cast<int64_t>(Copy.PrintOffsetY) > VS) {
        Job.NewPage();
        Canvas.SetMetricMode();
        Copy.PrintOffsetY = 100;
      }
      PrintCopy(Copy);
    }
    Job.End();
  } catch (...) {
    Job.Abort();
    throw;
  }
}

void TPrintout::DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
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

void TPrintout::PrintFigures(TCanvas& Canvas, TPatchModel& Doc, const TPrinterMapping& Mapping) {
  const TCoordMapFunc MapX = Mapping.MapX();
  const TCoordMapFunc MapY = Mapping.MapY();
  // The texts' backgrounds come from this copy's own fields, whatever the screen last showed.
  TColorMarkStore ColorMarks;
  if (Doc.PatchPanel) ColorMarks.Reset(Doc.PatchPanel->LabelRows, Doc.PatchPanel->LabelHeight);
  // No selection marks on paper, also where a two-line text is drawn with Draw: nothing stays
  // selected. The active figure stays the active one.
  Doc.ForEachFigure([](TFigure& F) { F.Selected = false; });

  for (const auto& Field : Doc.ColorFigures)
    if (Field) Field->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
  for (const auto& Bar : Doc.BarFigures)
    if (Bar) Bar->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
  for (const auto& Text : Doc.TextFigures) {
    if (!Text) continue;
    if (Text->Line2.empty()) {
      Text->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
      continue;
    }
    // With bottom-anchored text and Y upwards, Draw puts Line1 below the anchor; exchanged, the
    // first line prints above the second, as on screen. The blank keeps a text with an empty
    // first line laid out as two lines once exchanged.
    if (Text->Line1.empty()) Text->Line1.assign(1, ' ');
    std::swap(Text->Line1, Text->Line2);
    struct TSwapBack {
      TTextFigure& Fig;
      ~TSwapBack() { std::swap(Fig.Line1, Fig.Line2); }
    } SwapBack{*Text};
    Text->Draw(Canvas, MapX, MapY, ColorMarks);
  }
}

}  // namespace qm
