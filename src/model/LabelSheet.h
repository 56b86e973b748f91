// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Port labels as users keep them: a sheet with one line per port, and its CSV form. Reading
// refuses a faulty sheet whole and names the line and column of the fault.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Stream.h"

namespace qm {

// The tallest text height a sheet gives, in mm; a taller text is no port label to write out.
constexpr double kMaxLabelTextHeight = 1000;

// What one line of a sheet says about one port.
struct TPortLabel {
  int32_t Row = 0;   // label row, from 1, top to bottom
  int32_t Port = 0;  // port column, from 1, left to right
  // Windows-1252 bytes, as the text figures hold them. Both empty: no text at this port.
  std::string Line1;
  std::string Line2;
  uint32_t Color = 0;            // of the text, 0x00BBGGRR
  std::optional<uint32_t> Fill;  // background field under the port
  std::optional<double> Height;  // of the text in mm; none: the panel's label height
  int32_t SourceLine = 0;        // where the sheet has it; 0 for labels made otherwise
};

struct TLabelSheet {
  // A sheet with a fill column decides the background of every port it names, an empty fill
  // meaning none; without one, the backgrounds are left as they are.
  bool HasFill = false;
  std::vector<TPortLabel> Labels;
};

// The column names, as the header has them (in any order and letter case).
inline constexpr const char* kLabelColumns[] = {"row",   "port", "text",  "line2",
                                                "color", "fill", "height"};

// A refused sheet. Line counts from 1, the header being line 1 (0: the fault has no line);
// Column is the column's name in the header (empty: the line as a whole).
class ELabelSheetError : public std::runtime_error {
 public:
  ELabelSheetError(int32_t Line, std::string Column, std::string Reason);
  int32_t Line() const { return FLine; }
  const std::string& Column() const { return FColumn; }
  // What is wrong, without the place.
  const std::string& Reason() const { return FReason; }

 private:
  int32_t FLine;
  std::string FColumn;
  std::string FReason;
};

// The largest sheet read: a hundred times what the largest panel needs.
inline constexpr int64_t kMaxLabelSheetBytes = 16 << 20;

// Reads a sheet from the bytes of a CSV file (RFC 4180; comma, semicolon or tab as found in the
// header; UTF-8 with or without byte order mark, otherwise Windows-1252). Throws
// ELabelSheetError at the first fault. Lines that are blank or all empty fields are skipped; a
// sheet without any other line below its header has no labels and is refused (line 0).
// Messages quote the sheet with unprintable bytes escaped.
TLabelSheet ReadLabelSheet(std::string_view Bytes);
// The same from a file; a file that cannot be opened or read throws the stream errors.
TLabelSheet ReadLabelSheetFile(const std::string& FileName);

// The CSV form: UTF-8 with byte order mark, comma separated, every column named in the header,
// CRLF line ends, fields quoted only where they must be.
std::string WriteLabelSheet(const TLabelSheet& Sheet);
// The same into a file, replaced only once the whole sheet is written; failures throw the stream
// errors and leave an existing file as it was.
void WriteLabelSheetFile(const std::string& FileName, const TLabelSheet& Sheet,
                         TReadOnly ReadOnly = TReadOnly::Refuse);

// "#RRGGBB" of a colour 0x00BBGGRR, and back; false for any other text.
std::string ColorText(uint32_t Color);
bool ParseColorText(std::string_view Text, uint32_t& Color);

}  // namespace qm
