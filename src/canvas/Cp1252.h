#pragma once
#include <QString>
#include <string>

namespace qm {

// Text in files is bytes in Windows-1252; the windows show and take it as such, so that files
// move between this program and older ones unchanged.
QString FromCp1252(const std::string& Bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& Text);

}  // namespace qm
