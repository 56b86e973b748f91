// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths are bytes on Linux, kept so in the documents and the file dialogs; the windows and the
// print system take them as text in the file system's encoding.
#include <QFile>
#include <QString>
#include <string>

namespace qm {

inline QString PathText(const std::string& Path) {
  return QFile::decodeName(QByteArray::fromStdString(Path));
}

inline std::string PathBytes(const QString& Path) {
  return QFile::encodeName(Path).toStdString();
}

}  // namespace qm
