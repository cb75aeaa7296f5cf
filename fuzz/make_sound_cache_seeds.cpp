// Writes the sound cache fuzz target's seed files: a good cache of its two clips, made by the
// game's own writer, so that the fuzzer starts from files that pass every check.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/sounds/sound_cache.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sound_cache_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const auto clip = [](const char* name, std::vector<int16_t> samples) {
    return std::make_shared<const hy::AudioClip>(name, 22050, std::move(samples));
  };
  const std::vector<hy::ClipPtr> clips = {clip("click", {1, -1, 300, -300}),
                                          clip("engine", {0, 0, 7, 7, -7, -7})};
  const bool good =
      content::sounds::writeSoundCache(folder / "two-clips", "fuzz-recipes", 22050, clips);
  const std::vector<hy::ClipPtr> silent = {clip("click", {}), clip("engine", {})};
  const bool empty =
      content::sounds::writeSoundCache(folder / "silent-clips", "fuzz-recipes", 22050, silent);
  return good && empty ? 0 : 1;
}
