// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ToolDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/Printable.h"

namespace qm {

// Reads a command's arguments and opens the document they name, answering the model's questions on
// the console. ParseArguments walks the argument list with an index that its callback may advance,
// as TakesValue does to consume a value. The TToolDocument constructor probes the path, gives the
// model its panel and prompt, and then loads. Refusals during the load only set Failed in the
// prompt, so the constructor tests that flag afterwards. Bad arguments throw TUsageError, and
// document faults throw TToolFault, which ReportFault prints.
void TConsolePrompt::ShowError(const std::string& Text) {
  FErr << FDocument << ": " << Text << '\n';
  Failed = true;
}

bool TConsolePrompt::OpenPanelDefinition(const std::string& InitialName, std::string& FileName) {
  FErr << FDocument << ": \"" << Printable(InitialName)
       << "\" was looked for at the path the document names, in the working directory and"
          " beside the document\n";
  // A person at a terminal can say where it went; a script or CI run is never kept waiting.
  if (FCanAsk && isatty(STDIN_FILENO) && isatty(STDERR_FILENO)) {
    FErr << "Where is it? Type its path, or press Enter to give up: " << std::flush;
    std::string Line;
    // End of input and an empty line both fall through to the cancelled result below.
    if (std::getline(std::cin, Line) && !Line.empty()) {
      FileName = Line;
      Failed = false;  // the notice that it could not be found has its answer
      return true;
    }
  }
  Failed = true;
  return false;
}

std::string WhyUnreadable(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return std::strerror(errno);
  struct stat St {};
  // Opening a directory read-only succeeds, so only its mode tells it from a readable file.
  const bool Directory = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode);
  close(Fd);
  return Directory ? std::strerror(EISDIR) : std::string();
}

std::string InputPath(const std::string& Name) {
  return Name == "-" ? "/dev/stdin" : Name;
}

TToolDocument::TToolDocument(const std::string& Document, std::ostream& Err)
    : Prompt(Document, Err) {
  // Both pointers must be set before the load. Panel and Prompt are declared ahead of Model, so
  // they outlive it.
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  const std::string Path = InputPath(Document);
  if (const std::string Why = WhyUnreadable(Path); !Why.empty())
    throw TToolFault{Document, "cannot be read: " + Why};
  // With an error code these calls do not throw; on failure HomePath is left empty.
  std::error_code Error;
  if (Document == "-") {
    // Standard input has no folder of its own; its answers are the document itself.
    Model.HomePath = std::filesystem::current_path(Error).string();
    Prompt.CannotAsk();
  } else {
    // Made absolute first because a bare name has no parent: "rack.ppf" opened from /work gives
    // "/work".
    Model.HomePath = std::filesystem::absolute(Document, Error).parent_path().string();
  }
  TPatchModel::TLoadResult Result;
  try {
    Result = Model.LoadFromFile(Path);
  } catch (const std::exception& E) {
    // The messages name the file they concern.
    throw TToolFault{Document, E.what()};
  }
  // A partial load counts as a fault here, with the model's own note as the message.
  if (Result == TPatchModel::TLoadResult::Partial) throw TToolFault{Document, Model.LoadNote};
  // Whatever was refused has been reported through the prompt.
  if (Prompt.Failed || Result != TPatchModel::TLoadResult::Loaded) throw TToolFault{};
}

std::vector<std::string> ParseArguments(const std::vector<std::string>& Args, bool& Help,
                                        const TOptionTaker& TakeOption) {
  std::vector<std::string> Files;
  std::vector<std::string> Given;  // the options with a value taken so far
  bool InOptions = true;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // A lone "-" is shorter than two characters and so counts as a file name, standard input.
    if (!InOptions || Arg.size() < 2 || Arg[0] != '-') {
      Files.push_back(Arg);
    } else if (Arg == "-h" || Arg == "--help") {
      Help = true;
      // File names collected before the help option are dropped too.
      return {};
    } else if (Arg == "--") {
      InOptions = false;
    } else {
      const size_t Before = I;
      // Without a '=' the find gives npos, and Name is the whole argument.
      const std::string Name = Arg.substr(0, Arg.find('='));
      if (!TakeOption(I)) throw TUsageError("unknown option '" + Arg + "'");
      // A value given twice is a slip one of them would hide; only --panel is given for each
      // device.
      const bool TookValue = I != Before || Name.size() != Arg.size();
      if (TookValue && Name != "--panel") {
        if (std::find(Given.begin(), Given.end(), Name) != Given.end())
          throw TUsageError(Name + " is given twice");
        Given.push_back(Name);
      }
    }
  }
  return Files;
}

std::vector<std::string> FileArguments(const std::vector<std::string>& Args, bool& Help,
                                       bool* Force) {
  return ParseArguments(Args, Help, [&](size_t& I) {
    // With a null Force, "--force" is refused as an unknown option.
    if (!Force || Args[I] != "--force") return false;
    *Force = true;
    return true;
  });
}

bool TakesValue(const std::vector<std::string>& Args, size_t& I, const std::string& Name,
                std::string& Value, const std::string& Missing) {
  const std::string& Arg = Args[I];
  if (Arg == Name) {
    if (I + 1 == Args.size())
      throw TUsageError(Missing.empty() ? Name + " needs a value" : Missing);
    // The next argument is taken whatever it looks like, even one starting with a dash.
    Value = Args[++I];
    return true;
  }
  // Including the '=' keeps "--panels=x" from matching "--panel".
  if (Arg.rfind(Name + "=", 0) == 0) {
    Value = Arg.substr(Name.size() + 1);
    return true;
  }
  return false;
}

void CheckOutputName(const std::string& Output, const std::vector<std::string>& Inputs,
                     const std::string& Kinds) {
  if (Output.empty()) throw TUsageError("the output file name is empty; give " + Kinds);
  std::string Lower = Output;
  // The cast matters because tolower is undefined for negative values, which bytes above 127 can
  // be.
  for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (const char* Design : {".ppf", ".ppd"})
    if (Lower.size() > 4 && Lower.compare(Lower.size() - 4, 4, Design) == 0)
      throw TUsageError("'" + Output + "' would be written over; the output must be " + Kinds +
                        ", not a document or panel definition");
  for (const std::string& Input : Inputs) {
    std::error_code Error;
    // Comparing the files themselves catches links and other spellings; an output that does not
    // exist yet matches nothing.
    if (Input == Output || std::filesystem::equivalent(InputPath(Input), Output, Error))
      throw TUsageError("the output '" + Output + "' is the input '" + Input +
                        "'; it would be written over");
  }
}

int ReportFault(const TToolFault& Fault, std::ostream& Err) {
  if (!Fault.File.empty()) Err << Fault.File << ": " << Fault.Message << '\n';
  return 1;
}

}  // namespace qm
