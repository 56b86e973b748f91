// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the windows: the desktop's, where the program has its texts in it.
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

class QCoreApplication;

namespace qm {

// The translators of one language: the program's own texts (built into it) and Qt's (the
// standard dialogs' buttons), where Qt has them in that language too.
struct TTranslations {
  QString Language;  // "de"; empty: English, the texts of the source
  std::unique_ptr<QTranslator> Program;
  std::unique_ptr<QTranslator> Qt;
};

// The first language of Languages (as QLocale::uiLanguages() lists them, "de-DE", "de_AT" or "de")
// that the program has texts in. English ends the search: it is the program's own language, and
// one who puts it before another wants it.
TTranslations LoadTranslations(const QStringList& Languages);

// Loads the translations for Languages and installs them in App, which then owns them. The
// language installed; empty for English.
QString InstallTranslations(QCoreApplication& App, const QStringList& Languages);

}  // namespace qm
