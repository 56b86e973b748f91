// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Port labels as users keep them: a sheet with one line per port, and its CSV form. Reading
// refuses a faulty sheet whole and names the line and column of the fault.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Stream.h"

namespace qm {

// The tallest text height a sheet gives, in mm; a taller text is no port label to write out.
constexpr double kMaxLabelTextHeight = 1000;

// Millimetres as sheets and the tool's options take them: a decimal point or a decimal comma;
// none for text that is no finite number.
std::optional<double> ReadMillimetres(std::string_view Text);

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
  // A line of a numbered sheet whose text is empty: the port's text is left as it is.
  bool KeepText = false;
  // Of a numbered sheet: the port's number on its device, from its port column, and the device
  // (an index into TLabelSheet::Devices; -1 for a sheet without a device column).
  int32_t Number = 0;
  int32_t Device = -1;
  // A sheet's line without a colour of its own: a text already at the port keeps its colour.
  bool KeepColor = false;
};

struct TLabelSheet {
  // A sheet with a fill column decides the background of every port it names, an empty fill
  // meaning none; without one, the backgrounds are left as they are.
  bool HasFill = false;
  std::vector<TPortLabel> Labels;
  // A sheet without row and port columns, as documentation systems and spreadsheets keep ports:
  // its labels carry a port number and a device, and PlaceNumberedLabels gives them their row
  // and port on a panel.
  bool Numbered = false;
  std::string PortColumn;            // the header's name of the column the numbers come from
  std::vector<std::string> Devices;  // UTF-8, in the order of their first line
  // The header's names of the columns nothing reads, each once, as messages show them.
  std::vector<std::string> Ignored;
};

// How a numbered sheet's port numbers run over a panel of several label rows: row by row
// (1 to k on the first, k + 1 to 2k on the next, ...), or odd numbers on the top row and even
// ones below, as many 48-port panels are numbered (two label rows only).
enum class TNumbering { Rows, Alternate };

// Which columns of a sheet without row and port columns say what, by their header names in any
// letter case; an empty name: no such column. The defaults read a DCIM system's front-port
// export (Name, Device, Label, Color). Sheets with row and port columns ignore all this.
struct TSheetColumns {
  std::string Port = "Name";  // the port number is the number this field ends in
  std::string Text = "Label";
  std::string Line2;
  std::string Fill = "Color";  // RRGGBB, with or without '#'; the sheet may lack it
  std::string Device = "Device";
  std::string OnlyDevice;  // take only this device's lines; empty: every line
  TNumbering Numbering = TNumbering::Rows;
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
// Messages quote the sheet with unprintable bytes escaped. Columns that nothing reads are
// ignored and listed in Ignored. A header without row and port columns makes a numbered sheet
// read by Columns; with Columns.OnlyDevice, a device that no line names is refused.
TLabelSheet ReadLabelSheet(std::string_view Bytes, const TSheetColumns& Columns = {});
// The same from a file; a file that cannot be opened or read throws the stream errors.
TLabelSheet ReadLabelSheetFile(const std::string& FileName, const TSheetColumns& Columns = {});
// The bytes of a sheet's file, for reading them with columns yet to be chosen; throws as
// ReadLabelSheetFile does for a file too large to be a sheet.
std::string ReadLabelSheetBytes(const std::string& FileName);

// The names of a sheet's header, as messages show them, with the separator and encoding the
// reader finds; empty when the sheet has no header. For choosing the columns of a numbered sheet.
std::vector<std::string> LabelSheetHeader(std::string_view Bytes);

// Whether a header has a row or a port column, which makes it one of the program's own sheets
// rather than a numbered one.
bool NamesRowOrPort(const std::vector<std::string>& Header);

// What the reader says of the columns it did not use ("the column Notes is not used"); empty
// when it used them all.
std::string UnusedColumnsNote(const TLabelSheet& Sheet);

// "a, b and c", or with Quote "'a', 'b' and 'c'".
std::string ListedNames(const std::vector<std::string>& Names, bool Quote = false);

// A message about a sheet in the user's language: Text, marked with
// QT_TRANSLATE_NOOP("qm::TLabelSheet", ...), with Args for its %1, %2, ... The tool installs no
// translation: there it is English.
std::string LabelSheetText(const char* Text, std::initializer_list<std::string_view> Args = {});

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

// The file name of a device's document, without the folder: the device's name with every
// character other than an ASCII letter, a digit, '.', '-' and '_' turned into '_', and ".ppf".
std::string DeviceFileName(const std::string& Device);

}  // namespace qm
