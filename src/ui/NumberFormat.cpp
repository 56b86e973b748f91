// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NumberFormat.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/Errors.h"

namespace qm {

// Turns reals into text and back, with the decimal separator passed in or taken from the default
// locale. FormatFloat rounds a string of decimal digits and then lays it out in fixed or exponent
// form. ParseFloat checks the text by hand while copying it into a locale-free form, which
// from_chars then converts. ParseTypedFloat runs ParseFloat once for each separator and turns its
// exception into a false result.
std::string DecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}

std::string FormatFloat(double Value, int Precision, const std::string& Separator) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  // Also catches negative zero, which would otherwise print with a sign.
  if (Value == 0) return "0";
  constexpr int kDigits = 18;
  if (Precision < 1) Precision = 1;
  // Keeps Digits[Precision], the digit that decides the rounding, inside the 18 digits produced
  // below.
  if (Precision > kDigits - 1) Precision = kDigits - 1;

  // The value is rounded to p digits on its decimal expansion, not on its binary one: convert it
  // (correctly rounded, locale-free) to more digits than a double holds, then round that string.
  // So 12.5 gives 13 and 0.125 gives 0.13, while 1.005 (really 1.00499999...) gives 1.
  char Buffer[48];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(Value),
                                    std::chars_format::scientific, kDigits - 1);
  const std::string Sci(Buffer, Result.ptr);  // d.ddddddddddddddddde+XX
  const size_t EPos = Sci.find('e');
  // Drops the point, so that "1.25...e+01" becomes the digits "125..." with an exponent of 1.
  std::string Digits = Sci.substr(0, 1) + Sci.substr(2, EPos - 2);
  int Exponent = std::atoi(Sci.c_str() + EPos + 1);

  const bool RoundUp = Digits[static_cast<size_t>(Precision)] >= '5';
  Digits.resize(static_cast<size_t>(Precision));
  if (RoundUp) {
    int I = Precision - 1;
    while (I >= 0 && Digits[static_cast<size_t>(I)] == '9') Digits[static_cast<size_t>(I--)] = '0';
    if (I < 0) {
      // All digits were nines: 9.99 at two digits goes from "99" to "00", then to "10" with the
      // exponent raised by one, and prints as 10.
      Digits.insert(Digits.begin(), '1');
      Digits.pop_back();
      ++Exponent;
    } else {
      ++Digits[static_cast<size_t>(I)];
    }
  }
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();

  std::string Out = Value < 0 ? "-" : "";
  const int E = Exponent + 1;  // digits before the decimal point
  const auto N = static_cast<int>(Digits.size());
  // At two digits 150 has E = 3 and prints as 1.5E2. 0.0001 has E = -3 and stays fixed, while
  // 0.00001 has E = -4 and prints as 1E-5.
  if (E > Precision || E < -3) {
    Out += Digits[0];
    if (N > 1) Out += Separator + Digits.substr(1);
    Out += "E" + std::to_string(Exponent);
  } else if (E <= 0) {
    // For 0.05 E is -1, so one zero goes between the separator and the 5.
    Out += "0" + Separator + std::string(static_cast<size_t>(-E), '0') + Digits;
  } else if (N <= E) {
    // Puts back the zeros trimmed above: 100 at three digits is "1" with E = 3, so two are added.
    Out += Digits + std::string(static_cast<size_t>(E - N), '0');
  } else {
    Out += Digits.substr(0, static_cast<size_t>(E)) + Separator +
           Digits.substr(static_cast<size_t>(E));
  }
  return Out;
}

double ParseFloat(const std::string& Text, const std::string& Separator) {
  const auto Fail = [&Text]() -> double {
    throw EConvertError("'" + Text + "' is not a valid floating point value");
  };
  const auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
  size_t I = 0;
  const size_t N = Text.size();
  // Built up in the form from_chars reads, whatever the locale's separator.
  std::string Plain;
  while (I < N && Text[I] == ' ') ++I;
  // A plus sign is skipped, not copied, because from_chars does not accept one in front of the
  // number.
  if (I < N && (Text[I] == '+' || Text[I] == '-')) {
    if (Text[I] == '-') Plain += '-';
    ++I;
  }
  size_t Mantissa = 0;
  while (I < N && IsDigit(Text[I])) Plain += Text[I++], ++Mantissa;
  if (!Separator.empty() && Text.compare(I, Separator.size(), Separator) == 0) {
    Plain += '.';
    I += Separator.size();
    while (I < N && IsDigit(Text[I])) Plain += Text[I++], ++Mantissa;
  }
  // Digits on either side of the separator are enough: "5." and ".5" pass, a lone "." does not.
  if (Mantissa == 0) return Fail();
  if (I < N && (Text[I] == 'E' || Text[I] == 'e')) {
    Plain += 'e';
    ++I;
    if (I < N && (Text[I] == '+' || Text[I] == '-')) Plain += Text[I++];
    size_t ExpDigits = 0;
    while (I < N && IsDigit(Text[I])) Plain += Text[I++], ++ExpDigits;
    if (ExpDigits == 0) return Fail();
  }
  while (I < N && Text[I] == ' ') ++I;
  if (I != N) return Fail();

  double Value = 0;
  const auto Result = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Value);
  // Catches what the checks above let through, such as "1E999", which is out of a double's range.
  if (Result.ec != std::errc() || Result.ptr != Plain.data() + Plain.size()) return Fail();
  return Value;
}

bool ParseTypedFloat(const std::string& Text, double& Value) {
  for (const char* Separator : {".", ","}) {
    try {
      // Value is assigned only once ParseFloat has returned, so a refused text leaves it
      // unchanged. "1,5" fails with the point and passes with the comma; "1,234.5" fails with
      // both.
      Value = ParseFloat(Text, Separator);
      return true;
    } catch (const EConvertError&) {
      // try the other separator
    }
  }
  return false;
}

}  // namespace qm
