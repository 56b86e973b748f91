// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qm {

// The documents File ▸ Open Recent lists: the last ones opened or saved, most recent first, kept
// across runs in the program's settings.
class TRecentDocuments {
 public:
  static constexpr int kMost = 8;
  // At most kMost paths, as remembered (also those moved or deleted since).
  std::vector<std::string> Files() const;
  // Puts FileName (made absolute) at the head of the list, once.
  void Remember(const std::string& FileName);
  // The list changed.
  std::function<void()> OnChange;
};

}  // namespace qm
