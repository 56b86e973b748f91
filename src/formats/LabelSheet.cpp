// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/LabelSheet.h"

#include <csv.h>

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <unordered_map>

#include "canvas/Cp1252.h"
#include "core/Printable.h"
#include "core/Stream.h"
#include "core/Translate.h"
#include "model/Figure.h"

namespace qm {
namespace {

// Turns CSV text into port labels and writes labels back as CSV. Reading strips the byte order
// mark, detects the separator, and lets TCsvReader pass each record to TSheetBuilder. The first
// record is the header and settles whether the sheet is this program's own kind or a numbered one;
// later records become labels, and Finish() hands over the sheet. The builder must therefore see
// the records in file order. Faults leave as ELabelSheetError with a line and column where these
// are known. Label texts are held as Windows-1252, while messages, device names and written sheets
// are UTF-8.
enum TColumn { cRow, cPort, cText, cLine2, cColor, cFill, cHeight, cColumnCount };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(std::string_view Text) {
  return "'" + std::string(Text) + "'";
}

// ASCII reads the same in UTF-8 and Windows-1252: such text needs no conversion either way.
bool IsAscii(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(),
                     [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// UTF-8 of Windows-1252 bytes.
std::string Utf8(const std::string& Cp1252) {
  return IsAscii(Cp1252) ? Cp1252 : FromCp1252(Cp1252).toStdString();
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// The result is a view into the caller's text, so it lives only as long as that text. Line breaks
// are not blanks here and stay.
std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

// Only A to Z change. Bytes of 0x80 and above stay as they are, so the result does not depend on
// the locale and UTF-8 sequences remain whole.
std::string LowerAscii(std::string_view Text) {
  std::string Result(Text);
  for (char& C : Result)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Result;
}

// The separator is the one of comma, semicolon and tab that the header (the first line that is
// not blank) uses most, outside quotes; on a tie the earlier of the three, and a comma when the
// header has none of them.
unsigned char DetectSeparator(std::string_view Text) {
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  std::array<int, 3> Counts{};
  bool InQuotes = false;
  bool Blank = true;
  for (const char C : Text) {
    // A doubled quote inside a quoted field toggles twice and so changes nothing. In the header
    // '"row; nr",port,text' the semicolon is skipped and the two commas are counted.
    if (C == '"') InQuotes = !InQuotes;
    if (InQuotes) continue;
    if (C == '\n' || C == '\r') {
      // Line ends before the header's first character are passed over; the first one after it ends
      // the count, so label lines have no say in the separator.
      if (!Blank) break;
      continue;
    }
    if (C != ' ') Blank = false;
    if (C == ',') ++Counts[0];
    if (C == ';') ++Counts[1];
    if (C == '\t') ++Counts[2];
  }
  // max_element returns the first of equal counts, which gives the order of preference on a tie.
  // For "row;port;text" the counts are 0, 2, 0, so Most is 1 and the separator is the semicolon.
  const auto Most = std::max_element(Counts.begin(), Counts.end()) - Counts.begin();
  return Counts[static_cast<size_t>(Most)] == 0 ? ',' : ",;\t"[Most];
}

// libcsv trims these from unquoted fields; a tab that separates fields is no space.
int IsSpaceOrTab(unsigned char C) {
  return C == ' ' || C == '\t';
}
int IsSpaceOnly(unsigned char C) {
  return C == ' ';
}

// The records of CSV text, each with the line it starts on. libcsv does the RFC 4180 parsing;
// the text is fed to it one physical line at a time, so that every record and every fault has
// its line. A record ends only at a line end, so a record never shares a line with another.
class TCsvReader {
 public:
  explicit TCsvReader(unsigned char Separator) : FTabSeparated(Separator == '\t') {
    // CSV_STRICT makes stray quotes an error instead of text, and CSV_STRICT_FINI makes csv_fini
    // fail when the text ends inside a quoted field. Read() relies on both to report faults.
    if (csv_init(&FParser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    csv_set_delim(&FParser, Separator);
    // In a tab-separated sheet a tab must not count as trimmable space, or empty fields between
    // tabs would be lost.
    csv_set_space_func(&FParser, FTabSeparated ? IsSpaceOnly : IsSpaceOrTab);
  }
  ~TCsvReader() { csv_free(&FParser); }
  // The parser owns a buffer that the destructor frees; a copy would free it a second time.
  TCsvReader(const TCsvReader&) = delete;
  TCsvReader& operator=(const TCsvReader&) = delete;

  // Calls Visit(Line, Fields, Count) for every record; Fields[0 .. Count) hold its fields.
  // OnFault(Line, FieldIndex, AtEnd) is called for malformed quoting, AtEnd for a quoted field
  // that the text ends in; it must throw.
  template <typename TVisit, typename TFault>
  void Read(std::string_view Text, TVisit&& Visit, TFault&& OnFault) {
    // Line counts physical lines from 1, including blank lines and line breaks inside quoted
    // fields, so it matches what a text editor shows.
    int32_t Line = 1;
    size_t Pos = 0;
    while (Pos < Text.size()) {
      size_t End = Pos;
      while (End < Text.size()) {
        const char C = Text[End++];
        // A chunk ends after "\n", after "\r\n" taken together, or after a lone "\r". Splitting
        // "\r\n" would count one line twice.
        if (C == '\n' || (C == '\r' && (End == Text.size() || Text[End] != '\n'))) break;
      }
      const std::string_view Chunk = Text.substr(Pos, End - Pos);
      if (!FInRecord && !IsBlankLine(Chunk)) {
        FInRecord = true;
        FRecordLine = Line;
      }
      // csv_parse returns how many bytes it took; fewer than given means that it stopped at an
      // error.
      if (csv_parse(&FParser, Chunk.data(), Chunk.size(), OnField, OnRecord, this) !=
          Chunk.size()) {
        if (csv_error(&FParser) == CSV_ENOMEM) throw std::bad_alloc();
        // FCount fields are complete at this point, so FCount is also the zero-based index of the
        // field that the fault is in.
        OnFault(Line, FCount, false);
      }
      // The record is delivered only after csv_parse has returned, so Visit may throw freely. One
      // chunk holds at most one line end, so no second record can have overwritten the fields.
      if (FEnded) Deliver(Visit);
      ++Line;
      Pos = End;
    }
    // csv_fini completes a last record that has no line end. An unclosed quote is reported at the
    // line its record starts on, as the last line of the text would say little about where the
    // quote was opened.
    if (csv_fini(&FParser, OnField, OnRecord, this) != 0) OnFault(FRecordLine, FCount, true);
    if (FEnded) Deliver(Visit);
  }

 private:
  // This must agree with what libcsv skips as an empty line. In a tab-separated sheet a line of
  // tabs is a record of empty fields, so there a tab makes the line count as not blank.
  bool IsBlankLine(std::string_view Chunk) const {
    return std::all_of(Chunk.begin(), Chunk.end(), [this](char C) {
      return C == '\r' || C == '\n' || C == ' ' || (C == '\t' && !FTabSeparated);
    });
  }

  template <typename TVisit>
  void Deliver(TVisit& Visit) {
    // The state is reset before the call, so the reader is ready for the next record whatever
    // Visit does. The strings in FFields stay; those from Count on are left over from earlier
    // records and must not be read.
    const size_t Count = FCount;
    FCount = 0;
    FEnded = false;
    FInRecord = false;
    Visit(FRecordLine, FFields, Count);
  }

  // The callbacks only collect, so that no exception ever passes through the C library.
  static void OnField(void* Data, size_t Size, void* Self) {
    auto& R = *static_cast<TCsvReader*>(Self);
    // The vector only grows, to the widest record so far. FCount, not its size, tells how many
    // fields the current record has.
    if (R.FCount == R.FFields.size()) R.FFields.emplace_back();
    R.FFields[R.FCount++].assign(static_cast<const char*>(Data), Size);
  }
  static void OnRecord(int, void* Self) { static_cast<TCsvReader*>(Self)->FEnded = true; }

  csv_parser FParser{};
  bool FTabSeparated;
  std::vector<std::string> FFields;  // kept from record to record for their storage
  size_t FCount = 0;
  // Set by OnRecord and cleared by Deliver(): a complete record is waiting in FFields.
  bool FEnded = false;
  // True from the first line of a record until its delivery, so also between the lines of a quoted
  // field that spans several.
  bool FInRecord = false;
  int32_t FRecordLine = 0;
};

// The roles of a numbered sheet's columns, as TSheetColumns names them.
enum TRole { rPort, rText, rLine2, rFill, rDevice, rRoleCount };

// The kind of a column that a numbered sheet reads.
constexpr int kRoleColumn = 100;

// Turns the records of a sheet into labels, checking every field.
class TSheetBuilder {
 public:
  // Lines: about as many labels as are to come.
  TSheetBuilder(bool Utf8, size_t Lines, const TSheetColumns& Options)
      : FUtf8(Utf8), FOptions(Options) {
    FSheet.Labels.reserve(Lines);
  }

  // An empty FColumns means that the header is still to come. Header() fills it and sets
  // FSheet.Numbered, which selects the kind of label line for the rest of the sheet.
  void Record(int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
    if (FColumns.empty())
      Header(Line, Fields, Count);
    else if (FSheet.Numbered)
      NumberedLabel(Line, Fields, Count);
    else
      Label(Line, Fields, Count);
  }

  // Called from the reader's OnFault, which must not return. For a fault in the header itself
  // FColumns is still empty, and ColumnName() falls back to the column's position.
  [[noreturn]] void MalformedQuotes(int32_t Line, size_t Field, bool AtEnd) const {
    if (AtEnd)
      throw ELabelSheetError(
          Line, ColumnName(Field),
          LabelSheetText(QT_TRANSLATE_NOOP(
              "qm::TLabelSheet", "a quoted field is never closed; the sheet ends inside it")));
    throw ELabelSheetError(
        Line, ColumnName(Field),
        LabelSheetText(QT_TRANSLATE_NOOP(
            "qm::TLabelSheet",
            "a field with a quote in it must be quoted whole, its quotes doubled "
            "(\"like \"\"this\"\"\"), and nothing may follow its closing quote")));
  }

  TLabelSheet Finish(int32_t LastLine) {
    if (FColumns.empty())
      throw ELabelSheetError(std::max(LastLine, 1), "",
                             LabelSheetText(QT_TRANSLATE_NOOP(
                                 "qm::TLabelSheet",
                                 "the sheet is empty; its first line must name the columns row, "
                                 "port and text")));
    // This check comes before the one for labels: when OnlyDevice matches no line, Labels is empty
    // too, and "no labels" would hide the real reason. With no device seen at all, the later
    // message is the right one.
    if (FSheet.Numbered && !FOptions.OnlyDevice.empty() && FSheet.Devices.empty() &&
        !FSeenDevices.empty())
      throw ELabelSheetError(
          0, RoleName(rDevice),
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                "the sheet has no device %1; its devices are %2"),
              {Quoted(Printable(FOptions.OnlyDevice)), ListedNames(FSeenDevices, true)}));
    // A header alone is most likely the wrong file or a failed export; importing it would
    // change nothing and say that all went well.
    if (FSheet.Labels.empty())
      throw ELabelSheetError(
          0, "",
          FSheet.Numbered
              ? LabelSheetText(
                    QT_TRANSLATE_NOOP(
                        "qm::TLabelSheet",
                        "the sheet has no labels; below its header, each line names a port "
                        "in the column %1"),
                    {RoleName(rPort)})
              : LabelSheetText(QT_TRANSLATE_NOOP(
                    "qm::TLabelSheet",
                    "the sheet has no labels; below its header, each line names a row "
                    "and a port")));
    // The sheet is moved out, so the builder is spent after this call.
    return std::move(FSheet);
  }

  // The names of the header, once it has been read.
  std::vector<std::string> HeaderNames() const {
    std::vector<std::string> Names;
    for (const THeaderColumn& C : FColumns) Names.push_back(C.Name);
    return Names;
  }

 private:
  struct THeaderColumn {
    // A TColumn, kRoleColumn for a column a numbered sheet reads, or -1 for a column whose
    // fields are ignored
    int Kind = -1;
    std::string Name;
  };

  // Field counts from zero and the message from one: an unnamed field with index 3 is shown as
  // "column 4". The fallback also serves fields beyond the header.
  std::string ColumnName(size_t Field) const {
    if (Field < FColumns.size() && !FColumns[Field].Name.empty()) return FColumns[Field].Name;
    return "column " + std::to_string(Field + 1);
  }

  void Header(int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
    std::vector<std::string> Names;
    for (size_t I = 0; I < Count; ++I) Names.push_back(Shown(Trimmed(Fields[I])));
    // The names go into FColumns before anything is checked. LabelSheetHeader() depends on this to
    // return the names of a header that is then refused.
    for (std::string& Name : Names) FColumns.push_back({-1, std::move(Name)});
    // A column called row or port makes this the program's own kind of sheet. Only without either
    // are the column names in FOptions looked for.
    if (NamesRowOrPort(HeaderNames()))
      OwnHeader(Line);
    else
      NumberedHeader(Line);
    // This runs after the header functions because they set Kind; what is still negative is read
    // by nobody. Each name is listed once, and columns without a name are left out.
    for (const THeaderColumn& C : FColumns)
      if (C.Kind < 0 && !C.Name.empty() &&
          std::find(FSheet.Ignored.begin(), FSheet.Ignored.end(), C.Name) == FSheet.Ignored.end())
        FSheet.Ignored.push_back(C.Name);
  }

  void OwnHeader(int32_t Line) {
    std::array<bool, cColumnCount> Seen{};
    for (THeaderColumn& Column : FColumns) {
      if (Column.Name.empty()) continue;
      const std::string Key = LowerAscii(Column.Name);
      // The position in kLabelColumns is used directly as the TColumn value, so the array and the
      // enum must keep the same order.
      const auto* It = std::find(std::begin(kLabelColumns), std::end(kLabelColumns), Key);
      if (It == std::end(kLabelColumns)) continue;
      Column.Kind = static_cast<int>(It - std::begin(kLabelColumns));
      if (Seen[static_cast<size_t>(Column.Kind)])
        throw ELabelSheetError(
            Line, Column.Name,
            LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the column %1 is named twice"),
                           {Key}));
      Seen[static_cast<size_t>(Column.Kind)] = true;
    }
    // The other columns are optional. The first required one that is absent is the one reported.
    for (const TColumn Required : {cRow, cPort, cText})
      if (!Seen[Required])
        throw ELabelSheetError(
            Line, kLabelColumns[Required],
            LabelSheetText(
                QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                  "the column %1 is missing; a sheet needs the columns row, port "
                                  "and text"),
                {kLabelColumns[Required]}));
    // Records that the column exists, even if its fields are all empty; a label's own Fill cannot
    // tell those two cases apart.
    FSheet.HasFill = Seen[cFill];
  }

  // The column name a role is read from, as the options ask for it.
  const std::string& Wanted(int Role) const {
    // Indexed by TRole, so the order here must follow that enum.
    const std::string* const Names[rRoleCount] = {&FOptions.Port, &FOptions.Text, &FOptions.Line2,
                                                  &FOptions.Fill, &FOptions.Device};
    return *Names[Role];
  }

  void NumberedHeader(int32_t Line) {
    FSheet.Numbered = true;
    for (int Role = 0; Role < rRoleCount; ++Role) {
      const std::string& Name = Wanted(Role);
      // An empty name in the options means that the role is not wanted, so it is neither looked
      // for nor missed.
      if (Name.empty()) continue;
      const std::string Key = LowerAscii(Name);
      for (size_t I = 0; I < FColumns.size(); ++I) {
        if (LowerAscii(FColumns[I].Name) != Key) continue;
        // FRole starts at -1 for each role, so a value set by now comes from an earlier column
        // with the same name, letter case aside.
        if (FRole[Role] >= 0)
          throw ELabelSheetError(
              Line, FColumns[I].Name,
              LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the column %1 is named twice"),
                             {FColumns[I].Name}));
        FRole[Role] = static_cast<int>(I);
        // kRoleColumn is not negative, which makes CheckFields() insist on the column, and it lies
        // outside the TColumn values.
        FColumns[I].Kind = kRoleColumn;
      }
      // A missing fill column is accepted and shows up as HasFill being false. The other roles
      // that were asked for must be present.
      if (FRole[Role] >= 0 || Role == rFill) continue;
      std::string Reason = LabelSheetText(
          QT_TRANSLATE_NOOP("qm::TLabelSheet", "the column %1 is missing"), {Printable(Name)});
      // Without its port or device column the sheet may be of neither kind, so the message
      // describes both forms a sheet can have.
      if (Role == rPort || Role == rDevice) {
        std::vector<std::string> Needed{Printable(FOptions.Port)};
        if (!FOptions.Device.empty()) Needed.push_back(Printable(FOptions.Device));
        Reason = LabelSheetText(
            QT_TRANSLATE_NOOP(
                "qm::TLabelSheet",
                "the column %1 is missing; a sheet needs the columns row, port and text, or "
                "%2 as a DCIM export has them"),
            {Printable(Name), ListedNames(Needed)});
      }
      throw ELabelSheetError(Line, Printable(Name), Reason);
    }
    FSheet.HasFill = FRole[rFill] >= 0;
    FSheet.PortColumn = RoleName(rPort);
  }

  // The header's name of a role's column, or the name asked for when the sheet lacks it.
  std::string RoleName(int Role) const {
    if (FRole[Role] >= 0) return FColumns[static_cast<size_t>(FRole[Role])].Name;
    return Printable(Wanted(Role));
  }

  // False for a line that is blank or all empty fields; throws when the line and the header
  // disagree on the columns that are read.
  bool CheckFields(int32_t Line, const std::vector<std::string>& Fields, size_t Count) const {
    const bool Empty =
        std::all_of(Fields.begin(), Fields.begin() + static_cast<std::ptrdiff_t>(Count),
                    [](const std::string& F) { return Trimmed(F).empty(); });
    // Such lines yield no label and no error; spreadsheets tend to leave rows of bare separators
    // below the data.
    if (Empty) return false;
    // Columns without a name may be missing, as spreadsheets leave trailing empty cells out.
    for (size_t I = Count; I < FColumns.size(); ++I)
      if (FColumns[I].Kind >= 0)
        throw ELabelSheetError(
            Line, ColumnName(I),
            LabelSheetText(
                QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                  "the line ends before this column; it has %1 fields and the "
                                  "header %2"),
                {std::to_string(Count), std::to_string(FColumns.size())}));
    // Surplus fields are tolerated when blank. One with content has no header name to say what it
    // means, so the line is refused rather than the content dropped.
    for (size_t I = FColumns.size(); I < Count; ++I)
      if (!Trimmed(Fields[I]).empty())
        throw ELabelSheetError(
            Line, ColumnName(I),
            LabelSheetText(QT_TRANSLATE_NOOP(
                "qm::TLabelSheet", "the line has more fields than the header names columns")));
    return true;
  }

  void Label(int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
    if (!CheckFields(Line, Fields, Count)) return;
    TPortLabel L;
    L.SourceLine = Line;
    // Holds unless a colour field with content is found below, so a sheet without that column
    // leaves colours alone.
    L.KeepColor = true;
    // Count can be below the number of columns when the missing ones are not read, and above it
    // when the surplus fields are blank.
    for (size_t I = 0; I < std::min(Count, FColumns.size()); ++I) {
      const std::string& Name = FColumns[I].Name;
      const std::string& Field = Fields[I];
      switch (FColumns[I].Kind) {
        case cRow:
          L.Row = WholeNumber(Line, Name, Field);
          break;
        case cPort:
          L.Port = WholeNumber(Line, Name, Field);
          break;
        case cText:
          L.Line1 = Text(Line, Name, Field);
          break;
        case cLine2:
          L.Line2 = Text(Line, Name, Field);
          if (L.Line2.find_first_of("\r\n") != std::string::npos)
            throw ELabelSheetError(
                Line, Name,
                LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                                 "a second line cannot break into more lines")));
          break;
        case cColor:
          if (!Trimmed(Field).empty()) {
            L.Color = ColorValue(Line, Name, Field);
            L.KeepColor = false;
          }
          break;
        case cFill:
          // A blank field leaves Fill without a value, which differs from a fill of black.
          if (!Trimmed(Field).empty()) L.Fill = ColorValue(Line, Name, Field);
          break;
        case cHeight:
          if (!Trimmed(Field).empty()) L.Height = Height(Line, Name, Field);
          break;
        default:
          break;
      }
    }
    // Done after the loop because line2 may stand before or after text in the header, and the
    // split has to know whether line2 was given.
    SplitLines(L, Line, NameOf(cText));
    FSheet.Labels.push_back(std::move(L));
  }

  // A line of a numbered sheet: a device, a port that its number is taken from, and what the
  // port gets.
  void NumberedLabel(int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
    if (!CheckFields(Line, Fields, Count)) return;
    // Valid only for a role whose FRole is not negative. The index is then in range, because
    // CheckFields() has refused lines that end before a column that is read.
    const auto Field = [&](int Role) -> const std::string& {
      return Fields[static_cast<size_t>(FRole[Role])];
    };
    TPortLabel L;
    L.SourceLine = Line;
    L.KeepColor = true;  // a numbered sheet's colour is the port's fill
    if (FRole[rDevice] >= 0) {
      const std::string_view Device = Trimmed(Field(rDevice));
      if (Device.empty())
        throw ELabelSheetError(
            Line, RoleName(rDevice),
            LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the line names no device")));
      // Device names are compared and stored as UTF-8, whatever the sheet's encoding.
      std::string Name = FUtf8 ? std::string(Device) : Utf8(std::string(Device));
      if (!FOptions.OnlyDevice.empty()) {
        // The map serves as a set and its value is not used. FSeenDevices holds each name once, in
        // the order of first appearance, for the message in Finish().
        if (FSeenIndex.emplace(Name, 0).second) FSeenDevices.push_back(Printable(Name));
        // Lines of other devices are left here, before their port, text and colour are checked, so
        // a fault in those fields does not stop the import of the wanted device.
        if (Name != FOptions.OnlyDevice) return;
      }
      // The size before insertion is the index a new device will get: lines for A, B, A get the
      // indices 0, 1, 0. Name may have been moved from, so the code goes on with It->first.
      const auto [It, New] =
          FDeviceIndex.emplace(std::move(Name), static_cast<int32_t>(FSheet.Devices.size()));
      if (New) FSheet.Devices.push_back(It->first);
      L.Device = It->second;
    }
    L.Number = PortNumber(Line, RoleName(rPort), Field(rPort));
    // Without a text column, or with a blank field in it, KeepText is set and line2 is not looked
    // at.
    if (FRole[rText] >= 0 && !Trimmed(Field(rText)).empty()) {
      L.Line1 = Text(Line, RoleName(rText), Field(rText));
      if (FRole[rLine2] >= 0) {
        L.Line2 = Text(Line, RoleName(rLine2), Field(rLine2));
        if (L.Line2.find_first_of("\r\n") != std::string::npos)
          throw ELabelSheetError(
              Line, RoleName(rLine2),
              LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                               "a second line cannot break into more lines")));
      }
      SplitLines(L, Line, RoleName(rText));
    } else {
      L.KeepText = true;
    }
    if (FRole[rFill] >= 0) {
      const std::string_view T = Trimmed(Field(rFill));
      uint32_t Value = 0;
      if (!T.empty()) {
        // The colour may come with or without '#'. "ff0000" becomes "#ff0000", which
        // ParseColorText() turns into 0x0000FF.
        if (!ParseColorText(T[0] == '#' ? std::string(T) : "#" + std::string(T), Value))
          throw ELabelSheetError(
              Line, RoleName(rFill),
              LabelSheetText(
                  QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 is not a colour of the form RRGGBB"),
                  {Quoted(Shown(T))}));
        L.Fill = Value;
      }
    }
    FSheet.Labels.push_back(std::move(L));
  }

  // The number a port's name ends in: "Port 7", "FP07" and "A-07" are port 7.
  int32_t PortNumber(int32_t Line, const std::string& Name, std::string_view Field) const {
    const std::string_view T = Trimmed(Field);
    if (T.empty())
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the line names no port")));
    // Digits ends as the index of the first trailing digit. For "FP07" it goes from 4 down to 2
    // and "07" is parsed as 7. Since only digits are taken, the hyphen in "A-07" is never read as
    // a minus sign.
    size_t Digits = T.size();
    while (Digits > 0 && T[Digits - 1] >= '0' && T[Digits - 1] <= '9') --Digits;
    if (Digits == T.size())
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 does not end in a port number"),
                         {Quoted(Shown(T))}));
    int32_t Value = 0;
    const auto [End, Error] = std::from_chars(T.data() + Digits, T.data() + T.size(), Value);
    // With nothing but digits to read, this catches numbers too large for 32 bits.
    if (Error != std::errc() || End != T.data() + T.size())
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 ends in no port number"),
                         {Quoted(Shown(T))}));
    return Value;
  }

  // A text that breaks into two lines, in a cell of several lines, is a two-line label.
  static void SplitLines(TPortLabel& L, int32_t Line, const std::string& Name) {
    const size_t Break = L.Line1.find_first_of("\r\n");
    if (Break == std::string::npos) return;
    // Two sources for the second line would leave one of them unused, so this is refused.
    if (!L.Line2.empty())
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP(
              "qm::TLabelSheet", "the text breaks into two lines and line2 is given as well")));
    // For "Hall\r\nNorth" Break is 4 and Next is 6, leaving "North"; with a lone "\n" Next would
    // be 5.
    const size_t Next = L.Line1.compare(Break, 2, "\r\n") == 0 ? Break + 2 : Break + 1;
    std::string Second = L.Line1.substr(Next);
    // A single break at the very end passes and gives an empty second line, but two breaks in a
    // row are refused.
    if (Second.find_first_of("\r\n") != std::string::npos)
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "a label has at most two lines")));
    // Second is already a copy, so cutting Line1 at the break loses nothing.
    L.Line1.resize(Break);
    L.Line2 = std::move(Second);
  }

  const std::string& NameOf(TColumn Kind) const {
    for (const THeaderColumn& C : FColumns)
      if (C.Kind == Kind) return C.Name;
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return kNone;
  }

  // A field as the messages show it: UTF-8, with what would not print escaped.
  std::string Shown(std::string_view Field) const {
    return Printable(FUtf8 ? std::string(Field) : Utf8(std::string(Field)));
  }

  int32_t WholeNumber(int32_t Line, const std::string& Name, std::string_view Field) const {
    const std::string_view T = Trimmed(Field);
    int32_t Value = 0;
    // from_chars takes a leading minus but no plus, and stops at the first character that does not
    // fit: "3.0" leaves End at the point and is refused. Whether the row or port exists is not
    // checked here.
    const auto [End, Error] = std::from_chars(T.data(), T.data() + T.size(), Value);
    if (T.empty() || Error != std::errc() || End != T.data() + T.size())
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 is not a whole number"),
                         {Quoted(Shown(T))}));
    return Value;
  }

  uint32_t ColorValue(int32_t Line, const std::string& Name, std::string_view Field) const {
    uint32_t Value = 0;
    if (!ParseColorText(Trimmed(Field), Value))
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 is not a colour of the form #RRGGBB"),
              {Quoted(Shown(Trimmed(Field)))}));
    return Value;
  }

  // Millimetres with a decimal point or a decimal comma.
  double Height(int32_t Line, const std::string& Name, std::string_view Field) const {
    // The three refusals differ in their message: not a number, outside the possible range, and
    // positive but below kMinTextHeight.
    const std::optional<double> Read = ReadMillimetres(Trimmed(Field));
    if (!Read)
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "%1 is not a number"),
                         {Quoted(Shown(Trimmed(Field)))}));
    const double Value = *Read;
    if (!(Value > 0 && Value <= kMaxLabelTextHeight))
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                "%1 is no text height; it must be above 0 and at most 1000 mm"),
              {Quoted(Shown(Trimmed(Field)))}));
    if (Value < kMinTextHeight)
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                "%1 is too small a text height; it must be at least 2.5 mm (a "
                                "smaller text prints nothing or wrongly)"),
              {Quoted(Shown(Trimmed(Field)))}));
    return Value;
  }

  // The field as Windows-1252 bytes.
  std::string Text(int32_t Line, const std::string& Name, const std::string& Field) const {
    // Windows-1252 input is already in the stored form. The field is not trimmed, so blanks kept
    // by quoting stay part of the label.
    if (!FUtf8 || IsAscii(Field)) return Field;
    // Stateless makes a sequence cut off at the end of the field an error, instead of being held
    // back for a further call.
    QStringDecoder Decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString Decoded = Decoder(QByteArrayView(Field.data(), Field.size()));
    // Only a sheet with the mark can get here: without it, StripByteOrderMark() reports UTF-8 only
    // after the whole text has proved valid. That is why the message can refer to the mark.
    if (Decoder.hasError())
      throw ELabelSheetError(Line, Name,
                             LabelSheetText(QT_TRANSLATE_NOOP(
                                 "qm::TLabelSheet",
                                 "the text is not valid UTF-8, yet the file starts with the UTF-8 "
                                 "byte order mark")));
    std::string Bytes;
    // A value here is the character that has no exact counterpart. Refusing it keeps a substitute
    // character from slipping into the label.
    if (const auto Refused = ToCp1252Exact(Decoded, Bytes))
      throw ELabelSheetError(
          Line, Name,
          LabelSheetText(
              QT_TRANSLATE_NOOP("qm::TLabelSheet",
                                "%1 (%2) has no Windows-1252 form; labels are stored in it"),
              {Quoted(Printable(CharacterText(*Refused))), CodePointName(*Refused)}));
    return Bytes;
  }

  // Describes the fields as they arrive, not the texts stored in the labels.
  bool FUtf8;
  // Held by reference, so the options must outlive the builder.
  const TSheetColumns& FOptions;
  std::vector<THeaderColumn> FColumns;
  std::array<int, rRoleCount> FRole{-1, -1, -1, -1, -1};  // column indices of a numbered sheet
  // Maps a device's name to its index in FSheet.Devices.
  std::unordered_map<std::string, int32_t> FDeviceIndex;
  // With OnlyDevice: every device the sheet names, as messages show them, for naming them
  // when the one asked for is not among them.
  std::unordered_map<std::string, int32_t> FSeenIndex;
  std::vector<std::string> FSeenDevices;
  TLabelSheet FSheet;
};

// Takes a UTF-8 byte order mark off the sheet; true when the sheet is UTF-8, with the mark or
// without it, false for Windows-1252.
bool StripByteOrderMark(std::string_view& Bytes) {
  // Without the mark the bytes decide. An "ü" in Windows-1252 is the single byte 0xFC, which never
  // occurs in valid UTF-8, so such a sheet gives false. Pure ASCII gives true, which is harmless
  // as it reads the same either way.
  if (Bytes.substr(0, kByteOrderMark.size()) != kByteOrderMark)
    return QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())).isValidUtf8();
  Bytes.remove_prefix(kByteOrderMark.size());
  return true;
}

// Blanks at either end need quotes because the reader trims unquoted fields. A semicolon or tab
// inside needs none, as the written header has only commas and so fixes the separator.
bool NeedsQuotes(std::string_view Field) {
  return Field.find_first_of(",\"\r\n") != std::string_view::npos ||
         (!Field.empty() && (IsBlank(Field.front()) || IsBlank(Field.back())));
}

void PutField(std::string& Out, std::string_view Field) {
  if (!NeedsQuotes(Field)) {
    Out += Field;
    return;
  }
  // A quote inside is doubled: the text 5" wide is written as "5"" wide".
  Out += '"';
  for (const char C : Field) {
    if (C == '"') Out += '"';
    Out += C;
  }
  Out += '"';
}

std::string ShortestText(double Value) {
  char Buffer[32];
  // to_chars gives the shortest digits that read back as the same double, with a point in every
  // locale: 2.5 becomes "2.5". Its longest result for a double fits the buffer.
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

}  // namespace

ELabelSheetError::ELabelSheetError(int32_t Line, std::string Column, std::string Reason)
    : std::runtime_error([&] {
        const std::string L = std::to_string(Line), C = Quoted(Column);
        if (Line > 0 && !Column.empty())
          return LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "line %1, column %2: %3"),
                                {L, C, Reason});
        if (Line > 0)
          return LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "line %1: %2"), {L, Reason});
        if (!Column.empty())
          return LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "column %1: %2"), {C, Reason});
        return Reason;
      }()),
      FLine(Line),
      FColumn(std::move(Column)),
      FReason(std::move(Reason)) {}

// Red is in the lowest byte and blue in the third, the reverse of the text's order: 0x0000FF is
// written as "#FF0000". Bits above the third byte are ignored.
std::string ColorText(uint32_t Color) {
  char Buffer[8];
  std::snprintf(Buffer, sizeof Buffer, "#%02X%02X%02X", Color & 0xFF, (Color >> 8) & 0xFF,
                (Color >> 16) & 0xFF);
  return Buffer;
}

// Exactly '#' and six hex digits, with no blanks around them, as callers trim first. Color is left
// untouched when the result is false.
bool ParseColorText(std::string_view Text, uint32_t& Color) {
  if (Text.size() != 7 || Text[0] != '#') return false;
  uint32_t RGB = 0;
  for (const char C : Text.substr(1)) {
    uint32_t Digit;
    if (C >= '0' && C <= '9')
      Digit = static_cast<uint32_t>(C - '0');
    else if (C >= 'A' && C <= 'F')
      Digit = static_cast<uint32_t>(C - 'A' + 10);
    else if (C >= 'a' && C <= 'f')
      Digit = static_cast<uint32_t>(C - 'a' + 10);
    else
      return false;
    RGB = RGB << 4 | Digit;
  }
  // Swaps red and blue while green stays in place: "#FF8000" is read as 0xFF8000 and stored as
  // 0x0080FF.
  Color = (RGB >> 16 & 0xFF) | (RGB & 0xFF00) | (RGB & 0xFF) << 16;
  return true;
}

// One of the two names is enough, so a sheet that lacks only the other is told which column is
// missing. The whole name must match, letter case aside: "Front Port" does not count.
bool NamesRowOrPort(const std::vector<std::string>& Header) {
  return std::any_of(Header.begin(), Header.end(), [](const std::string& Name) {
    const std::string Key = LowerAscii(Name);
    return Key == kLabelColumns[cRow] || Key == kLabelColumns[cPort];
  });
}

std::string ListedNames(const std::vector<std::string>& Names, bool Quote) {
  std::string Result;
  for (size_t I = 0; I < Names.size(); ++I) {
    // Three names give "a, b and c", two give "a and b", and a single one stands alone.
    if (I > 0)
      Result += I + 1 == Names.size()
                    ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", " and "))
                    : ", ";
    Result += Quote ? Quoted(Names[I]) : Names[I];
  }
  return Result;
}

// The context must be the one given to QT_TRANSLATE_NOOP at the call sites. That macro only marks
// the text for extraction; the lookup happens here.
std::string LabelSheetText(const char* Text, std::initializer_list<std::string_view> Args) {
  return TranslatedText("qm::TLabelSheet", Text, Args);
}

std::string UnusedColumnsNote(const TLabelSheet& Sheet) {
  if (Sheet.Ignored.empty()) return {};
  return Sheet.Ignored.size() == 1
             ? LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the column %1 is not used"),
                              {Sheet.Ignored[0]})
             : LabelSheetText(QT_TRANSLATE_NOOP("qm::TLabelSheet", "the columns %1 are not used"),
                              {ListedNames(Sheet.Ignored)});
}

// Blank text gives an empty list. Malformed quoting in the header still throws ELabelSheetError,
// as only errors from Record() are caught.
std::vector<std::string> LabelSheetHeader(std::string_view Bytes) {
  const bool Utf8 = StripByteOrderMark(Bytes);
  // Must be declared before Builder, which keeps a reference to it.
  const TSheetColumns Columns;
  TSheetBuilder Builder(Utf8, 0, Columns);
  TCsvReader Reader(DetectSeparator(Bytes));
  // The header is all that is wanted: reading stops after it.
  struct TStop {};
  std::vector<std::string> Names;
  try {
    Reader.Read(
        Bytes,
        [&](int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
          try {
            Builder.Record(Line, Fields, Count);
          } catch (const ELabelSheetError&) {
            // A header that is no sheet's still has its names.
          }
          Names = Builder.HeaderNames();
          // Throwing is the only way to leave Read() early. It passes through no libcsv frame,
          // because records are delivered after csv_parse has returned.
          throw TStop{};
        },
        [&](int32_t Line, size_t Field, bool AtEnd) {
          Builder.MalformedQuotes(Line, Field, AtEnd);
        });
  } catch (const TStop&) {
  }
  return Names;
}

TLabelSheet ReadLabelSheet(std::string_view Bytes, const TSheetColumns& Columns) {
  const bool Utf8 = StripByteOrderMark(Bytes);
  // Only a size hint for the builder: line breaks in quoted fields and skipped devices make it too
  // high, and lone "\r" line ends make it too low, without changing the result.
  TSheetBuilder Builder(Utf8, static_cast<size_t>(std::count(Bytes.begin(), Bytes.end(), '\n')),
                        Columns);
  TCsvReader Reader(DetectSeparator(Bytes));
  int32_t LastLine = 0;
  Reader.Read(
      Bytes,
      [&](int32_t Line, const std::vector<std::string>& Fields, size_t Count) {
        LastLine = Line;
        Builder.Record(Line, Fields, Count);
      },
      [&](int32_t Line, size_t Field, bool AtEnd) { Builder.MalformedQuotes(Line, Field, AtEnd); });
  return Builder.Finish(LastLine);
}

std::string ReadLabelSheetBytes(const std::string& FileName) {
  TFileStream File(FileName, TFileStream::OpenRead);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (File.Size() > kMaxLabelSheetBytes)
    throw ELabelSheetError(
        0, "",
        LabelSheetText(QT_TRANSLATE_NOOP(
            "qm::TLabelSheet", "the file is larger than 16 MB, far more than any panel's labels")));
  std::string Bytes(static_cast<size_t>(File.Size()), '\0');
  File.Read(Bytes.data(), Bytes.size());
  return Bytes;
}

TLabelSheet ReadLabelSheetFile(const std::string& FileName, const TSheetColumns& Columns) {
  return ReadLabelSheet(ReadLabelSheetBytes(FileName), Columns);
}

std::string WriteLabelSheet(const TLabelSheet& Sheet) {
  // Without the mark, spreadsheets read the sheet in their local code page ("KÃ¼che").
  std::string Out(kByteOrderMark);
  for (size_t I = 0; I < std::size(kLabelColumns); ++I) {
    if (I > 0) Out += ',';
    Out += kLabelColumns[I];
  }
  Out += "\r\n";
  // The fields below must follow the order of kLabelColumns, which the header line was written
  // from.
  for (const TPortLabel& L : Sheet.Labels) {
    Out += std::to_string(L.Row);
    Out += ',';
    Out += std::to_string(L.Port);
    Out += ',';
    // Converted before quoting, so that the whole sheet is UTF-8 as its mark says.
    PutField(Out, Utf8(L.Line1));
    Out += ',';
    PutField(Out, Utf8(L.Line2));
    Out += ',';
    // Colour 0 is written as an empty field, which Label() reads as KeepColor.
    if (L.Color != 0) Out += ColorText(L.Color);
    Out += ',';
    // Tests whether a fill is set, not its value, so a black fill is written as "#000000".
    if (L.Fill) Out += ColorText(*L.Fill);
    Out += ',';
    if (L.Height) Out += ShortestText(*L.Height);
    Out += "\r\n";
  }
  return Out;
}

void WriteLabelSheetFile(const std::string& FileName, const TLabelSheet& Sheet,
                         TReadOnly ReadOnly) {
  // The whole text is built before ReplaceFile() is called, so a failure while building it never
  // touches the file.
  const std::string Bytes = WriteLabelSheet(Sheet);
  ReplaceFile(
      FileName, [&](TStream& Stream) { Stream.Write(Bytes.data(), Bytes.size()); }, ReadOnly);
}

std::optional<double> ReadMillimetres(std::string_view Text) {
  std::string T(Text);
  // Only the first comma becomes a point. "2,5" reads as 2.5, while "1.234,5" becomes "1.234.5",
  // is not consumed to its end and gives no value.
  if (const size_t Comma = T.find(','); Comma != std::string::npos) T[Comma] = '.';
  double Value = 0;
  const auto [End, Error] = std::from_chars(T.data(), T.data() + T.size(), Value);
  // from_chars also accepts "inf" and "nan", which isfinite turns away. Blanks are not skipped, so
  // the caller trims.
  if (T.empty() || Error != std::errc() || End != T.data() + T.size() || !std::isfinite(Value))
    return std::nullopt;
  return Value;
}

// "Büro 1" gives "B_ro_1.ppf". Different devices can give the same name, such as "A/1" and "A 1",
// so a caller that writes several files has to tell them apart itself.
std::string DeviceFileName(const std::string& Device) {
  std::string Name;
  for (size_t I = 0; I < Device.size(); ++I) {
    const auto C = static_cast<unsigned char>(Device[I]);
    const bool Plain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                       C == '.' || C == '-' || C == '_';
    if (Plain) {
      Name += static_cast<char>(C);
      continue;
    }
    Name += '_';
    // The continuation bytes of a UTF-8 character belong to the one '_' it becomes.
    if (C >= 0xC0)
      while (I + 1 < Device.size() && (static_cast<unsigned char>(Device[I + 1]) & 0xC0) == 0x80)
        ++I;
  }
  return Name + ".ppf";
}

}  // namespace qm
