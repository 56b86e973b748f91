// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UserGuide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <stdexcept>

namespace qm {
namespace {

QString Installed(const QString& ProgramDir, const QString& Page = "index.html") {
  return QDir::cleanPath(ProgramDir + "/../share/quillmark/guide/" + Page);
}

}  // namespace

QString UserGuideLanguage() {
  // The translators say which guide goes with their texts, so that the guide always speaks the
  // language the windows speak.
  return QCoreApplication::translate(
      "qm::UserGuide", "en",
      "The code of the language the user guide is written in: its folder in the installed guide "
      "(share/quillmark/guide/de). Leave \"en\" while there is no guide in this language.");
}

QString UserGuideFile(const QString& ProgramDir) {
  QStringList Pages;
  const QString Language = UserGuideLanguage();
  // A language code names a folder of the guide and nothing beside it.
  static const QRegularExpression Code("^[a-z]{2,3}$");
  if (Language != "en" && Code.match(Language).hasMatch()) Pages << Language + "/index.html";
  Pages << "index.html";  // English, where the guide in the windows' language is missing
  for (const QString& Page : Pages)
    for (const QString& File :
         {Installed(ProgramDir, Page), QDir::cleanPath(ProgramDir + "/guide/" + Page)})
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
