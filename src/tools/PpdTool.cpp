// quillmark-ppd: writes a panel definition (.ppd) from a readable text description.
//
// The description has one statement per line; '#' starts a comment. Lengths are millimetres,
// X to the right and Y downwards from the panel's top-left corner.
//
//   outline     TOP LEFT BOTTOM RIGHT     the front plate
//   radius      R                         radius of every port circle
//   columns     X1 X2 ...                 port column centres, ascending
//   column-grid FIRST PITCH COUNT         or: COUNT columns from FIRST, PITCH apart
//   port-rows   Y1 Y2 ...                 port row centres
//   label       LEFT WIDTH HEIGHT         every label row's left edge, width and height
//   label-rows  T1 T2 ...                 tops of the label rows, ascending
//
// "columns" and "column-grid" may be combined; their columns are joined in order.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a line-based text description into the bytes of a panel definition. Parse fills a TPanel
// statement by statement and checks how the parts fit once the input has ended; Encode then lays
// the values out as raw bytes and main writes them. A broken rule is thrown as a TPanelError,
// whose line number and text main prints after the file's name. The output file is opened only
// after parsing and encoding have succeeded, so a faulty description leaves an existing output as
// it was.
struct TPanelError {
  int Line;
  std::string Message;
};

// Lengths start at 0 and lists empty, which is also how a statement that was left out reaches
// Encode. Seen serves both the check for repeated statements and the line numbers of errors found
// after reading.
struct TPanel {
  double Top = 0, Left = 0, Bottom = 0, Right = 0, Radius = 0;
  double LabelLeft = 0, LabelWidth = 0, LabelHeight = 0;
  std::vector<double> Columns, PortRows, LabelRows;
  std::map<std::string, int> Seen;  // statement -> line
};

double ParseNumber(const std::string& Word, int Line) {
  const char* Begin = Word.c_str();
  char* End = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  const double V = std::strtod(Begin, &End);
  // The whole word must be used up, so "12mm" fails at the "m". strtod also accepts "inf" and
  // "nan", which isfinite turns away; later comparisons can thus rely on finite values.
  if (End == Begin || *End != '\0' || errno == ERANGE || !std::isfinite(V))
    throw TPanelError{Line, "'" + Word + "' is not a number"};
  return V;
}

std::vector<double> Numbers(std::istringstream& In, int Line) {
  std::vector<double> Result;
  std::string Word;
  while (In >> Word) Result.push_back(ParseNumber(Word, Line));
  return Result;
}

void Expect(const std::vector<double>& Values, size_t Count, const std::string& Key, int Line) {
  if (Values.size() != Count)
    throw TPanelError{Line, "'" + Key + "' takes " + std::to_string(Count) + " numbers, not " +
                                std::to_string(Values.size())};
}

// Equal neighbours fail too: 10, 20, 20 stops at index 2 and is reported as the 3rd value. Empty
// and one-value lists pass.
void CheckAscending(const std::vector<double>& Values, const std::string& What, int Line) {
  for (size_t I = 1; I < Values.size(); ++I)
    if (!(Values[I] > Values[I - 1]))
      throw TPanelError{Line, What + " must be in ascending order (" + std::to_string(I + 1) +
                                  ". value is not above the one before)"};
}

TPanel Parse(std::istream& In) {
  TPanel P;
  std::string Text;
  int Line = 0;
  while (std::getline(In, Text)) {
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // text file.
    ++Line;
    if (const size_t Hash = Text.find('#'); Hash != std::string::npos) Text.erase(Hash);
    std::istringstream Words(Text);
    std::string Key;
    if (!(Words >> Key)) continue;
    const std::vector<double> V = Numbers(Words, Line);
    // The two column statements may be repeated because they append; a second copy of another
    // statement would silently replace the first.
    if (Key != "columns" && Key != "column-grid" && P.Seen.count(Key))
      throw TPanelError{
          Line, "'" + Key + "' is given twice (first on line " + std::to_string(P.Seen[Key]) + ")"};
    // emplace keeps an existing entry, so a repeated column statement leaves its first line number
    // in place.
    P.Seen.emplace(Key, Line);
    if (Key == "outline") {
      Expect(V, 4, Key, Line);
      P.Top = V[0], P.Left = V[1], P.Bottom = V[2], P.Right = V[3];
      if (!(P.Bottom > P.Top && P.Right > P.Left))
        throw TPanelError{Line, "the outline must have BOTTOM below TOP and RIGHT right of LEFT"};
    } else if (Key == "radius") {
      Expect(V, 1, Key, Line);
      if (!(V[0] > 0)) throw TPanelError{Line, "the port radius must be above 0"};
      P.Radius = V[0];
    } else if (Key == "columns") {
      if (V.empty()) throw TPanelError{Line, "'columns' needs at least one number"};
      P.Columns.insert(P.Columns.end(), V.begin(), V.end());
      // Checks the joined list, not just the new values, so a statement that starts at or below
      // the last column so far is refused.
      CheckAscending(P.Columns, "port columns", Line);
    } else if (Key == "column-grid") {
      Expect(V, 3, Key, Line);
      if (!(V[1] > 0)) throw TPanelError{Line, "the column pitch must be above 0"};
      // The range is checked before the cast to int below, which would be undefined for a value
      // too large for int.
      if (V[2] < 1 || V[2] > 1000 || V[2] != std::floor(V[2]))
        throw TPanelError{Line, "the column count must be a whole number from 1 to 1000"};
      // Each centre is worked out from FIRST, so rounding does not build up along the grid: 10 5 3
      // gives 10, 15 and 20.
      for (int I = 0; I < static_cast<int>(V[2]); ++I) P.Columns.push_back(V[0] + I * V[1]);
      CheckAscending(P.Columns, "port columns", Line);
    } else if (Key == "port-rows") {
      P.PortRows = V;
    } else if (Key == "label") {
      Expect(V, 3, Key, Line);
      if (!(V[1] > 0) || !(V[2] > 0))
        throw TPanelError{Line, "the label width and height must be above 0"};
      P.LabelLeft = V[0], P.LabelWidth = V[1], P.LabelHeight = V[2];
    } else if (Key == "label-rows") {
      P.LabelRows = V;
      CheckAscending(P.LabelRows, "label rows", Line);
    } else {
      throw TPanelError{Line, "unknown statement '" + Key + "'"};
    }
  }
  for (const char* Required : {"outline", "radius"})
    if (!P.Seen.count(Required))
      throw TPanelError{Line, std::string("the description has no '") + Required + "' line"};
  if (!P.LabelRows.empty()) {
    if (!P.Seen.count("label"))
      throw TPanelError{P.Seen["label-rows"], "label rows need a 'label' line"};
    const int L = P.Seen.count("label") ? P.Seen["label"] : Line;
    if (P.LabelLeft < P.Left || P.LabelLeft + P.LabelWidth > P.Right)
      throw TPanelError{L, "the label rows reach outside the outline"};
    // Touching the edge is allowed: with the outline from 0 to 100 and labels 8 high, a top of 92
    // fits and 93 does not.
    for (const double T : P.LabelRows)
      if (T < P.Top || T + P.LabelHeight > P.Bottom)
        throw TPanelError{P.Seen["label-rows"], "a label row lies outside the outline"};
  }
  return P;
}

void Put(std::string& Out, const void* Data, size_t Size) {
  Out.append(static_cast<const char*>(Data), Size);
}

// Eight doubles come first, then each list as a 4-byte count and its values, with no padding and
// in the machine's own byte order. Two columns, one port row and no label rows take 64 + 20 + 12 +
// 4 = 100 bytes. The order of both loops is the file layout.
std::string Encode(const TPanel& P) {
  static_assert(sizeof(double) == 8);
  std::string Out;
  for (const double V :
       {P.Top, P.Left, P.Bottom, P.Right, P.Radius, P.LabelLeft, P.LabelWidth, P.LabelHeight})
    Put(Out, &V, 8);
  for (const std::vector<double>* A : {&P.Columns, &P.PortRows, &P.LabelRows}) {
    const auto Count = static_cast<int32_t>(A->size());
    Put(Out, &Count, 4);
    Put(Out, A->data(), A->size() * 8);
  }
  return Out;
}

const char* const kUsage =
    "Usage: quillmark-ppd DESCRIPTION OUTPUT.ppd\n"
    "Writes a Quillmark panel definition from a text description.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream In(argv[1]);
  if (!In) {
    std::cerr << argv[1] << ": cannot be read: " << std::strerror(errno) << '\n';
    return 1;
  }
  std::string Bytes;
  try {
    Bytes = Encode(Parse(In));
  } catch (const TPanelError& E) {
    std::cerr << argv[1] << ":" << E.Line << ": " << E.Message << '\n';
    return 1;
  }
  std::ofstream Out(argv[2], std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the test below. A
  // failed open is caught there as well.
  Out.close();
  if (!Out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
