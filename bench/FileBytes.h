// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor of every file benchmark: a file's bytes read into memory in one piece with plain stdio.
#include <cstdio>
#include <string>
#include <vector>

namespace qm::bench {

// Reads the whole file at Path into Bytes, reusing its storage, and returns the bytes read.
inline size_t ReadAllInto(const std::string& Path, std::vector<char>& Bytes) {
  std::FILE* F = std::fopen(Path.c_str(), "rb");
  std::fseek(F, 0, SEEK_END);
  Bytes.resize(static_cast<size_t>(std::ftell(F)));
  std::fseek(F, 0, SEEK_SET);
  const size_t Got = std::fread(Bytes.data(), 1, Bytes.size(), F);
  std::fclose(F);
  Bytes.resize(Got);
  return Got;
}

}  // namespace qm::bench
