// Writing and strictly reading the ghost file.
#include "game/ghost/ghost_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/prefs/pref_format.h"

namespace game {
namespace {

// Turns a recorded run into one byte string and back. Encoding appends fixed-width fields in order
// and ends with a checksum of all the bytes before it. Decoding walks the same order with a cursor
// that does no bounds checks of its own, so the size, magic, version and frame count are tested
// first, then the checksum, and only then are frames read. The writer and reader share no field
// table: a change of order or width in one needs the same change in the other and in the size
// constants.
constexpr std::string_view kGhostMagic{"HYGHOST\n", 8};
// magic, version, mode, level, tractor, fingerprint, seconds, frame count
constexpr std::size_t kGhostHeaderBytes = 8 + 4 + 4 + 4 + 4 + 8 + 4 + 4;
constexpr std::size_t kGhostFrameBytes = 7 * 4 + 1;
constexpr std::size_t kGhostCrcBytes = 4;

/// The same bits as another type of the same size (std::bit_cast, which libc++ 13 lacks).
template <class To, class From>
To sameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
}
void putU64(std::string& out, std::uint64_t v) {
  putU32(out, static_cast<std::uint32_t>(v));
  putU32(out, static_cast<std::uint32_t>(v >> 32));
}
void putF32(std::string& out, float v) {
  putU32(out, sameBits<std::uint32_t>(v));
}

/// Reads the fields in file order; the caller has checked the length.
class GhostReader {
 public:
  explicit GhostReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint32_t u32() {
    std::uint32_t v = 0;
    // The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended into
    // the higher bits.
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    return v;
  }
  std::uint64_t u64() {
    // The low half is read in its own statement because the operands of | have no set evaluation
    // order; two reads in one expression could swap the halves.
    const std::uint64_t low = u32();
    return low | (static_cast<std::uint64_t>(u32()) << 32);
  }
  std::int32_t i32() { return sameBits<std::int32_t>(u32()); }
  float f32() {
    const float v = sameBits<float>(u32());
    // Once false it stays false, so decodeGhost can ask once at the end instead of after each
    // field.
    finite_ = finite_ && std::isfinite(v);
    return v;
  }
  unsigned char byte() { return static_cast<unsigned char>(bytes_[at_++]); }
  void skip(std::size_t n) { at_ += n; }
  bool allFinite() const { return finite_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool finite_ = true;
};

GhostDecodeResult failed(std::string why) {
  return {std::nullopt, std::move(why)};
}

}  // namespace

std::size_t ghostFileBytes(std::size_t frames) {
  return kGhostHeaderBytes + frames * kGhostFrameBytes + kGhostCrcBytes;
}

std::string encodeGhost(const GhostRun& run) {
  // A longer run keeps its first kMaxFrames frames, and this clipped count is the one written. An
  // empty run still encodes, but decodeGhost refuses its count of zero.
  const std::size_t count = std::min(run.frames.size(), GhostRun::kMaxFrames);
  std::string out;
  out.reserve(ghostFileBytes(count));
  out.append(kGhostMagic);
  putU32(out, kGhostFileVersion);
  putU32(out, sameBits<std::uint32_t>(static_cast<std::int32_t>(run.mode)));
  putU32(out, sameBits<std::uint32_t>(static_cast<std::int32_t>(run.level)));
  putU32(out, sameBits<std::uint32_t>(static_cast<std::int32_t>(run.tractor)));
  putU64(out, run.fingerprint);
  putF32(out, run.seconds);
  putU32(out, static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const GhostFrame& f = run.frames[i];
    putF32(out, f.tractor.position.x);
    putF32(out, f.tractor.position.y);
    putF32(out, f.tractor.rotation);
    putF32(out, f.steer);
    putF32(out, f.trolley.position.x);
    putF32(out, f.trolley.position.y);
    putF32(out, f.trolley.rotation);
    out.push_back(static_cast<char>(f.hitched ? 1 : 0));
  }
  putU32(out, hy::crc32(out));
  return out;
}

GhostDecodeResult decodeGhost(std::string_view bytes) {
  // With no frames the file is 40 header bytes plus 4 of checksum, so 44 bytes keep every header
  // read below in range.
  if (bytes.size() < ghostFileBytes(0)) return failed("it is too short to be a ghost");
  if (bytes.substr(0, kGhostMagic.size()) != kGhostMagic) return failed("it is not a ghost file");
  GhostReader head(bytes);
  head.skip(kGhostMagic.size());
  if (const std::uint32_t version = head.u32(); version != kGhostFileVersion)
    return failed("it has version " + std::to_string(version) + ", not " +
                  std::to_string(kGhostFileVersion));
  GhostRun run;
  run.mode = head.i32();
  run.level = head.i32();
  run.tractor = head.i32();
  run.fingerprint = head.u64();
  run.seconds = head.f32();
  const std::uint32_t count = head.u32();
  // Bounding the count before it is used keeps a damaged one from asking for a huge allocation in
  // the resize below.
  if (count == 0 || count > GhostRun::kMaxFrames)
    return failed("it says it holds " + std::to_string(count) + " frames");
  // The match is exact, so extra bytes are refused as well as missing ones: two frames must give
  // 40 + 58 + 4 = 102 bytes.
  if (bytes.size() != ghostFileBytes(count))
    return failed("it holds " + std::to_string(bytes.size()) + " bytes where its " +
                  std::to_string(count) + " frames take " + std::to_string(ghostFileBytes(count)));
  const std::size_t body = bytes.size() - kGhostCrcBytes;
  GhostReader tail(bytes.substr(body));
  if (tail.u32() != hy::crc32(bytes.substr(0, body))) return failed("its checksum is wrong");

  run.frames.resize(count);
  for (GhostFrame& f : run.frames) {
    f.tractor.position.x = head.f32();
    f.tractor.position.y = head.f32();
    f.tractor.rotation = head.f32();
    f.steer = head.f32();
    f.trolley.position.x = head.f32();
    f.trolley.position.y = head.f32();
    f.trolley.rotation = head.f32();
    const unsigned char flags = head.byte();
    if (flags > 1) return failed("a frame has unknown flags");
    f.hitched = flags == 1;
  }
  // A matching checksum shows only that the bytes are intact, so the values are still tested. A
  // NaN time would pass the comparison with zero; allFinite catches it.
  if (!head.allFinite() || run.seconds < 0) return failed("it holds a number out of range");
  return {std::move(run), {}};
}

}  // namespace game
