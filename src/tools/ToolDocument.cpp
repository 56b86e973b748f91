#include "tools/ToolDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "model/Errors.h"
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
  try {
    Model.LoadFromFile(Document);
  } catch (const EReadError&) {
    throw TToolFault{Document, "There is an error in the File! It ends too early."};
  } catch (const std::exception& E) {
    // Open errors name their file: the panel definition.
    throw TToolFault{Document, E.what()};
  }
  if (Prompt.Failed) throw TToolFault{};
  if (!Model.Active())
    throw TToolFault{Document, "the panel definition \"" + Model.PatchPanel->FileName +
                                   "\" is not a readable panel definition"};
}

}  // namespace qm
