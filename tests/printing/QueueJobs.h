// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the tests' backend writes for a job (PrivateCups.py, TestBackend.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace qm::test {

// A job's file with that extension (".pdf" for a PDF queue, ".prn" for a driver's output), once
// the queue has written it; the test fails when that takes longer than Seconds.
inline std::filesystem::path JobFile(const std::string& Job, const char* Extension, int Seconds) {
  const std::filesystem::path File = std::filesystem::path(QM_PRINT_JOBS) / (Job + Extension);
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  while (!std::filesystem::exists(File) && std::chrono::steady_clock::now() < Deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(std::filesystem::exists(File)) << "the queue wrote no " << File;
  return File;
}

}  // namespace qm::test
