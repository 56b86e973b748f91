// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Translate.h"

namespace qm {

// The errors that leave a command and reach the application's error report.
struct EStreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A read that could not deliver the bytes it asked for.
struct EReadError : EStreamError {
  EReadError()
      : EStreamError(TranslatedText("qm::EStreamError",
                                    QT_TRANSLATE_NOOP("qm::EStreamError", "Stream read error"))) {}
  // The same, said of the file it happened in.
  explicit EReadError(const std::string& What) : EStreamError(What) {}
};
struct EWriteError : EStreamError {
  EWriteError()
      : EStreamError(TranslatedText("qm::EStreamError",
                                    QT_TRANSLATE_NOOP("qm::EStreamError", "Stream write error"))) {}
};
// A file that cannot be opened or created.
struct EFOpenError : EStreamError {
  using EStreamError::EStreamError;
};
struct EFCreateError : EStreamError {
  EFCreateError(const std::string& FileName, std::string Why)
      : EStreamError(
            TranslatedText("qm::EStreamError",
                           QT_TRANSLATE_NOOP("qm::EStreamError", "Cannot create file \"%1\". %2"),
                           {FileName, Why})),
        FileName(FileName),
        Reason(std::move(Why)) {}
  std::string FileName;  // the file, as the writer was given its name
  std::string Reason;    // the system's word for what went wrong
};
// A file that is not replaced because its write permission bits are all clear: the user or a
// script made it so, and root's right to write anyway is no reason to.
struct EReadOnlyFile : EStreamError {
  explicit EReadOnlyFile(const std::string& Name)
      : EStreamError(TranslatedText("qm::EStreamError",
                                    QT_TRANSLATE_NOOP("qm::EStreamError", "\"%1\" is read-only."),
                                    {Name.substr(Name.rfind('/') + 1)})),
        FileName(Name) {}
  std::string FileName;
};
// A text that is not a number.
struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace qm
