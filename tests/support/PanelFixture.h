// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds panel definition files for tests.
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {

// Turns a panel geometry, with defaults for each field, into definition file bytes; WriteFile then
// stores those or other bytes in a temporary folder and returns the path.
struct TPanelGeometry {
  double Top = 0, Left = 0, Bottom = 44.45, Right = 482.6;
  double Radius = 2.5, LabelLeft = 10, LabelWidth = 400, LabelHeight = 12;
  std::vector<double> Columns{20, 30, 40};
  std::vector<double> PortRows{35};
  std::vector<double> LabelRows{20};
};

inline void PutBytes(std::string& Out, const void* Data, size_t Size) {
  Out.append(static_cast<const char*>(Data), Size);
}

// The .ppd bytes of a geometry: eight reals, then three counted arrays.
inline std::string PpdBytes(const TPanelGeometry& G) {
  std::string Out;
  // Values go out unpadded in host byte order; the defaults give 64 bytes here and 28 + 12 + 12
  // for the arrays, 116 in all.
  for (double V :
       {G.Top, G.Left, G.Bottom, G.Right, G.Radius, G.LabelLeft, G.LabelWidth, G.LabelHeight})
    PutBytes(Out, &V, 8);
  for (const auto* A : {&G.Columns, &G.PortRows, &G.LabelRows}) {
    const auto N = static_cast<int32_t>(A->size());
    // An empty array still writes its count, four zero bytes.
    PutBytes(Out, &N, 4);
    PutBytes(Out, A->data(), A->size() * 8);
  }
  return Out;
}

inline std::string WriteFile(const QTemporaryDir& Dir, const std::string& Name,
                             const std::string& Bytes) {
  const std::string Path = Dir.filePath(QString::fromStdString(Name)).toStdString();
  // The temporary stream closes at the end of this statement, so the bytes are flushed before the
  // path is returned.
  std::ofstream(Path, std::ios::binary)
      .write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  return Path;
}

}  // namespace qm::test
