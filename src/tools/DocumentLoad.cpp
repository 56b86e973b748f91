#include "tools/DocumentLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qm {
namespace {

// Why a file cannot be read, or empty when it can.
std::string WhyUnreadable(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return std::strerror(errno);
  struct stat St {};
  const bool Directory = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode);
  close(Fd);
  return Directory ? std::strerror(EISDIR) : std::string();
}

}  // namespace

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

TDocumentFile::TDocumentFile(const std::string& Document, std::ostream& Err)
    : Prompt(Document, Err) {
  Model.PatchPanel = &Panel;
  Model.Prompt = &Prompt;
  // A panel definition that has moved with the document is found beside it.
  std::error_code Error;
  Model.HomePath = std::filesystem::absolute(Document, Error).parent_path().string();

  if (const std::string Why = WhyUnreadable(Document); !Why.empty())
    throw TToolFault{Document, "cannot be read: " + Why};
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

std::unique_ptr<QGuiApplication> StartApplication() {
  static int Argc = 1;
  static char Name[] = "quillmark-ppd";
  static char* Argv[] = {Name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(Argc, Argv);
}

}  // namespace qm
