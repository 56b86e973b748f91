// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/Cp1252.h"

#include <QList>
#include <cstdio>

namespace qm {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1. Unassigned bytes keep their C1 code point.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString FromCp1252(const std::string& Bytes) {
  QString Result;
  Result.reserve(static_cast<qsizetype>(Bytes.size()));
  for (const char C : Bytes) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the table range. Byte
    // 0x80 becomes U+20AC, while 0xE4 stays U+00E4.
    const auto B = static_cast<unsigned char>(C);
    Result.append(QChar(B >= 0x80 && B < 0xA0 ? kHigh[B - 0x80] : char16_t{B}));
  }
  return Result;
}

// Byte is left unchanged when the result is false. U+2122 sits at index 25 of kHigh and gives
// 0x99; U+0081 maps to itself, but U+0080 has no entry and fails.
bool ToCp1252Char(char32_t Character, char& Byte) {
  if (Character < 0x80 || (Character >= 0xA0 && Character <= 0xFF)) {
    Byte = static_cast<char>(Character);
    return true;
  }
  for (int I = 0; I < 32; ++I)
    if (kHigh[I] == Character) {
      Byte = static_cast<char>(0x80 + I);
      return true;
    }
  return false;
}

std::string ToCp1252(const QString& Text) {
  std::string Result;
  Result.reserve(static_cast<size_t>(Text.size()));
  // Walks UTF-16 units, so a character outside the basic plane turns into two question marks.
  for (const QChar Ch : Text) {
    char Out;
    if (!ToCp1252Char(Ch.unicode(), Out)) Out = '?';
    Result.push_back(Out);
  }
  return Result;
}

// Walks whole code points and returns the first one that does not fit, with Bytes holding what
// came before it; nullopt means everything was converted.
std::optional<char32_t> ToCp1252Exact(const QString& Text, std::string& Bytes) {
  Bytes.clear();
  for (const char32_t Character : Text.toUcs4()) {
    char Byte;
    if (!ToCp1252Char(Character, Byte)) return Character;
    Bytes.push_back(Byte);
  }
  return std::nullopt;
}

std::string CharacterText(char32_t Character) {
  return QString::fromUcs4(&Character, 1).toStdString();
}

std::string CodePointName(char32_t Character) {
  char Code[16];
  // Pads to four digits, but longer values keep all theirs: U+0041, U+1F600.
  std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Character));
  return Code;
}

}  // namespace qm
