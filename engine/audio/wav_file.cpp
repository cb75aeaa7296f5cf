// The RIFF header of a 16-bit PCM file, little-endian on every platform.
#include "engine/audio/wav_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace hy {
namespace {

// Converts between 16-bit samples and RIFF bytes, building or reading the whole file in memory.
// Writing lays out a fixed 44-byte header followed by the samples, then goes through a temporary
// file. Reading walks the chunks in order and returns at the first data chunk that follows an
// accepted format chunk. Numbers are put together byte by byte with shifts, so the host's byte
// order does not matter.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  // Byte by byte: GCC 12's overflow check misreads a range insert here at -O2.
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(tag[i]));
}
uint32_t getU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t getU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, int sampleRate, int channels,
              std::span<const int16_t> samples) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  putTag(bytes, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size: 100 samples make 200 data bytes, 236
  // here and a 244-byte file.
  putU32(bytes, 36 + dataBytes);
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  putU32(bytes, 16);
  putU16(bytes, 1);  // PCM
  putU16(bytes, static_cast<uint16_t>(channels));
  putU32(bytes, static_cast<uint32_t>(sampleRate));
  putU32(bytes, static_cast<uint32_t>(sampleRate * channels * 2));
  putU16(bytes, static_cast<uint16_t>(channels * 2));
  putU16(bytes, 16);
  putTag(bytes, "data");
  putU32(bytes, dataBytes);
  for (int16_t s : samples)
    putU16(bytes, static_cast<uint16_t>(s));

  // Through a temporary renamed into place: a failed write leaves no half a file by that name.
  std::filesystem::path temporary = file;
  temporary += ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Closing flushes what stdio still buffers, so a full disk may show up only here; the rename
  // waits for both results.
  const bool closed = std::fclose(out) == 0;
  std::error_code error;
  if (written && closed) {
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

std::optional<WavData> readWav(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload reports failure without throwing, and directories are turned away
  // before the stream opens.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavData wav;
  bool format = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = getU32(p + at + 4);
    const size_t body = at + 8;
    // Subtracting from the file size, which the loop condition keeps at or above body, avoids the
    // overflow that adding size to body could cause.
    if (size > bytes.size() - body) return std::nullopt;
    if (std::memcmp(p + at, "fmt ", 4) == 0 && size >= 16) {
      if (getU16(p + body) != 1 || getU16(p + body + 14) != 16) return std::nullopt;
      wav.channels = getU16(p + body + 2);
      wav.sampleRate = static_cast<int>(getU32(p + body + 4));
      format = true;
    } else if (std::memcmp(p + at, "data", 4) == 0 && format) {
      // An odd trailing byte is dropped, as two bytes make a sample. A data chunk met before the
      // format is skipped like an unknown one.
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<int16_t>(getU16(p + body + 2 * i));
      return wav;
    }
    // Chunks are padded to even length: one at 12 with size 5 has its body at 20, and the next
    // starts at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace hy
