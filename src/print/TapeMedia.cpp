// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TapeMedia.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "print/PrinterCalibration.h"

namespace qm {
namespace {

// Tape printers take tapes of at most this width (36 mm tape on a 102 pt page).
constexpr double kMaxTapePagePt = 40 / 25.4 * 72;

// One main keyword of a PPD: "*Key Option/Text: "Value"" or "*Key: Value".
struct TPpdLine {
  std::string Key, Option, Text, Value;
};

std::vector<TPpdLine> PpdLines(const std::string& Ppd) {
  std::vector<TPpdLine> Lines;
  std::istringstream In(Ppd);
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.size() < 2 || Line[0] != '*' || Line[1] == '%') continue;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    const size_t Colon = Line.find(':');
    if (Colon == std::string::npos) continue;
    TPpdLine P;
    const std::string Head = Line.substr(1, Colon - 1);
    const size_t Space = Head.find(' ');
    P.Key = Head.substr(0, Space);
    if (Space != std::string::npos) {
      const std::string Option = Head.substr(Space + 1);
      const size_t Slash = Option.find('/');
      P.Option = Option.substr(0, Slash);
      if (Slash != std::string::npos) P.Text = Option.substr(Slash + 1);
    }
    std::string Value = Line.substr(Colon + 1);
    Value.erase(0, Value.find_first_not_of(" \t"));
    if (!Value.empty() && Value.front() == '"') {
      Value.erase(0, 1);
      if (const size_t End = Value.find('"'); End != std::string::npos) Value.erase(End);
    }
    P.Value = Value;
    Lines.push_back(std::move(P));
  }
  return Lines;
}

std::vector<double> Numbers(const std::string& Text) {
  std::vector<double> Result;
  std::istringstream In(Text);
  double Value = 0;
  while (In >> Value) Result.push_back(Value);
  return Result;
}

// The leading number of a resolution such as "180dpi" or "360x720dpi"; 0 for none.
int DpiOf(const std::string& Text) {
  return std::atoi(Text.c_str());
}

// The millimetres at the start of a size's text: "12 mm (1/2") Continuous", "06 mm ...".
double MillimetresOf(const std::string& Text) {
  char* End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  if (End == Text.c_str() || Value <= 0) return 0;
  while (*End == ' ') ++End;
  return std::string(End).rfind("mm", 0) == 0 ? Value : 0;
}

}  // namespace

const std::vector<TTapeHead>& KnownTapeHeads() {
  // Measured on the drivers' output for a full page of each size: the pins the page covers, its
  // first dot on the last of them. The printable pins are the printers' own (their makers'
  // raster references); at 180 dpi the driver puts the right 6.8 mm of a 24 mm page off the head.
  static const std::vector<TTapeHead> Heads = {
      {6, 180, 128, 17, 84, 48, 32},     {9, 180, 128, 26, 95, 39, 50},
      {12, 180, 128, 34, 105, 29, 70},   {18, 180, 128, 51, 126, 8, 112},
      {24, 180, 128, 68, 121, 0, 128},   {6, 360, 560, 17, 321, 240, 64},
      {9, 360, 560, 26, 344, 219, 106},  {12, 360, 560, 34, 364, 197, 150},
      {18, 360, 560, 51, 406, 160, 224}, {24, 360, 560, 68, 449, 112, 320},
  };
  return Heads;
}

std::optional<TTapeMedia> TapeOfHead(double TapeMm, int Dpi, int Pins) {
  for (const TTapeHead& H : KnownTapeHeads()) {
    if (std::abs(H.TapeMm - TapeMm) > 0.01 || H.Dpi != Dpi || (Pins != 0 && H.Pins != Pins))
      continue;
    // The page's dot D lands on pin FirstDotPin - D: the printable pins are these dots.
    const int PageDots = static_cast<int>(std::floor(H.PageWidthPt * Dpi / 72));
    const int First = std::max(0, H.FirstDotPin - (H.PrintFrom + H.PrintPins - 1));
    const int Last = std::min(PageDots - 1, H.FirstDotPin - H.PrintFrom);
    TTapeMedia Media;
    Media.TapeMm = TapeMm;
    Media.Dpi = Dpi;
    Media.PageWidthPt = H.PageWidthPt;
    Media.BandLeftPt = First * 72.0 / Dpi;
    Media.BandRightPt = (Last + 1) * 72.0 / Dpi;
    Media.Driver = TTapeDriver::CustomLength;
    return Media;
  }
  return std::nullopt;
}

const TTapeMedia* TTapePrinter::Tape(double TapeMm) const {
  for (const TTapeMedia& Media : Tapes)
    if (std::abs(Media.TapeMm - TapeMm) < 0.01) return &Media;
  return nullptr;
}

const TTapeMedia* ChosenTape(const TTapePrinter& Printer, const std::string& Queue, double Wanted) {
  if (Wanted > 0) return Printer.Tape(Wanted);
  if (const double Kept = LoadTapeWidth(QString::fromStdString(Queue)); Kept > 0)
    if (const TTapeMedia* Media = Printer.Tape(Kept)) return Media;
  return Printer.Tape(Printer.DefaultTapeMm);
}

std::string TapeWidthText(double TapeMm) {
  std::ostringstream Text;
  Text << std::round(TapeMm * 10) / 10;
  return Text.str();
}

std::string TapeBandText(const TTapeMedia& Media) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.1f", std::round(Media.BandMm() * 10) / 10);
  return Text;
}

std::string TTapePrinter::Widths() const {
  std::string Text;
  for (const TTapeMedia& Media : Tapes)
    Text += (Text.empty() ? "" : ", ") + TapeWidthText(Media.TapeMm);
  return Text + " mm";
}

std::optional<TTapePrinter> TapePrinterOf(const std::string& PpdText) {
  const std::vector<TPpdLine> Lines = PpdLines(PpdText);
  TTapePrinter Printer;
  bool Custom = false;
  int BytesPerLine = 0;
  std::string DefaultSize;
  std::map<std::string, std::string> SizeTexts;  // name: text, of each page size
  std::map<std::string, std::vector<double>> Dimensions, Areas;
  for (const TPpdLine& L : Lines) {
    if (L.Key == "PageSize" && !L.Option.empty()) SizeTexts[L.Option] = L.Text;
    if (L.Key == "PaperDimension") Dimensions[L.Option] = Numbers(L.Value);
    if (L.Key == "ImageableArea") Areas[L.Option] = Numbers(L.Value);
    if (L.Key == "DefaultPageSize") DefaultSize = L.Value;
    if (L.Key == "DefaultResolution") Printer.Dpi = DpiOf(L.Value);
    if (L.Key == "CustomPageSize" && L.Option == "True") Custom = true;
    if (L.Key == "FoomaticRIPOptionSetting" && L.Option.rfind("BytesPerLine=", 0) == 0)
      BytesPerLine = std::atoi(L.Option.c_str() + 13);
  }
  if (SizeTexts.empty() || Printer.Dpi <= 0) return std::nullopt;
  // The drivers are named in their filter lines, which may run over several lines.
  const bool Ptouch = PpdText.find("rastertoptch") != std::string::npos;
  const bool Dymo = PpdText.find("raster2dymolm") != std::string::npos;
  for (const auto& [Name, Text] : SizeTexts) {
    const auto D = Dimensions.find(Name);
    if (D == Dimensions.end() || D->second.size() != 2 || D->second[0] > kMaxTapePagePt)
      return std::nullopt;
  }

  if (Ptouch && Custom) {
    Printer.Driver = TTapeDriver::CustomLength;
    for (const auto& [Name, Text] : SizeTexts) {
      if (Name.rfind("tz-", 0) != 0) continue;
      const double Mm = std::atof(Name.c_str() + 3);
      if (std::optional<TTapeMedia> Media = TapeOfHead(Mm, Printer.Dpi, BytesPerLine * 8)) {
        Printer.Tapes.push_back(*Media);
        if (Name == DefaultSize) Printer.DefaultTapeMm = Mm;
      }
    }
  } else if (Dymo) {
    Printer.Driver = TTapeDriver::Continuous;
    for (const auto& [Name, Text] : SizeTexts) {
      const double Mm = MillimetresOf(Text);
      const auto A = Areas.find(Name);
      if (Text.find("Continuous") == std::string::npos || Mm <= 0 || A == Areas.end() ||
          A->second.size() != 4)
        continue;
      const std::vector<double>& Page = Dimensions[Name];
      TTapeMedia Media;
      Media.TapeMm = Mm;
      Media.Dpi = Printer.Dpi;
      Media.PageWidthPt = Page[0];
      Media.BandLeftPt = A->second[0];
      Media.BandRightPt = A->second[2];
      Media.Driver = TTapeDriver::Continuous;
      Media.PageSize = Name;
      Media.PageLengthPt = Page[1];
      Media.LeadPt = Page[1] - A->second[3];
      Printer.Tapes.push_back(Media);
    }
    // The default size is often a label of a tape's width: that tape.
    if (const auto D = Dimensions.find(DefaultSize); D != Dimensions.end())
      for (const TTapeMedia& Media : Printer.Tapes)
        if (std::abs(Media.PageWidthPt - D->second[0]) < 0.5) Printer.DefaultTapeMm = Media.TapeMm;
  }
  if (Printer.Tapes.empty()) return std::nullopt;
  std::sort(Printer.Tapes.begin(), Printer.Tapes.end(),
            [](const TTapeMedia& A, const TTapeMedia& B) { return A.TapeMm < B.TapeMm; });
  if (Printer.DefaultTapeMm == 0) Printer.DefaultTapeMm = Printer.Tapes.front().TapeMm;
  return Printer;
}

}  // namespace qm
