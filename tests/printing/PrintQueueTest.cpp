// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on print queues: quillmark-ppd print, printers and calibration, and the program's own
// job, on the queues of the tests' private print server (PrivateCups.py). A queue hands each
// job's PDF on unchanged; it is read back with mutool and measured.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "print/PrinterCalibration.h"
#include "printing/QueueJobs.h"
#include "support/PdfTrace.h"
#include "tools/ToolTestSupport.h"
#include "view/Calibration.h"
#include "view/PatchPrint.h"
#include "view/PrintTestSupport.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::CutMarks;
using test::Frames;
using test::kMmPerPoint;
using test::ReadTrace;
using test::TFrame;
using test::TMark;
using test::TPage;
using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

const std::string kQueue = "quillmark-pdf";  // the server's default
const std::string kSecond = "quillmark-second";

// A panel with one label row 230 x 12 mm at (5, 3): its frame is 231 x 13 mm. The panel, 245 mm
// wide, fits once across landscape A4 and Letter and portrait A3.
const char* const kLoneRowPanel =
    "outline 0 0 30 245\nradius 3\ncolumn-grid 15 20 10\nport-rows 22\n"
    "label 5 230 12\nlabel-rows 3\n";
constexpr double kLabelLeft = 5, kLabelTop = 3, kLabelWidth = 230, kLabelHeight = 12;

// The files a queue has written: its jobs' names ("QUEUE-7").
std::set<std::string> JobsOf(const std::string& Queue) {
  std::set<std::string> Jobs;
  for (const fs::directory_entry& Entry : fs::directory_iterator(QM_PRINT_JOBS)) {
    const std::string Name = Entry.path().stem().string();
    if (Entry.path().extension() == ".pdf" && Name.rfind(Queue + "-", 0) == 0 &&
        Name.find_first_not_of("0123456789", Queue.size() + 1) == std::string::npos)
      Jobs.insert(Name);
  }
  return Jobs;
}

// The PDF of a job once the queue has written it; the test fails when that takes more than half a
// minute.
fs::path JobPdf(const std::string& Job) {
  return test::JobFile(Job, ".pdf", 30);
}

// The job the tool reported: "Sent to "QUEUE" as job QUEUE-7."
std::string JobOf(const TRun& R) {
  std::smatch Match;
  static const std::regex Sent("^Sent to \"([^\"]+)\" as job (\\1-[0-9]+)\\.\n$");
  return std::regex_match(R.Out, Match, Sent) ? Match[2].str() : std::string();
}

// The printable area, in millimetres from the corner of the sheet, that the program's printer
// has on that queue with that paper.
QRectF ProgramsArea(const std::string& Queue, QPageSize::PageSizeId Paper,
                    QPageLayout::Orientation Orientation) {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setPrinterName(QString::fromStdString(Queue));
  EXPECT_EQ(Printer.outputFormat(), QPrinter::NativeFormat) << Queue << " is not a printer here";
  Printer.setPageSize(QPageSize(Paper));
  Printer.setPageOrientation(Orientation);
  return Printer.pageLayout().paintRect(QPageLayout::Millimeter);
}

// The one page of a lone-row printout: its size in millimetres, its frame and cut marks.
struct TLoneRow {
  double Width = 0, Height = 0;
  TFrame Frame{};
  std::vector<TMark> Marks;
};

TLoneRow Measure(const fs::path& Pdf) {
  const std::vector<TPage> Pages = ReadTrace(QString::fromStdString(Pdf.string()));
  EXPECT_EQ(Pages.size(), 1u) << Pdf;
  if (Pages.empty()) return {};
  const std::vector<TFrame> Found = Frames(Pages[0]);
  EXPECT_EQ(Found.size(), 1u) << Pdf;
  return {Pages[0].Width * kMmPerPoint, Pages[0].Height * kMmPerPoint,
          Found.empty() ? TFrame{} : Found[0], CutMarks(Pages[0])};
}

// The frame is ScaleX x ScaleY times 231 x 13 mm, and the ten cut marks, 9 mm long across the
// scale, stand at the row's ends and middle and along its top and bottom edges.
void ExpectLoneRow(const TLoneRow& Row, double ScaleX = 1, double ScaleY = 1) {
  constexpr double Near = 0.05;
  const TFrame& F = Row.Frame;
  EXPECT_NEAR(F.Right - F.Left, 231.0 * ScaleX, Near);
  EXPECT_NEAR(F.Bottom - F.Top, 13.0 * ScaleY, Near);
  ASSERT_EQ(Row.Marks.size(), 10u);
  // The row itself lies 0.5 mm inside the frame, less the scale.
  const double Left = F.Left + 0.5 * ScaleX, Top = F.Top + 0.5 * ScaleY;
  const double Right = F.Right - 0.5 * ScaleX, Bottom = F.Bottom - 0.5 * ScaleY;
  int Across = 0, Down = 0;
  for (const TMark& M : Row.Marks) {
    if (std::abs(M.Y1 - M.Y2) < 1e-6) {  // beside the row's ends, at its top or bottom edge
      ++Across;
      EXPECT_NEAR(M.Length(), 9.0 * ScaleX, Near);
      const bool AtTop = std::abs(M.Y1 - Top) < Near, AtBottom = std::abs(M.Y1 - Bottom) < Near;
      EXPECT_TRUE(AtTop || AtBottom) << M.Y1;
      const double Gap =
          std::min(std::abs(Left - std::max(M.X1, M.X2)), std::abs(std::min(M.X1, M.X2) - Right));
      EXPECT_NEAR(Gap, 1.0 * ScaleX, Near);
    } else {  // above and below the row's ends and middle
      ++Down;
      EXPECT_NEAR(M.Length(), 9.0 * ScaleY, Near);
      const double X = M.X1;
      EXPECT_TRUE(std::abs(X - Left) < Near || std::abs(X - (Left + Right) / 2) < Near ||
                  std::abs(X - Right) < Near)
          << X;
    }
  }
  EXPECT_EQ(Across, 4);
  EXPECT_EQ(Down, 6);
}

class PrintQueueTest : public test::tool::TToolTest {
 protected:
  PrintQueueTest() : TToolTest("print") {}

  void SetUp() override {
    TToolTest::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable("mutool").isEmpty())
        << "mutool (mupdf-tools) is needed to read the PDF back";
    // The tool's settings are this process's: Printer Setup and the tool share them.
    const fs::path Config = Dir / "config", Runtime = Dir / "runtime";
    fs::create_directories(Config);
    fs::create_directories(Runtime);
    fs::permissions(Runtime, fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(Config.string()));
    WriteFile(Dir / "lone.panel", kLoneRowPanel);
    WriteFile(Dir / "lone.csv", "row,port,text\n1,1,A1\n1,10,A10\n");
    ASSERT_EQ(Run("lone.panel lone.ppd").Status, 0);
    const TRun Fill = Run("fill lone.ppd lone.csv lone.ppf");
    ASSERT_EQ(Fill.Status, 0) << Fill.Err;
  }

  // Runs the tool with the print server at Server rather than the private one.
  TRun RunOn(const std::string& Server, const std::string& Args) const {
    const char* Private = std::getenv("CUPS_SERVER");
    const std::string Kept = Private ? Private : "";
    setenv("CUPS_SERVER", Server.c_str(), 1);
    const TRun R = Run(Args);
    if (Private)
      setenv("CUPS_SERVER", Kept.c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
    return R;
  }
};

// What comes out of the queue is the program's printout at real size on the paper asked for:
// the page, the frame and the cut marks, with the printable area that the program's printer has
// on that queue; the job asks for that paper, the copies and no scaling.
TEST_F(PrintQueueTest, QueueGetsTheLoneRowAtRealSize) {
  const struct {
    const char* Args;
    std::string Queue;
    QPageSize::PageSizeId Paper;
    QPageLayout::Orientation Orientation;
    const char* Media;
    int Copies;
  } Cases[] = {
      {"", kQueue, QPageSize::A4, QPageLayout::Landscape, "iso_a4_210x297mm", 1},
      {"--printer quillmark-second --paper Letter", kSecond, QPageSize::Letter,
       QPageLayout::Landscape, "na_letter_8.5x11in", 1},
      // The lone row fits across a portrait A3 page, but not across A4 or Letter.
      {"--printer=quillmark-second --paper=a3 --portrait --copies 3", kSecond, QPageSize::A3,
       QPageLayout::Portrait, "iso_a3_297x420mm", 3},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    const TRun R = Run(std::string("print lone.ppf ") + C.Args);
    ASSERT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    const std::string Job = JobOf(R);
    ASSERT_EQ(Job.substr(0, C.Queue.size() + 1), C.Queue + "-") << R.Out;

    const TLoneRow Row = Measure(JobPdf(Job));
    // Qt's paper sizes are whole points.
    QSizeF Paper = QPageSize(C.Paper).size(QPageSize::Point) * kMmPerPoint;
    if (C.Orientation == QPageLayout::Landscape) Paper.transpose();
    EXPECT_NEAR(Row.Width, Paper.width(), 0.01);
    EXPECT_NEAR(Row.Height, Paper.height(), 0.01);
    ExpectLoneRow(Row);
    // The panel's corner 10 mm inside the program's printable area.
    const QRectF Area = ProgramsArea(C.Queue, C.Paper, C.Orientation);
    EXPECT_NEAR(Row.Frame.Left, Area.left() + 10 + kLabelLeft - 0.5, 0.05);
    EXPECT_NEAR(Row.Frame.Top, Area.top() + 10 + kLabelTop - 0.5, 0.05);

    const std::string Asked = ReadFile(fs::path(QM_PRINT_JOBS) / (Job + ".txt"));
    EXPECT_NE(Asked.find("copies=" + std::to_string(C.Copies) + "\n"), std::string::npos) << Asked;
    EXPECT_NE(Asked.find(std::string("media=") + C.Media + " "), std::string::npos) << Asked;
    EXPECT_NE(Asked.find(" print-scaling=none "), std::string::npos) << Asked;
  }
}

// The calibration stored for a queue scales and shifts what that queue gets from the corner of
// the printable area, as Print does; another queue and an export of the same design keep the
// real size.
TEST_F(PrintQueueTest, TheQueuesCalibrationCorrectsItsPrintoutOnly) {
  const TRun Plain = Run("print lone.ppf");
  ASSERT_EQ(Plain.Status, 0) << Plain.Err;
  const TLoneRow Uncalibrated = Measure(JobPdf(JobOf(Plain)));

  ASSERT_EQ(Run("calibration --printer quillmark-pdf --x-scale 98").Status, 0);
  const TRun Scaled = Run("print lone.ppf");
  ASSERT_EQ(Scaled.Status, 0) << Scaled.Err;
  const TLoneRow Row = Measure(JobPdf(JobOf(Scaled)));
  EXPECT_NEAR(Row.Frame.Right - Row.Frame.Left, 226.38, 0.05);
  ExpectLoneRow(Row, 0.98, 1);

  const TRun Other = Run("print lone.ppf --printer quillmark-second");
  ASSERT_EQ(Other.Status, 0) << Other.Err;
  ExpectLoneRow(Measure(JobPdf(JobOf(Other))));
  ASSERT_EQ(Run("export lone.ppf exported.pdf").Status, 0);
  ExpectLoneRow(Measure(Dir / "exported.pdf"));

  ASSERT_EQ(Run("calibration --printer quillmark-pdf --x-offset 2.5 --y-offset -1").Status, 0);
  const TRun Shifted = Run("print lone.ppf");
  ASSERT_EQ(Shifted.Status, 0) << Shifted.Err;
  const TLoneRow Moved = Measure(JobPdf(JobOf(Shifted)));
  ExpectLoneRow(Moved, 0.98, 1);
  const QRectF Area = ProgramsArea(kQueue, QPageSize::A4, QPageLayout::Landscape);
  EXPECT_NEAR(Moved.Frame.Left, Area.left() + 2.5 + 0.98 * (Uncalibrated.Frame.Left - Area.left()),
              0.05);
  EXPECT_NEAR(Moved.Frame.Top, Uncalibrated.Frame.Top - 1, 0.05);
}

// Opens the document as the main window does, lets the screen view paint it, and prints it on
// the queue through the program's printer and job, calibrated for that queue.
void PrintAsTheProgramDoes(const fs::path& Document, const std::string& Queue) {
  TPatchPanel Panel;
  TPatchModel Model;
  TScreenViewer View;
  Model.PatchPanel = &Panel;
  Model.Viewer = &View;
  View.PatchModel = &Model;
  Model.OnDataChange = [&](TPatchModel*) { View.UpdateSize(); };
  Model.LoadFromFile(Document.string());
  ASSERT_TRUE(Model.Active());
  View.grab();

  QPrinter Printer(QPrinter::HighResolution);
  Printer.setPrinterName(QString::fromStdString(Queue));
  Printer.setPageSize(QPageSize(QPageSize::A4));
  Printer.setPageOrientation(QPageLayout::Landscape);
  TQPrinterJob Job(Printer, CalibrationFor(Printer));
  TPatchPrint Printout;
  Printout.PatchModel = &Model;
  Printout.PrintJob(Job, Panel);
}

// Waits until the queue has no job left to print, so that every job sent so far has been written.
void WaitIdle(const std::string& Queue) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < Deadline) {
    cups_job_t* Jobs = nullptr;
    const int Active =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &Jobs, Queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(Active, Jobs);
    if (Active <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << Queue << " still prints after half a minute";
}

// The job the program's printer has just sent to a queue (Qt does not say which it made): the
// newest of those written since Before, once the queue is idle.
std::string NewJobOf(const std::string& Queue, const std::set<std::string>& Before) {
  WaitIdle(Queue);
  std::string Newest;
  for (const std::string& Job : JobsOf(Queue))
    if (!Before.count(Job) && (Newest.empty() || Job.size() > Newest.size() ||
                               (Job.size() == Newest.size() && Job > Newest)))
      Newest = Job;
  return Newest;
}

// A job without calibration (the calibration page's) on the printer that has just printed a
// calibrated one comes out at real size: nothing of the calibration stays with the printer.
TEST_F(PrintQueueTest, APlainJobAfterACalibratedOneIsNotCalibrated) {
  ASSERT_TRUE(SaveCalibration(QString::fromStdString(kSecond), {0.98, 1.01, 1.5, -2}));
  TPatchPanel Panel;
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.LoadFromFile((Dir / "lone.ppf").string());
  ASSERT_TRUE(Model.Active());
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setPrinterName(QString::fromStdString(kSecond));
  Printer.setPageSize(QPageSize(QPageSize::A4));
  Printer.setPageOrientation(QPageLayout::Landscape);
  TPatchPrint Printout;
  Printout.PatchModel = &Model;
  WaitIdle(kSecond);  // a late job of an earlier test is not taken for this one's
  std::set<std::string> Before = JobsOf(kSecond);
  {
    TQPrinterJob Calibrated(Printer, CalibrationFor(Printer));
    Printout.PrintJob(Calibrated, Panel);
  }
  const std::string First = NewJobOf(kSecond, Before);
  ASSERT_FALSE(First.empty());
  ExpectLoneRow(Measure(JobPdf(First)), 0.98, 1.01);
  Before = JobsOf(kSecond);
  {
    TQPrinterJob Plain(Printer);
    Printout.PrintJob(Plain, Panel);
  }
  const std::string Second = NewJobOf(kSecond, Before);
  ASSERT_FALSE(Second.empty());
  ExpectLoneRow(Measure(JobPdf(Second)));
  ASSERT_TRUE(SaveCalibration(QString::fromStdString(kSecond), {}));
}

// The tool prints what the program prints on the same queue with the same calibration: every
// path, pen and glyph in the same place.
TEST_F(PrintQueueTest, ToolAndProgramPrintTheSameOnAQueue) {
  ASSERT_TRUE(SaveCalibration(QString::fromStdString(kSecond), {0.98, 1.01, 1.5, -2}));
  const std::set<std::string> Before = JobsOf(kSecond);
  PrintAsTheProgramDoes(Dir / "lone.ppf", kSecond);
  // Qt's print engine does not say which job it made: the new one is the program's.
  std::set<std::string> Program;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < Deadline) {
    Program.clear();
    for (const std::string& Job : JobsOf(kSecond))
      if (!Before.count(Job)) Program.insert(Job);
    if (!Program.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(Program.size(), 1u);
  const TRun R = Run("print lone.ppf --printer quillmark-second");
  ASSERT_EQ(R.Status, 0) << R.Err;

  const std::vector<TPage> Tool = ReadTrace(QString::fromStdString(JobPdf(JobOf(R)).string()));
  const std::vector<TPage> Qt =
      ReadTrace(QString::fromStdString(JobPdf(*Program.begin()).string()));
  ASSERT_EQ(Tool.size(), 1u);
  ASSERT_EQ(Qt.size(), 1u);
  EXPECT_NEAR(Tool[0].Width, Qt[0].Width, 0.01);
  EXPECT_NEAR(Tool[0].Height, Qt[0].Height, 0.01);
  ASSERT_EQ(Tool[0].Items.size(), Qt[0].Items.size());
  for (size_t I = 0; I < Qt[0].Items.size(); ++I) {
    const test::TItem &T = Tool[0].Items[I], &P = Qt[0].Items[I];
    SCOPED_TRACE("operation " + std::to_string(I) + ", " + P.Kind + " " + P.Text);
    EXPECT_EQ(T.Kind, P.Kind);
    EXPECT_EQ(T.Text, P.Text);
    EXPECT_NEAR(T.LineWidth, P.LineWidth, 1e-3);
    ASSERT_EQ(T.Points.size(), P.Points.size());
    for (size_t K = 0; K < P.Points.size(); ++K) EXPECT_NEAR(T.Points[K], P.Points[K], 0.01);
  }
  // Both are calibrated: the frame is 98 % of 231 mm across, 101 % of 13 mm down.
  ExpectLoneRow(Measure(JobPdf(JobOf(R))), 0.98, 1.01);
}

// The state of a job as the print server has it.
ipp_jstate_t JobState(const std::string& Queue, int Id) {
  cups_job_t* Jobs = nullptr;
  const int Count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &Jobs, Queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  ipp_jstate_t State = static_cast<ipp_jstate_t>(0);
  for (int I = 0; I < Count; ++I)
    if (Jobs[I].id == Id) State = Jobs[I].state;
  cupsFreeJobs(Count, Jobs);
  return State;
}

// A stopped queue takes the job and holds it: the tool says so and succeeds, and nothing is
// printed yet.
TEST_F(PrintQueueTest, AStoppedQueueHoldsTheJob) {
  const TRun R = Run("print lone.ppf --printer quillmark-stopped");
  ASSERT_EQ(R.Status, 0) << R.Err;
  const std::string Job = JobOf(R);
  ASSERT_FALSE(Job.empty()) << R.Out;
  EXPECT_NE(R.Err.find("quillmark-ppd: warning: printer \"quillmark-stopped\" is stopped"),
            std::string::npos)
      << R.Err;
  EXPECT_NE(R.Err.find("job " + Job + " waits in its queue"), std::string::npos) << R.Err;
  EXPECT_EQ(JobState("quillmark-stopped", std::stoi(Job.substr(Job.rfind('-') + 1))),
            IPP_JSTATE_PENDING);
  EXPECT_FALSE(fs::exists(fs::path(QM_PRINT_JOBS) / (Job + ".pdf")));
}

// A print server that takes connections and never answers.
class TSilentServer {
 public:
  explicit TSilentServer(const fs::path& Socket) {
    FSocket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    Socket.string().copy(Address.sun_path, sizeof Address.sun_path - 1);
    EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    EXPECT_EQ(listen(FSocket, 8), 0);
  }
  ~TSilentServer() { close(FSocket); }
  TSilentServer(const TSilentServer&) = delete;
  TSilentServer& operator=(const TSilentServer&) = delete;

 private:
  int FSocket = -1;
};

// Nothing is printed, with a message and exit status 1, where no queue takes the job: a queue
// that rejects jobs, a name no queue has, no print system, and one that never answers (the
// deadline ends the wait).
TEST_F(PrintQueueTest, WhereNoQueueTakesTheJobNothingIsPrinted) {
  const TSilentServer Silent(Dir / "silent.sock");
  const struct {
    std::string Server;  // empty: the private one
    const char* Args;
    std::string Message;
  } Cases[] = {
      {"", "--printer quillmark-rejecting",
       "quillmark-ppd: printer \"quillmark-rejecting\" does not accept jobs"},
      {"", "--printer nowhere", "quillmark-ppd: there is no printer \"nowhere\""},
      {(Dir / "none.sock").string(), "",
       "quillmark-ppd: the print system does not answer at " + (Dir / "none.sock").string()},
      {(Dir / "silent.sock").string(), "--printer quillmark-pdf",
       "quillmark-ppd: the print system at " + (Dir / "silent.sock").string() +
           " gave no answer within 10 seconds"},
  };
  const std::set<std::string> Rejected = JobsOf("quillmark-rejecting");
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args + (" on " + C.Server));
    const std::string Args = std::string("print lone.ppf ") + C.Args;
    const TRun R = C.Server.empty() ? Run(Args) : RunOn(C.Server, Args);
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err.rfind(C.Message, 0), 0u) << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << R.Err;
  }
  EXPECT_EQ(JobsOf("quillmark-rejecting"), Rejected);
}

// The queues one a line, the default one marked; no print system is a fault.
TEST_F(PrintQueueTest, PrintersListsTheQueuesAndTheDefault) {
  const TRun R = Run("printers");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out,
            "quillmark-pdf (default)\nquillmark-rejecting\nquillmark-second\nquillmark-stopped\n"
            "quillmark-tape180\nquillmark-tape360\nquillmark-tapedymo\n");
  const TRun None = RunOn((Dir / "none.sock").string(), "printers");
  EXPECT_EQ(None.Status, 1);
  EXPECT_EQ(None.Out, "");
  EXPECT_NE(None.Err.find("does not answer"), std::string::npos) << None.Err;
}

std::string Shown(const std::string& Printer, const char* X, const char* Y, const char* Dx,
                  const char* Dy) {
  return "printer " + Printer + "\nx-scale " + X + " %\ny-scale " + Y + " %\nx-offset " + Dx +
         " mm\ny-offset " + Dy + " mm\n";
}

// The calibration command keeps the very settings Printer Setup keeps: what one stores, the
// other shows. Values not given stay; --reset forgets them.
TEST_F(PrintQueueTest, CalibrationIsTheOneOfPrinterSetup) {
  const QString Queue = QString::fromStdString(kQueue);
  TRun R = Run("calibration --printer quillmark-pdf");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, Shown(kQueue, "100", "100", "0", "0"));

  R = Run("calibration --printer quillmark-pdf --x-scale 98.5 --y-offset -1.5");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  EXPECT_EQ(R.Out, Shown(kQueue, "98.5", "100", "0", "-1.5"));
  EXPECT_EQ(LoadCalibration(Queue), (TPrinterCalibration{0.985, 1, 0, -1.5}));

  R = Run("calibration --printer=quillmark-pdf --y-scale=101.25 --x-offset 0.5");
  EXPECT_EQ(R.Out, Shown(kQueue, "98.5", "101.25", "0.5", "-1.5"));

  ASSERT_TRUE(SaveCalibration(Queue, {1.01, 0.99, -3, 4}));
  EXPECT_EQ(Run("calibration --printer quillmark-pdf").Out, Shown(kQueue, "101", "99", "-3", "4"));

  R = Run("calibration --printer quillmark-pdf --reset");
  EXPECT_EQ(R.Out, Shown(kQueue, "100", "100", "0", "0"));
  EXPECT_TRUE(LoadCalibration(Queue).IsNone());

  // The print system takes the name in any letter case, and so does the calibration: stored for
  // "QUILLMARK-PDF", it is the one a print to quillmark-pdf gets.
  R = Run("calibration --printer QUILLMARK-PDF --x-scale 98");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  EXPECT_EQ(LoadCalibration(Queue), (TPrinterCalibration{0.98, 1, 0, 0}));
  EXPECT_EQ(Run("calibration --printer Quillmark-Pdf").Out, Shown(kQueue, "98", "100", "0", "0"));
  ASSERT_TRUE(SaveCalibration(Queue, {}));

  // A name the print system does not know is kept all the same, with a warning.
  R = Run("calibration --printer Typo --x-scale 99");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Err,
            "quillmark-ppd: warning: there is no printer \"Typo\"; its calibration is kept for "
            "when there is\n");
  EXPECT_EQ(LoadCalibration("Typo").ScaleX, 0.99);
}

// Command lines the print commands refuse, with exit status 2, before anything is printed or
// stored.
TEST_F(PrintQueueTest, RefusesWrongCommandLines) {
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {
      {"print", "print takes one DOCUMENT.ppf"},
      {"print lone.ppf lone.ppf", "print takes one DOCUMENT.ppf"},
      {"print lone.ppf --copies 0", "--copies needs a whole number from 1 to 999"},
      {"print lone.ppf --copies 1000", "--copies needs a whole number from 1 to 999"},
      {"print lone.ppf --copies=two", "--copies needs a whole number from 1 to 999"},
      {"print lone.ppf --paper B5", "unknown paper 'B5' (A4, Letter or A3)"},
      {"print lone.ppf --printer", "--printer needs a value"},
      {"print lone.ppf --dpi 300", "unknown option '--dpi'"},
      {"printers quillmark-pdf", "printers takes no arguments"},
      {"calibration --x-scale 98", "calibration needs --printer NAME"},
      {"calibration --printer quillmark-pdf --x-scale 201",
       "--x-scale needs a number of per cent from 50 to 200"},
      {"calibration --printer quillmark-pdf --y-scale 49.9",
       "--y-scale needs a number of per cent from 50 to 200"},
      {"calibration --printer quillmark-pdf --x-offset 50.5",
       "--x-offset needs a number of millimetres from -50 to 50"},
      {"calibration --printer quillmark-pdf --y-offset 1,5",
       "--y-offset needs a number of millimetres from -50 to 50"},
      {"calibration --printer quillmark-pdf --x-scale nan",
       "--x-scale needs a number of per cent from 50 to 200"},
      {"calibration --printer quillmark-pdf --reset --x-scale 99", "--reset takes no values"},
      {"calibration --printer quillmark-pdf lone.ppf",
       "calibration takes no file; name the printer with --printer"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Args);
    const TRun R = Run(C.Args);
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err.rfind(std::string("quillmark-ppd: ") + C.Message + "\n", 0), 0u) << R.Err;
  }
  EXPECT_TRUE(LoadCalibration(QString::fromStdString(kQueue)).IsNone());
}

// The print dialog starts with the printer last printed on, as long as the print system has it;
// the paper and orientation stay.
TEST_F(PrintQueueTest, TheProgramStartsWithThePrinterLastUsed) {
  QPrinter Used(QPrinter::HighResolution);
  Used.setPrinterName(QString::fromStdString(kSecond));
  RememberPrinter(Used);
  QPrinter Next(QPrinter::HighResolution);
  Next.setPageOrientation(QPageLayout::Landscape);
  ASSERT_EQ(Next.printerName().toStdString(), kQueue) << "the server's default";
  SelectLastPrinter(Next);
  EXPECT_EQ(Next.printerName().toStdString(), kSecond);
  EXPECT_EQ(Next.outputFormat(), QPrinter::NativeFormat);
  EXPECT_EQ(Next.pageLayout().orientation(), QPageLayout::Landscape);

  // Printing to a file leaves the printer last used as it was.
  QPrinter File(QPrinter::HighResolution);
  File.setOutputFileName(QString::fromStdString((Dir / "out.pdf").string()));
  RememberPrinter(File);
  QPrinter Third(QPrinter::HighResolution);
  SelectLastPrinter(Third);
  EXPECT_EQ(Third.printerName().toStdString(), kSecond);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// On a queue whose driver has a default paper (A4 here), Print and the calibration page keep the
// page setup's paper and orientation: Qt's print dialog hands back the queue's default unless its
// page properties were opened. Printer Setup then shows what was printed.
TEST_F(PrintQueueTest, PrintKeepsThePageSetupOnAQueue) {
  TPatchPanel Panel;
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  Model.LoadFromFile((Dir / "lone.ppf").string());
  ASSERT_TRUE(Model.Active());
  QPrinter Printer(QPrinter::HighResolution);
  ASSERT_EQ(Printer.printerName().toStdString(), kQueue);
  QPrintDialog Dialog(&Printer);
  QPageSetupDialog Setup(&Printer);
  TPatchPrint Print;
  Print.PatchModel = &Model;
  Print.PrintDialog = &Dialog;
  Print.SetupDialog = &Setup;
  Print.RunDialog = [](QDialog& D) {
    D.show();
    D.accept();
    return true;
  };
  std::vector<std::string> Printed;
  const auto Page = [](const QPrinter& P) {
    return P.pageLayout().pageSize().key().toStdString() +
           (P.pageLayout().orientation() == QPageLayout::Portrait ? " portrait" : " landscape");
  };
  Print.CreateJob = [&](QPrinter& P) {
    Printed.push_back(Page(P));
    return std::make_unique<TFakeJob>();
  };
  Print.CreatePlainJob = Print.CreateJob;
  for (const auto& [Size, Orientation] : {std::pair{QPageSize::Letter, QPageLayout::Portrait},
                                          std::pair{QPageSize::A3, QPageLayout::Landscape},
                                          std::pair{QPageSize::Letter, QPageLayout::Landscape}}) {
    Printer.setPageSize(QPageSize(Size));
    Printer.setPageOrientation(Orientation);
    const std::string Set = Page(Printer);
    Printed.clear();
    ASSERT_TRUE(Print.Print());
    ASSERT_TRUE(Print.PrintCalibrationPage());
    EXPECT_EQ(Printed, (std::vector<std::string>{Set, Set}));
    ASSERT_TRUE(Print.PrinterSetup());
    EXPECT_EQ(Page(Printer), Set) << "Printer Setup shows what was printed";
  }
}

}  // namespace
}  // namespace qm
