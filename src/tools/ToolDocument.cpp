// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ToolDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "model/Printable.h"

namespace qm {

// Loads a document for a command-line tool and reports trouble on the stream it is given. The
// TToolDocument constructor connects the panel and prompt to the model, checks that the file can
// be opened, and then loads it; anything short of a full load ends in a TToolFault. The prompt's
// Failed flag carries a refusal met during loading back to the constructor. ReportFault prints a
// fault that names a file and returns 1. The argument helpers share one index, which an option
// handler moves on when it takes a following word.
void TConsolePrompt::ShowError(const std::string& Text) {
  FErr << FDocument << ": " << Text << '\n';
  Failed = true;
}

bool TConsolePrompt::OpenPanelDefinition(const std::string& InitialName, std::string& FileName) {
  FErr << FDocument << ": \"" << Printable(InitialName)
       << "\" was looked for at the path the document names, in the working directory and"
          " beside the document\n";
  // A person at a terminal can say where it went; a script or CI run is never kept waiting.
  if (isatty(STDIN_FILENO) && isatty(STDERR_FILENO)) {
    FErr << "Where is it? Type its path, or press Enter to give up: " << std::flush;
    std::string Line;
    if (std::getline(std::cin, Line) && !Line.empty()) {
      FileName = Line;
      Failed = false;  // the notice that it could not be found has its answer
      return true;
    }
  }
  Failed = true;
  return false;
}

// Returns an empty string when the file opens. A directory also opens with O_RDONLY, so it takes
// the fstat to tell it apart and report it as an error.
std::string WhyUnreadable(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return std::strerror(errno);
  struct stat St {};
  const bool Directory = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode);
  close(Fd);
  return Directory ? std::strerror(EISDIR) : std::string();
}

TToolDocument::TToolDocument(const std::string& Document, std::ostream& Err)
    : Prompt(Document, Err) {
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  if (const std::string Why = WhyUnreadable(Document); !Why.empty())
    throw TToolFault{Document, "cannot be read: " + Why};
  // The overload with an error code keeps a failed path lookup from throwing a filesystem
  // exception out of the constructor.
  std::error_code Error;
  Model.HomePath = std::filesystem::absolute(Document, Error).parent_path().string();
  TPatchModel::TLoadResult Result;
  try {
    Result = Model.LoadFromFile(Document);
  } catch (const std::exception& E) {
    // The messages name the file they concern.
    throw TToolFault{Document, E.what()};
  }
  if (Result == TPatchModel::TLoadResult::Partial) throw TToolFault{Document, Model.LoadNote};
  // Whatever was refused has been reported through the prompt.
  if (Prompt.Failed || Result != TPatchModel::TLoadResult::Loaded) throw TToolFault{};
}

std::vector<std::string> ParseArguments(const std::vector<std::string>& Args, bool& Help,
                                        const TOptionTaker& TakeOption) {
  std::vector<std::string> Files;
  bool InOptions = true;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // A lone "-" and an empty word count as files, as does every word after "--".
    if (!InOptions || Arg.size() < 2 || Arg[0] != '-') {
      Files.push_back(Arg);
    } else if (Arg == "-h" || Arg == "--help") {
      Help = true;
      // Help ends the walk at once: files gathered so far are dropped and later words are not
      // checked.
      return {};
    } else if (Arg == "--") {
      InOptions = false;
    } else if (!TakeOption(I)) {
      throw TUsageError("unknown option '" + Arg + "'");
    }
  }
  return Files;
}

std::vector<std::string> FileArguments(const std::vector<std::string>& Args, bool& Help,
                                       bool* Force) {
  return ParseArguments(Args, Help, [&](size_t& I) {
    // Without a Force pointer the option is not taken, and ParseArguments reports "--force" as
    // unknown.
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
    Value = Args[++I];
    return true;
  }
  // The "=" is part of the match, so a longer option that merely starts with Name does not fit.
  // "NAME=" gives an empty value.
  if (Arg.rfind(Name + "=", 0) == 0) {
    Value = Arg.substr(Name.size() + 1);
    return true;
  }
  return false;
}

int ReportFault(const TToolFault& Fault, std::ostream& Err) {
  if (!Fault.File.empty()) Err << Fault.File << ": " << Fault.Message << '\n';
  return 1;
}

}  // namespace qm
