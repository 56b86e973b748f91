// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands of quillmark-ppd share in reading a document: the document opened as the
// program opens it, its questions answered on the console, and faults that name their file.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {

// A command line a command cannot run with; what() says why.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fault that ends a command, with the file it concerns; an empty File means it has been
// reported already.
struct TToolFault {
  std::string File;
  std::string Message;
};

// What the document asks the user goes to stderr. A panel definition that has moved is asked for
// only when stdin and stderr are a terminal; elsewhere the search counts as cancelled and the
// command must not go on.
class TConsolePrompt : public TUserPrompt {
 public:
  TConsolePrompt(const std::string& Document, std::ostream& Err) : FDocument(Document), FErr(Err) {}

  void ShowError(const std::string& Text) override;
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override;

  // For a document read from standard input: the terminal is not there to answer.
  void CannotAsk() { FCanAsk = false; }

  bool Failed = false;

 private:
  bool FCanAsk = true;
  std::string FDocument;
  std::ostream& FErr;
};

// The file to open for a name on the command line: standard input for "-".
std::string InputPath(const std::string& Name);

// Why a file cannot be read, or empty when it can.
std::string WhyUnreadable(const std::string& Path);

// The document and its panel definition, read as the program opens a document; a panel
// definition that has moved with the document is also looked for beside it. The constructor
// throws TToolFault; what the reader reports through the prompt has gone to Err by then.
struct TToolDocument {
  TToolDocument(const std::string& Document, std::ostream& Err);

  TPatchPanel Panel;
  TConsolePrompt Prompt;
  TPatchModel Model;
};

// Takes the option Args[I] of a command, with its value (TakesValue moves I past it); false for
// an option the command does not know.
using TOptionTaker = std::function<bool(size_t& I)>;
// A command line: -h or --help sets Help (then nothing else is read and nothing returned), "--"
// ends the options, every other option goes to TakeOption, and the plain file names are
// returned. Throws TUsageError on an option TakeOption does not know, and on an option with a
// value given twice (but --panel, which is given once for each device).
std::vector<std::string> ParseArguments(const std::vector<std::string>& Args, bool& Help,
                                        const TOptionTaker& TakeOption);
// The same for a command whose only option is --force, taken when Force is given.
std::vector<std::string> FileArguments(const std::vector<std::string>& Args, bool& Help,
                                       bool* Force = nullptr);

// An option with a value, as "--name VALUE" or "--name=VALUE": true with Value when Args[I] is
// option Name (I then stands on the last argument taken). A value missing at the end throws
// TUsageError with Missing, or "NAME needs a value".
bool TakesValue(const std::vector<std::string>& Args, size_t& I, const std::string& Name,
                std::string& Value, const std::string& Missing = {});

// Refuses, with TUsageError, an output that would write over what the command reads or over a
// design: an empty name, a name that ends in .ppf or .ppd in any letter case, or a file that is
// one of Inputs (also through a link). Kinds says what the output may be ("a .csv").
void CheckOutputName(const std::string& Output, const std::vector<std::string>& Inputs,
                     const std::string& Kinds);

// The message of a command that refuses to replace a read-only file.
const char* const kReadOnlyRefused = "is read-only; --force replaces it";
// What --force makes of a read-only output.
inline TReadOnly ReadOnlyRule(bool Force) {
  return Force ? TReadOnly::Replace : TReadOnly::Refuse;
}

// Writes a fault as "FILE: what is wrong" unless it has been reported; returns the exit status 1.
int ReportFault(const TToolFault& Fault, std::ostream& Err);

// Runs a command's Body and gives its exit status: 0, or 1 once its fault is reported (any
// other exception as a fault of File).
template <typename TBody>
int RunReported(const std::string& File, std::ostream& Err, TBody&& Body) {
  try {
    Body();
  } catch (const TToolFault& Fault) {
    return ReportFault(Fault, Err);
  } catch (const std::exception& E) {
    return ReportFault({File, E.what()}, Err);
  }
  return 0;
}

}  // namespace qm
