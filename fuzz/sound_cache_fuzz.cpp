// Any bytes as a sound cache file: the clips it holds, or nothing; never a crash or a read past
// the file. The cache is read from a file, so each input is written to one of this run's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "content/sounds/sound_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

/// The recipes the seed files were made with (fuzz/make_sound_cache_seeds.cpp).
constexpr const char* kFingerprint = "fuzz-recipes";
constexpr int kRate = 22050;

const std::filesystem::path& scratchFile() {
  static const std::filesystem::path file = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove(scratchFile(), ignored);
    });
    return std::filesystem::temp_directory_path() /
           ("hy-fuzz-sound-cache-" + std::to_string(::getpid()));
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::string> names = {"click", "engine"};
  const std::vector<hy::ClipPtr> clips =
      content::sounds::readSoundCache(scratchFile(), kFingerprint, kRate, names);
  hy::fuzz::require(clips.empty() || clips.size() == names.size(), "some of the clips, not all");
  for (size_t i = 0; i < clips.size(); ++i) {
    hy::fuzz::require(clips[i]->name() == names[i], "a clip under another name");
    hy::fuzz::require(clips[i]->samples().size() == clips[i]->frames() * 2,
                      "a clip's samples are not its frames");
  }
  return 0;
}
