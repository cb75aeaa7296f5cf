// 16-bit PCM WAV files: written by the capture backend, read back by tests and tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace hy {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  ///< interleaved
};

/// Writes `samples` (interleaved, `channels` of them) as 16-bit PCM; false when the file cannot
/// be written whole (nothing is left half-written under that name).
bool writeWav(const std::filesystem::path& file, int sampleRate, int channels,
              std::span<const int16_t> samples);
/// A 16-bit PCM WAV file's contents; nothing for anything else or a file that cannot be read.
std::optional<WavData> readWav(const std::filesystem::path& file);

}  // namespace hy
