// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the figure and document tests: a byte builder for file fixtures, a fixed
// millimetre mapping and a readable form of recorded drawing calls.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/CoordMap.h"
#include "canvas/RecordingCanvas.h"
#include "model/Figure.h"

namespace qm::test {

// Little-endian bytes built up field by field.
class TBytes {
 public:
  std::vector<uint8_t> Data;

  TBytes& Byte(uint8_t V) {
    Data.push_back(V);
    return *this;
  }
  TBytes& Char(char C) { return Byte(static_cast<uint8_t>(C)); }
  TBytes& Int(int32_t V) {
    const auto U = static_cast<uint32_t>(V);
    for (int I = 0; I < 4; ++I) Byte(static_cast<uint8_t>(U >> (8 * I)));
    return *this;
  }
  TBytes& Real(double V) {
    uint64_t U;
    std::memcpy(&U, &V, 8);
    for (int I = 0; I < 8; ++I) Byte(static_cast<uint8_t>(U >> (8 * I)));
    return *this;
  }
  TBytes& Zeros(size_t N) {
    Data.insert(Data.end(), N, 0);
    return *this;
  }
  TBytes& Str(const std::string& S) {
    Data.insert(Data.end(), S.begin(), S.end());
    return *this;
  }
  // A counted line as the text records hold it.
  TBytes& Line(const std::string& S) { return Int(static_cast<int32_t>(S.size())).Str(S); }
  TBytes& Append(const TBytes& Other) {
    Data.insert(Data.end(), Other.Data.begin(), Other.Data.end());
    return *this;
  }
  size_t Size() const { return Data.size(); }
};

inline void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Bytes.data()),
            static_cast<std::streamsize>(Bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Four device units per millimetre, as the screen at zoom 100.
inline int32_t Map4(bool, double Value) {
  return RoundToDevice(4.0L * static_cast<long double>(Value));
}

inline std::string Hex(uint32_t V) {
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, "%06X", V);
  return Buffer;
}

// A recorded call with the state that matters for it: the brush of a fill, the pen of a line,
// the pen style and brush of a rectangle, the font of a text.
inline std::string Describe(const TCanvasCall& C) {
  std::ostringstream Out;
  switch (C.Op) {
    case TCanvasCall::FillRect:
      Out << "Fill " << C.X1 << ',' << C.Y1 << ' ' << C.X2 << ',' << C.Y2 << " brush "
          << Hex(C.Brush.Color);
      break;
    case TCanvasCall::Rectangle:
      Out << "Rect " << C.X1 << ',' << C.Y1 << ' ' << C.X2 << ',' << C.Y2 << " brush "
          << Hex(C.Brush.Color) << " pen " << (C.Pen.Style == TPenStyle::Clear ? "clear" : "drawn");
      break;
    case TCanvasCall::Line:
      Out << "Line " << C.X1 << ',' << C.Y1 << ' ' << C.X2 << ',' << C.Y2 << " pen " << C.Pen.Width
          << ' ' << Hex(C.Pen.Color);
      break;
    case TCanvasCall::Text:
      Out << "Text " << C.X1 << ',' << C.Y1 << " \"" << C.Str << "\" font " << C.Font.Height << ' '
          << Hex(C.Font.Color);
      break;
    default:
      Out << C;
  }
  return Out.str();
}

inline std::vector<std::string> Describe(const TRecordingCanvas& Canvas) {
  std::vector<std::string> Result;
  for (const TCanvasCall& C : Canvas.Calls) Result.push_back(Describe(C));
  return Result;
}

// One mouse call and the answer expected from it.
struct TStep {
  char Op;  // 'D'own, 'U'p, 'M'ove
  double X, Y;
  bool Result;
};

// One mouse call on Fig with the press state that a view's tool would keep for it.
inline bool ApplyMouse(TFigure& Fig, TFigurePress& Press, const TStep& S) {
  switch (S.Op) {
    case 'D':
      return Fig.MouseDown(Press, S.X, S.Y);
    case 'U':
      return Fig.MouseUp(Press, S.X, S.Y);
    default:
      return Fig.MouseMove(Press, S.X, S.Y);
  }
}

}  // namespace qm::test
