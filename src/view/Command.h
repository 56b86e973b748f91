// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

namespace qm {

// How an error that ends a command reaches the user. The program installs its standard error
// report (a message box captioned "Quill Mark"); until then the text goes to standard error.
using TErrorReport = void (*)(const std::string& Text);
void SetErrorReport(TErrorReport Report);

// Runs one command (a menu action, a mouse press in the view) at its boundary: an exception that
// leaves it is reported and goes no further, and Settle then brings what is shown back in line
// with the document. True when the command ran through.
bool RunCommand(const std::function<void()>& Command,
                const std::function<void()>& Settle = nullptr);

}  // namespace qm
