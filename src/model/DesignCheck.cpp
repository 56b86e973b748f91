// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DesignCheck.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "canvas/Cp1252.h"
#include "canvas/PainterCanvas.h"
#include "model/Mapping.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "model/Printable.h"

namespace qm {
namespace {

// A figure's box in tenths of a millimetre, Y downwards, and where it stands.
struct TPlaced {
  const TFigure* Figure = nullptr;
  TDeviceBox Box;
  int Row = -1;
  int Port = -1;
  std::string Quoted;  // a text's lines, quoted, in UTF-8
};

int NearestPort(const TDynamicRealArray& Columns, double X) {
  int Nearest = -1;
  double Best = 0;
  for (size_t I = 0; I < Columns.size(); ++I) {
    const double Distance = std::fabs(Columns[I] - X);
    if (Nearest < 0 || Distance < Best) {
      Nearest = static_cast<int>(I);
      Best = Distance;
    }
  }
  return Nearest;
}

bool Blank(const std::string& Line) {
  return std::all_of(Line.begin(), Line.end(), [](char C) { return C == ' ' || C == '\t'; });
}

// "{?}" is what the edit dialog writes for a text left empty.
bool EmptyText(const TTextFigure& Text) {
  return Blank(Text.Line2) && (Blank(Text.Line1) || Text.Line1 == "{?}");
}

std::string Quote(const TTextFigure& Text) {
  std::string Lines = Text.Line1;
  if (!Text.Line2.empty()) Lines += " / " + Text.Line2;
  return "\"" + Printable(FromCp1252(Lines).toStdString()) + "\"";
}

TBoundsMm InMm(const TDeviceBox& Box) {
  return {Box.X1 / 10.0, Box.Y1 / 10.0, Box.X2 / 10.0, Box.Y2 / 10.0};
}

std::string Where(int Row, int Port) {
  std::string Text;
  if (Row >= 0) Text = "row " + std::to_string(Row + 1);
  if (Port >= 0) Text += (Text.empty() ? "port " : ", port ") + std::to_string(Port + 1);
  return Text.empty() ? Text : Text + ": ";
}

// The box of a text measured on the checker's canvas, in tenths of a millimetre.
using TBoxOf = std::function<TDeviceBox(const TTextFigure&, TCanvas&, TCoordMapFunc)>;

class TChecker {
 public:
  TChecker(const TPatchPanel& Panel, TCanvas& Measure, TBoxOf BoxOf = nullptr)
      : FPanel(Panel), FMeasure(Measure), FBoxOf(std::move(BoxOf)) {}

  void Text(const TTextFigure& Text) {
    TPlaced P =
        Place(Text, FBoxOf ? FBoxOf(Text, FMeasure, Map()) : Text.TextBox(FMeasure, Map(), Map()));
    P.Quoted = Quote(Text);
    if (EmptyText(Text)) {
      Report(TDesignProblem::TextEmpty, P, "text " + P.Quoted + " is empty");
      return;  // whatever else: it prints nothing worth checking
    }
    if (P.Row >= 0) {
      const TDeviceBox Strip = StripBox(P.Row);
      if (P.Box.X1 < Strip.X1)
        Report(TDesignProblem::TextPastLeft, P,
               "text " + P.Quoted + " runs past the left end of the strip");
      if (P.Box.X2 > Strip.X2)
        Report(TDesignProblem::TextPastRight, P,
               "text " + P.Quoted + " runs past the right end of the strip");
      if (P.Box.Y2 - P.Box.Y1 > Strip.Y2 - Strip.Y1)
        Report(TDesignProblem::TextTooTall, P, "text " + P.Quoted + " is taller than the strip");
    }
    FTexts.push_back(std::move(P));
  }

  void Bar(const TBarFigure& Bar) {
    // The line and its ticks end in round caps half the line width beyond their ends.
    const double HalfWidth = std::fabs(Bar.Length) / 2 + std::fabs(Bar.LineWidth) / 2;
    const double HalfHeight = std::max(std::fabs(Bar.Height), std::fabs(Bar.LineWidth)) / 2;
    Figure(Bar, "bar", HalfWidth, HalfHeight);
  }

  void Field(const TColorFigure& Field) {
    Figure(Field, "background field", std::fabs(Field.Length) / 2, std::fabs(Field.Height) / 2);
  }

  // Overlapping texts on each strip, each pair once, named from the one further left. A text
  // under a pile of others names the first few: the check runs with every repaint after an
  // edit, and a pile of thousands would otherwise take it quadratic time.
  void Overlaps() {
    constexpr int kMaxPerText = 8;
    std::stable_sort(FTexts.begin(), FTexts.end(), [](const TPlaced& A, const TPlaced& B) {
      return A.Row != B.Row ? A.Row < B.Row : A.Box.X1 < B.Box.X1;
    });
    for (size_t I = 0; I < FTexts.size(); ++I) {
      int Named = 0;
      for (size_t J = I + 1; J < FTexts.size() && Named < kMaxPerText &&
                             FTexts[J].Row == FTexts[I].Row && FTexts[J].Box.X1 < FTexts[I].Box.X2;
           ++J) {
        const TPlaced &A = FTexts[I], &B = FTexts[J];
        if (A.Row < 0 || !(B.Box.Y1 < A.Box.Y2 && A.Box.Y1 < B.Box.Y2)) continue;
        ++Named;
        const std::string Other = B.Port >= 0 ? "at port " + std::to_string(B.Port + 1) : B.Quoted;
        TDesignProblem& Problem = Report(TDesignProblem::TextOverlap, A,
                                         "text " + A.Quoted + " overlaps the text " + Other);
        Problem.OtherPort = B.Port;
        Problem.Other = B.Figure;
        Problem.Outlines.push_back(InMm(B.Box));
      }
    }
  }

  std::vector<TDesignProblem> Problems() {
    std::vector<size_t> Order(FProblems.size());
    for (size_t I = 0; I < Order.size(); ++I) Order[I] = I;
    std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
      return FProblems[A].Row != FProblems[B].Row ? FProblems[A].Row < FProblems[B].Row
                                                  : FLeft[A] < FLeft[B];
    });
    std::vector<TDesignProblem> Sorted;
    Sorted.reserve(Order.size());
    for (const size_t I : Order) Sorted.push_back(std::move(FProblems[I]));
    return Sorted;
  }

 private:
  // Tenths of a millimetre from the panel's corner, Y downwards like the model's.
  TCoordMapFunc Map() const { return FTenths.MapX(); }

  TPlaced Place(const TFigure& Figure, const TDeviceBox& Box) const {
    TPlaced P;
    P.Figure = &Figure;
    P.Box = Box;
    P.Row = LabelRowAt(FPanel.LabelRows, FPanel.LabelHeight, Figure.Y);
    P.Port = NearestPort(FPanel.PortColumns, Figure.X);
    return P;
  }

  // Mapped once a check: every figure on a strip asks for it.
  const TDeviceBox& StripBox(int Row) {
    if (FStrips.empty())
      for (const double Top : FPanel.LabelRows)
        FStrips.push_back({Map()(true, FPanel.LabelLeft), Map()(true, Top),
                           Map()(true, FPanel.LabelLeft + FPanel.LabelWidth),
                           Map()(true, Top + FPanel.LabelHeight)});
    return FStrips[static_cast<size_t>(Row)];
  }

  void Figure(const TFigure& Figure, const std::string& Kind, double HalfWidth, double HalfHeight) {
    const TDeviceBox Box{Map()(true, Figure.X - HalfWidth), Map()(true, Figure.Y - HalfHeight),
                         Map()(true, Figure.X + HalfWidth), Map()(true, Figure.Y + HalfHeight)};
    const TPlaced P = Place(Figure, Box);
    if (P.Row < 0) return;
    const TDeviceBox Strip = StripBox(P.Row);
    const auto Past = [&](TDesignProblem::TKind ProblemKind, const char* Side) {
      Report(ProblemKind, P, Kind + " reaches past the " + Side + " of the strip");
    };
    if (Box.X1 < Strip.X1) Past(TDesignProblem::FigurePastLeft, "left end");
    if (Box.X2 > Strip.X2) Past(TDesignProblem::FigurePastRight, "right end");
    if (Box.Y1 < Strip.Y1) Past(TDesignProblem::FigurePastTop, "top edge");
    if (Box.Y2 > Strip.Y2) Past(TDesignProblem::FigurePastBottom, "bottom edge");
  }

  TDesignProblem& Report(TDesignProblem::TKind Kind, const TPlaced& P, const std::string& What) {
    TDesignProblem Problem;
    Problem.Kind = Kind;
    Problem.Row = P.Row;
    Problem.Port = P.Port;
    Problem.Figure = P.Figure;
    Problem.Outlines.push_back(InMm(P.Box));
    Problem.Message = Where(P.Row, P.Port) + What;
    FProblems.push_back(std::move(Problem));
    FLeft.push_back(P.Box.X1);
    return FProblems.back();
  }

  const TPatchPanel& FPanel;
  TCanvas& FMeasure;
  TBoxOf FBoxOf;
  TPrinterMapping FTenths;
  std::vector<TDeviceBox> FStrips;
  std::vector<TPlaced> FTexts;
  std::vector<TDesignProblem> FProblems;
  std::vector<int64_t> FLeft;  // of each problem's figure, for the order
};

std::vector<TDesignProblem> CheckWith(const TPatchModel& Document, TCanvas& Measure, TBoxOf BoxOf) {
  if (!Document.Active() || !Document.PatchPanel) return {};
  TChecker Checker(*Document.PatchPanel, Measure, std::move(BoxOf));
  for (const auto& Field : Document.ColorFigures)
    if (Field) Checker.Field(*Field);
  for (const auto& Bar : Document.BarFigures)
    if (Bar) Checker.Bar(*Bar);
  for (const auto& Text : Document.TextFigures)
    if (Text) Checker.Text(*Text);
  Checker.Overlaps();
  return Checker.Problems();
}

}  // namespace

std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document, TCanvas& Measure) {
  return CheckWith(Document, Measure, nullptr);
}

// The program's printer has 1200 dots per inch; a text's box is measured as on it.
struct TDesignChecker::TMeasure {
  TMeasure() : Device(1, 1, QImage::Format_RGB32) {
    Device.setDotsPerMeterX(47244);
    Device.setDotsPerMeterY(47244);
    Painter.begin(&Device);
    Canvas.SetMetricMode();
  }
  QImage Device;
  QPainter Painter;
  TPainterCanvas Canvas{Painter};
};

std::vector<TDesignProblem> CheckDesign(const TPatchModel& Document) {
  if (!Document.Active() || !Document.PatchPanel) return {};
  TDesignChecker Checker;
  return Checker.Check(Document);
}

TDesignChecker::TDesignChecker() = default;
TDesignChecker::~TDesignChecker() = default;

const std::vector<TDesignProblem>& TDesignChecker::Check(const TPatchModel& Document) {
  if (!Document.Active() || !Document.PatchPanel) {
    FProblems.clear();
    return FProblems;
  }
  if (!FMeasure) FMeasure = std::make_unique<TMeasure>();
  // Boxes of texts that have gone or changed are dropped now and then, not tracked one by one.
  if (FBoxes.size() > 2 * Document.TextFigures.size() + 64) FBoxes.clear();
  std::string Key;
  FProblems =
      CheckWith(Document, FMeasure->Canvas,
                [&](const TTextFigure& Text, TCanvas& Measure, TCoordMapFunc Map) {
                  Key.assign(reinterpret_cast<const char*>(&Text.X), sizeof Text.X);
                  Key.append(reinterpret_cast<const char*>(&Text.Y), sizeof Text.Y);
                  Key.append(reinterpret_cast<const char*>(&Text.Height), sizeof Text.Height);
                  Key += Text.Line1;
                  Key += '\0';
                  Key += Text.Line2;
                  const auto Found = FBoxes.find(Key);
                  if (Found != FBoxes.end()) return Found->second;
                  const TDeviceBox Box = Text.TextBox(Measure, Map, Map);
                  FBoxes.emplace(Key, Box);
                  return Box;
                });
  return FProblems;
}

std::vector<std::string> TDesignChecker::Messages() const {
  std::vector<std::string> Messages;
  for (const TDesignProblem& Problem : FProblems) Messages.push_back(Problem.Message);
  return Messages;
}

std::vector<std::string> DesignProblemMessages(const TPatchModel& Document) {
  std::vector<std::string> Messages;
  for (TDesignProblem& Problem : CheckDesign(Document))
    Messages.push_back(std::move(Problem.Message));
  return Messages;
}

}  // namespace qm
