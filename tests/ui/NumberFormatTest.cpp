// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NumberFormat.h"

#include <gtest/gtest.h>

#include "core/Errors.h"

namespace qm {
namespace {

struct TFormatCase {
  double Value;
  int Precision;
  const char* Expected;
};

// Precision counts significant digits, and trailing zeros are dropped. The exponent form starts
// when the decimal exponent reaches the precision or falls below -4: 1000 with 4 digits has
// exponent 3 and stays plain, 12345 has 4 and becomes "1.235E4".
TEST(NumberFormat, GeneralFormatTable) {
  const TFormatCase Cases[] = {
      {8.5, 4, "8.5"},
      {10, 4, "10"},
      {12345, 4, "1.235E4"},
      {8.12345, 4, "8.123"},
      {9999.5, 4, "1E4"},  // rounding carries into a new digit
      {1000, 4, "1000"},
      {150, 2, "1.5E2"},
      {100, 2, "1E2"},
      {0.00001, 2, "1E-5"},
      {0.0001, 2, "0.0001"},
      {0.000099999, 2, "0.0001"},  // e is taken after rounding
      {12.5, 2, "13"},
      {155, 2, "1.6E2"},
      {0.125, 2, "0.13"},  // exact binary tie: away from zero
      {1.005, 3, "1"},     // 1.00499999999999989... is below the tie
      {0.45, 1, "0.5"},    // 0.450000000000000011... is above it
      {0, 2, "0"},
      {-0.0, 4, "0"},
      {-12.5, 2, "-13"},
      {-0.6, 2, "-0.6"},
      {0.5, 2, "0.5"},
      {0.05, 2, "0.05"},
      {0.6, 2, "0.6"},
      {6, 2, "6"},
      {99.5, 2, "1E2"},
      {1.5e-7, 2, "1.5E-7"},
      {123456789, 4, "1.235E8"},
      {1e300, 2, "1E300"},
  };
  for (const TFormatCase& C : Cases)
    EXPECT_EQ(FormatFloat(C.Value, C.Precision, "."), C.Expected)
        << C.Value << " with " << C.Precision << " digits";
}

TEST(NumberFormat, UsesTheGivenSeparator) {
  EXPECT_EQ(FormatFloat(8.5, 4, ","), "8,5");
  EXPECT_EQ(FormatFloat(150, 2, ","), "1,5E2");
  EXPECT_EQ(FormatFloat(0.05, 2, ","), "0,05");
  EXPECT_DOUBLE_EQ(ParseFloat("8,5", ","), 8.5);
  // A dot is refused when the separator is a comma; it is not accepted as a second choice.
  EXPECT_THROW(ParseFloat("8.5", ","), EConvertError);
}

struct TParseCase {
  const char* Text;
  double Expected;
};

TEST(NumberFormat, ReadsNumbers) {
  const TParseCase Cases[] = {
      {"8.5", 8.5},     {"  8.5  ", 8.5}, {"-3", -3},       {"+3", 3},          {"1.5E2", 150},
      {"1e-5", 1e-5},   {"2E+3", 2000},   {".5", 0.5},      {"5.", 5},          {"0", 0},
      {"-0.25", -0.25}, {"007", 7},       {" -1.5e1", -15}, {"1.235E4", 12350},
  };
  for (const TParseCase& C : Cases)
    EXPECT_DOUBLE_EQ(ParseFloat(C.Text, "."), C.Expected) << '"' << C.Text << '"';
}

TEST(NumberFormat, RefusesWhatIsNotANumber) {
  // Spaces around a number are allowed, but a tab is not. Hexadecimal, "inf" and "nan", which
  // strtod would take, are refused, and so are digits outside ASCII.
  const char* const Cases[] = {"",    "   ",  "abc", "1,5", "1.5.2", "--1", "+-1",
                               "1e",  "1e+",  "e5",  ".",   "-",     "1 5", "5x",
                               "\t5", "0x10", "inf", "nan", "1e5e",  "١"};
  for (const char* Text : Cases) {
    try {
      ParseFloat(Text, ".");
      ADD_FAILURE() << '"' << Text << "\" was read as a number";
    } catch (const EConvertError& E) {
      // The message quotes the text as given, with its spaces untrimmed.
      EXPECT_EQ(E.what(), "'" + std::string(Text) + "' is not a valid floating point value");
    }
  }
}

TEST(NumberFormat, ShownValuesReadBack) {
  for (const double V : {8.5, 0.05, 1.5e2, 1e-5, -12.5, 12345.0, 0.0001})
    for (const int P : {2, 4}) {
      const std::string Shown = FormatFloat(V, P, ".");
      // Compares the shown texts, since rounding may change the value: 12345 with 4 digits shows
      // "1.235E4", which reads back as 12350 and shows the same again.
      EXPECT_EQ(FormatFloat(ParseFloat(Shown, "."), P, "."), Shown);
    }
}

}  // namespace
}  // namespace qm
