// SPDX-License-Identifier: GPL-3.0-or-later
// Runs saved fuzzer inputs through the fuzzers' harness without libFuzzer, so that every build
// checks the seeds and the inputs that once found a fault.
// Usage: fuzz-replay ppd|ppf|csv PATH...   (a PATH is a file or a directory of inputs)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzHarness.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  int (*const Fuzz)(const uint8_t*, size_t) = argc < 3                           ? nullptr
                                              : std::strcmp(argv[1], "ppd") == 0 ? qm::FuzzPpd
                                              : std::strcmp(argv[1], "ppf") == 0 ? qm::FuzzPpf
                                              : std::strcmp(argv[1], "csv") == 0 ? qm::FuzzCsv
                                                                                 : nullptr;
  if (!Fuzz) {
    std::fprintf(stderr, "usage: %s ppd|ppf|csv PATH...\n", argv[0]);
    return 2;
  }
  // Files in a stable order; names starting with a dot (.gitkeep) are not inputs.
  std::set<fs::path> Inputs;
  for (int I = 2; I < argc; ++I) {
    const fs::path Path = argv[I];
    if (fs::is_regular_file(Path)) {
      Inputs.insert(Path);
    } else if (fs::is_directory(Path)) {
      for (const auto& Entry : fs::recursive_directory_iterator(Path))
        if (Entry.is_regular_file() && Entry.path().filename().string().front() != '.')
          Inputs.insert(Entry.path());
    } else {
      std::fprintf(stderr, "%s: no such file or directory\n", argv[I]);
      return 2;
    }
  }
  for (const fs::path& Path : Inputs) {
    std::ifstream In(Path, std::ios::binary);
    const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In),
                                     std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s\n", Path.c_str());
    Fuzz(Bytes.data(), Bytes.size());
  }
  std::printf("%zu %s inputs replayed\n", Inputs.size(), argv[1]);
  return Inputs.empty() ? 1 : 0;
}
