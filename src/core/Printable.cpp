// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Printable.h"

#include <QChar>
#include <algorithm>

namespace qm {
namespace {

// The length of the valid UTF-8 sequence that Text starts with and its code point; 0 for a byte
// that starts none (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
size_t DecodeOne(std::string_view Text, char32_t& Code) {
  const auto Byte = [Text](size_t I) { return static_cast<unsigned char>(Text[I]); };
  const unsigned char First = Byte(0);
  size_t Length = 1;
  char32_t Least = 0;
  if (First < 0x80) {
    Code = First;
    return 1;
  }
  if (First >= 0xC2 && First <= 0xDF) {
    Length = 2, Code = First & 0x1Fu, Least = 0x80;
  } else if (First >= 0xE0 && First <= 0xEF) {
    Length = 3, Code = First & 0x0Fu, Least = 0x800;
  } else if (First >= 0xF0 && First <= 0xF4) {
    Length = 4, Code = First & 0x07u, Least = 0x10000;
  } else {
    return 0;
  }
  if (Text.size() < Length) return 0;
  for (size_t I = 1; I < Length; ++I) {
    if ((Byte(I) & 0xC0) != 0x80) return 0;
    Code = Code << 6 | (Byte(I) & 0x3Fu);
  }
  if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

bool IsControl(char32_t Code) {
  return Code < 0x20 || (Code >= 0x7F && Code < 0xA0);
}

bool IsInvisible(char32_t Code) {
  switch (QChar::category(Code)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

// \x, \u or \U and the value in Digits hexadecimal digits.
void PutEscape(std::string& Out, char Kind, int Digits, char32_t Value) {
  Out += '\\';
  Out += Kind;
  for (int Shift = 4 * (Digits - 1); Shift >= 0; Shift -= 4)
    Out += "0123456789ABCDEF"[Value >> Shift & 0xF];
}

}  // namespace

std::string Printable(std::string_view Utf8) {
  // Nearly every quoted text is plain ASCII already.
  if (std::all_of(Utf8.begin(), Utf8.end(), [](char C) { return C >= 0x20 && C < 0x7F; }))
    return std::string(Utf8);
  std::string Out;
  Out.reserve(Utf8.size() + 8);
  while (!Utf8.empty()) {
    char32_t Code = 0;
    const size_t Length = DecodeOne(Utf8, Code);
    if (Length == 0)
      PutEscape(Out, 'x', 2, static_cast<unsigned char>(Utf8.front()));
    else if (IsControl(Code))
      PutEscape(Out, 'x', 2, Code);
    else if (IsInvisible(Code))
      PutEscape(Out, Code > 0xFFFF ? 'U' : 'u', Code > 0xFFFF ? 8 : 4, Code);
    else
      Out.append(Utf8.substr(0, Length));
    Utf8.remove_prefix(std::max<size_t>(Length, 1));
  }
  return Out;
}

std::string Sentence(std::string Text) {
  if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z') Text[0] = static_cast<char>(Text[0] - 32);
  if (!Text.empty() && Text.back() != '.') Text += '.';
  return Text;
}

}  // namespace qm
