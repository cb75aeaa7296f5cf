// The synthesised clips kept in a file, so that a later start loads them instead of making them
// again (the music loops are most of a start's work). The file names the fingerprint of the
// recipes it was made from and the rate; a file of other recipes or another rate, or a damaged
// one, is not used: the clips are made afresh and the file replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

/// The fingerprint of the recipes this build makes its clips from.
std::string_view recipesFingerprint();

/// The clips in `file`, in the order of `names`, when it holds exactly those, made by
/// `fingerprint` at `sampleRate`, whole; otherwise nothing. The file is read through once to
/// check it and kept open; each clip reads its samples back from it when first played, so a
/// clip never played costs no memory. A new file put in its place meanwhile does not change
/// them. Should the read fail, the clip is made by `remake` (with none, it is silent).
std::vector<hy::ClipPtr> readSoundCache(
    const std::filesystem::path& file, std::string_view fingerprint, int sampleRate,
    const std::vector<std::string>& names,
    const std::function<hy::ClipPtr(const std::string&)>& remake = {});

/// What writing the cache goes through, so that a test can stand in a full disk or a failing
/// write without making one.
struct CacheFileSystem {
  /// Bytes this user may still write on the file system holding `folder`; nothing when that
  /// cannot be told.
  std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)> freeBytes;
  /// Writes all `size` bytes of `data` to `fd`; false (errno set) when it cannot.
  std::function<bool(int fd, const char* data, std::size_t size)> writeAll;
};
/// statvfs and write(2).
CacheFileSystem realCacheFileSystem();

/// The free space a cache file of `bytes` is written only above: the player's progress is saved
/// on the same file system, and the cache must never be what leaves it no room.
constexpr std::uint64_t freeSpaceNeeded(std::uint64_t bytes) {
  return 4 * bytes + (std::uint64_t{1} << 20U);
}

/// Writes `clips` (all at `sampleRate`) to `file` through a temporary file of its own
/// (`<file>.tmp.<pid>.<n>`, made new, never through a link) renamed into place. Not written
/// when the file system has less than freeSpaceNeeded() free. False (the old file left as it
/// was and no temporary left behind) when it is not written.
bool writeSoundCache(const std::filesystem::path& file, std::string_view fingerprint,
                     int sampleRate, const std::vector<hy::ClipPtr>& clips,
                     const CacheFileSystem& fs = realCacheFileSystem());

/// Removes the temporaries that writes interrupted by a crash or a kill left beside `file`
/// (`<file>.tmp*`). Only for the copy of the game that holds the data folder: another copy's
/// write in progress would lose its temporary.
void removeStaleCacheTemporaries(const std::filesystem::path& file);

}  // namespace content::sounds
