// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintSystem.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "print/PrinterCalibration.h"
#include "print/PrintoutExport.h"
#include "print/TapePrintout.h"

namespace qm {

namespace {

std::string LastCupsError() {
  const char* Text = cupsLastErrorString();
  return Text && *Text ? Text : "no answer";
}

}  // namespace

namespace {

using TAnswer = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// Sends a request on the server's connection and gives its answer; null with NotFound set when
// the server has no such object. Throws EPrintSystem when there is no answer in time. (libcups's
// own look-ups fall back to connections of their own, which wait a minute and more.)
TAnswer Ask(const TPrintServer& Server, ipp_t* Request, bool* NotFound = nullptr) {
  TAnswer Answer(cupsDoRequest(Server.Http(), Request, "/"), ippDelete);
  const ipp_status_t Status = cupsLastError();
  if (NotFound && (*NotFound = Status == IPP_STATUS_ERROR_NOT_FOUND))
    return TAnswer(nullptr, ippDelete);
  const std::string Where = std::string("the print system at ") + cupsServer();
  if (!Answer && httpError(Server.Http()) == ETIMEDOUT)
    throw EPrintSystem{Where + " gave no answer within " +
                       std::to_string(kPrintSystemDeadlineMs / 1000) + " seconds"};
  if (!Answer) throw EPrintSystem{Where + " gave no answer: " + LastCupsError()};
  if (Status > IPP_STATUS_OK_EVENTS_COMPLETE)
    throw EPrintSystem{Where + " refused the request: " + LastCupsError()};
  return Answer;
}

ipp_t* NewRequest(ipp_op_t Operation, std::initializer_list<const char*> Wanted) {
  ipp_t* Request = ippNewRequest(Operation);
  const std::vector<const char*> Names(Wanted);
  ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(Names.size()), nullptr, Names.data());
  return Request;
}

std::string Text(ipp_t* Answer, const char* Name) {
  ipp_attribute_t* A = ippFindAttribute(Answer, Name, IPP_TAG_ZERO);
  const char* Value = A ? ippGetString(A, 0, nullptr) : nullptr;
  return Value ? Value : "";
}

}  // namespace

// The queue of that name; none when the print system has no such queue.
std::optional<TQueue> FindQueue(const TPrintServer& Server, const std::string& Name) {
  ipp_t* Request = NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES,
                              {"printer-name", "printer-uri-supported", "printer-state",
                               "printer-is-accepting-jobs", "printer-state-message"});
  char Uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", Name.c_str());
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
  bool NotFound = false;
  const TAnswer Answer = Ask(Server, Request, &NotFound);
  if (NotFound) return std::nullopt;
  TQueue Queue;
  Queue.Name = Text(Answer.get(), "printer-name");
  if (Queue.Name.empty()) Queue.Name = Name;
  Queue.Uri = Text(Answer.get(), "printer-uri-supported");
  if (Queue.Uri.empty()) Queue.Uri = Uri;
  if (ipp_attribute_t* A = ippFindAttribute(Answer.get(), "printer-state", IPP_TAG_ENUM))
    Queue.State = static_cast<ipp_pstate_t>(ippGetInteger(A, 0));
  if (ipp_attribute_t* A =
          ippFindAttribute(Answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
    Queue.Accepting = ippGetBoolean(A, 0);
  Queue.Message = Text(Answer.get(), "printer-state-message");
  return Queue;
}

namespace {

std::string DefaultQueue(const TPrintServer& Server) {
  bool NotFound = false;
  const TAnswer Answer =
      Ask(Server, NewRequest(IPP_OP_CUPS_GET_DEFAULT, {"printer-name"}), &NotFound);
  return NotFound ? "" : Text(Answer.get(), "printer-name");
}

}  // namespace

TQueues Queues(const TPrintServer& Server) {
  TQueues Result;
  bool NotFound = false;
  const TAnswer Answer =
      Ask(Server, NewRequest(IPP_OP_CUPS_GET_PRINTERS, {"printer-name"}), &NotFound);
  for (ipp_attribute_t* A = Answer ? ippFirstAttribute(Answer.get()) : nullptr; A;
       A = ippNextAttribute(Answer.get()))
    if (const char* Name = ippGetName(A); Name && std::string_view(Name) == "printer-name")
      Result.Names.emplace_back(ippGetString(A, 0, nullptr));
  std::sort(Result.Names.begin(), Result.Names.end());
  Result.Default = DefaultQueue(Server);
  return Result;
}

// The queue a job goes to: the one named, or the user's default (LPDEST, PRINTER, as lp takes
// them), or the print system's. Throws EPrintSystem when there is none.
TQueue ChooseQueue(const TPrintServer& Server, const std::string& Name) {
  std::string Chosen = Name;
  for (const char* Variable : {"LPDEST", "PRINTER"})
    if (const char* Value = std::getenv(Variable); Chosen.empty() && Value && *Value)
      Chosen = Value;
  if (Chosen.empty()) Chosen = DefaultQueue(Server);
  if (Chosen.empty()) {
    if (Queues(Server).Names.empty()) throw EPrintSystem{"no printer is set up"};
    throw EPrintSystem{"there is no default printer; name one with --printer"};
  }
  if (std::optional<TQueue> Queue = FindQueue(Server, Chosen)) return *Queue;
  throw EPrintSystem{"there is no printer \"" + Chosen + "\" (quillmark-ppd printers lists them)"};
}

std::string StateMessage(const TQueue& Queue) {
  return Queue.Message.empty() ? "" : " (" + Queue.Message + ")";
}

EPrintSystem NotAccepting(const TQueue& Queue) {
  return {"printer \"" + Queue.Name + "\" does not accept jobs" + StateMessage(Queue) +
          "; cupsaccept lets it take them again"};
}

// The queue a job goes to, as ChooseQueue chooses it; throws EPrintSystem when it takes no jobs.
TQueue AcceptingQueue(const TPrintServer& Server, const std::string& Name) {
  TQueue Queue = ChooseQueue(Server, Name);
  if (!Queue.Accepting) throw NotAccepting(Queue);
  return Queue;
}

namespace {

struct TMedia {
  const char* Pwg;  // the name the print system knows the size by
  QPageSize::PageSizeId Id;
};
constexpr TMedia kMedia[] = {{"iso_a4_210x297mm", QPageSize::A4},
                             {"na_letter_8.5x11in", QPageSize::Letter},
                             {"iso_a3_297x420mm", QPageSize::A3}};

}  // namespace

// The paper on that queue as the program's printer lays it out: the chosen size in the chosen
// orientation, with the margins the queue gives that size. Qt's printer keeps the margins of the
// upright sheet for a landscape page as they are, so they are not turned here either.
QPageLayout QueueLayout(const TPrintServer& Server, const TQueue& Queue,
                        QPageSize::PageSizeId Paper, bool Portrait, std::string& MediaName) {
  const char* Pwg = kMedia[0].Pwg;
  for (const TMedia& M : kMedia)
    if (M.Id == Paper) Pwg = M.Pwg;
  const QPageSize Size(Paper);
  // The queue as libcups's destinations know it: by its address on this server.
  cups_dest_t Dest{};
  Dest.name = const_cast<char*>(Queue.Name.c_str());
  Dest.num_options = cupsAddOption("printer-uri-supported", Queue.Uri.c_str(), 0, &Dest.options);
  cups_dinfo_t* Info = cupsCopyDestInfo(Server.Http(), &Dest);
  cups_size_t Media{};
  const bool Known = Info && cupsGetDestMediaByName(Server.Http(), &Dest, Info, Pwg,
                                                    CUPS_MEDIA_FLAGS_DEFAULT, &Media);
  if (Info) cupsFreeDestInfo(Info);
  cupsFreeOptions(Dest.num_options, Dest.options);
  if (!Known)
    throw EPrintSystem{"printer \"" + Queue.Name + "\" has no " + Size.name().toStdString() +
                       " paper"};
  MediaName = Media.media;
  // Hundredths of a millimetre.
  const QMarginsF Margins(Media.left / 100.0, Media.top / 100.0, Media.right / 100.0,
                          Media.bottom / 100.0);
  return QPageLayout(Size, Portrait ? QPageLayout::Portrait : QPageLayout::Landscape, Margins,
                     QPageLayout::Millimeter);
}

// Hands the PDF to the queue as one job, as lp would, with the options given; returns the job's
// number.
int Submit(const TPrintServer& Server, const TQueue& Dest, const std::string& Title,
           const QByteArray& Pdf, int Copies, const TJobOptions& Options) {
  cups_option_t* JobOptions = nullptr;
  int Count = 0;
  for (const auto& [Name, Value] : Options)
    Count = cupsAddOption(Name.c_str(), Value.c_str(), Count, &JobOptions);
  Count = cupsAddIntegerOption("copies", Copies, Count, &JobOptions);
  // Real size: never shrunk to the printable area.
  Count = cupsAddOption("print-scaling", "none", Count, &JobOptions);
  const int Job = cupsCreateJob(Server.Http(), Dest.Name.c_str(), Title.c_str(), Count, JobOptions);
  cupsFreeOptions(Count, JobOptions);
  const std::string Queue = "printer \"" + Dest.Name + "\"";
  if (Job == 0) {
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) throw NotAccepting(Dest);
    throw EPrintSystem{Queue + " did not take the job: " + LastCupsError()};
  }
  bool Sent = cupsStartDocument(Server.Http(), Dest.Name.c_str(), Job, Title.c_str(),
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
  Sent = Sent && cupsWriteRequestData(Server.Http(), Pdf.constData(),
                                      static_cast<size_t>(Pdf.size())) == HTTP_STATUS_CONTINUE;
  // "Successful, but some options were substituted or ignored" is a job taken all the same.
  Sent =
      cupsFinishDocument(Server.Http(), Dest.Name.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE && Sent;
  if (!Sent) {
    const std::string Why = LastCupsError();
    cupsCancelJob2(Server.Http(), Dest.Name.c_str(), Job, 0);
    throw EPrintSystem{Queue + " did not take the job: " + Why};
  }
  return Job;
}

// The queue's PPD as the print system hands it out; empty when it has none.
std::string QueuePpd(const TPrintServer& Server, const std::string& Queue) {
  std::unique_ptr<FILE, decltype(&std::fclose)> File(std::tmpfile(), &std::fclose);
  if (!File) return {};
  char Resource[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, Resource, sizeof Resource, "http", nullptr, "localhost", 0,
                   "/printers/%s.ppd", Queue.c_str());
  // Only the path goes in the request.
  const char* Path = std::strstr(Resource, "/printers/");
  if (!Path || cupsGetFd(Server.Http(), Path, fileno(File.get())) != HTTP_STATUS_OK) return {};
  std::string Text;
  std::rewind(File.get());
  char Buffer[8192];
  for (size_t Got; (Got = std::fread(Buffer, 1, sizeof Buffer, File.get())) > 0;)
    Text.append(Buffer, Got);
  return Text;
}

// The job options that give a tape label's page to the driver.
TJobOptions TapeJobOptions(const TTapeMedia& Media, double LengthPt) {
  if (Media.Driver == TTapeDriver::Continuous)
    // That driver's default halftoning asks for colour the renderer never gives: plain black.
    return {{"PageSize", Media.PageSize}, {"DymoHalftoning", "Default"}};
  char Size[64];
  std::snprintf(Size, sizeof Size, "Custom.%.2fx%.2f", Media.PageWidthPt, LengthPt);
  return {{"PageSize", Size}};
}

// The tape labels of the documents as jobs on the queue, with its calibration along the tape:
// one job for each label length where the driver takes a length (in the order the lengths first
// come), one in all on continuous tape. Returns the jobs' numbers.
std::vector<int> SubmitTape(const TPrintServer& Server, const TQueue& Queue,
                            const TTapeMedia& Media, const std::vector<TPackedDocument>& Documents,
                            int Copies, const std::string& Title) {
  const double ScaleX = LoadCalibration(QString::fromStdString(Queue.Name)).ScaleX;
  // A job has one page size: on tape that takes its length, one job for each length.
  std::vector<std::pair<double, std::vector<TPackedDocument>>> Jobs;
  for (const TPackedDocument& Doc : Documents) {
    if (!Doc.Panel) continue;
    const double Length =
        Media.Driver == TTapeDriver::Continuous ? 0 : TapeLabelLengthMm(*Doc.Panel) * ScaleX;
    const auto Same = std::find_if(Jobs.begin(), Jobs.end(), [&](const auto& Job) {
      return std::abs(Job.first - Length) < 0.005;
    });
    if (Same == Jobs.end())
      Jobs.push_back({Length, {Doc}});
    else
      Same->second.push_back(Doc);
  }
  std::vector<int> Numbers;
  for (const auto& [Length, Group] : Jobs) {
    QByteArray Pdf;
    try {
      Pdf = TapePdf(Media, ScaleX, Group, TTapePage::ForDriver);
    } catch (const EPrinterError& E) {
      throw EPrintSystem{std::string("the tape labels cannot be made: ") + E.what()};
    }
    Numbers.push_back(
        Submit(Server, Queue, Title, Pdf, Copies, TapeJobOptions(Media, Length / 25.4 * 72)));
  }
  return Numbers;
}

std::optional<TTapePrinter> QueueTapePrinter(const std::string& Queue) {
  try {
    const TPrintServer Server;
    return TapePrinterOf(QueuePpd(Server, Queue));
  } catch (const EPrintSystem&) {
    return std::nullopt;
  }
}

std::vector<int> PrintTape(const std::string& QueueName, const TTapeMedia& Media,
                           const std::vector<TPackedDocument>& Documents, int Copies,
                           const std::string& Title) {
  try {
    const TPrintServer Server;
    const TQueue Queue = AcceptingQueue(Server, QueueName);
    return SubmitTape(Server, Queue, Media, Documents, Copies, Title);
  } catch (const EPrintSystem& E) {
    throw std::runtime_error(E.Message);
  }
}

int PrintTapeRuler(const std::string& QueueName, const TTapeMedia& Media) {
  try {
    const TPrintServer Server;
    const TQueue Queue = AcceptingQueue(Server, QueueName);
    const QByteArray Pdf = TapeRulerPdf(Media, TTapePage::ForDriver);
    return Submit(Server, Queue, "Quillmark calibration", Pdf, 1,
                  TapeJobOptions(Media, kTapeRulerPageMm / 25.4 * 72));
  } catch (const EPrintSystem& E) {
    throw std::runtime_error(E.Message);
  } catch (const EPrinterError& E) {
    throw std::runtime_error(E.what());
  }
}

}  // namespace qm
