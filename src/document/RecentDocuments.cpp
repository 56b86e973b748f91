// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RecentDocuments.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "core/PathText.h"
#include "core/Settings.h"

namespace qm {

// Keeps a list of paths in the program's settings, most recent first; both methods read it from
// there on each call, so objects with the same key share one list.
std::vector<std::string> TRecentDocuments::Files() const {
  std::vector<std::string> Files;
  for (const QString& Path : ProgramSettings().value(QString::fromStdString(FKey)).toStringList())
    if (static_cast<int>(Files.size()) < kMost) Files.push_back(PathBytes(Path));
  return Files;
}

void TRecentDocuments::Remember(const std::string& FileName) {
  const QString Path = QFileInfo(PathText(FileName)).absoluteFilePath();
  QStringList Paths = ProgramSettings().value(QString::fromStdString(FKey)).toStringList();
  // Removing the path first keeps it from standing twice: remembering B in A, B, C gives B, A, C.
  Paths.removeAll(Path);
  Paths.prepend(Path);
  while (Paths.size() > kMost) Paths.removeLast();
  ProgramSettings().setValue(QString::fromStdString(FKey), Paths);
  if (OnChange) OnChange();
}

}  // namespace qm
