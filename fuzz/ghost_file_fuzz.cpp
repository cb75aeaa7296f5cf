// Any bytes as a ghost file: refused, or read into a run that writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/ghost/ghost_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const game::GhostDecodeResult read = game::decodeGhost(file);
  if (!read.run) {
    hy::fuzz::require(!read.error.empty(), "a refused file gave no reason");
    return 0;
  }
  hy::fuzz::require(read.error.empty(), "a good file came with an error");
  hy::fuzz::require(!read.run->frames.empty(), "a good file gave a run without frames");
  hy::fuzz::require(game::encodeGhost(*read.run) == file,
                    "a run read from a file does not write back to the same bytes");
  return 0;
}
