// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DocumentPrint.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPageLayout>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "cli/DocumentExport.h"
#include "cli/DocumentLint.h"
#include "cli/ToolDocument.h"
#include "core/Settings.h"
#include "core/Stream.h"
#include "model/DesignCheck.h"
#include "print/PrinterCalibration.h"
#include "print/Printout.h"
#include "print/PrintoutExport.h"
#include "print/TapePrintout.h"

namespace qm {
namespace {

// Carries out the print, printers and calibration commands: the Parse functions turn arguments
// into options, and PrintDocument, ListPrinters and RunCalibration act on them and return an exit
// status. A print loads the document, tells its design problems, finds the queue and then either
// goes to PrintOnTape or becomes a PDF made with the queue's layout and calibration. Print and
// PrintOnTape report failure by throwing, and PrintDocument turns that into messages and a status.
// What RunCalibration stores under a queue's name is what Print later loads under that name, so
// both use the name as the print system gives it.
void PrintOnTape(const TPrintOptions& Options, TToolDocument& Read, const TPrintServer& Server,
                 const TQueue& Queue, const TTapePrinter& Printer, std::ostream& Out,
                 std::ostream& Err) {
  // Only a width asked for can be missing: the kept one gives way to the PPD's default.
  const TTapeMedia* Media = ChosenTape(Printer, Queue.Name, Options.TapeMm);
  if (!Media)
    throw EPrintSystem{"printer \"" + Queue.Name + "\" has no " + TapeWidthText(Options.TapeMm) +
                       " mm tape (" + Printer.Widths() + ")"};
  // TellProblems stands first in the condition so that the tape's problems are reported with or
  // without Strict. The fault carries no text because the problems have already been written.
  if (TellProblems(CheckTape(Read.Model, *Media), Options.Document, Err) > 0 && Options.Strict)
    throw TToolFault{};
  // One document can become several jobs, so each job number gets its own line. The sheet entry
  // holds pointers into Read, which the caller keeps alive during the call.
  const std::vector<int> Jobs =
      SubmitTape(Server, Queue, *Media, {{Options.Document, &Read.Panel, &Read.Model}},
                 Options.Copies, ExtractFileName(Options.Document));
  for (const int Job : Jobs)
    Out << "Sent to \"" << Queue.Name << "\" as job " << Queue.Name << '-' << Job << ".\n";
}

void Print(const TPrintOptions& Options, std::ostream& Out, std::ostream& Err) {
  TToolDocument Read(Options.Document, Err);
  // The check below needs a QGuiApplication, so App is held until Print returns.
  const std::unique_ptr<QGuiApplication> App = StartApplication();
  // Told as lint tells them, before any paper is used.
  TellProblemsFirst(Read.Model, Options.Document, Options.Strict, Err);

  const TPrintServer Server;
  // Options.Printer may be empty for the default queue, so everything after this uses Queue.Name.
  const TQueue Queue = AcceptingQueue(Server, Options.Printer);
  const std::string& Name = Queue.Name;
  // A tape printer takes its own path, in which --paper, --portrait and the stored calibration
  // play no part.
  if (const std::optional<TTapePrinter> Tape = TapePrinterOf(QueuePpd(Server, Name))) {
    PrintOnTape(Options, Read, Server, Queue, *Tape, Out, Err);
    return;
  }
  // Only a queue that is no tape printer gets here, so a tape width asked for is refused rather
  // than ignored; 0 means none was given.
  if (Options.TapeMm > 0) throw EPrintSystem{"printer \"" + Name + "\" is not a tape printer"};
  std::string Media;
  // Media is filled in along with the layout and goes with the job below, so that the queue uses
  // the paper the PDF was laid out for.
  const QPageLayout Layout = QueueLayout(Server, Queue, Options.Paper, Options.Portrait, Media);
  const TPrinterCalibration Calibration = LoadCalibration(QString::fromStdString(Name));
  QByteArray Pdf;
  try {
    Pdf = PrinterPdf(Layout, Calibration, Read.Panel, &Read.Model);
  } catch (const EPrinterError& E) {
    throw TToolFault{Options.Document, std::string("cannot be printed: ") + E.what()};
  }
  const int Job = Submit(Server, Queue, ExtractFileName(Options.Document), Pdf, Options.Copies,
                         {{"media", Media}});
  Out << "Sent to \"" << Name << "\" as job " << Name << '-' << Job << ".\n";

  // A stopped queue takes jobs and keeps them; the user must know that nothing comes out yet.
  std::optional<TQueue> Now;
  // The job is already in the queue, so a failure of this second look must not reach
  // PrintDocument: it would end in a failing status, and a script might print again.
  try {
    Now = FindQueue(Server, Name);
  } catch (const EPrintSystem&) {
    // The job is taken all the same.
  }
  if (Now && Now->State == IPP_PSTATE_STOPPED)
    Err << "quillmark-ppd: warning: printer \"" << Name << "\" is stopped" << StateMessage(*Now)
        << "; job " << Name << '-' << Job
        << " waits in its queue until the printer is started again (cupsenable)\n";
}

// ---- Arguments ----

int CopiesOf(const std::string& Text) {
  const std::string Range = "--copies needs a whole number from 1 to " + std::to_string(kMaxCopies);
  // At most three digits get through, so std::stoi cannot overflow and the largest value is 999,
  // the same as kMaxCopies. The length sets the upper limit here: a larger kMaxCopies needs this
  // test changed too. "007" gives 7, "1000" is refused.
  if (Text.empty() || Text.size() > 3 || Text.find_first_not_of("0123456789") != std::string::npos)
    throw TUsageError(Range);
  const int Copies = std::stoi(Text);
  if (Copies < 1) throw TUsageError(Range);
  return Copies;
}

// A decimal number with '.' as its point, within [Min, Max].
double NumberOf(const std::string& Option, const std::string& Text, double Min, double Max,
                const char* Unit) {
  std::ostringstream Range;
  Range << Option << " needs a number of " << Unit << " from " << Min << " to " << Max;
  // Keeps out forms that strtod would take by itself: leading blanks, "inf", "nan", hexadecimal
  // and exponents such as "1e2".
  if (Text.empty() || Text.find_first_not_of("+-.0123456789") != std::string::npos)
    throw TUsageError(Range.str());
  char* End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  // The whole text must have been read: "1.2.3" stops after "1.2", and a lone "-" reads nothing.
  // Both limits are themselves allowed.
  if (End != Text.c_str() + Text.size() || !std::isfinite(Value) || Value < Min || Value > Max)
    throw TUsageError(Range.str());
  return Value;
}

// Ten digits hide the rounding of a scale turned back into per cent: 1.1 * 100 is slightly more
// than 110 as a double, but is written as 110.
std::string Number(double Value) {
  std::ostringstream Text;
  Text.precision(10);
  // No "-0".
  Text << (Value == 0 ? 0.0 : Value);
  return Text.str();
}

// Whether the print system knows the queue; also true when it cannot be asked.
// The name the print system gives the queue typed as Name (it takes names in any letter case);
// Name itself when the print system cannot be asked; none when it has no such queue.
std::optional<std::string> ServerName(const std::string& Name) {
  try {
    const TPrintServer Server;
    if (const std::optional<TQueue> Queue = FindQueue(Server, Name)) return Queue->Name;
    return std::nullopt;
  } catch (const EPrintSystem&) {
    // No answer is not the same as no such queue: with the typed name returned, RunCalibration
    // goes on without its warning.
    return Name;
  }
}

}  // namespace

TPrintOptions ParsePrintArguments(const std::vector<std::string>& Args) {
  TPrintOptions Options;
  // The function handles one argument at a time and returns false for what is not an option of
  // print, leaving that to ParseArguments. An option given twice keeps its last value.
  const std::vector<std::string> Files = ParseArguments(Args, Options.Help, [&](size_t& I) {
    std::string Value;
    if (Args[I] == "--portrait") {
      Options.Portrait = true;
    } else if (Args[I] == "--strict") {
      Options.Strict = true;
    } else if (TakesValue(Args, I, "--printer", Value)) {
      if (Value.empty()) throw TUsageError("--printer needs a printer's name");
      Options.Printer = Value;
    } else if (TakesValue(Args, I, "--copies", Value)) {
      Options.Copies = CopiesOf(Value);
    } else if (TakesValue(Args, I, "--paper", Value)) {
      Options.Paper = PaperNamed(Value);
    } else if (TakesValue(Args, I, "--tape", Value)) {
      Options.TapeMm = TapeWidthOf(Value);
    } else {
      return false;
    }
    return true;
  });
  // Comes before the count of files, so that --help works without a document.
  if (Options.Help) return Options;
  if (Files.size() != 1) throw TUsageError("print takes one DOCUMENT.ppf");
  Options.Document = Files[0];
  return Options;
}

int PrintDocument(const TPrintOptions& Options, std::ostream& Out, std::ostream& Err) {
  // EPrintSystem is turned into a TToolFault inside the call, so that RunReported meets it as a
  // fault of the tool and not of the document.
  return RunReported(Options.Document, Err, [&] {
    try {
      Print(Options, Out, Err);
    } catch (const EPrintSystem& E) {
      throw TToolFault{"quillmark-ppd", E.Message};
    }
  });
}

bool ParsePrintersArguments(const std::vector<std::string>& Args) {
  // The first argument decides: it either asks for help or is refused. Without arguments the
  // result is false.
  for (const std::string& Arg : Args) {
    if (Arg == "-h" || Arg == "--help") return true;
    throw TUsageError("printers takes no arguments");
  }
  return false;
}

int ListPrinters(std::ostream& Out, std::ostream& Err) {
  try {
    const TPrintServer Server;
    const TQueues Found = Queues(Server);
    // Having no printer is not a failure: the note goes to Err, Out stays empty for scripts, and
    // the status is 0.
    if (Found.Names.empty()) Err << "quillmark-ppd: no printer is set up\n";
    for (const std::string& Name : Found.Names)
      Out << Name << (Name == Found.Default ? " (default)" : "") << '\n';
  } catch (const EPrintSystem& E) {
    Err << "quillmark-ppd: " << E.Message << '\n';
    return 1;
  }
  return 0;
}

TCalibrationOptions ParseCalibrationArguments(const std::vector<std::string>& Args) {
  TCalibrationOptions Options;
  // The options are in per cent while the limits are stored as factors, so the limits are
  // multiplied by 100 here.
  const double MinPercent = kMinCalibrationScale * 100, MaxPercent = kMaxCalibrationScale * 100;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    std::string Value;
    if (Arg == "-h" || Arg == "--help") {
      Options.Help = true;
      return Options;
    }
    if (Arg == "--reset") {
      Options.Reset = true;
    } else if (TakesValue(Args, I, "--printer", Value)) {
      if (Value.empty()) throw TUsageError("--printer needs a printer's name");
      Options.Printer = Value;
    } else if (TakesValue(Args, I, "--x-scale", Value)) {
      Options.ScaleX = NumberOf("--x-scale", Value, MinPercent, MaxPercent, "per cent");
    } else if (TakesValue(Args, I, "--y-scale", Value)) {
      Options.ScaleY = NumberOf("--y-scale", Value, MinPercent, MaxPercent, "per cent");
    } else if (TakesValue(Args, I, "--x-offset", Value)) {
      Options.OffsetX = NumberOf("--x-offset", Value, -kMaxCalibrationOffset, kMaxCalibrationOffset,
                                 "millimetres");
    } else if (TakesValue(Args, I, "--y-offset", Value)) {
      Options.OffsetY = NumberOf("--y-offset", Value, -kMaxCalibrationOffset, kMaxCalibrationOffset,
                                 "millimetres");
    } else if (Arg.size() > 1 && Arg[0] == '-') {
      // A lone "-" does not count as an option and gets the message about files below.
      throw TUsageError("unknown option '" + Arg + "'");
    } else {
      throw TUsageError("calibration takes no file; name the printer with --printer");
    }
  }
  if (Options.Printer.empty()) throw TUsageError("calibration needs --printer NAME");
  // Tests whether a value was given, not what it is, so --reset with --x-offset 0 is refused as
  // well.
  if (Options.Reset && (Options.ScaleX || Options.ScaleY || Options.OffsetX || Options.OffsetY))
    throw TUsageError("--reset takes no values");
  return Options;
}

int RunCalibration(const TCalibrationOptions& Options, std::ostream& Out, std::ostream& Err) {
  const std::optional<std::string> Known = ServerName(Options.Printer);
  // For an unknown queue the name is kept as typed.
  const QString Name = QString::fromStdString(Known.value_or(Options.Printer));
  TPrinterCalibration C = LoadCalibration(Name);
  if (Options.Changes()) {
    // A typing mistake would otherwise keep a calibration that no printer ever gets.
    if (!Known)
      Err << "quillmark-ppd: warning: there is no printer \"" << Options.Printer
          << "\"; its calibration is kept for when there is\n";
    if (Options.Reset) C = {};
    // Per cent becomes a factor, so 101.5 is stored as 1.015; offsets stay in millimetres.
    if (Options.ScaleX) C.ScaleX = *Options.ScaleX / 100;
    if (Options.ScaleY) C.ScaleY = *Options.ScaleY / 100;
    if (Options.OffsetX) C.OffsetX = *Options.OffsetX;
    if (Options.OffsetY) C.OffsetY = *Options.OffsetY;
    if (!SaveCalibration(Name, C)) {
      Err << "quillmark-ppd: the calibration cannot be stored: "
          << ProgramSettings().fileName().toStdString() << " cannot be written\n";
      return 1;
    }
    // Read back so that the output shows what was stored. Without changes, the calibration loaded
    // at the start is shown and nothing is saved.
    C = LoadCalibration(Name);
  }
  Out << "printer " << Name.toStdString() << '\n'
      << "x-scale " << Number(C.ScaleX * 100) << " %\n"
      << "y-scale " << Number(C.ScaleY * 100) << " %\n"
      << "x-offset " << Number(C.OffsetX) << " mm\n"
      << "y-offset " << Number(C.OffsetY) << " mm\n";
  return 0;
}

}  // namespace qm
