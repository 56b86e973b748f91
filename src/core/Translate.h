// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages of the model in the user's language, for the windows that show them. The command-line
// tool installs no translation, so it reports in English, the texts of the source.
#include <QtGlobal>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {

// Text, marked for lupdate with QT_TRANSLATE_NOOP(Context, Text), translated (UTF-8), with its %1
// to %9 replaced in one pass by Args as they are: a file name keeps its bytes, and a "%2" inside
// an argument stays as it is.
std::string TranslatedText(const char* Context, const char* Text,
                           std::initializer_list<std::string_view> Args = {});

}  // namespace qm
