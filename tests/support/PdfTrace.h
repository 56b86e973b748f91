// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF read back as mutool (mupdf-tools) traces it: each page's size and its drawing operations
// in points, so that tests measure what a printout puts on paper.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qm::test {

constexpr double kMmPerPoint = 25.4 / 72.0;

// One drawing operation of a page, in points from the top-left corner of the page.
struct TItem {
  std::string Kind;   // fill_path, stroke_path, fill_text, ...
  std::string Color;  // as mutool writes it
  double LineWidth = 0;
  std::vector<double> Points;    // x, y, x, y, ... of the path, or of each glyph's origin
  std::vector<double> Advances;  // of each glyph, in points
  std::string Text;              // the glyphs of a text
};

struct TPage {
  double Width = 0, Height = 0;
  std::vector<TItem> Items;
};

// mutool trace writes each operation with its coordinates in the content's own units and the
// transform (a b c d e f) that takes them to points, Y down from the top of the page.
inline std::vector<TPage> ReadTrace(const QString& Pdf) {
  QProcess Mutool;
  Mutool.start("mutool", {"trace", Pdf});
  Mutool.waitForFinished(60000);
  std::vector<TPage> Pages;
  QXmlStreamReader Xml(Mutool.readAllStandardOutput());
  double M[6] = {1, 0, 0, 1, 0, 0};
  double FontSize = 0;  // of the text's current span, in the content's units
  TItem* Current = nullptr;
  int Depth = 0;  // inside a top-level operation
  while (!Xml.atEnd()) {
    const auto Token = Xml.readNext();
    if (Token == QXmlStreamReader::EndElement && Depth > 0 && --Depth == 0) Current = nullptr;
    if (Token != QXmlStreamReader::StartElement) continue;
    const auto Attr = Xml.attributes();
    if (Xml.name() == u"page") {
      const QStringList Box = Attr.value("mediabox").toString().split(' ');
      Pages.emplace_back();
      if (Box.size() == 4) {
        Pages.back().Width = Box[2].toDouble() - Box[0].toDouble();
        Pages.back().Height = Box[3].toDouble() - Box[1].toDouble();
      }
      continue;
    }
    if (Current) {
      ++Depth;
      if (Xml.name() == u"span") FontSize = Attr.value("trm").toString().split(' ')[0].toDouble();
      if (Xml.name() == u"g")
        Current->Advances.push_back(Attr.value("adv").toDouble() * FontSize *
                                    std::hypot(M[0], M[1]));
      if (Xml.name() == u"moveto" || Xml.name() == u"lineto" || Xml.name() == u"g") {
        const double X = Attr.value("x").toDouble(), Y = Attr.value("y").toDouble();
        Current->Points.push_back(M[0] * X + M[2] * Y + M[4]);
        Current->Points.push_back(M[1] * X + M[3] * Y + M[5]);
        if (Xml.name() == u"g") Current->Text += Attr.value("unicode").toString().toStdString();
      }
      continue;
    }
    if (Pages.empty() || !Attr.hasAttribute("transform")) continue;
    const QStringList T = Attr.value("transform").toString().split(' ');
    if (T.size() != 6) continue;
    for (int I = 0; I < 6; ++I) M[I] = T[I].toDouble();
    Pages.back().Items.push_back({Xml.name().toString().toStdString(),
                                  Attr.value("color").toString().toStdString(),
                                  Attr.value("linewidth").toDouble() * std::hypot(M[0], M[1]),
                                  {},
                                  {},
                                  {}});
    Current = &Pages.back().Items.back();
    Depth = 1;
  }
  return Pages;
}

// The frames of the label rows: closed rectangles stroked with the 0.3 mm pen.
struct TFrame {
  double Left, Top, Right, Bottom;  // of the outline the pen stays within, in mm from the corner
};

inline std::vector<TFrame> Frames(const TPage& Page) {
  std::vector<TFrame> Result;
  for (const TItem& Item : Page.Items) {
    if (Item.Kind != "stroke_path" || std::abs(Item.LineWidth * kMmPerPoint - 0.3) > 0.01 ||
        Item.Points.size() != 8)
      continue;
    double Left = Item.Points[0], Top = Item.Points[1], Right = Left, Bottom = Top;
    for (size_t I = 0; I < Item.Points.size(); I += 2) {
      Left = std::min(Left, Item.Points[I]);
      Right = std::max(Right, Item.Points[I]);
      Top = std::min(Top, Item.Points[I + 1]);
      Bottom = std::max(Bottom, Item.Points[I + 1]);
    }
    const double Half = Item.LineWidth / 2;
    Result.push_back({(Left - Half) * kMmPerPoint, (Top - Half) * kMmPerPoint,
                      (Right + Half) * kMmPerPoint, (Bottom + Half) * kMmPerPoint});
  }
  return Result;
}

// The cut marks: the lines stroked with the 0.1 mm pen, each as X1, Y1, X2, Y2 in millimetres
// from the page corner.
struct TMark {
  double X1, Y1, X2, Y2;
  double Length() const { return std::hypot(X2 - X1, Y2 - Y1); }
};

inline std::vector<TMark> CutMarks(const TPage& Page) {
  std::vector<TMark> Result;
  for (const TItem& Item : Page.Items)
    if (Item.Kind == "stroke_path" && std::abs(Item.LineWidth * kMmPerPoint - 0.1) < 0.01 &&
        Item.Points.size() == 4)
      Result.push_back({Item.Points[0] * kMmPerPoint, Item.Points[1] * kMmPerPoint,
                        Item.Points[2] * kMmPerPoint, Item.Points[3] * kMmPerPoint});
  return Result;
}

}  // namespace qm::test
