// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from files as messages quote them: what shows stays, what would not show or would act on
// a terminal is escaped, and bytes that are no UTF-8 are escaped one by one.
#include "core/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using namespace std::string_literals;

TEST(Printable, EscapesWhatWouldNotShow) {
  const struct {
    std::string Text;
    std::string Shown;
  } Cases[] = {
      // shown as they are
      {"", ""},
      {"Uplink 1, \"core\" \\ 'a' ~", "Uplink 1, \"core\" \\ 'a' ~"},
      {"B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x98\x80", "B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"no\xC2\xA0"
       "break",
       "no\xC2\xA0"
       "break"},  // a space, if not an ordinary one
      // control characters: C0, DEL, C1
      {"a\x01"
       "b",
       "a\\x01b"},
      {"\t\n\r", "\\x09\\x0A\\x0D"},
      {"\0"s, "\\x00"},
      {"\x7F", "\\x7F"},
      {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
      {"\xC2\x85", "\\x85"},
      {"\xC2\x9F"
       "x",
       "\\x9Fx"},
      // bytes that are no part of valid UTF-8, each for itself
      {"K\xFC"
       "che",
       "K\\xFCche"},
      {"\x80", "\\x80"},
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong '/'
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xE2\x82", "\\xE2\\x82"},                    // cut off at the end
      {"\xE2\x82"
       "A\xE2\x82\xAC",
       "\\xE2\\x82"
       "A\xE2\x82\xAC"},  // cut off by another
      // invisible characters that join, break or reorder a line
      {"\xE2\x80\x8E", "\\u200E"},
      {"abc\xE2\x80\xAE"
       "fed",
       "abc\\u202Efed"},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
      {"\xEF\xBB\xBFrow", "\\uFEFFrow"},
      {"soft\xC2\xAD"
       "hyphen",
       "soft\\u00ADhyphen"},
      {"\xF3\xA0\x80\x81", "\\U000E0001"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Printable(C.Text), C.Shown) << C.Shown;
}

}  // namespace
}  // namespace qm
