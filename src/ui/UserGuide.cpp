// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UserGuide.h"

#include <QCoreApplication>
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
    throw std::runtime_error(QCoreApplication::translate(
                                 "qm::UserGuide", "The user guide is not installed: %1 is missing.")
                                 .arg(Installed(ProgramDir))
                                 .toStdString());
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(File)))
    throw std::runtime_error(
        QCoreApplication::translate("qm::UserGuide", "No browser could show the user guide %1.")
            .arg(File)
            .toStdString());
}

}  // namespace qm
