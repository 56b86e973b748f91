// SPDX-License-Identifier: GPL-3.0-or-later
#include "labels/TextFit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "labels/PortLabels.h"
#include "model/Figure.h"
#include "model/Mapping.h"
#include "model/PatchPanel.h"

namespace qm {
namespace {

// A text to fit and the stretch it may take, in tenths of a millimetre.
struct TFitCase {
  std::unique_ptr<TTextFigure> Text;
  double Left, Right;
};

double Fit(const TPatchPanel& Panel, std::vector<TFitCase>& Cases, TCanvas& Measure, double Lower) {
  const auto Tenths = [](double Mm) { return static_cast<int>(std::floor(Mm * 10 + 1e-6)); };
  const int Top = Tenths(Panel.LabelHeight);
  const int Bottom =
      std::min(Top, static_cast<int>(std::ceil(std::max(Lower, kMinTextHeight) * 10 - 1e-6)));
  if (Cases.empty()) return Top / 10.0;
  const TPrinterMapping Mapping;
  const TCoordMapFunc Map = Mapping.MapX();
  const double StripHeight = Map(false, Panel.LabelHeight);
  size_t Hardest = 0;  // the text that failed last is tried first
  const auto Fits = [&](int Height) {
    for (size_t K = 0; K < Cases.size(); ++K) {
      const size_t I = (Hardest + K) % Cases.size();
      TFitCase& C = Cases[I];
      C.Text->Height = Height / 10.0;
      const TDeviceBox Box = C.Text->TextBox(Measure, Map, Map);
      // Strictly inside: a neighbour's box may end where this one's stretch begins.
      if (Box.X1 <= C.Left || Box.X2 >= C.Right || Box.Y2 - Box.Y1 > StripHeight) {
        Hardest = I;
        return false;
      }
    }
    return true;
  };
  if (!Fits(Bottom)) return Bottom / 10.0;
  if (Fits(Top)) return Top / 10.0;
  // The largest height that fits, between the two: a text's box grows with its height.
  int Good = Bottom, Bad = Top;
  while (Bad - Good > 1) {
    const int Mid = Good + (Bad - Good) / 2;
    (Fits(Mid) ? Good : Bad) = Mid;
  }
  return Good / 10.0;
}

// The stretch a text at X may take: its port's, within the strip's ends; the strip's for a text
// that is at no port.
TFitCase Case(const TPatchPanel& Panel, const std::string& Line1, const std::string& Line2,
              double X, double Y, int32_t Port) {
  const TPrinterMapping Mapping;
  const TCoordMapFunc Map = Mapping.MapX();
  double Left = Panel.LabelLeft, Right = Panel.LabelLeft + Panel.LabelWidth;
  if (Port > 0) {
    const TPortSpan Span = PortSpan(Panel, Port);
    Left = std::max(Left, Span.Left);
    Right = std::min(Right, Span.Right);
  }
  auto Text = std::make_unique<TTextFigure>(Line1, X, Y, Panel.LabelHeight);
  Text->Line2 = Line2;
  return {std::move(Text), static_cast<double>(Map(true, Left)),
          static_cast<double>(Map(true, Right))};
}

}  // namespace

double FitTextHeight(const TPatchPanel& Panel, const std::vector<TPortLabel>& Labels,
                     TCanvas& Measure, double Lower) {
  std::vector<TFitCase> Cases;
  for (const TPortLabel& L : Labels) {
    if (L.KeepText || L.Height || (L.Line1.empty() && L.Line2.empty())) continue;
    const TPortPoint P = PortPoint(Panel, L.Row, L.Port);
    Cases.push_back(Case(Panel, L.Line1, L.Line2, P.X, P.Y, L.Port));
  }
  return Fit(Panel, Cases, Measure, Lower);
}

double FitTextHeight(const TPatchPanel& Panel, const std::vector<const TTextFigure*>& Texts,
                     TCanvas& Measure, double Lower) {
  std::vector<TFitCase> Cases;
  for (const TTextFigure* T : Texts) {
    // The port whose column the text stands at, if any.
    int32_t Port = 0;
    for (size_t I = 0; I < Panel.PortColumns.size(); ++I)
      if (std::abs(Panel.PortColumns[I] - T->X) < 0.05) Port = static_cast<int32_t>(I + 1);
    Cases.push_back(Case(Panel, T->Line1, T->Line2, T->X, T->Y, Port));
  }
  return Fit(Panel, Cases, Measure, Lower);
}

}  // namespace qm
