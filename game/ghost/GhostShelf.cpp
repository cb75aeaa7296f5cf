// Loading and saving ghost files in the data folder.
#include "game/ghost/GhostShelf.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/ghost/ghost_file.h"

namespace game {

// Stores one ghost file for each combination of mode, level and tractor. Loading reads and decodes
// the file, then accepts it only if its contents match what was asked for; saving encodes a run
// and writes it under the name built from its own fields. With no data folder or no file
// operations, loading finds nothing, saving writes nothing and the cleanup removes nothing.
std::string GhostShelf::fileName(int mode, int level, int tractor) {
  return hy::cat(kPrefix, "m", mode, "-l", level, "-t", tractor, ".bin");
}

GhostShelf::GhostShelf(std::filesystem::path dataDir, std::shared_ptr<hy::FileOps> ops)
    : dataDir_(std::move(dataDir)), ops_(std::move(ops)) {}

std::optional<GhostRun> GhostShelf::load(int mode, int level, int tractor,
                                         std::uint64_t fingerprint) const {
  if (dataDir_.empty() || !ops_) return std::nullopt;
  const std::filesystem::path file = dataDir_ / fileName(mode, level, tractor);
  std::string bytes;
  // The read is capped at the size of the longest run a recording can hold.
  const std::error_code read = ops_->readFile(file, bytes, ghostFileBytes(GhostRun::kMaxFrames));
  // No ghost yet is the normal case, so it passes without the warning that other failures get.
  if (read == std::errc::no_such_file_or_directory) return std::nullopt;
  auto ignore = [&file](const std::string& why) {
    hy::Log::warning(hy::cat("The ghost ", file.string(), " is ignored: ", why));
    return std::nullopt;
  };
  if (read) return ignore(read == std::errc::file_too_large ? "it is too large" : read.message());
  GhostDecodeResult decoded = decodeGhost(bytes);
  if (!decoded.run) return ignore(decoded.error);
  const GhostRun& run = *decoded.run;
  // The name alone proves nothing: a file copied to another level's name still holds its own
  // numbers.
  if (run.mode != mode || run.level != level || run.tractor != tractor)
    return ignore(
        hy::cat("it holds mode ", run.mode, " level ", run.level, " tractor ", run.tractor));
  if (run.fingerprint != fingerprint) return ignore("the level has changed since it was driven");
  return std::move(decoded.run);
}

hy::WriteFailure GhostShelf::save(const GhostRun& run) const {
  if (dataDir_.empty() || !ops_) return {};
  const std::filesystem::path file = dataDir_ / fileName(run.mode, run.level, run.tractor);
  hy::WriteFailure failure = hy::writeFileChecked(*ops_, file, encodeGhost(run));
  if (failure)
    hy::Log::warning(hy::cat("The ghost ", file.string(), " was not saved: ", failure.describe()));
  return failure;
}

std::size_t GhostShelf::removeStaleTemporaries() const {
  if (dataDir_.empty() || !ops_) return 0;
  std::vector<std::string> names;
  if (ops_->listDir(dataDir_, names)) return 0;
  std::size_t removed = 0;
  for (const std::string& name : names) {
    // Both tests must pass, so finished ghosts and files without the prefix stay.
    if (!name.starts_with(kPrefix) || name.find(".tmp-") == std::string::npos) continue;
    // A file that cannot be removed is logged and left out of the count, and the loop goes on.
    if (const std::error_code e = ops_->remove(dataDir_ / name)) {
      hy::Log::warning(
          hy::cat("A ghost's temporary ", name, " could not be removed: ", e.message()));
    } else {
      ++removed;
    }
  }
  return removed;
}

}  // namespace game
