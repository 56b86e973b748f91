// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <optional>
#include <string>

namespace qm {

// Text in files is bytes in Windows-1252; the windows show and take it as such, so that files
// move between this program and older ones unchanged.
QString FromCp1252(const std::string& Bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& Text);
// The Windows-1252 byte of one character; false when the code page has no such character.
bool ToCp1252Char(char32_t Character, char& Byte);
// The Windows-1252 bytes of a whole text, never '?': the first character the code page cannot
// hold is returned instead, and Bytes is then incomplete.
std::optional<char32_t> ToCp1252Exact(const QString& Text, std::string& Bytes);
// How a message shows a character: the character itself (UTF-8) and its code point ("U+20AC").
std::string CharacterText(char32_t Character);
std::string CodePointName(char32_t Character);

}  // namespace qm
