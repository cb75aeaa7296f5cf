// The ghost file: a recorded attempt as little-endian binary, versioned and checksummed so that a
// torn, damaged or foreign file is told from a good one and never half read.
//
//   magic "HYGHOST\n" (8) | version u32 | mode i32 | level i32 | tractor i32 | fingerprint u64 |
//   seconds f32 | frame count u32 | frames | CRC-32 u32 of every byte before it
//
// A frame is the tractor's x, y, rotation and steer, the trolley's x, y, rotation (f32 each) and a
// flags byte (bit 0: hitched): 29 bytes, so a minute of driving takes about 87 kB.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/ghost/GhostRun.h"

namespace game {

/// The version encodeGhost writes and the only one decodeGhost reads.
inline constexpr std::uint32_t kGhostFileVersion = 1;
/// Bytes of the longest file a valid run makes (GhostRun::kMaxFrames frames).
std::size_t ghostFileBytes(std::size_t frames);

/// The whole file for `run` (at most GhostRun::kMaxFrames of its frames).
std::string encodeGhost(const GhostRun& run);

struct GhostDecodeResult {
  std::optional<GhostRun> run;
  /// Empty when the file is good; else what is wrong, for the log ("bad checksum").
  std::string error;
};

/// Reads a whole file made by encodeGhost. Anything else (another magic or version, a wrong
/// length, checksum or frame count, a number that is not finite) gives an error and no run.
/// Never throws except std::bad_alloc.
GhostDecodeResult decodeGhost(std::string_view bytes);

}  // namespace game
