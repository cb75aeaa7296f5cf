// The synthesised clips kept in a file, so that a later start loads them instead of making them
// again (the music loops are most of a start's work). The file names the fingerprint of the
// recipes it was made from and the rate; a file of other recipes or another rate, or a damaged
// one, is not used: the clips are made afresh and the file replaced.
#pragma once

#include <filesystem>
#include <functional>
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
/// Writes `clips` (all at `sampleRate`) to `file` through a temporary file renamed into place.
/// False (and the old file left as it was) when it cannot be written.
bool writeSoundCache(const std::filesystem::path& file, std::string_view fingerprint,
                     int sampleRate, const std::vector<hy::ClipPtr>& clips);

}  // namespace content::sounds
