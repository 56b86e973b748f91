// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace qm {

// The decimal separator of the user's locale.
std::string DecimalSeparator();

// A real in the general format with Precision significant digits, as the edit dialogs show it:
// rounded half away from zero on its decimal digits, trailing zeros dropped, exponent form
// ("1.5E2", "1E-5") when there are more digits before the point than Precision or the value is
// below 0.0001.
std::string FormatFloat(double Value, int Precision,
                        const std::string& Separator = DecimalSeparator());

// Reads a real: leading and trailing spaces, an optional sign, digits with at most one Separator,
// an optional exponent. Anything else throws EConvertError "'Text' is not a valid floating point
// value".
double ParseFloat(const std::string& Text, const std::string& Separator = DecimalSeparator());

// Reads a real as the user types it, with a decimal point or a decimal comma whatever the
// locale; false, leaving Value alone, for anything else ParseFloat refuses.
bool ParseTypedFloat(const std::string& Text, double& Value);

}  // namespace qm
