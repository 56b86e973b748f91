// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Command.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace qm {
namespace {

void ToStandardError(const std::string& Text) {
  std::fprintf(stderr, "%s\n", Text.c_str());
}

TErrorReport GReport = ToStandardError;

}  // namespace

void SetErrorReport(TErrorReport Report) {
  GReport = Report ? Report : ToStandardError;
}

bool RunCommand(const std::function<void()>& Command, const std::function<void()>& Settle) {
  std::string Error;
  try {
    Command();
    return true;
  } catch (const std::exception& E) {
    Error = E.what();
  } catch (...) {
    Error = QCoreApplication::translate("qm::RunCommand", "Unknown error").toStdString();
  }
  // Settled before the report, so that the window behind the message shows what is true.
  if (Settle) {
    try {
      Settle();
    } catch (const std::exception& E) {
      Error += std::string("\n") + E.what();
    }
  }
  GReport(Error);
  return false;
}

}  // namespace qm
