// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer commands of the two tape drivers turned back into what the head prints: a line of
// dots across the tape for each step along it. Only what the drivers send is understood; any
// other byte fails the decoding. The formats are the printers' public raster references.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qm::test::tape {

struct TRaster {
  int WidthMm = 0;  // the tape width the job asks for (0 where the format has none)
  std::vector<std::vector<bool>> Lines;  // along the tape; each across it, by pin

  // The first and last lines with a dot; none on a blank label.
  std::optional<std::pair<int, int>> InkedLines() const {
    std::optional<std::pair<int, int>> R;
    for (int L = 0; L < static_cast<int>(Lines.size()); ++L)
      if (std::find(Lines[L].begin(), Lines[L].end(), true) != Lines[L].end())
        R = R ? std::pair(R->first, L) : std::pair(L, L);
    return R;
  }
  // The lowest and highest pins with a dot.
  std::optional<std::pair<int, int>> InkedPins() const {
    std::optional<std::pair<int, int>> R;
    for (const auto& Line : Lines)
      for (int P = 0; P < static_cast<int>(Line.size()); ++P)
        if (Line[P])
          R = R ? std::pair(std::min(R->first, P), std::max(R->second, P)) : std::pair(P, P);
    return R;
  }
};

inline void AddDots(std::vector<bool>& Line, const std::string& Bytes) {
  for (const char Byte : Bytes)
    for (int Bit = 7; Bit >= 0; --Bit)
      Line.push_back((static_cast<unsigned char>(Byte) >> Bit) & 1);
}

// PackBits, as the tape driver compresses each line.
inline std::string Unpack(const std::string& In) {
  std::string Out;
  for (size_t I = 0; I < In.size();) {
    const int N = static_cast<signed char>(In[I++]);
    if (N >= 0) {
      Out += In.substr(I, static_cast<size_t>(N) + 1);
      I += static_cast<size_t>(N) + 1;
    } else if (N != -128 && I < In.size()) {
      Out.append(static_cast<size_t>(1 - N), In[I++]);
    }
  }
  return Out;
}

// The tape driver's commands (the 180 and 360 dpi tape models): one raster a printed page.
// Error: what was not understood, and where.
inline std::vector<TRaster> DecodePtouch(const std::string& D, std::string& Error) {
  std::vector<TRaster> Pages;
  TRaster Page;
  const auto U = [&](size_t I) { return I < D.size() ? static_cast<unsigned char>(D[I]) : 0u; };
  for (size_t I = 0; I < D.size();) {
    const unsigned C = U(I);
    if (C == 0) {
      ++I;
    } else if (C == 0x1b && U(I + 1) == '@') {
      I += 2;
    } else if (C == 0x1b && U(I + 1) == 'i') {
      const char K = static_cast<char>(U(I + 2));
      const std::string Params = "aMKdzARk";
      const int Lengths[] = {1, 1, 1, 2, 10, 1, 1, 1};
      const size_t At = Params.find(K);
      if (At == std::string::npos) {
        Error = "ESC i " + std::string(1, K) + " at " + std::to_string(I);
        return Pages;
      }
      if (K == 'z') Page.WidthMm = static_cast<int>(U(I + 5));
      I += 3 + static_cast<size_t>(Lengths[At]);
    } else if (C == 'M') {
      I += 2;
    } else if (C == 'G') {
      const size_t N = U(I + 1) | U(I + 2) << 8;
      Page.Lines.emplace_back();
      AddDots(Page.Lines.back(), Unpack(D.substr(I + 3, N)));
      I += 3 + N;
    } else if (C == 'Z') {
      Page.Lines.emplace_back();
      ++I;
    } else if (C == 0x0c || C == 0x1a) {
      Pages.push_back(Page);
      Page.Lines.clear();
      ++I;
    } else {
      Error = "byte " + std::to_string(C) + " at " + std::to_string(I);
      return Pages;
    }
  }
  return Pages;
}

// The other driver's commands (its tape models): one raster for the job. A line is sent as its
// bytes after a number of blank bytes (the dot tab); the bytes a line are set beforehand.
inline TRaster DecodeDymo(const std::string& D, std::string& Error) {
  TRaster Page;
  size_t BytesPerLine = 0, Tab = 0;
  const auto U = [&](size_t I) { return I < D.size() ? static_cast<unsigned char>(D[I]) : 0u; };
  for (size_t I = 0; I < D.size();) {
    const unsigned C = U(I);
    if (C == 0) {
      ++I;
    } else if (C == 0x1b) {
      const char K = static_cast<char>(U(I + 1));
      if (K == 'D') BytesPerLine = U(I + 2);
      if (K == 'B') Tab = U(I + 2);
      if (K == 'B' || K == 'C' || K == 'D')
        I += 3;
      else if (K == 'E' || K == 'A' || K == '@')
        I += 2;
      else {
        Error = "ESC " + std::string(1, K) + " at " + std::to_string(I);
        return Page;
      }
    } else if (C == 0x16) {
      Page.Lines.emplace_back();
      AddDots(Page.Lines.back(), std::string(Tab, '\0') + D.substr(I + 1, BytesPerLine));
      I += 1 + BytesPerLine;
    } else {
      Error = "byte " + std::to_string(C) + " at " + std::to_string(I);
      return Page;
    }
  }
  return Page;
}

}  // namespace qm::test::tape
