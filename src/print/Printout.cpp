// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Printout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Translate.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// The page margin of every copy, in tenths of a millimetre.
constexpr int64_t kMargin = 100;
// How far neighbouring copies overlap at least, when more than two are needed.
constexpr int64_t kMinOverlap = 200;
constexpr int64_t kMaxCopies = 1000;

}  // namespace

std::vector<TCopyPlace> TPrintout::CopyPlaces(const TPatchPanel& Panel, int32_t HS, int32_t VS) {
  const TPrinterMapping Measure;
  const int64_t W = Measure.PrinterMapX(false, Panel.OutlineRight - Panel.OutlineLeft);
  const int64_t H = Measure.PrinterMapY(false, Panel.OutlineBottom - Panel.OutlineTop);
  std::vector<TCopyPlace> Places{{TPrinterMapping{kMargin, kMargin}, false}};
  if (W <= int64_t{HS} - 2 * kMargin) return Places;

  // From the first copy at the left margin to the last, whose right end comes 10 mm inside the
  // right edge. Two copies leave no gap as long as the shift between them is at most a page.
  const int64_t FirstX = kMargin;
  const int64_t Shift = W + 2 * kMargin - HS;
  int64_t Copies = 2;
  if (Shift > HS) {
    const int64_t Step = std::max(HS - kMinOverlap, int64_t{HS} / 2);
    // A page with no width shows nothing however many copies it gets.
    if (Step >= 1) Copies = 1 + (Shift + Step - 1) / Step;
  }
  if (Copies > kMaxCopies)
    throw EPrintoutTooWide(
        TranslatedText("qm::TPrintout",
                       QT_TRANSLATE_NOOP("qm::TPrintout",
                                         "The panel is too wide to print on this paper: it would "
                                         "take more than %1 shifted copies."),
                       {std::to_string(kMaxCopies)}));

  int64_t Y = kMargin;
  for (int64_t K = 1; K < Copies; ++K) {
    // Equal steps to the last copy, rounded to the nearest tenth; the last lands exactly.
    const int64_t X = FirstX - (2 * Shift * K + (Copies - 1)) / (2 * (Copies - 1));
    Y += H + kMargin;
    const bool NewPage = Y + H + 2 * kMargin > VS;
    if (NewPage) Y = kMargin;
    Places.push_back({TPrinterMapping{SaturateToDevice(X), SaturateToDevice(Y)}, NewPage});
  }
  return Places;
}

void TPrintout::PrintJob(TPrinterJob& Job, const TPatchPanel& Panel, TPatchModel* Document) {
  try {
    TCanvas& Canvas = Job.Begin("Quillmark " + Panel.FileName);
    Canvas.SetMetricMode();
    // The printable area now in force, in tenths of a millimetre.
    const TSize Size = Canvas.PrintableSizeMm();
    const int32_t HS = SaturateToDevice(int64_t{Size.cx} * 10);
    const int32_t VS = SaturateToDevice(int64_t{Size.cy} * 10);
    Canvas.SetTextAlign(TA_BOTTOM | TA_CENTER);
    Canvas.Pen.Style = TPenStyle::InsideFrame;

    for (const TCopyPlace& Copy : CopyPlaces(Panel, HS, VS)) {
      if (Copy.NewPage) {
        Job.NewPage();
        Canvas.SetMetricMode();
      }
      // Nothing off the printable area: a copy shifted left would put its start there.
      Canvas.SetClipRect({0, 0, HS, -VS});
      DrawLabelFrames(Canvas, Panel, Copy.Mapping.MapX(), Copy.Mapping.MapY());
      if (Document) PrintFigures(Canvas, *Document, Copy.Mapping);
    }
    Canvas.ClearClip();
    Job.End();
  } catch (...) {
    Job.Abort();
    throw;
  }
}

void TPrintout::DrawLabelFrames(TCanvas& Canvas, const TPatchPanel& Panel, TCoordMapFunc MapX,
                                TCoordMapFunc MapY, const TCutMarks& Marks) {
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
  const double A = Marks.Start, B = Marks.Reach;

  for (const double Top : Panel.LabelRows) {
    const double Bottom = Top + H;
    // 0.5 mm outside the row; the inside-frame pen keeps the line within that outline.
    Canvas.Pen.Width = 3;
    Canvas.Rectangle(X(L, -5), Y(Top, 5), X(L + Wd, 5), Y(Bottom, -5));
    if (B <= 0) continue;

    // Cut marks from A to B away from the row.
    Canvas.Pen.Width = 1;
    Mark(L - B, Top, L - A, Top);
    Mark(L - B, Bottom, L - A, Bottom);
    Mark(L, Top - A, L, Top - B);
    Mark(L, Bottom + A, L, Bottom + B);
    if (Marks.MiddleAbove) Mark(L + Wd / 2, Top - A, L + Wd / 2, Top - B);
    Mark(L + Wd / 2, Bottom + A, L + Wd / 2, Bottom + B);
    Mark(L + Wd, Top - A, L + Wd, Top - B);
    Mark(L + Wd, Bottom + A, L + Wd, Bottom + B);
    Mark(L + Wd + B, Top, L + Wd + A, Top);
    Mark(L + Wd + B, Bottom, L + Wd + A, Bottom);
  }

  // Touching rows print as one piece: a filled outline 0.2 mm around the pair blanks the frame
  // lines and marks between them.
  Canvas.Pen.Width = 1;
  const TDynamicRealArray& Rows = Panel.LabelRows;
  for (size_t R = 1; R < Rows.size(); ++R)
    if (std::abs(Rows[R - 1] + H - Rows[R]) < 0.1)
      Canvas.Rectangle(X(L, -2), Y(Rows[R - 1], 2), X(L + Wd, 2), Y(Rows[R] + H, -2));
}

TPatchPanel TPrintout::RowsOf(const TPatchPanel& Panel, size_t First, size_t Last) {
  TPatchPanel Strip;
  Strip.LabelLeft = Panel.LabelLeft;
  Strip.LabelWidth = Panel.LabelWidth;
  Strip.LabelHeight = Panel.LabelHeight;
  Strip.LabelRows.assign(Panel.LabelRows.begin() + static_cast<ptrdiff_t>(First),
                         Panel.LabelRows.begin() + static_cast<ptrdiff_t>(Last) + 1);
  return Strip;
}

void TPrintout::PrintFigures(TCanvas& Canvas, TPatchModel& Doc, const TPrinterMapping& Mapping,
                             const std::function<bool(const TFigure&)>& Only) {
  const auto Taken = [&](const TFigure& F) { return !Only || Only(F); };
  const TCoordMapFunc MapX = Mapping.MapX();
  const TCoordMapFunc MapY = Mapping.MapY();
  // The texts' backgrounds come from this copy's own fields, whatever the screen last showed.
  TColorMarkStore ColorMarks;
  if (Doc.PatchPanel) ColorMarks.Reset(Doc.PatchPanel->LabelRows, Doc.PatchPanel->LabelHeight);
  // No selection marks on paper, also where a two-line text is drawn with Draw: nothing stays
  // selected. The active figure stays the active one.
  Doc.ForEachFigure([](TFigure& F) { F.Selected = false; });

  for (const auto& Field : Doc.ColorFigures)
    if (Field && Taken(*Field)) Field->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
  for (const auto& Bar : Doc.BarFigures)
    if (Bar && Taken(*Bar)) Bar->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
  // A text cut by the clip would still stand whole in a PDF's text layer; it is whole on
  // another copy, so it is left out of this one.
  const auto Whole = [&](const TTextFigure& Text) {
    if (!Canvas.Clip()) return true;
    const TDeviceBox Box = Text.TextBox(Canvas, MapX, MapY);
    return Canvas.Clip()->Contains(Box.X1, Box.Y1) && Canvas.Clip()->Contains(Box.X2, Box.Y2);
  };
  for (const auto& Text : Doc.TextFigures) {
    if (!Text || !Taken(*Text) || !Whole(*Text)) continue;
    if (Text->Line2.empty()) {
      Text->DrawForPrint(Canvas, MapX, MapY, ColorMarks);
      continue;
    }
    // With bottom-anchored text and Y upwards, Draw puts Line1 below the anchor; exchanged, the
    // first line prints above the second, as on screen. The blank keeps a text with an empty
    // first line laid out as two lines once exchanged. All of it on a copy: printing leaves the
    // design as it was, so that a save after printing writes the same bytes.
    TTextFigure Laid(Text->Line2, Text->X, Text->Y, Text->Height);
    Laid.Line1 = Text->Line2;
    Laid.Line2 = Text->Line1.empty() ? std::string(1, ' ') : Text->Line1;
    Laid.Color = Text->Color;
    Laid.DrawForPrint(Canvas, MapX, MapY, ColorMarks);
  }
}

}  // namespace qm
