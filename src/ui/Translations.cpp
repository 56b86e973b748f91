// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace qm {
namespace {

// The program's .qm files are built into it (see CMakeLists.txt), so the texts are found wherever
// the program runs from: installed, in the build tree or in the tests.
const char* const kProgramTranslations = ":/i18n";

}  // namespace

TTranslations LoadTranslations(const QStringList& Languages) {
  TTranslations Result;
  for (QString Tag : Languages) {
    Tag.replace('-', '_');
    const QString Language = Tag.section('_', 0, 0).toLower();
    if (Language.isEmpty()) continue;
    if (Language == "en" || Language == "c") break;  // "C" is what a plain POSIX locale says
    auto Program = std::make_unique<QTranslator>();
    // "de_AT" takes quillmark_de_AT.qm where there is one, else quillmark_de.qm.
    if (!Program->load("quillmark_" + Tag, kProgramTranslations) &&
        !Program->load("quillmark_" + Language, kProgramTranslations))
      continue;
    Result.Language = Language;
    Result.Program = std::move(Program);
    auto Qt = std::make_unique<QTranslator>();
    if (Qt->load("qtbase_" + Language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      Result.Qt = std::move(Qt);
    break;
  }
  return Result;
}

QString InstallTranslations(QCoreApplication& App, const QStringList& Languages) {
  TTranslations Loaded = LoadTranslations(Languages);
  for (std::unique_ptr<QTranslator>* Translator : {&Loaded.Qt, &Loaded.Program})
    if (*Translator) {
      (*Translator)->setParent(&App);
      App.installTranslator(Translator->release());
    }
  return Loaded.Language;
}

}  // namespace qm
