// Any bytes as a preference file: refused, or read into values that write and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/pref_format.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const hy::PrefDecodeResult read = hy::decodePrefs(file);
  if (!read.ok()) {
    hy::fuzz::require(read.values.empty(), "a damaged file gave values");
    return 0;
  }
  const std::string again = hy::encodePrefs(read.values);
  const hy::PrefDecodeResult back = hy::decodePrefs(again);
  hy::fuzz::require(back.ok(), "values read from a good file do not write a good file");
  hy::fuzz::require(back.values == read.values, "values change when written and read back");
  return 0;
}
