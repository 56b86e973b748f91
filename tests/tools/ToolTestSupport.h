// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running quillmark-ppd from the tests: whole files as strings, what a run gives back, and a
// fixture that runs the tool in a fresh folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

// In a namespace of their own: the document tests' ReadFile and WriteFile take and give bytes.
namespace qm::test::tool {

inline std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

inline void WriteFile(const std::filesystem::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// The exit status of a run (-1 when it did not exit) and what it wrote to its two streams.
struct TRun {
  int Status;
  std::string Out, Err;
};

// Each test has a folder of its own, made from the prefix and removed after the test; Run starts
// the tool in it.
class TToolTest : public testing::Test {
 protected:
  explicit TToolTest(std::string Prefix) : FPrefix(std::move(Prefix)) {}

  void SetUp() override {
    std::string Template =
        (std::filesystem::path(testing::TempDir()) / (FPrefix + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    std::filesystem::remove_all(Dir.string() + "-runtime");
  }

  // Shell goes before the tool on its command line (a ulimit, an environment). The tool runs
  // with a runtime folder of its own, which keeps Qt from warning about its absence where a
  // command measures texts.
  TRun Run(const std::string& Args, const std::string& Shell = {}) const {
    const std::filesystem::path Out = Dir / "stdout", Err = Dir / "stderr";
    const std::string Runtime = Dir.string() + "-runtime";
    std::filesystem::create_directories(Runtime);
    std::filesystem::permissions(Runtime, std::filesystem::perms::owner_all);
    const std::string Command = "cd " + Dir.string() + " && export XDG_RUNTIME_DIR=" + Runtime +
                                " && " + Shell + " " QM_BINARY_DIR "/quillmark-ppd " + Args + " >" +
                                Out.string() + " 2>" + Err.string();
    const int Raw = std::system(Command.c_str());
    return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, ReadFile(Out), ReadFile(Err)};
  }

  std::filesystem::path Dir;

 private:
  std::string FPrefix;
};

}  // namespace qm::test::tool
