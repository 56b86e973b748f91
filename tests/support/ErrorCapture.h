// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects what commands report at their boundary, for as long as it lives.
#include <string>
#include <vector>

#include "view/Command.h"

namespace qm::test {

// Installs itself as the error report when made and removes the report when it goes; one at a
// time.
class TErrorCapture {
 public:
  std::vector<std::string> Reported;

  TErrorCapture() {
    FActive = this;
    SetErrorReport(Record);
  }
  ~TErrorCapture() {
    SetErrorReport(nullptr);
    FActive = nullptr;
  }
  TErrorCapture(const TErrorCapture&) = delete;
  TErrorCapture& operator=(const TErrorCapture&) = delete;

 private:
  static void Record(const std::string& Text) { FActive->Reported.push_back(Text); }

  inline static TErrorCapture* FActive = nullptr;
};

}  // namespace qm::test
