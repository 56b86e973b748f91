#include "tools/ToolDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "model/PatchPanel.h"

namespace qm {

void TConsolePrompt::ShowError(const std::string& Text) {
  FErr << FDocument << ": " << Text << '\n';
  Failed = true;
}

bool TConsolePrompt::OpenPanelDefinition(const std::string& InitialName, std::string&) {
  FErr << FDocument << ": \"" << InitialName
       << "\" was looked for at the path the document names, in the working directory and"
          " beside the document\n";
  Failed = true;
  return false;
}

std::string WhyUnreadable(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return std::strerror(errno);
  struct stat St {};
  const bool Directory = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode);
  close(Fd);
  return Directory ? std::strerror(EISDIR) : std::string();
}

void LoadToolDocument(TPatchModel& Model, const TConsolePrompt& Prompt,
                      const std::string& Document) {
  if (const std::string Why = WhyUnreadable(Document); !Why.empty())
    throw TToolFault{Document, "cannot be read: " + Why};
  std::error_code Error;
  Model.HomePath = std::filesystem::absolute(Document, Error).parent_path().string();
  TPatchModel::TLoadResult Result;
  try {
    Result = Model.LoadFromFile(Document);
  } catch (const std::exception& E) {
    // The messages name the file they concern.
    throw TToolFault{Document, E.what()};
  }
  // Whatever was refused or read only in part has been reported through the prompt.
  if (Prompt.Failed || Result != TPatchModel::TLoadResult::Loaded) throw TToolFault{};
}

}  // namespace qm
