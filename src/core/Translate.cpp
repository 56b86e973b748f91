// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Translate.h"

#include <QCoreApplication>
#include <vector>

namespace qm {

// Looks Text up through Qt, then builds the result byte by byte from the translated pattern, never
// rescanning what it inserted.
std::string TranslatedText(const char* Context, const char* Text,
                           std::initializer_list<std::string_view> Args) {
  const std::string Pattern = QCoreApplication::translate(Context, Text).toStdString();
  const std::vector<std::string_view> Values(Args);
  std::string Out;
  Out.reserve(Pattern.size());
  for (size_t I = 0; I < Pattern.size(); ++I) {
    const char Next = I + 1 < Pattern.size() ? Pattern[I + 1] : '\0';
    const size_t Number = Next >= '1' && Next <= '9' ? static_cast<size_t>(Next - '0') : 0;
    // A marker without an argument stays as written: with two Args, "%3" is copied through, while
    // "%12" gives the first argument followed by "2".
    if (Pattern[I] == '%' && Number >= 1 && Number <= Values.size()) {
      Out += Values[Number - 1];
      ++I;
    } else {
      Out += Pattern[I];
    }
  }
  return Out;
}

}  // namespace qm
