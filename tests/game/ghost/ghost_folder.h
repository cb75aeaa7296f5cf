// A fresh data folder of the test's own under the system's temporary folder, removed after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace game::test {

struct GhostFolder {
  GhostFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '-';
    path = std::filesystem::temp_directory_path() /
           ("hy-ghost-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~GhostFolder() { std::filesystem::remove_all(path); }
  GhostFolder(const GhostFolder&) = delete;
  GhostFolder& operator=(const GhostFolder&) = delete;

  std::filesystem::path path;
};

}  // namespace game::test
