// Fingerprints of the levels of a mode file.
#include "content/levels/level_fingerprint.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/GameKeys.h"

namespace content::levels {
namespace {

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // The cast keeps bytes from 0x80 up positive: where char is signed they would otherwise widen
    // with all the upper bits set and change the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::vector<std::uint64_t> levelFingerprints(std::string_view modeFile) {
  std::vector<std::uint64_t> out(static_cast<std::size_t>(game::kLevelsPerMode), 0);
  // With exceptions off, broken text gives a discarded value, which is not an object, so the zeros
  // go back.
  const nlohmann::json file = nlohmann::json::parse(modeFile, nullptr, false);
  if (!file.is_object() || !file.contains("levels") || !file["levels"].is_array()) return out;
  for (const nlohmann::json& level : file["levels"]) {
    if (!level.is_object() || !level.contains("level") || !level["level"].is_number_integer())
      continue;
    const auto n = level["level"].get<long long>();
    if (n < 1 || n > game::kLevelsPerMode) continue;
    // Level 1 lands at index 0; when a number occurs twice, the later entry's hash stays.
    out[static_cast<std::size_t>(n - 1)] = fnv1a(level.dump());
  }
  return out;
}

}  // namespace content::levels
