// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seed inputs: well-formed panel definitions and documents of both versions
// with every record kind, and a few that hold values no writer produces.
// Usage: fuzz-make-corpus DIR   (writes DIR/ppd/*.ppd and DIR/ppf/*.ppf)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "core/Stream.h"
#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace fs = std::filesystem;
using qm::TMemoryStream;

namespace {

// Builds seed files in memory as byte vectors and writes them into two directories below the one
// named on the command line. Panels, version 1 documents and the deliberately broken documents are
// laid out field by field through TBytes, while the remaining version 2 documents come from
// SaveToStream on a small model, so their bytes follow the program's own writer. Each file gets
// its own buffer, so the writes may be reordered once both directories exist.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const std::string kPanelPath = "19in-2U-48port.ppd";

struct TBytes {
  std::vector<uint8_t> Data;
  // Appends the value's bytes as they lie in memory, so the type sets the field width and the host
  // sets the byte order. Callers name the type where a literal would pick another:
  // Put<uint8_t>('H') adds one byte, Put<int32_t>(-5) adds FB FF FF FF on a little-endian host.
  template <typename T>
  TBytes& Put(T Value) {
    const auto* P = reinterpret_cast<const uint8_t*>(&Value);
    Data.insert(Data.end(), P, P + sizeof Value);
    return *this;
  }
  // A 32-bit byte count and then the bytes, with no terminator; an empty text is just four zero
  // bytes.
  TBytes& Text(const std::string& S) {
    Put(static_cast<int32_t>(S.size()));
    Data.insert(Data.end(), S.begin(), S.end());
    return *this;
  }
  TBytes& Reals(const std::vector<double>& Values) {
    for (const double V : Values) Put(V);
    return *this;
  }
  // Unlike Reals, this puts a 32-bit count first, so {27.5} takes 4 + 8 = 12 bytes.
  TBytes& Array(const std::vector<double>& Values) {
    Put(static_cast<int32_t>(Values.size()));
    return Reals(Values);
  }
  TBytes& Zeros(size_t N) {
    Data.insert(Data.end(), N, 0);
    return *this;
  }
};

struct TPanelValues {
  std::vector<double> Head;  // top, left, bottom, right, radius, label left, width, height
  std::vector<double> Columns, PortRows, LabelRows;
};

// Head goes out without a count, so it must hold exactly eight values or the arrays after it
// shift. Three empty arrays give 64 + 3 * 4 = 76 bytes.
std::vector<uint8_t> Ppd(const TPanelValues& P) {
  TBytes B;
  B.Reals(P.Head).Array(P.Columns).Array(P.PortRows).Array(P.LabelRows);
  return B.Data;
}

// Multiplies instead of adding up, so rounding errors do not accumulate: Grid(57.3, 16, 24) ends
// at 57.3 + 16 * 23 = 425.3.
std::vector<double> Grid(double First, double Pitch, int Count) {
  std::vector<double> Values;
  for (int I = 0; I < Count; ++I) Values.push_back(First + Pitch * I);
  return Values;
}

// A version 2 document as the program writes it.
std::vector<uint8_t> WrittenDocument(const std::string& Path,
                                     void (*AddFigures)(qm::TPatchModel&)) {
  // Declared before Model, which points to it, so that it is destroyed after Model.
  qm::TPatchPanel Panel;
  Panel.FileName = Path;
  qm::TPatchModel Model;
  Model.PatchPanel = &Panel;
  AddFigures(Model);
  TMemoryStream Stream;
  Model.SaveToStream(Stream);
  return Stream.Bytes();
}

void EveryKind(qm::TPatchModel& Model) {
  Model.ColorFigures.push_back(std::make_unique<qm::TColorFigure>(0xC0FFC0, 65.3, 11, 32, 8));
  Model.ColorFigures.push_back(
      std::make_unique<qm::TColorFigure>(qm::clYellow, 209.3, 55.45, 48, 8));
  Model.BarFigures.push_back(std::make_unique<qm::TBarFigure>(105.3, 11, 64, 8, 0.8));
  Model.BarFigures.back()->Color = 0x0000FF;
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>("1-8 Sales", 121.3, 11, 8));
  auto Two = std::make_unique<qm::TTextFigure>("Server", 57.3, 55.45, 8);
  // One Windows-1252 byte, not UTF-8: 0xE4 is a lower-case a with diaeresis.
  Two->Line2 = "Room \xE4";
  Two->Color = 0xFF0000;
  Model.TextFigures.push_back(std::move(Two));
}

void OddValues(qm::TPatchModel& Model) {
  // 1e300 is a finite double yet far outside int32, so it tests range handling separately from
  // infinity; the colour also sets the top byte, which 0x00BBGGRR leaves zero.
  Model.ColorFigures.push_back(std::make_unique<qm::TColorFigure>(0xFFFFFFFF, kNaN, 11, 1e300, -8));
  Model.ColorFigures.push_back(std::make_unique<qm::TColorFigure>(0x00FF00, 100, kInf, -kInf, 0));
  Model.BarFigures.push_back(std::make_unique<qm::TBarFigure>(1e300, -1e300, kInf, kNaN, 1e300));
  Model.BarFigures.push_back(std::make_unique<qm::TBarFigure>(100, 11, 20, -8, -kInf));
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>("huge", 100, 11, 1e300));
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>("nan", kNaN, kNaN, kNaN));
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>("flat", 100, 11, 0));
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>("neg", 100, 11, -kInf));
  // Applies to the "neg" figure just added, so it must stay ahead of the next push_back.
  Model.TextFigures.back()->Line2 = "two";
  Model.TextFigures.push_back(std::make_unique<qm::TTextFigure>(std::string(600, 'W'), 200, 55, 8));
}

// The header of a file with the given version.
TBytes Header(int32_t Version) {
  TBytes B;
  // 1 + 4 + 92 = 97 bytes come before the panel path.
  B.Put<uint8_t>('H').Put(Version).Zeros(92);
  return B;
}

// Records in their version 1 bodies: "C" as in version 2, "B" and "T" without a colour.
TBytes& Version1Records(TBytes& B) {
  // The colour follows the four reals here, although the TColorFigure constructor takes it first.
  B.Put<uint8_t>('C').Reals({65.3, 11, 32, 8}).Put<uint32_t>(0xC0FFC0).Zeros(4);
  B.Put<uint8_t>('B').Reals({105.3, 11, 64, 8, 0.8});
  B.Put<uint8_t>('T').Reals({121.3, 11, 8}).Text("1-8 Sales").Text("");
  B.Put<uint8_t>('T').Reals({57.3, 55.45, 8}).Text("Server").Text("Room");
  return B;
}

void Write(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
  // The temporary stream closes at the end of the statement, which flushes the file; binary mode
  // keeps 0x0A bytes from being translated on Windows.
  std::ofstream(Path, std::ios::binary)
      .write(reinterpret_cast<const char*>(Bytes.data()),
             static_cast<std::streamsize>(Bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const fs::path Ppds = fs::path(argv[1]) / "ppd";
  const fs::path Ppfs = fs::path(argv[1]) / "ppf";
  // An ofstream does not create missing directories, so this comes before the first Write;
  // directories that already exist are accepted.
  fs::create_directories(Ppds);
  fs::create_directories(Ppfs);

  // Panel definitions.
  Write(Ppds / "19in-2U-48port.ppd", qm::FuzzPanelBytes());
  Write(Ppds / "19in-1U-24port.ppd",
        Ppd({{0, 0, 44.45, 482.6, 5.5, 49.3, 384, 8}, Grid(57.3, 16, 24), {27.5}, {7}}));
  Write(Ppds / "no-arrays.ppd", Ppd({{0, 0, 44.45, 482.6, 5.5, 49.3, 384, 8}, {}, {}, {}}));
  Write(Ppds / "one-column.ppd", Ppd({{0, 0, 44.45, 250, 4, 10, 230, 10}, {125}, {30}, {5}}));
  Write(Ppds / "touching-rows.ppd",
        Ppd({{0, 0, 60, 420, 2.5, 10, 400, 12}, Grid(20, 10, 38), {45, 52}, {10, 22, 34}}));
  Write(Ppds / "odd-values.ppd", Ppd({{kNaN, -kInf, 1e300, kInf, -5.5, -1e300, 1e300, -8},
                                      {kNaN, 1e300, -1e300, 0, kInf},
                                      {-kInf, kNaN, 1e300},
                                      {1e300, kNaN, -8, 0}}));
  Write(Ppds / "zero-height.ppd", Ppd({{0, 0, 0, 0, 0, 0, 0, 0}, {10, 10}, {0}, {0, 0}}));
  {
    TBytes Trailing;
    // A complete panel followed by 24 bytes that belong to no field.
    Trailing.Data = Ppd({{0, 0, 44.45, 250, 4, 10, 230, 10}, {20, 40}, {30}, {5}});
    Trailing.Reals({1, 2, 3});
    Write(Ppds / "trailing-bytes.ppd", Trailing.Data);
  }

  // Documents.
  Write(Ppfs / "v2-every-kind.ppf", WrittenDocument(kPanelPath, EveryKind));
  Write(Ppfs / "v2-no-figures.ppf", WrittenDocument(kPanelPath, [](qm::TPatchModel&) {}));
  Write(Ppfs / "v2-odd-values.ppf", WrittenDocument("/gone/away/" + kPanelPath, OddValues));
  {
    TBytes B = Header(1);
    B.Text(kPanelPath);
    Write(Ppfs / "v1-header.ppf", Version1Records(B).Data);
  }
  {
    TBytes B;
    // Starts directly with the path length, 10 + 18 = 28, so on a little-endian host the first
    // byte is 28 where a header has 'H' (72).
    B.Text("C:\\Panels\\" + kPanelPath);
    Write(Ppfs / "v1-headerless.ppf", Version1Records(B).Data);
  }
  {
    // Counts no writer produces: a negative line count, then a bad kind letter.
    TBytes B = Header(2);
    B.Text(kPanelPath);
    // Read as unsigned, the count -5 would be 4294967291; a single text follows it.
    B.Put<uint8_t>('T').Reals({100, 11, 8}).Put<uint32_t>(0).Zeros(4).Put<int32_t>(-5).Text("x");
    B.Put<uint8_t>('X');
    Write(Ppfs / "v2-negative-count-bad-kind.ppf", B.Data);
  }
  {
    TBytes B = Header(3);
    B.Text(kPanelPath);
    Write(Ppfs / "v3.ppf", B.Data);
  }
  return 0;
}
