// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on label tape through Debian's own tape drivers: the tests' private print server has
// queues with the PPDs those drivers generate, and keeps what each driver sends to the printer.
// The printer's commands are decoded back into dots and measured: the label's length, where its
// texts stand, and that every dot lies on the pins the printer really prints on that tape.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli/DocumentPrint.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/PrinterCalibration.h"
#include "print/TapeMedia.h"
#include "printing/QueueJobs.h"
#include "printing/TapeDecoder.h"
#include "tools/ToolTestSupport.h"
#include "ui/Main.h"
#include "ui/WindowFakes.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

const std::string kTape180 = "quillmark-tape180", kTape360 = "quillmark-tape360",
                  kDymo = "quillmark-tapedymo";

// The pins each tape prints on, from the printers' raster references: [first, last].
struct TPrintable {
  int Dpi;
  double TapeMm;
  int First, Last;
};
constexpr TPrintable kPrintable[] = {
    {180, 6, 48, 79},    {180, 9, 39, 88},    {180, 12, 29, 98},  {180, 18, 8, 119},
    {180, 24, 0, 127},   {360, 6, 240, 303},  {360, 9, 219, 324}, {360, 12, 197, 346},
    {360, 18, 160, 383}, {360, 24, 112, 431},
};
TPrintable PrintableOf(int Dpi, double TapeMm) {
  for (const TPrintable& P : kPrintable)
    if (P.Dpi == Dpi && P.TapeMm == TapeMm) return P;
  ADD_FAILURE() << "no printable pins for " << TapeMm << " mm at " << Dpi;
  return {};
}

// A panel with one label row 230 x 8 mm at (5, 3), ports every 20 mm from 15 mm.
const char* const kLoneRowPanel =
    "outline 0 0 30 245\nradius 3\ncolumn-grid 15 20 10\nport-rows 22\n"
    "label 5 230 8\nlabel-rows 3\n";
constexpr double kLabelLeft = 5, kLabelWidth = 230;

// The job the tool reported, "Sent to "QUEUE" as job QUEUE-7.", one a line.
std::vector<std::string> JobsOf(const TRun& R) {
  std::vector<std::string> Jobs;
  static const std::regex Sent("Sent to \"([^\"]+)\" as job (\\1-[0-9]+)\\.");
  for (auto It = std::sregex_iterator(R.Out.begin(), R.Out.end(), Sent);
       It != std::sregex_iterator(); ++It)
    Jobs.push_back((*It)[2].str());
  return Jobs;
}

// What the driver sent for a job, once the queue has written it.
std::string JobBytes(const std::string& Job) {
  return ReadFile(test::JobFile(Job, ".prn", 60));
}

std::vector<test::tape::TRaster> Decoded(const std::string& Job) {
  std::string Error;
  const std::string Bytes = JobBytes(Job);
  std::vector<test::tape::TRaster> Pages;
  if (Job.rfind(kDymo, 0) == 0)
    Pages.push_back(test::tape::DecodeDymo(Bytes, Error));
  else
    Pages = test::tape::DecodePtouch(Bytes, Error);
  EXPECT_EQ(Error, "") << Job;
  return Pages;
}

int Dots(double Mm, int Dpi) {
  return static_cast<int>(std::lround(Mm * Dpi / 25.4));
}

// Every dot of a label on the pins its tape prints.
void ExpectOnPrintablePins(const test::tape::TRaster& Label, int Dpi, double TapeMm,
                           const std::string& What) {
  const auto Pins = Label.InkedPins();
  ASSERT_TRUE(Pins) << What << ": a blank label";
  const TPrintable P = PrintableOf(Dpi, TapeMm);
  EXPECT_GE(Pins->first, P.First) << What;
  EXPECT_LE(Pins->second, P.Last) << What;
}

// The label's length, frame end to frame end, in lines.
int InkedLength(const test::tape::TRaster& Label) {
  const auto Lines = Label.InkedLines();
  return Lines ? Lines->second - Lines->first + 1 : 0;
}

class TapePrintTest : public test::tool::TToolTest {
 protected:
  TapePrintTest() : TToolTest("tape") {}

  void SetUp() override {
    TToolTest::SetUp();
    // The tool's settings are this test's: calibration and tape choices start empty.
    const fs::path Config = Dir / "config";
    fs::create_directories(Config);
    setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(Config.string()));
    WriteFile(Dir / "lone.panel", kLoneRowPanel);
    // "H" is as wide on both sides of its middle: its dots centre on its port.
    std::string Sheet = "row,port,text\n";
    for (int Port = 1; Port <= 10; ++Port) Sheet += "1," + std::to_string(Port) + ",H\n";
    WriteFile(Dir / "lone.csv", Sheet);
    ASSERT_EQ(Run("lone.panel lone.ppd").Status, 0);
    const TRun Fill = Run("fill --height 4 lone.ppd lone.csv lone.ppf");
    ASSERT_EQ(Fill.Status, 0) << Fill.Err;
  }

  // Prints and gives the decoded labels of the one job it makes.
  std::vector<test::tape::TRaster> PrintDecoded(const std::string& Args) {
    const TRun R = Run("print " + Args);
    EXPECT_EQ(R.Status, 0) << Args << ": " << R.Err;
    const std::vector<std::string> Jobs = JobsOf(R);
    EXPECT_EQ(Jobs.size(), 1u) << R.Out;
    return Jobs.empty() ? std::vector<test::tape::TRaster>{} : Decoded(Jobs[0]);
  }
};

// The first label of every bundled panel on 12 mm tape, at both resolutions, is as long as its
// paper frame and lies whole on the pins the printer prints.
TEST_F(TapePrintTest, EveryBundledPanelPrintsWholeOnTwelveMillimetreTape) {
  int Panels = 0;
  for (const fs::directory_entry& Entry : fs::directory_iterator(QM_SOURCE_DIR "/data/panels")) {
    if (Entry.path().extension() != ".ppd") continue;
    ++Panels;
    const std::string Name = Entry.path().stem().string();
    TPatchPanel Panel;
    Panel.FileName = Entry.path().string();
    ASSERT_TRUE(Panel.LoadFromFile()) << Name;
    std::string Sheet = "row,port,text\n";
    for (size_t Port = 1; Port <= Panel.PortColumns.size(); ++Port)
      Sheet += "1," + std::to_string(Port) + ",P" + std::to_string(Port) + "\n";
    WriteFile(Dir / (Name + ".csv"), Sheet);
    fs::copy_file(Entry.path(), Dir / (Name + ".ppd"));
    const TRun Fill = Run("fill " + Name + ".ppd " + Name + ".csv " + Name + ".ppf");
    ASSERT_EQ(Fill.Status, 0) << Fill.Err;
    for (const auto& [Queue, Dpi] : {std::pair(kTape180, 180), std::pair(kTape360, 360)}) {
      const std::string What = Name + " at " + std::to_string(Dpi) + " dpi";
      const std::vector<test::tape::TRaster> Labels =
          PrintDecoded(Name + ".ppf --printer " + Queue + " --tape 12");
      ASSERT_FALSE(Labels.empty()) << What;
      EXPECT_EQ(Labels[0].WidthMm, 12) << What;
      EXPECT_NEAR(InkedLength(Labels[0]), Dots(Panel.LabelWidth + 1, Dpi), 1) << What;
      ExpectOnPrintablePins(Labels[0], Dpi, 12, What);
    }
  }
  EXPECT_EQ(Panels, 9);
}

// Every tape width stays on its printable pins, also 24 mm tape at 180 dpi, where the driver
// puts part of a full-width page off the head.
TEST_F(TapePrintTest, EveryTapeWidthStaysOnItsPrintablePins) {
  for (const auto& [Queue, Dpi] : {std::pair(kTape180, 180), std::pair(kTape360, 360)})
    for (const int Tape : {6, 9, 12, 18, 24}) {
      const std::string What = std::to_string(Tape) + " mm at " + std::to_string(Dpi);
      const std::vector<test::tape::TRaster> Labels =
          PrintDecoded("lone.ppf --printer " + Queue + " --tape " + std::to_string(Tape));
      ASSERT_EQ(Labels.size(), 1u) << What;
      EXPECT_EQ(Labels[0].WidthMm, Tape) << What;
      ExpectOnPrintablePins(Labels[0], Dpi, Tape, What);
    }
}

// Each port's text stands at its port along the tape; the queue's calibration along the tape
// shortens the label and moves the texts with it; an export is never calibrated.
TEST_F(TapePrintTest, TextsStandAtTheirPortsAndTheCalibrationScalesTheLength) {
  const auto ExpectPlaces = [&](const test::tape::TRaster& Label, double Scale, int Dpi) {
    const auto Lines = Label.InkedLines();
    ASSERT_TRUE(Lines);
    EXPECT_NEAR(InkedLength(Label), Dots(Scale * (kLabelWidth + 1), Dpi), 1);
    const auto Pins = Label.InkedPins();
    for (int Port = 0; Port < 10; ++Port) {
      // From the middle of the frame, which an edge's inking does not move.
      const double Expected =
          (Lines->first + Lines->second + 1) / 2.0 +
          Scale * (15 + 20 * Port - (kLabelLeft + kLabelWidth / 2)) * Dpi / 25.4;
      // The middle of the text's dots along the tape, each dot the middle of its line.
      double Sum = 0;
      int Count = 0;
      for (int L = static_cast<int>(Expected) - Dots(4, Dpi);
           L <= static_cast<int>(Expected) + Dots(4, Dpi); ++L)
        // Pins well inside the frame's long lines: only a text's dots.
        for (int P = Pins->first + Dots(1.5, Dpi); P <= Pins->second - Dots(1.5, Dpi); ++P)
          if (Label.Lines[static_cast<size_t>(L)][static_cast<size_t>(P)]) {
            Sum += L + 0.5;
            ++Count;
          }
      ASSERT_GT(Count, 0) << "no text at port " << Port + 1;
      // A dot, or at 360 dpi the tenth of a millimetre that texts are placed to.
      EXPECT_NEAR(Sum / Count, Expected, std::max(1.0, Dpi / 254.0))
          << "port " << Port + 1 << " at " << Dpi << " dpi, scale " << Scale << ", lines "
          << Lines->first << "-" << Lines->second;
    }
  };
  for (const auto& [Queue, Dpi] : {std::pair(kTape180, 180), std::pair(kTape360, 360)}) {
    const std::vector<test::tape::TRaster> Plain =
        PrintDecoded("lone.ppf --printer " + Queue + " --tape 12");
    ASSERT_EQ(Plain.size(), 1u);
    ExpectPlaces(Plain[0], 1, Dpi);
  }
  ASSERT_EQ(Run("calibration --printer " + kTape180 + " --x-scale 98 --y-scale 105").Status, 0);
  const std::vector<test::tape::TRaster> Scaled =
      PrintDecoded("lone.ppf --printer " + kTape180 + " --tape 12");
  ASSERT_EQ(Scaled.size(), 1u);
  ExpectPlaces(Scaled[0], 0.98, 180);

  ASSERT_EQ(Run("export lone.ppf tape.png --tape 12").Status, 0);
  QImage Exported(QString::fromStdString((Dir / "tape.png").string()));
  EXPECT_EQ(Exported.width(), Dots(kLabelWidth + 1, 180));
  EXPECT_EQ(Exported.height(), 70);  // the printable pins of 12 mm tape
  EXPECT_EQ(Exported.depth(), 1);
}

// The other driver's continuous tape: the label after the unprintable lead, at its length, on
// the pins of the size's printable area; the blank tape after it is not sent.
TEST_F(TapePrintTest, ContinuousTapeGetsTheLabelAfterItsLead) {
  const std::vector<test::tape::TRaster> Labels =
      PrintDecoded("lone.ppf --printer " + kDymo + " --tape 12");
  ASSERT_EQ(Labels.size(), 1u);
  EXPECT_NEAR(InkedLength(Labels[0]), Dots(kLabelWidth + 1, 180), 1);
  const auto Pins = Labels[0].InkedPins();
  ASSERT_TRUE(Pins);
  // 12 mm continuous tape prints from 2.8 to 31.6 pt across: pins 28 to 99.
  EXPECT_GE(Pins->first, 28);
  EXPECT_LE(Pins->second, 99);
  EXPECT_LT(Labels[0].Lines.size(), static_cast<size_t>(Dots(kLabelWidth + 40, 180)));
}

// The program's Print on a tape queue sends what the tool sends: the same dots, calibrated the
// same along the tape; Printer Setup's tape is the one printed on.
TEST_F(TapePrintTest, TheProgramPrintsOnATapeQueueAsTheToolDoes) {
  ASSERT_TRUE(SaveCalibration(QString::fromStdString(kTape360), {0.99, 1, 0, 0}));
  ASSERT_TRUE(SaveTapeWidth(QString::fromStdString(kTape360), 9));
  TPatchPanel Panel;
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.LoadFromFile((Dir / "lone.ppf").string());
  ASSERT_TRUE(Model.Active());

  QPrinter Printer(QPrinter::HighResolution);
  Printer.setPrinterName(QString::fromStdString(kTape360));
  QPrintDialog Dialog(&Printer);
  TPatchPrint Print;
  Print.PatchModel = &Model;
  Print.PrintDialog = &Dialog;
  Print.RunDialog = [](QDialog&) { return true; };
  Print.TapePrinterOf = QueueTapePrinter;
  std::vector<int> Jobs;
  Print.PrintOnTape = [&](const std::string& Queue, const TTapeMedia& Media,
                          const std::vector<TPackedDocument>& Documents, int Copies) {
    Jobs = PrintTape(Queue, Media, Documents, Copies, "lone.ppf");
  };
  ASSERT_TRUE(Print.Print());
  ASSERT_EQ(Jobs.size(), 1u);
  const std::vector<test::tape::TRaster> Program =
      Decoded(kTape360 + "-" + std::to_string(Jobs[0]));
  const std::vector<test::tape::TRaster> Tool = PrintDecoded("lone.ppf --printer " + kTape360);
  ASSERT_EQ(Program.size(), 1u);
  ASSERT_EQ(Tool.size(), 1u);
  EXPECT_EQ(Program[0].WidthMm, 9);
  EXPECT_EQ(Program[0].Lines, Tool[0].Lines);
  EXPECT_NEAR(InkedLength(Program[0]), Dots(0.99 * (kLabelWidth + 1), 360), 1);
}

// The tape calibration label: a 100 mm ruler along the tape, on the band, never calibrated; the
// program's calibration page on a tape queue is that ruler.
TEST_F(TapePrintTest, TheCalibrationLabelIsAHundredMillimetreRuler) {
  ASSERT_TRUE(SaveCalibration(QString::fromStdString(kTape180), {0.98, 1, 0, 0}));
  ASSERT_TRUE(SaveTapeWidth(QString::fromStdString(kTape180), 12));
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setPrinterName(QString::fromStdString(kTape180));
  QPrintDialog Dialog(&Printer);
  TPatchPrint Print;
  Print.PrintDialog = &Dialog;
  Print.RunDialog = [](QDialog&) { return true; };
  Print.TapePrinterOf = QueueTapePrinter;
  int Job = 0;
  Print.PrintTapeRuler = [&](const std::string& Queue, const TTapeMedia& Media) {
    Job = PrintTapeRuler(Queue, Media);
  };
  ASSERT_TRUE(Print.PrintCalibrationPage());
  const std::vector<test::tape::TRaster> Ruler = Decoded(kTape180 + "-" + std::to_string(Job));
  ASSERT_EQ(Ruler.size(), 1u);
  // From the middle of the 0 mm tick to the middle of the 100 mm one: 100 mm and a tick's width.
  EXPECT_NEAR(InkedLength(Ruler[0]), Dots(100.25, 180), 1);
  ExpectOnPrintablePins(Ruler[0], 180, 12, "the ruler");
}

// Check Design on a tape printer also names what does not fit on the tape Printer Setup keeps
// for it, as Print asks about it.
TEST_F(TapePrintTest, CheckDesignSpeaksOfTheTapeOfATapePrinter) {
  ASSERT_EQ(Run("fill --new --height 8 lone.ppd lone.csv tall.ppf").Status, 0);
  ASSERT_TRUE(SaveTapeWidth(QString::fromStdString(kTape180), 6));
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  Dialogs.OpenFile = (Dir / "tall.ppf").string();
  Form.Laden->trigger();
  ASSERT_TRUE(Form.PatchModel1.Active());
  const QString Before = ApplicationPrinter().printerName();
  const QPrinter::OutputFormat Format = ApplicationPrinter().outputFormat();
  ApplicationPrinter().setOutputFormat(QPrinter::NativeFormat);
  ApplicationPrinter().setPrinterName(QString::fromStdString(kTape180));
  Form.CheckDesign->trigger();
  ApplicationPrinter().setPrinterName(Before);
  ApplicationPrinter().setOutputFormat(Format);
  EXPECT_NE(std::find(Dialogs.Checked.begin(), Dialogs.Checked.end(),
                      "row 1, port 1: the text \"H\" does not fit on 6 mm tape (4.5 mm printable)"),
            Dialogs.Checked.end())
      << Dialogs.Checked.size() << " problems";
}

// Which queues are tape printers, and their tapes, from the PPDs the drivers generate.
TEST_F(TapePrintTest, TapePrintersAreKnownByTheirPpds) {
  const fs::path Server = fs::path(QM_PRINT_JOBS).parent_path();
  const struct {
    std::string Queue;
    int Dpi;
    std::vector<double> Tapes;
  } Cases[] = {{kTape180, 180, {6, 9, 12, 18, 24}},
               {kTape360, 360, {6, 9, 12, 18, 24}},
               {kDymo, 180, {6, 9, 12, 19, 24}}};
  for (const auto& Case : Cases) {
    const std::optional<TTapePrinter> Printer =
        TapePrinterOf(ReadFile(Server / (Case.Queue + ".ppd")));
    ASSERT_TRUE(Printer) << Case.Queue;
    EXPECT_EQ(Printer->Dpi, Case.Dpi) << Case.Queue;
    std::vector<double> Tapes;
    for (const TTapeMedia& Media : Printer->Tapes) Tapes.push_back(Media.TapeMm);
    EXPECT_EQ(Tapes, Case.Tapes) << Case.Queue;
  }
  EXPECT_NEAR(TapePrinterOf(ReadFile(Server / (kTape180 + ".ppd")))->Tape(12)->BandMm(), 9.88,
              0.01);
  EXPECT_FALSE(
      TapePrinterOf(ReadFile(fs::path(QM_SOURCE_DIR) / "tests/printing/TestPdfPrinter.ppd")));
}

// What the tool refuses and what it says about a design that does not fit the tape.
TEST_F(TapePrintTest, TheToolSaysWhatDoesNotFitAndRefusesWhatCannotBe) {
  ASSERT_EQ(Run("fill --new --height 8 lone.ppd lone.csv tall.ppf").Status, 0);
  const TRun Narrow = Run("print tall.ppf --printer " + kTape180 + " --tape 6 --strict");
  EXPECT_EQ(Narrow.Status, 1);
  EXPECT_NE(Narrow.Err.find("tall.ppf: row 1, port 1: the text \"H\" does not fit on 6 mm tape "
                            "(4.5 mm printable)"),
            std::string::npos)
      << Narrow.Err;
  EXPECT_TRUE(JobsOf(Narrow).empty());
  const TRun Lint = Run("lint tall.ppf --tape 6");
  EXPECT_EQ(Lint.Status, 1);
  EXPECT_NE(Lint.Out.find("does not fit on 6 mm tape"), std::string::npos) << Lint.Out;
  EXPECT_EQ(Run("lint tall.ppf --tape 12").Status, 0);

  const TRun NoSuchTape = Run("print lone.ppf --printer " + kTape180 + " --tape 36");
  EXPECT_EQ(NoSuchTape.Status, 1);
  EXPECT_NE(NoSuchTape.Err.find("has no 36 mm tape (6, 9, 12, 18, 24 mm)"), std::string::npos)
      << NoSuchTape.Err;
  const TRun Paper = Run("print lone.ppf --printer quillmark-pdf --tape 12");
  EXPECT_EQ(Paper.Status, 1);
  EXPECT_NE(Paper.Err.find("is not a tape printer"), std::string::npos) << Paper.Err;
  for (const char* Wrong :
       {"export lone.ppf t.svg --tape 12", "export lone.ppf t.pdf --tape 12 --dpi 300",
        "export lone.ppf t.pdf --tape 11", "export lone.ppf t.pdf --tape x",
        "lint lone.ppf --dpi 360"})
    EXPECT_EQ(Run(Wrong).Status, 2) << Wrong;
}

}  // namespace
}  // namespace qm
