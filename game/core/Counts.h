// Arithmetic on stored counts that can never wrap: the store may hold anything (an old save, a
// hand-edited file), and a sum or a reward past the 32-bit range must saturate, not turn negative.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// The most cash a player can hold: rewards stop adding there.
inline constexpr int32_t kMaxCash = 2'000'000'000;

/// `value` + `add`, held within `lo`..`hi`.
inline int32_t clampedAdd(int64_t value, int64_t add,
                          int32_t lo = std::numeric_limits<int32_t>::min(),
                          int32_t hi = std::numeric_limits<int32_t>::max()) {
  return static_cast<int32_t>(std::clamp<int64_t>(value + add, lo, hi));
}

}  // namespace game
