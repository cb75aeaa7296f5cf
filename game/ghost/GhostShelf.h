// Where the ghosts live: one file per level and tractor in the data folder,
// "ghost-m<mode>-l<level>-t<tractor>.bin", written as safely as the preference store (a
// temporary of its own, synced, renamed over the old file, the folder synced).
//
// A file that is missing is simply no ghost. One that is damaged, truncated, foreign, of another
// version or recorded on the level before its data changed is ignored with one warning, and the
// next completed attempt of that level and tractor replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/checked_write.h"
#include "engine/prefs/file_ops.h"
#include "game/ghost/GhostRun.h"

namespace game {

class GhostShelf {
 public:
  /// Every ghost file's name starts with this; their temporaries add ".tmp-...".
  static constexpr std::string_view kPrefix = "ghost-";

  /// "ghost-m0-l1-t2.bin".
  static std::string fileName(int mode, int level, int tractor);

  /// `dataDir` empty: a shelf that keeps nothing (an in-memory store's run).
  explicit GhostShelf(std::filesystem::path dataDir,
                      std::shared_ptr<hy::FileOps> ops = hy::FileOps::posix());

  /// The ghost of `mode`, `level` and `tractor` recorded on the level as `fingerprint` has it;
  /// none when there is no file, and none with one warning when the file cannot be used.
  std::optional<GhostRun> load(int mode, int level, int tractor, std::uint64_t fingerprint) const;
  /// Writes `run` as its level and tractor's ghost, replacing the one there. A failure is logged
  /// once as a warning and returned; the ghost is only a nicety, so nothing else comes of it.
  hy::WriteFailure save(const GhostRun& run) const;

  /// Removes the temporaries that saves killed midway left ("ghost-*.tmp-*"); call it only while
  /// holding the data folder's lock. Returns how many went.
  std::size_t removeStaleTemporaries() const;

  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::shared_ptr<hy::FileOps> ops_;
};

}  // namespace game
