// SPDX-License-Identifier: GPL-3.0-or-later
#include "labels/PortPattern.h"

#include <string_view>

#include "core/Translate.h"

namespace qm {

std::string PatternNumber(const TPortPattern& Pattern, int64_t Value) {
  if (Pattern.Letters) {
    if (Value < 1)
      throw ELabelSheetError(
          0, "",
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                           "there are no letters for %1; letters count from 1 (A)"),
                         {std::to_string(Value)}));
    const std::string_view Alphabet =
        Pattern.SkipIO ? "ABCDEFGHJKLMNPQRSTUVWXYZ" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto Base = static_cast<int64_t>(Alphabet.size());
    // Counting without a zero: after Z comes AA, as spreadsheet columns are named.
    std::string Letters;
    // Digits run from 1 to Base, so N - 1 picks each letter and is what gets divided. With SkipIO,
    // Base is 24: 27 gives C (26 % 24 = 2), then N = 1 gives A, hence "AC".
    for (int64_t N = Value; N > 0; N = (N - 1) / Base)
      Letters.insert(Letters.begin(), Alphabet[static_cast<size_t>((N - 1) % Base)]);
    return Letters;
  }
  // Negating after the cast to unsigned keeps the magnitude right even for the smallest int64_t,
  // which has no positive counterpart.
  std::string Digits =
      std::to_string(Value < 0 ? -static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value));
  // Width counts digits only, as the sign is added afterwards: -5 at width 3 becomes "-005". The
  // signed comparison lets a zero or negative Width pad nothing.
  if (static_cast<int32_t>(Digits.size()) < Pattern.Width)
    Digits.insert(0, static_cast<size_t>(Pattern.Width) - Digits.size(), '0');
  return Value < 0 ? "-" + Digits : Digits;
}

// Rows and ports are not checked against a panel here; ApplyLabelSheet does that.
TLabelSheet PatternLabels(const TPortPattern& Pattern) {
  TLabelSheet Sheet;
  const int32_t Direction = Pattern.LastPort >= Pattern.FirstPort ? 1 : -1;
  int64_t Index = 0;
  for (const int32_t Row : Pattern.Rows) {
    if (Pattern.RestartPerRow) Index = 0;
    // The end test follows the label, so LastPort is included in either direction and equal ends
    // give one label: 3 to 1 yields 3, 2, 1.
    for (int32_t Port = Pattern.FirstPort;; Port += Direction) {
      TPortLabel L;
      L.Row = Row;
      L.Port = Port;
      L.Line1 = Pattern.Prefix + PatternNumber(Pattern, Pattern.Start + Index++ * Pattern.Step) +
                Pattern.Suffix;
      L.Color = Pattern.Color;
      L.Height = Pattern.Height;
      Sheet.Labels.push_back(std::move(L));
      if (Port == Pattern.LastPort) break;
    }
  }
  return Sheet;
}

}  // namespace qm
