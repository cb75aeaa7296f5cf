// Any bytes as a mode file: read whole or refused with one line naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/levels/level_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const content::levels::LoadResult r = content::levels::parseModeFile(text, "fuzz.json");
  if (r.mode) {
    hy::fuzz::require(r.error.empty(), "a mode read whole came with an error");
  } else {
    hy::fuzz::require(r.error.rfind("fuzz.json: ", 0) == 0, "the error does not name the file");
    hy::fuzz::require(r.error.find_first_of("\n\r") == std::string::npos,
                      "the error spans more than one line");
  }
  return 0;
}
