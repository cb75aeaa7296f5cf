// Shared pieces of the preference store tests: a private folder per test and whole-file helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_format.h"
#include "engine/prefs/pref_store.h"

namespace hy::test {

/// Everything the store holds, as a map to compare with.
inline PrefMap valuesOf(const PrefStore& prefs) {
  const auto entries = prefs.entries();
  return PrefMap(entries.begin(), entries.end());
}

/// A new empty folder under the test temp dir, removed with its content when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "hy_prefs_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// The whole file, or nothing when it is missing or not a plain file.
inline std::optional<std::string> readBytes(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(std::filesystem::file_size(file), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "could not write " << file;
}

/// Names in `dir`, sorted.
inline std::vector<std::string> fileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Removes everything in `dir`, keeping the folder.
inline void emptyDir(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
}

/// A file with a correct header (length and checksum) around `body`, which need not be valid:
/// lets a test reach the body checks past the checksum.
inline std::string framedFile(std::string_view body, std::size_t keys) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(body)));
  return "hitchyard-prefs 1 keys=" + std::to_string(keys) +
         " bytes=" + std::to_string(body.size()) + " crc32=" + crc + "\n" + std::string(body);
}

/// Keys that break naive formats: separators, escapes, line breaks, NUL, non-ASCII, bad UTF-8.
inline std::vector<std::string> nastyKeys() {
  using namespace std::string_literals;
  return {
      ""s,
      "="s,
      "a=b"s,
      "=5"s,
      "k=1\nj=2"s,
      "\n"s,
      "\r\n"s,
      "\t"s,
      "\\"s,
      "\\n"s,
      "\\x41"s,
      "ends with backslash\\"s,
      "\0"s,
      "a\0b"s,
      "\x01\x1f\x7f"s,
      " spaced key "s,
      "трактор"s,
      "日本語のキー"s,
      "tractor \xF0\x9F\x9A\x9C"s,
      "\xff\xfe"s,
      "\xC3"s,
      "\xC0\x80"s,
      "\xED\xA0\x80"s,
      "hitchyard-prefs 1 keys=0 bytes=0 crc32=00000000"s,
      std::string(5000, 'k'),
  };
}

}  // namespace hy::test
