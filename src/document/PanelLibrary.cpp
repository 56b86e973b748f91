// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PanelLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/PathText.h"
#include "document/RecentDocuments.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Builds one ordered list of panel definitions from several folders on disk. Candidate folders are
// resolved to canonical paths and reduced to existing, distinct ones; their .ppd files are then
// collected, the user's folder before the bundled ones, so that the first file of a name wins.
// Each gets a description from the .panel file beside it, and recently used panels move to the
// front. The recent ones are kept in the settings under the key below.
constexpr char kRecentKey[] = "PanelLibrary/Recent";

// Resolves links and "..", so that two spellings of one folder compare equal. A folder that does
// not exist makes fs::canonical fail and gives an empty string.
std::string Canonical(const std::string& Folder) {
  std::error_code Error;
  const fs::path Path = fs::canonical(fs::path(Folder), Error);
  return Error ? std::string() : Path.string();
}

}  // namespace

std::string OwnPanelFolder() {
  return PathBytes(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   "/quillmark/panels");
}

std::vector<std::string> BundledPanelFolders() {
  std::vector<std::string> Candidates;
  const QString App = QCoreApplication::applicationDirPath();
  if (!App.isEmpty()) {
    Candidates.push_back(PathBytes(App + "/../share/quillmark/panels"));
    // The build tree keeps a copy of the bundled panels beside the program.
    Candidates.push_back(PathBytes(App + "/panels"));
  }
  for (const QString& Data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    Candidates.push_back(PathBytes(Data + "/quillmark/panels"));
  const std::string Own = Canonical(OwnPanelFolder());
  std::vector<std::string> Folders;
  std::set<std::string> Seen;
  for (const std::string& Candidate : Candidates) {
    const std::string Folder = Canonical(Candidate);
    // The standard data locations include the writable one, so the user's own folder turns up
    // among the candidates and is left out here.
    if (Folder.empty() || Folder == Own || !fs::is_directory(Folder)) continue;
    if (Seen.insert(Folder).second) Folders.push_back(Folder);
  }
  return Folders;
}

std::string PanelDescriptionOf(const std::string& Definition) {
  fs::path Readable = fs::path(Definition);
  Readable.replace_extension(".panel");
  std::ifstream In(Readable);
  std::string Line;
  while (In && std::getline(In, Line)) {
    const size_t First = Line.find_first_not_of(" \t\r");
    if (First == std::string::npos) continue;
    if (Line[First] != '#') break;  // a statement before any comment: no description
    // On a line of only '#' and blanks the search gives npos, which erases the whole line, and the
    // loop goes on: "#" followed by "# Two rows" gives "Two rows".
    Line.erase(0, Line.find_first_not_of("# \t", First));
    while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t' || Line.back() == '\r'))
      Line.pop_back();
    if (!Line.empty()) return Line;
  }
  return fs::path(Definition).stem().string();
}

std::vector<TLibraryPanel> ListPanelLibrary(const std::string& OwnFolder,
                                            const std::vector<std::string>& BundledFolders,
                                            const std::vector<std::string>& Recent) {
  std::vector<TLibraryPanel> Panels;
  std::set<std::string> Names;
  const auto Take = [&](const std::string& Folder, bool Own) {
    std::error_code Error;
    std::vector<fs::path> Files;
    // A folder that cannot be opened sets Error and adds no panels, without throwing.
    for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error))
      if (It->path().extension() == ".ppd" && It->is_regular_file(Error))
        Files.push_back(It->path());
    // Directory iteration has no set order; sorting makes the list the same on each run.
    std::sort(Files.begin(), Files.end());
    for (const fs::path& File : Files)
      if (Names.insert(File.filename().string()).second)
        Panels.push_back({File.string(), PanelDescriptionOf(File.string()), Own});
  };
  // The user's own panel of a bundled panel's name stands in its place.
  if (!OwnFolder.empty()) Take(OwnFolder, true);
  for (const std::string& Folder : BundledFolders) Take(Folder, false);
  // The position in Recent, matched by exact path text. With two recent paths the ranks are 0 and
  // 1, and 2 for a panel not among them, so those fall to the description order.
  const auto Rank = [&](const TLibraryPanel& P) {
    const auto At = std::find(Recent.begin(), Recent.end(), P.Definition);
    return At == Recent.end() ? Recent.size() : static_cast<size_t>(At - Recent.begin());
  };
  std::stable_sort(Panels.begin(), Panels.end(),
                   [&](const TLibraryPanel& A, const TLibraryPanel& B) {
                     const size_t RA = Rank(A), RB = Rank(B);
                     if (RA != RB) return RA < RB;
                     return A.Description < B.Description;
                   });
  return Panels;
}

std::vector<TLibraryPanel> PanelLibrary() {
  return ListPanelLibrary(OwnPanelFolder(), BundledPanelFolders(), RecentPanels());
}

std::vector<std::string> RecentPanels() {
  return TRecentDocuments(kRecentKey).Files();
}

void RememberPanel(const std::string& Definition) {
  TRecentDocuments(kRecentKey).Remember(Definition);
}

}  // namespace qm
