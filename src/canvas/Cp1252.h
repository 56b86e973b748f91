#pragma once
#include <QString>
#include <string>

namespace qm {

// Text in files is bytes in Windows-1252; the windows show and take it as such, so that files
// move between this program and older ones unchanged.
QString FromCp1252(const std::string& Bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& Text);
// The Windows-1252 byte of one character; false when the code page has no such character.
bool ToCp1252Char(char32_t Character, char& Byte);

}  // namespace qm
