// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// The documents File ▸ Open Recent lists: the last ones opened or saved, most recent first, kept
// across runs in the program's settings under Key (the library's recent panels have a key of
// their own).
class TRecentDocuments {
 public:
  static constexpr int kMost = 8;
  explicit TRecentDocuments(std::string Key = "RecentDocuments") : FKey(std::move(Key)) {}
  // At most kMost paths, as remembered (also those moved or deleted since).
  std::vector<std::string> Files() const;
  // Puts FileName (made absolute) at the head of the list, once.
  void Remember(const std::string& FileName);
  // The list changed.
  std::function<void()> OnChange;

 private:
  std::string FKey;
};

}  // namespace qm
