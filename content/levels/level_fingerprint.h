// A fingerprint of each level's data in a mode file, so that what was recorded on a level (its
// ghost) can tell when the level has changed since.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace content::levels {

/// By level number - 1 (kLevelsPerMode of them): a 64-bit FNV-1a hash of the level's entry in
/// `modeFile` written out canonically (keys sorted, no spaces), so layout and key order do not
/// count but every value does. 0 for a level the file does not hold, or for all when it does not
/// parse.
std::vector<std::uint64_t> levelFingerprints(std::string_view modeFile);

}  // namespace content::levels
