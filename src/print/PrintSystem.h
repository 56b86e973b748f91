// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print system: CUPS's queues reached through libcups, their paper and tape, and jobs handed
// to them. No window and no Qt print support, so that the window and the tool print alike.
#include <cups/cups.h>

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "print/StripPacking.h"
#include "print/TapeMedia.h"

namespace qm {

// How long the print system may keep quiet before a command gives up on it.
constexpr int kPrintSystemDeadlineMs = 10000;

// A fault of the print system or of a queue, said in a sentence without the program's name.
struct EPrintSystem {
  std::string Message;
};

// One connection to the print system (the server of CUPS_SERVER, or the local one), on which
// every request of a command goes. Nothing waits on it longer than the deadline: a server that
// keeps quiet fails the request instead of hanging the command.
class TPrintServer {
 public:
  TPrintServer() {
    FHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kPrintSystemDeadlineMs, nullptr);
    if (!FHttp)
      throw EPrintSystem{std::string("the print system does not answer at ") + cupsServer()};
    httpSetTimeout(FHttp, kPrintSystemDeadlineMs / 1000.0, GiveUp, nullptr);
  }
  ~TPrintServer() { httpClose(FHttp); }
  TPrintServer(const TPrintServer&) = delete;
  TPrintServer& operator=(const TPrintServer&) = delete;

  http_t* Http() const { return FHttp; }

 private:
  static int GiveUp(http_t*, void*) { return 0; }
  http_t* FHttp = nullptr;
};

// A queue as the print system now has it.
struct TQueue {
  std::string Name;
  std::string Uri;  // the queue's address on the server
  ipp_pstate_t State = IPP_PSTATE_IDLE;
  bool Accepting = true;
  std::string Message;  // the queue's own words for its state, if any
};

// The queues the print system has, and which of them is the default.
struct TQueues {
  std::vector<std::string> Names;
  std::string Default;
};

using TJobOptions = std::vector<std::pair<std::string, std::string>>;

// The queue of that name; none when the print system has no such queue.
std::optional<TQueue> FindQueue(const TPrintServer& Server, const std::string& Name);
TQueues Queues(const TPrintServer& Server);
// The queue a job goes to: the one named, or the user's default (LPDEST, PRINTER, as lp takes
// them), or the print system's. Throws EPrintSystem when there is none.
TQueue ChooseQueue(const TPrintServer& Server, const std::string& Name);
// The queue's own words for its state, as " (words)", or nothing.
std::string StateMessage(const TQueue& Queue);
EPrintSystem NotAccepting(const TQueue& Queue);
// The queue a job goes to, as ChooseQueue chooses it; throws EPrintSystem when it takes no jobs.
TQueue AcceptingQueue(const TPrintServer& Server, const std::string& Name);
// The paper on that queue as the program's printer lays it out: the chosen size in the chosen
// orientation, with the margins the queue gives that size; MediaName is the queue's name for it.
QPageLayout QueueLayout(const TPrintServer& Server, const TQueue& Queue,
                        QPageSize::PageSizeId Paper, bool Portrait, std::string& MediaName);
// Hands the PDF to the queue as one job, as lp would, with the options given; returns the job's
// number.
int Submit(const TPrintServer& Server, const TQueue& Dest, const std::string& Title,
           const QByteArray& Pdf, int Copies, const TJobOptions& Options);
// The queue's PPD as the print system hands it out; empty when it has none.
std::string QueuePpd(const TPrintServer& Server, const std::string& Queue);
// The job options that give a tape label's page to the driver.
TJobOptions TapeJobOptions(const TTapeMedia& Media, double LengthPt);
// The tape labels of the documents as jobs on the queue, with its calibration along the tape:
// one job for each label length where the driver takes a length (in the order the lengths first
// come), one in all on continuous tape. Returns the jobs' numbers.
std::vector<int> SubmitTape(const TPrintServer& Server, const TQueue& Queue,
                            const TTapeMedia& Media, const std::vector<TPackedDocument>& Documents,
                            int Copies, const std::string& Title);

// The tape printer the queue is, read from its PPD on the print system (CUPS_SERVER's, or the
// local one); none for a paper printer, an unknown queue, or a print system that does not answer.
std::optional<TTapePrinter> QueueTapePrinter(const std::string& Queue);

// Prints the tape labels of the documents in order on a tape queue, with the queue's
// calibration along the tape: one job for each label length where the driver takes a length
// (in the order the lengths first come), one job in all on continuous tape. Returns the jobs'
// numbers. Throws std::runtime_error with a sentence, without the program's name.
std::vector<int> PrintTape(const std::string& Queue, const TTapeMedia& Media,
                           const std::vector<TPackedDocument>& Documents, int Copies,
                           const std::string& Title);
// The tape calibration label, a 100 mm ruler, on a tape queue, never calibrated; the job's number.
int PrintTapeRuler(const std::string& Queue, const TTapeMedia& Media);

}  // namespace qm
