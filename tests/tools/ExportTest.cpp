// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd export: a document printed into a PDF with no display and no printer. The PDF is
// read back with mutool (mupdf-tools) and compared with what the program's printing gives on a
// PDF printer in this process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/ModelTestSupport.h"
#include "support/PdfTrace.h"
#include "view/PatchPrint.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::Frames;
using test::kMmPerPoint;
using test::ReadTrace;
using test::TFrame;
using test::TItem;
using test::TPage;
using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

std::string Bundled(const std::string& Stem) {
  return QM_SOURCE_DIR "/data/panels/" + Stem + ".ppd";
}

// ---- The program's printing in this process ----

// The settings of the program's printer when it prints to a PDF file.
struct TPaper {
  QPageSize::PageSizeId Size = QPageSize::A4;
  QPageLayout::Orientation Orientation = QPageLayout::Landscape;
};

void SetUpPrinter(QPrinter& Printer, const TPaper& Paper, const QString& File) {
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(File);
  Printer.setPageSize(QPageSize(Paper.Size));
  Printer.setPageOrientation(Paper.Orientation);
}

class TNoQuestions : public TUserPrompt {
 public:
  void ShowError(const std::string& Text) override { ADD_FAILURE() << Text; }
  bool OpenPanelDefinition(const std::string& Name, std::string&) override {
    ADD_FAILURE() << "asked for " << Name;
    return false;
  }
};

// Opens the document as the main window does, lets the screen view paint it, and prints it.
void PrintAsTheProgramDoes(const std::string& Document, const TPaper& Paper, const QString& Pdf) {
  TPatchPanel Panel;
  TPatchModel Model;
  TScreenViewer View;
  TNoQuestions Prompt;
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  Model.Viewer = &View;
  View.PatchModel = &Model;
  Model.OnDataChange = [&](TPatchModel*) { View.UpdateSize(); };
  Model.LoadFromFile(Document);
  ASSERT_TRUE(Model.Active());
  View.grab();  // the paint that a shown window gets

  QPrinter Printer(QPrinter::HighResolution);
  SetUpPrinter(Printer, Paper, Pdf);
  TQPrinterJob Job(Printer);
  TPatchPrint Printout;
  Printout.PatchModel = &Model;
  Printout.PrintJob(Job, Panel);
}

// ---- Documents ----

// A document on a panel definition with a background field, a text on it and a bar, as the
// program saves it.
void MakeDocument(const std::string& PanelFile, const fs::path& Document) {
  test::TNewDocument D(PanelFile);
  ASSERT_TRUE(D.Loaded) << PanelFile;
  const TPatchPanel& Panel = D.Panel;
  TPatchModel& Model = D.Model;
  ASSERT_TRUE(Model.Active());
  const double Row = Panel.LabelRows.front() + Panel.LabelHeight / 2;
  const double Port1 = Panel.PortColumns.front();
  Model.AddColorFigure(Port1 + 24, Row);
  Model.ColorFigures.back()->Length = 48;
  Model.ColorFigures.back()->Color = 0x00CCFF;  // orange
  Model.AddTextFigure(Port1 + 16, Row);
  Model.TextFigures.back()->Line1 = "Rack 3";
  Model.TextFigures.back()->Height = 5;
  Model.AddTextFigure(Port1 + 64, Row);
  Model.TextFigures.back()->Line1 = "up";
  Model.TextFigures.back()->Line2 = "link";
  Model.AddBarFigure(Port1 + 112, Row);
  Model.BarFigures.back()->Length = 64;
  Model.BarFigures.back()->Color = 0xFF0000;  // blue
  Model.SaveToFile(Document.string());
  ASSERT_TRUE(fs::exists(Document));
}

// The label of a port: its row and number.
std::string PortLabel(size_t Row, size_t Port) {
  return std::to_string(Row + 1) + "/" + std::to_string(Port + 1);
}

// A document with a label at every port of every strip, as wide as the port pitch allows.
void MakeLabelledDocument(const std::string& PanelFile, const fs::path& Document) {
  test::TNewDocument D(PanelFile);
  ASSERT_TRUE(D.Loaded) << PanelFile;
  const TPatchPanel& Panel = D.Panel;
  TPatchModel& Model = D.Model;
  for (size_t Row = 0; Row < Panel.LabelRows.size(); ++Row)
    for (size_t Port = 0; Port < Panel.PortColumns.size(); ++Port) {
      Model.AddTextFigure(Panel.PortColumns[Port], Panel.LabelRows[Row] + Panel.LabelHeight / 2);
      Model.TextFigures.back()->Line1 = PortLabel(Row, Port);
      Model.TextFigures.back()->Height = Panel.LabelHeight;
    }
  Model.SaveToFile(Document.string());
  ASSERT_TRUE(fs::exists(Document));
}

// A document whose bytes are given after the header.
std::string DocumentBytes(int32_t Version, const std::string& PanelFile,
                          const std::string& Records = {}) {
  std::string Bytes = "H";
  Bytes.append(reinterpret_cast<const char*>(&Version), 4);
  Bytes.append(92, '\0');
  const auto Length = static_cast<int32_t>(PanelFile.size());
  Bytes.append(reinterpret_cast<const char*>(&Length), 4);
  return Bytes + PanelFile + Records;
}

// ---- Running the tool ----

class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TempDir.isValid());
    ASSERT_TRUE(RuntimeDir.isValid());
    Dir = TempDir.path().toStdString();
  }

  // With no display and no platform named, as from a plain terminal or a build machine. The
  // runtime folder only keeps Qt from warning about its absence.
  TRun Run(const std::string& Args, const fs::path& WorkDir = {}) const {
    const fs::path Out = Dir / "stdout", Err = Dir / "stderr";
    const std::string Command =
        "cd '" + (WorkDir.empty() ? Dir : WorkDir).string() +
        "' && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" +
        RuntimeDir.path().toStdString() + "' " QM_BINARY_DIR "/quillmark-ppd " + Args + " >'" +
        Out.string() + "' 2>'" + Err.string() + "'";
    const int Raw = std::system(Command.c_str());
    TRun R{WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, ReadFile(Out), ReadFile(Err)};
    fs::remove(Out);
    fs::remove(Err);
    return R;
  }

  static void RequireMutool() {
    ASSERT_FALSE(QStandardPaths::findExecutable("mutool").isEmpty())
        << "mutool (mupdf-tools) is needed to read the PDF back";
  }

  QTemporaryDir TempDir, RuntimeDir;
  fs::path Dir;
};

// ---- The printout ----

// The export is the program's printout: every path, colour, pen and glyph where printing on a
// PDF printer with the same paper puts it, on as many pages.
TEST_F(ExportTest, GivesWhatPrintingGivesOnTheSamePaper) {
  RequireMutool();
  const struct {
    const char* Panel;
    const char* Options;
    TPaper Paper;
  } Cases[] = {
      {"19in-1U-24port", "", {}},
      {"19in-2U-48port", "", {}},  // the second copy on a page of its own
      {"10in-1U-12port", "--portrait --paper Letter", {QPageSize::Letter, QPageLayout::Portrait}},
      {"19in-1U-24port", "--paper=a3", {QPageSize::A3, QPageLayout::Landscape}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Panel) + " " + C.Options);
    const fs::path Document = Dir / (std::string(C.Panel) + ".ppf");
    MakeDocument(Bundled(C.Panel), Document);
    const fs::path Exported = Dir / "exported.pdf";
    const QString Printed = TempDir.filePath("printed.pdf");

    const TRun R = Run("export " + Document.string() + " " + Exported.string() + " " + C.Options);
    ASSERT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Out + R.Err, "");
    PrintAsTheProgramDoes(Document.string(), C.Paper, Printed);

    const std::vector<TPage> Export = ReadTrace(QString::fromStdString(Exported.string()));
    const std::vector<TPage> Print = ReadTrace(Printed);
    ASSERT_FALSE(Print.empty());
    ASSERT_EQ(Export.size(), Print.size());
    for (size_t P = 0; P < Print.size(); ++P) {
      SCOPED_TRACE("page " + std::to_string(P + 1));
      EXPECT_EQ(Export[P].Width, Print[P].Width);
      EXPECT_EQ(Export[P].Height, Print[P].Height);
      ASSERT_EQ(Export[P].Items.size(), Print[P].Items.size());
      for (size_t I = 0; I < Print[P].Items.size(); ++I) {
        const TItem &E = Export[P].Items[I], &W = Print[P].Items[I];
        SCOPED_TRACE("operation " + std::to_string(I) + ", " + W.Kind + " " + W.Text);
        EXPECT_EQ(E.Kind, W.Kind);
        EXPECT_EQ(E.Color, W.Color);
        EXPECT_EQ(E.Text, W.Text);
        EXPECT_NEAR(E.LineWidth, W.LineWidth, 1e-3);
        ASSERT_EQ(E.Points.size(), W.Points.size());
        for (size_t K = 0; K < W.Points.size(); ++K) EXPECT_NEAR(E.Points[K], W.Points[K], 0.01);
      }
    }
  }
}

// A panel wider than the page less 20 mm is printed twice: the second copy shifted so that its
// right end lies 10 mm inside the printable area, 10 mm below the first or on a page of its own.
// Positions are measured from the page corner, with the printable area that the same paper has
// on the program's printer.
TEST_F(ExportTest, PrintsAWidePanelTwice) {
  RequireMutool();
  const struct {
    const char* Panel;
    const char* Options;
    TPaper Paper;
    int32_t Width, Height;  // of the outline, in tenths of a millimetre
    size_t Pages;           // 0: one copy only
  } Cases[] = {
      {"19in-1U-24port", "", {}, 4826, 445, 1},
      {"19in-2U-48port", "", {}, 4826, 889, 2},
      {"19in-1U-24port", "--paper A3", {QPageSize::A3, QPageLayout::Landscape}, 4826, 445, 1},
      {"10in-1U-12port", "", {}, 2540, 445, 0},
      {"10in-1U-12port", "--portrait", {QPageSize::A4, QPageLayout::Portrait}, 2540, 445, 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Panel) + " " + C.Options);
    const fs::path Document = Dir / "wide.ppf", Pdf = Dir / "wide.pdf";
    MakeDocument(Bundled(C.Panel), Document);
    const TRun R = Run("export " + Document.string() + " " + Pdf.string() + " " + C.Options);
    ASSERT_EQ(R.Status, 0) << R.Err;

    TPatchPanel Panel;
    Panel.FileName = Bundled(C.Panel);
    ASSERT_TRUE(Panel.LoadFromFile());
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPrinter(Printer, C.Paper, {});
    const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const int32_t HS = Printer.widthMM() * 10;

    const std::vector<TPage> Pages = ReadTrace(QString::fromStdString(Pdf.string()));
    ASSERT_EQ(Pages.size(), std::max<size_t>(C.Pages, 1));
    const QSizeF Paper = QPageSize(C.Paper.Size).size(QPageSize::Point);
    const bool Landscape = C.Paper.Orientation == QPageLayout::Landscape;
    EXPECT_NEAR(Pages[0].Width, Landscape ? Paper.height() : Paper.width(), 0.5);
    EXPECT_NEAR(Pages[0].Height, Landscape ? Paper.width() : Paper.height(), 0.5);

    // The first copy: every label row framed 0.5 mm outside it, 10 mm inside the printable area.
    // The printer draws in whole tenths of a millimetre.
    const auto Tenths = [](double Mm) { return std::lround(10.0L * Mm) / 10.0; };
    const size_t Rows = Panel.LabelRows.size();
    std::vector<TFrame> First = Frames(Pages[0]);
    ASSERT_EQ(First.size(), (C.Pages == 1 ? 2 : 1) * Rows);
    for (size_t Row = 0; Row < Rows; ++Row) {
      EXPECT_NEAR(First[Row].Left, Area.left() + 10 + Tenths(Panel.LabelLeft) - 0.5, 0.05) << Row;
      EXPECT_NEAR(First[Row].Top, Area.top() + 10 + Tenths(Panel.LabelRows[Row]) - 0.5, 0.05)
          << Row;
    }
    if (C.Pages == 0) continue;

    // The second copy.
    const std::vector<TFrame> Second =
        C.Pages == 1 ? std::vector<TFrame>(First.begin() + Rows, First.end()) : Frames(Pages[1]);
    ASSERT_EQ(Second.size(), Rows);
    const double OffsetX = (HS - C.Width - 100) / 10.0;
    const double OffsetY = C.Pages == 1 ? (C.Height + 200) / 10.0 : 10;
    for (size_t Row = 0; Row < Rows; ++Row) {
      EXPECT_NEAR(Second[Row].Left, Area.left() + OffsetX + Tenths(Panel.LabelLeft) - 0.5, 0.05)
          << Row;
      EXPECT_NEAR(Second[Row].Top, Area.top() + OffsetY + Tenths(Panel.LabelRows[Row]) - 0.5, 0.05)
          << Row;
    }
  }
}

// A portrait page is narrower than half a 19-inch panel: as many shifted copies as it takes are
// printed, so that every part of every strip is on paper and each port's label is whole, glyph by
// glyph inside the printable area, on at least one copy. Every bundled panel, on A4 and Letter.
// On landscape paper too, no word of any bundled panel's labels stands off the printable area.
TEST_F(ExportTest, LandscapePrintoutPutsNoWordOffThePage) {
  RequireMutool();
  for (const fs::directory_entry& Entry : fs::directory_iterator(QM_SOURCE_DIR "/data/panels")) {
    if (Entry.path().extension() != ".ppd") continue;
    SCOPED_TRACE(Entry.path().stem().string());
    const fs::path Document = Dir / "labels.ppf", Pdf = Dir / "labels.pdf";
    MakeLabelledDocument(Entry.path().string(), Document);
    const TRun R = Run("export " + Document.string() + " " + Pdf.string());
    ASSERT_EQ(R.Status, 0) << R.Err;
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPrinter(Printer, {QPageSize::A4, QPageLayout::Landscape}, {});
    const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
    int Words = 0;
    for (const TPage& Page : ReadTrace(QString::fromStdString(Pdf.string())))
      for (const TItem& Item : Page.Items) {
        if (Item.Kind != "fill_text") continue;
        ++Words;
        for (size_t G = 0; 2 * G + 1 < Item.Points.size(); ++G) {
          const double X = Item.Points[2 * G] * kMmPerPoint;
          const double Y = Item.Points[2 * G + 1] * kMmPerPoint;
          EXPECT_TRUE(Area.left() <= X && X <= Area.right() && Area.top() <= Y &&
                      Y <= Area.bottom())
              << "\"" << Item.Text << "\" at " << X << ", " << Y << " mm";
        }
      }
    EXPECT_GT(Words, 0);
  }
}

// How many times each text stands wholly inside Area (millimetres) on the pages; every text that
// does not is a failure.
std::map<std::string, int> WholeTexts(const std::vector<TPage>& Pages, const QRectF& Area) {
  const auto Inside = [&](double XPt, double YPt) {
    const double X = XPt * kMmPerPoint, Y = YPt * kMmPerPoint;
    return Area.left() <= X && X <= Area.right() && Area.top() <= Y && Y <= Area.bottom();
  };
  std::map<std::string, int> Whole;
  for (const TPage& Page : Pages)
    for (const TItem& Item : Page.Items) {
      if (Item.Kind != "fill_text" || Item.Advances.size() * 2 != Item.Points.size()) continue;
      bool All = true;
      for (size_t G = 0; G < Item.Advances.size(); ++G) {
        const double X = Item.Points[2 * G], Y = Item.Points[2 * G + 1];
        All = All && Inside(X, Y) && Inside(X + Item.Advances[G], Y);
      }
      EXPECT_TRUE(All) << "\"" << Item.Text << "\" is not wholly on the page";
      if (All) ++Whole[Item.Text];
    }
  return Whole;
}

TEST_F(ExportTest, PortraitPrintoutHoldsEveryPortsLabelWhole) {
  RequireMutool();
  const struct {
    const char* Options;
    TPaper Paper;
  } Papers[] = {{"--portrait", {QPageSize::A4, QPageLayout::Portrait}},
                {"--portrait --paper Letter", {QPageSize::Letter, QPageLayout::Portrait}}};
  std::vector<std::string> Stems;
  for (const fs::directory_entry& Entry : fs::directory_iterator(QM_SOURCE_DIR "/data/panels"))
    if (Entry.path().extension() == ".ppd") Stems.push_back(Entry.path().stem().string());
  ASSERT_GE(Stems.size(), 4u);
  for (const std::string& Stem : Stems) {
    const fs::path Document = Dir / "labels.ppf", Pdf = Dir / "labels.pdf";
    MakeLabelledDocument(Bundled(Stem), Document);
    TPatchPanel Panel;
    Panel.FileName = Bundled(Stem);
    ASSERT_TRUE(Panel.LoadFromFile());
    for (const auto& P : Papers) {
      SCOPED_TRACE(Stem + " " + P.Options);
      const TRun R = Run("export " + Document.string() + " " + Pdf.string() + " " + P.Options);
      ASSERT_EQ(R.Status, 0) << R.Err;

      QPrinter Printer(QPrinter::HighResolution);
      SetUpPrinter(Printer, P.Paper, {});
      const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
      const std::vector<TPage> Pages = ReadTrace(QString::fromStdString(Pdf.string()));
      ASSERT_FALSE(Pages.empty());

      // Each label, whole.
      std::map<std::string, int> Whole = WholeTexts(Pages, Area);
      for (size_t Row = 0; Row < Panel.LabelRows.size(); ++Row)
        for (size_t Port = 0; Port < Panel.PortColumns.size(); ++Port)
          EXPECT_GE(Whole[PortLabel(Row, Port)], 1) << "port " << PortLabel(Row, Port);

      // Each strip, from its frame's left to its right edge: copy after copy, each frame's part
      // inside the printable area, measured from the frame's own left edge.
      std::vector<TFrame> All;
      for (const TPage& Page : Pages)
        for (const TFrame& Frame : Frames(Page)) All.push_back(Frame);
      const size_t Rows = Panel.LabelRows.size();
      ASSERT_EQ(All.size() % Rows, 0u);
      EXPECT_GE(All.size() / Rows, 2u) << "copies";
      for (size_t Row = 0; Row < Rows; ++Row) {
        std::vector<std::pair<double, double>> Shown;
        for (size_t I = Row; I < All.size(); I += Rows) {
          const TFrame& F = All[I];
          Shown.emplace_back(std::max(F.Left, Area.left()) - F.Left,
                             std::min(F.Right, Area.right()) - F.Left);
        }
        std::sort(Shown.begin(), Shown.end());
        double Covered = 0;
        for (const auto& [From, To] : Shown) {
          EXPECT_LE(From, Covered + 0.05) << "row " << Row << ": a gap from " << Covered << " mm";
          Covered = std::max(Covered, To);
        }
        EXPECT_NEAR(Covered, All[Row].Right - All[Row].Left, 0.05) << "row " << Row;
      }
    }
  }
}

// Several documents share pages: six 19-inch panels take two landscape pages, where alone they
// take six; every port's label is whole on the paper once for each document that has it, and a
// caption names each document.
TEST_F(ExportTest, SeveralDocumentsSharePagesWithEveryLabelWhole) {
  RequireMutool();
  const struct {
    const char* Name;
    std::vector<const char*> Panels;
    const char* Options;
    TPaper Paper;
    size_t Pages;  // 0: as many as the area needs
  } Cases[] = {
      {"six 19-inch", std::vector<const char*>(6, "19in-1U-24port"), "", {}, 1},
      {"mixed, portrait",
       {"19in-1U-24port", "10in-1U-12port", "19in-2U-48port", "19in-1U-48port-hd"},
       "--portrait",
       {QPageSize::A4, QPageLayout::Portrait},
       0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::string Documents;
    std::map<std::string, int> Expected;
    for (size_t I = 0; I < C.Panels.size(); ++I) {
      const fs::path Document = Dir / ("d" + std::to_string(I + 1) + ".ppf");
      MakeLabelledDocument(Bundled(C.Panels[I]), Document);
      Documents += Document.string() + " ";
      TPatchPanel Panel;
      Panel.FileName = Bundled(C.Panels[I]);
      ASSERT_TRUE(Panel.LoadFromFile());
      for (size_t Row = 0; Row < Panel.LabelRows.size(); ++Row)
        for (size_t Port = 0; Port < Panel.PortColumns.size(); ++Port)
          ++Expected[PortLabel(Row, Port)];
    }
    const fs::path Pdf = Dir / "rack.pdf";
    const TRun R = Run("export " + Documents + Pdf.string() + " " + C.Options);
    ASSERT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Out + R.Err, "");

    QPrinter Printer(QPrinter::HighResolution);
    SetUpPrinter(Printer, C.Paper, {});
    const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const std::vector<TPage> Pages = ReadTrace(QString::fromStdString(Pdf.string()));
    if (C.Pages > 0) {
      EXPECT_EQ(Pages.size(), C.Pages);
    }
    std::map<std::string, int> Whole = WholeTexts(Pages, Area);
    for (const auto& [Label, Count] : Expected) EXPECT_GE(Whole[Label], Count) << Label;
    // Each document's caption names its whole file and its row, whole on the page.
    for (size_t I = 0; I < C.Panels.size(); ++I) {
      // (The PDF's text gives its blanks as tabs.)
      const std::string Name = "d" + std::to_string(I + 1) + ".ppf,\trow\t1";
      int Captions = 0;
      for (const auto& [Text, Count] : Whole)
        if (Text.rfind(Name, 0) == 0) Captions += Count;
      EXPECT_GE(Captions, 1) << "the caption of document " << I;
    }
  }
}

// ---- SVG and PNG ----

// A length of the SVG's root element, <svg width="297.04mm" ...>, in millimetres; -1 without.
double SvgLength(const std::string& Svg, const std::string& Name) {
  const size_t Root = Svg.find("<svg ");
  const size_t Start = Root == std::string::npos ? Root : Svg.find(" " + Name + "=\"", Root);
  if (Start == std::string::npos) return -1;
  const size_t Value = Start + Name.size() + 3;
  const size_t End = Svg.find("mm\"", Value);
  return End == std::string::npos ? -1 : std::stod(Svg.substr(Value, End - Value));
}

// A page as mutool draws it.
QImage Rendered(const QString& File, int Dpi, int Page) {
  QTemporaryDir Dir;
  const QString Png = Dir.filePath("page.png");
  QProcess Mutool;
  Mutool.start("mutool",
               {"draw", "-r", QString::number(Dpi), "-o", Png, File, QString::number(Page)});
  Mutool.waitForFinished(60000);
  return QImage(Png).convertToFormat(QImage::Format_Grayscale8);
}

// The dark pixels of A that have no ink within a pixel in B. Antialiasing spreads a thin line
// over two or three pixels, differently in each renderer, so only what is clearly dark in A must
// find anything at all in B.
int64_t Unmatched(const QImage& A, const QImage& B) {
  const QImage GA = A.convertToFormat(QImage::Format_Grayscale8);
  const QImage GB = B.convertToFormat(QImage::Format_Grayscale8);
  const int W = std::min(GA.width(), GB.width()), H = std::min(GA.height(), GB.height());
  int64_t Count = 0;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      if (GA.constScanLine(Y)[X] >= 128) continue;
      bool Ink = false;
      for (int DY = -1; DY <= 1 && !Ink; ++DY)
        for (int DX = -1; DX <= 1 && !Ink; ++DX) {
          const int BX = X + DX, BY = Y + DY;
          Ink = BX >= 0 && BY >= 0 && BX < W && BY < H && GB.constScanLine(BY)[BX] < 230;
        }
      if (!Ink) ++Count;
    }
  return Count;
}

int64_t DarkPixels(const QImage& Image) {
  const QImage G = Image.convertToFormat(QImage::Format_Grayscale8);
  int64_t Count = 0;
  for (int Y = 0; Y < G.height(); ++Y)
    for (int X = 0; X < G.width(); ++X) Count += G.constScanLine(Y)[X] < 128;
  return Count;
}

// The SVG and PNG exports are the PDF's pages, one file each: the SVG's vector drawing is the
// PDF's to a hundredth of a millimetre on paper of the same size in millimetres; the PNG records
// its 300 dpi and its frames, cut marks and figures lie within a pixel of the PDF's drawn at 300
// dpi.
TEST_F(ExportTest, SvgAndPngMeasureLikeThePdf) {
  RequireMutool();
  const struct {
    const char* Panel;
    const char* Options;
    int Pages;
  } Cases[] = {
      {"19in-1U-24port", "", 1},
      {"19in-2U-48port", "", 2},
      {"19in-1U-24port", "--portrait --paper Letter", 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Panel) + " " + C.Options);
    const fs::path Document = Dir / "doc.ppf";
    MakeDocument(Bundled(C.Panel), Document);
    for (const char* Output : {"out.pdf", "out.svg", "out.png"}) {
      const TRun R = Run("export " + Document.string() + " " + Output + " " + C.Options);
      ASSERT_EQ(R.Status, 0) << Output << ": " << R.Err;
      EXPECT_EQ(R.Out + R.Err, "");
    }
    const QString Pdf = TempDir.filePath("out.pdf");
    const std::vector<TPage> PdfPages = ReadTrace(Pdf);
    ASSERT_EQ(PdfPages.size(), static_cast<size_t>(C.Pages));
    // One image per page, numbered when there are several.
    EXPECT_EQ(fs::exists(Dir / "out.svg"), C.Pages == 1);
    EXPECT_EQ(fs::exists(Dir / "out.png"), C.Pages == 1);
    EXPECT_FALSE(fs::exists(Dir / ("out-" + std::to_string(C.Pages + 1) + ".svg")));

    for (int Page = 1; Page <= C.Pages; ++Page) {
      SCOPED_TRACE("page " + std::to_string(Page));
      const std::string Suffix = C.Pages == 1 ? "" : "-" + std::to_string(Page);
      const fs::path Svg = Dir / ("out" + Suffix + ".svg"), Png = Dir / ("out" + Suffix + ".png");
      ASSERT_TRUE(fs::exists(Svg));
      ASSERT_TRUE(fs::exists(Png));
      const TPage& Want = PdfPages[static_cast<size_t>(Page - 1)];

      // The SVG's size in millimetres, and its paths.
      const std::string SvgText = ReadFile(Svg);
      EXPECT_NEAR(SvgLength(SvgText, "width"), Want.Width * kMmPerPoint, 0.005)
          << SvgText.substr(0, 200);
      EXPECT_NEAR(SvgLength(SvgText, "height"), Want.Height * kMmPerPoint, 0.005);
      const std::vector<TPage> SvgPages = ReadTrace(QString::fromStdString(Svg.string()));
      ASSERT_EQ(SvgPages.size(), 1u);
      EXPECT_NEAR(SvgPages[0].Width, Want.Width, 0.01);
      EXPECT_NEAR(SvgPages[0].Height, Want.Height, 0.01);
      const auto Paths = [](const TPage& P) {
        std::vector<TItem> Result;
        for (const TItem& Item : P.Items)
          if (Item.Kind == "stroke_path" || Item.Kind == "fill_path") Result.push_back(Item);
        return Result;
      };
      const std::vector<TItem> Got = Paths(SvgPages[0]), Expected = Paths(Want);
      ASSERT_EQ(Got.size(), Expected.size());
      for (size_t I = 0; I < Got.size(); ++I) {
        SCOPED_TRACE("path " + std::to_string(I));
        EXPECT_EQ(Got[I].Kind, Expected[I].Kind);
        EXPECT_EQ(Got[I].Color, Expected[I].Color);
        EXPECT_NEAR(Got[I].LineWidth, Expected[I].LineWidth, 0.01);
        // Corners: the SVG's rectangles have no closing point.
        const auto Box = [](const TItem& Item) {
          double L = 1e9, T = 1e9, Rt = -1e9, B = -1e9;
          for (size_t K = 0; K + 1 < Item.Points.size(); K += 2) {
            L = std::min(L, Item.Points[K]);
            Rt = std::max(Rt, Item.Points[K]);
            T = std::min(T, Item.Points[K + 1]);
            B = std::max(B, Item.Points[K + 1]);
          }
          return std::vector<double>{L, T, Rt, B};
        };
        // Strokes (frames, cut marks, bars) to a hundredth of a millimetre. The boxes behind
        // the texts are as wide as the text, whose font the two devices size to their own
        // pixels, so they may differ by a tenth or so.
        const double Tolerance = (Got[I].Kind == "stroke_path" ? 0.01 : 0.15) / kMmPerPoint;
        const std::vector<double> G = Box(Got[I]), E = Box(Expected[I]);
        for (size_t K = 0; K < 4; ++K) EXPECT_NEAR(G[K], E[K], Tolerance) << "corner value " << K;
      }

      // The PNG: its resolution recorded, the paper's size at 300 dpi, the drawing in place.
      const QImage Image(QString::fromStdString(Png.string()));
      ASSERT_FALSE(Image.isNull());
      EXPECT_EQ(Image.dotsPerMeterX(), 11811);
      EXPECT_EQ(Image.dotsPerMeterY(), 11811);
      EXPECT_EQ(Image.width(), std::lround(Want.Width * 300 / 72));
      EXPECT_EQ(Image.height(), std::lround(Want.Height * 300 / 72));
      const QImage Reference = Rendered(Pdf, 300, Page);
      ASSERT_FALSE(Reference.isNull());
      EXPECT_GT(DarkPixels(Image), 1000);
      EXPECT_EQ(Unmatched(Image, Reference), 0);
      EXPECT_EQ(Unmatched(Reference, Image), 0);
    }
    for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
      if (Entry.path().filename().string().rfind("out", 0) == 0) fs::remove(Entry.path());
  }
}

// ---- Failures ----

// The export stops with a message naming the file and exit status 1; no PDF is written and an
// existing one is kept.
TEST_F(ExportTest, FaultsNameTheFileAndKeepTheOldOutput) {
  const std::string Panel = (Dir / "p.ppd").string();
  fs::copy_file(Bundled("19in-1U-24port"), Panel);
  WriteFile(Dir / "short.ppd", ReadFile(Panel).substr(0, 100));
  const std::string Gone = (Dir / "gone" / "moved-away.ppd").string();
  const std::string Text = std::string("T") + std::string(32, '\0');  // ends inside the record
  const struct {
    const char* Name;
    std::string Bytes;  // of the document; none: no document
    std::string Message;
  } Cases[] = {
      {"missing.ppf", {}, "missing.ppf: cannot be read: No such file or directory\n"},
      {"version3.ppf", DocumentBytes(3, Panel),
       "version3.ppf: The file has an incompatible version!\n"},
      {"letter.ppf", DocumentBytes(2, Panel, "X"), "letter.ppf: There is an error in the File!\n"},
      {"cut.ppf", DocumentBytes(2, Panel, Text),
       "cut.ppf: \"cut.ppf\" ends inside a figure record.\n"},
      {"header.ppf", DocumentBytes(2, Panel).substr(0, 50),
       "header.ppf: \"header.ppf\" is damaged: it ends inside its header.\n"},
      {"lost.ppf", DocumentBytes(2, Gone),
       "lost.ppf: The file \"moved-away.ppd\" could not be found.\n"
       "lost.ppf: \"moved-away.ppd\" was looked for at the path the document names, in the "
       "working directory and beside the document\n"},
      {"damaged.ppf", DocumentBytes(2, (Dir / "short.ppd").string()),
       "damaged.ppf: The panel definition \"short.ppd\" that \"damaged.ppf\" names cannot be "
       "read.\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!C.Bytes.empty()) WriteFile(Dir / C.Name, C.Bytes);
    WriteFile(Dir / "out.pdf", "old");
    const TRun R = Run(std::string("export ") + C.Name + " out.pdf");
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, C.Message);
    EXPECT_EQ(ReadFile(Dir / "out.pdf"), "old");
  }
}

TEST_F(ExportTest, UnwritableOutput) {
  MakeDocument(Bundled("10in-1U-12port"), Dir / "doc.ppf");
  fs::create_directory(Dir / "folder");
  const struct {
    std::string Output;
    std::string Reason;
  } Cases[] = {
      {(Dir / "no-such-folder" / "out.pdf").string(), "No such file or directory"},
      {(Dir / "folder").string(), "Is a directory"},
  };
  for (const auto& C : Cases) {
    const TRun R = Run("export doc.ppf " + C.Output);
    EXPECT_EQ(R.Status, 1) << C.Output;
    EXPECT_EQ(R.Err, C.Output + ": cannot be written: " + C.Reason + "\n");
  }
  // Nothing is left behind.
  std::set<std::string> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
    Files.insert(Entry.path().filename().string());
  EXPECT_EQ(Files, (std::set<std::string>{"doc.ppf", "folder"}));
  EXPECT_TRUE(fs::is_empty(Dir / "folder"));
}

// A panel definition that is no longer where the document says is looked for by its name in the
// working directory and beside the document, as the program does when it opens a document.
TEST_F(ExportTest, FindsAMovedPanelDefinitionByName) {
  const fs::path Moved = Dir / "moved.ppd";
  MakeDocument(Bundled("10in-1U-12port"), Dir / "doc.ppf");
  const std::string Stored = (Dir / "elsewhere" / "moved.ppd").string();
  std::string Bytes = ReadFile(Dir / "doc.ppf");
  const std::string Records = Bytes.substr(101 + Bundled("10in-1U-12port").size());
  fs::create_directories(Dir / "docs");
  fs::create_directories(Dir / "work");
  WriteFile(Dir / "docs" / "doc.ppf", DocumentBytes(2, Stored, Records));
  const std::string Definition = ReadFile(Bundled("10in-1U-12port"));
  for (const fs::path& Folder : {Dir / "docs", Dir / "work"}) {
    SCOPED_TRACE(Folder.string());
    WriteFile(Folder / "moved.ppd", Definition);
    const TRun R = Run("export " + (Dir / "docs" / "doc.ppf").string() + " out.pdf", Dir / "work");
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    EXPECT_TRUE(fs::exists(Dir / "work" / "out.pdf"));
    fs::remove(Folder / "moved.ppd");
    fs::remove(Dir / "work" / "out.pdf");
  }
}

// A PNG has the resolution asked for and records it; the format follows the extension in any
// letter case, and any other name still gets a PDF.
TEST_F(ExportTest, TheFormatFollowsTheExtension) {
  MakeDocument(Bundled("10in-1U-12port"), Dir / "doc.ppf");
  ASSERT_EQ(Run("export doc.ppf small.png --dpi 150").Status, 0);
  const QImage Small(TempDir.filePath("small.png"));
  EXPECT_EQ(Small.size(), QSize(1754, 1240));  // A4 landscape, 842 x 595 points, at 150 dpi
  EXPECT_EQ(Small.dotsPerMeterX(), 5906);
  EXPECT_EQ(Small.dotsPerMeterY(), 5906);
  ASSERT_EQ(Run("export doc.ppf default.png --dpi=300").Status, 0);
  EXPECT_EQ(QImage(TempDir.filePath("default.png")).size(), QSize(3508, 2479));

  const struct {
    const char* Output;
    const char* Magic;
  } Cases[] = {{"UPPER.SVG", "<?xml"},
               {"Mixed.Png", "\x89PNG"},
               {"labels", "%PDF-"},
               {"labels.txt", "%PDF-"},
               {"a.b/c.pdf", "%PDF-"}};
  fs::create_directory(Dir / "a.b");
  for (const auto& C : Cases) {
    const TRun R = Run(std::string("export doc.ppf ") + C.Output);
    ASSERT_EQ(R.Status, 0) << C.Output << ": " << R.Err;
    EXPECT_EQ(ReadFile(Dir / C.Output).rfind(C.Magic, 0), 0u) << C.Output;
  }
}

// Page files are written only when every page is: a page that cannot be written leaves the
// others as they were.
TEST_F(ExportTest, ImagePagesAreReplacedAllOrNothing) {
  MakeDocument(Bundled("19in-2U-48port"), Dir / "doc.ppf");  // two pages in landscape
  WriteFile(Dir / "out-1.png", "old");
  fs::create_directory(Dir / "out-2.png");
  const TRun R = Run("export doc.ppf out.png");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "out-2.png: cannot be written: Is a directory\n");
  EXPECT_TRUE(ReadFile(Dir / "out-1.png") == "old");
  EXPECT_FALSE(fs::exists(Dir / "out.png"));
  std::set<std::string> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
    Files.insert(Entry.path().filename().string());
  EXPECT_EQ(Files, (std::set<std::string>{"doc.ppf", "out-1.png", "out-2.png"}));

  fs::remove(Dir / "out-2.png");
  ASSERT_EQ(Run("export doc.ppf out.png").Status, 0);
  EXPECT_EQ(ReadFile(Dir / "out-1.png").rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(ReadFile(Dir / "out-2.png").rfind("\x89PNG", 0), 0u);
}

// ---- lint ----

class LintTest : public ExportTest {
 protected:
  // A document with problems on the 24-port panel, and the panel's model to add more.
  void MakeDesign(const std::function<void(TPatchModel&, const TPatchPanel&)>& Add) {
    test::TNewDocument D(Bundled("19in-1U-24port"));
    ASSERT_TRUE(D.Loaded);
    Add(D.Model, D.Panel);
    D.Model.SaveToFile((Dir / "design.ppf").string());
  }
};

void AddText(TPatchModel& Model, double X, const std::string& Line) {
  Model.AddTextFigure(X, 11);
  Model.TextFigures.back()->Line1 = Line;
  Model.TextFigures.back()->Height = 8;
}

TEST_F(LintTest, ListsTheProblemsAndExitsWithOne) {
  MakeDesign([](TPatchModel& M, const TPatchPanel& P) {
    for (size_t Port = 0; Port < 5; ++Port)
      AddText(M, P.PortColumns[Port], "P" + std::to_string(Port + 1));
    AddText(M, P.PortColumns[5], "Server room uplink");  // some 45 mm
    AddText(M, P.PortColumns[8], "{?}");
    AddText(M, P.PortColumns[23], "Patch field 24");
    M.AddBarFigure(P.PortColumns[12], 11);
    M.BarFigures.back()->Height = 10;
  });
  const TRun R = Run("lint design.ppf");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "");
  EXPECT_EQ(R.Out,
            "design.ppf: row 1, port 6: text \"Server room uplink\" overlaps the text at port 5\n"
            "design.ppf: row 1, port 9: text \"{?}\" is empty\n"
            "design.ppf: row 1, port 13: bar reaches past the top edge of the strip\n"
            "design.ppf: row 1, port 13: bar reaches past the bottom edge of the strip\n"
            "design.ppf: row 1, port 24: text \"Patch field 24\" runs past the right end of the "
            "strip\n");
}

// Export tells the problems as lint does and exports all the same; --strict exports nothing.
TEST_F(LintTest, ExportTellsTheProblemsAndStrictRefuses) {
  MakeDesign([](TPatchModel& M, const TPatchPanel& P) {
    AddText(M, P.PortColumns[0], "{?}");
    AddText(M, P.PortColumns[23], "Patch field 24");
  });
  const std::string Told =
      "design.ppf: row 1, port 1: text \"{?}\" is empty\n"
      "design.ppf: row 1, port 24: text \"Patch field 24\" runs past the right end of the strip\n";
  const auto EndsWith = [](const std::string& Text, const std::string& End) {
    return Text.size() >= End.size() &&
           Text.compare(Text.size() - End.size(), End.size(), End) == 0;
  };
  const TRun Strict = Run("export --strict design.ppf strict.pdf");
  EXPECT_EQ(Strict.Status, 1);
  EXPECT_TRUE(EndsWith(Strict.Err, Told)) << Strict.Err;
  EXPECT_FALSE(fs::exists(Dir / "strict.pdf"));
  const TRun Plain = Run("export design.ppf plain.pdf");
  EXPECT_EQ(Plain.Status, 0) << Plain.Err;
  EXPECT_TRUE(EndsWith(Plain.Err, Told)) << Plain.Err;
  EXPECT_TRUE(fs::exists(Dir / "plain.pdf"));

  // Several documents: each one's problems are told before --strict refuses them all.
  fs::copy_file(Dir / "design.ppf", Dir / "again.ppf");
  std::string ToldAgain = Told;
  for (size_t At; (At = ToldAgain.find("design.ppf")) != std::string::npos;)
    ToldAgain.replace(At, 10, "again.ppf");
  const TRun Several = Run("export --strict design.ppf again.ppf several.pdf");
  EXPECT_EQ(Several.Status, 1);
  EXPECT_TRUE(EndsWith(Several.Err, Told + ToldAgain)) << Several.Err;
  EXPECT_FALSE(fs::exists(Dir / "several.pdf"));
}

TEST_F(LintTest, IsSilentAndExitsWithZeroForAGoodDesign) {
  MakeDesign([](TPatchModel& M, const TPatchPanel& P) {
    for (size_t Port = 0; Port < P.PortColumns.size(); ++Port)
      AddText(M, P.PortColumns[Port], std::to_string(Port + 1));
  });
  const TRun R = Run("lint design.ppf");
  EXPECT_EQ(R.Status, 0) << R.Out;
  EXPECT_EQ(R.Out + R.Err, "");
}

TEST_F(LintTest, ReportsADocumentItCannotRead) {
  const TRun Missing = Run("lint missing.ppf");
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_EQ(Missing.Out, "");
  EXPECT_EQ(Missing.Err, "missing.ppf: cannot be read: No such file or directory\n");
  WriteFile(Dir / "version3.ppf", DocumentBytes(3, Bundled("19in-1U-24port")));
  const TRun Version = Run("lint version3.ppf");
  EXPECT_EQ(Version.Status, 1);
  EXPECT_EQ(Version.Err, "version3.ppf: The file has an incompatible version!\n");
}

TEST_F(LintTest, MisuseShowsTheUsage) {
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {{"lint", "lint takes one DOCUMENT.ppf"},
               {"lint a.ppf b.ppf", "lint takes one DOCUMENT.ppf"},
               {"lint --strict a.ppf", "unknown option '--strict'"}};
  for (const auto& C : Cases) {
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 2) << C.Args;
    EXPECT_EQ(R.Err.rfind("quillmark-ppd: " + std::string(C.Message) + "\nUsage: ", 0), 0u)
        << R.Err;
    EXPECT_NE(R.Err.find("quillmark-ppd lint DOCUMENT.ppf"), std::string::npos);
  }
  const TRun Help = Run("lint --help");
  EXPECT_EQ(Help.Status, 0);
  EXPECT_NE(Help.Out.find("\nLINT\n"), std::string::npos);
}

// ---- The command line ----

TEST_F(ExportTest, HelpDescribesTheExport) {
  for (const char* Args : {"--help", "export --help", "export doc.ppf -h"}) {
    const TRun R = Run(Args);
    EXPECT_EQ(R.Status, 0) << Args;
    EXPECT_EQ(R.Err, "") << Args;
    EXPECT_NE(R.Out.find("\nEXPORT\n"), std::string::npos) << Args;
    EXPECT_NE(R.Out.find("    quillmark-ppd export DOCUMENT.ppf... OUTPUT.pdf|.svg|.png\n"),
              std::string::npos)
        << Args;
    for (const char* Option : {"--paper A4|Letter|A3 ", "--portrait ", "--dpi N "})
      EXPECT_NE(R.Out.find("\n    " + std::string(Option)), std::string::npos) << Option;
  }
}

TEST_F(ExportTest, MisuseShowsTheUsage) {
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {
      {"export", "export takes one or more DOCUMENT.ppf and an OUTPUT.pdf, .svg or .png"},
      {"export doc.ppf", "export takes one or more DOCUMENT.ppf and an OUTPUT.pdf, .svg or .png"},
      {"export a.ppf b.pdf c.pdf", "'b.pdf' is not a document: the last file is the output"},
      {"export a.ppf b.png --dpi", "--dpi needs a whole number of dots per inch from 10 to 600"},
      {"export a.ppf b.png --dpi 9", "--dpi needs a whole number of dots per inch from 10 to 600"},
      {"export a.ppf b.png --dpi=601",
       "--dpi needs a whole number of dots per inch from 10 to 600"},
      {"export a.ppf b.png --dpi 300dpi",
       "--dpi needs a whole number of dots per inch from 10 to 600"},
      {"export a.ppf b.png --dpi -300",
       "--dpi needs a whole number of dots per inch from 10 to 600"},
      {"export a.ppf b.svg --dpi 300", "--dpi is for a PNG output only"},
      {"export a.ppf b.pdf --dpi=300", "--dpi is for a PNG output only"},
      {"export a.ppf b.pdf --paper", "--paper needs a paper size (A4, Letter or A3)"},
      {"export a.ppf b.pdf --paper B5", "unknown paper 'B5' (A4, Letter or A3)"},
      {"export a.ppf b.pdf --paper=", "unknown paper '' (A4, Letter or A3)"},
      {"export a.ppf b.pdf --landscape", "unknown option '--landscape'"},
  };
  for (const auto& C : Cases) {
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 2) << C.Args;
    EXPECT_EQ(R.Out, "") << C.Args;
    const std::string Head = "quillmark-ppd: " + std::string(C.Message) + "\nUsage: ";
    EXPECT_EQ(R.Err.rfind(Head, 0), 0u) << C.Args << "\n" << R.Err;
    EXPECT_NE(R.Err.find("quillmark-ppd export [--paper"), std::string::npos) << C.Args;
  }
}

// '--' lets a panel description be named "export"; after it, the export's file names may start
// with '-'.
TEST_F(ExportTest, DoubleDashEndsTheOptions) {
  WriteFile(Dir / "export", ReadFile(QM_SOURCE_DIR "/data/panels/10in-1U-12port.panel"));
  TRun R = Run("-- export made.ppd");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(ReadFile(Dir / "made.ppd"), ReadFile(Bundled("10in-1U-12port")));

  MakeDocument(Bundled("10in-1U-12port"), Dir / "-doc.ppf");
  R = Run("export -- -doc.ppf -out.pdf");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(fs::exists(Dir / "-out.pdf"));
}

// The PDF gets the permissions of a new file, or keeps those of the file it replaces.
TEST_F(ExportTest, ReplacesTheOutputKeepingItsPermissions) {
  MakeDocument(Bundled("10in-1U-12port"), Dir / "doc.ppf");
  const TRun New = Run("export doc.ppf new.pdf");
  ASSERT_EQ(New.Status, 0) << New.Err;
  const mode_t Mask = umask(0);
  umask(Mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(Dir / "new.pdf").permissions()), 0666 & ~Mask);
  EXPECT_EQ(ReadFile(Dir / "new.pdf").rfind("%PDF-", 0), 0u);

  WriteFile(Dir / "old.pdf", "old");
  fs::permissions(Dir / "old.pdf", fs::perms(0640));
  const TRun Old = Run("export doc.ppf old.pdf");
  ASSERT_EQ(Old.Status, 0) << Old.Err;
  EXPECT_EQ(fs::status(Dir / "old.pdf").permissions(), fs::perms(0640));
  EXPECT_EQ(ReadFile(Dir / "old.pdf").rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace qm
