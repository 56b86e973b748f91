// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UserGuide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace qm {
namespace {

QString Installed(const QString& ProgramDir) {
  return QDir::cleanPath(ProgramDir + "/../share/quillmark/guide/index.html");
}

}  // namespace

QString UserGuideFile(const QString& ProgramDir) {
  for (const QString& File :
       {Installed(ProgramDir), QDir::cleanPath(ProgramDir + "/guide/index.html")})
    if (QFileInfo(File).isFile()) return File;
  return {};
}

void OpenUserGuide(const QString& ProgramDir) {
  const QString File = UserGuideFile(ProgramDir);
  if (File.isEmpty())
    throw std::runtime_error(
        "The user guide is not installed: " + Installed(ProgramDir).toStdString() + " is missing.");
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(File)))
    throw std::runtime_error("No browser could show the user guide " + File.toStdString() + ".");
}

}  // namespace qm
