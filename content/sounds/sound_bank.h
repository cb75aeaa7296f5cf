// The game's clips, synthesised once per process at the device rate, and the catalogue made of
// them. Call prepare() at start-up with the backend's rate; anything asked for before that is
// made at kDefaultSampleRate (tests, headless runs).
//
//   content::sounds::prepare(backend ? backend->sampleRate() :
//   content::sounds::kDefaultSampleRate); manager.SFX_spounds = content::sounds::catalogue();
//   engine.clip = content::sounds::engineIdle();
//   for (const auto& name : content::sounds::clipNames()) ... content::sounds::clip(name)
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "content/sounds/sound_recipes.h"
#include "engine/audio/audio_clip.h"
#include "game/audio/SFX_Sounds.h"

namespace hy {
class Runtime;
}
namespace game {
class SoundManager;
}

namespace content::sounds {

inline constexpr int kDefaultSampleRate = 44100;

/// Makes every clip at `sampleRate`. Again with the same rate does nothing; another rate makes
/// them afresh (clips already handed out stay as they were). With a `cacheFile`, clips made by
/// these recipes at this rate are loaded from it, and clips that had to be made are kept in it
/// for the next start (see sound_cache.h).
void prepare(int sampleRate, const std::filesystem::path& cacheFile = {});
/// The rate the bank was made at (0 before the first prepare).
int preparedRate();

/// The clip named `name` (see clipNames()); null for an unknown name.
hy::ClipPtr clip(std::string_view name);
/// The catalogue, its ten fields set.
std::shared_ptr<const game::SFX_Sounds> catalogue();
/// The tractor's engine at idle and working under the pedal: one-second seamless loops at the
/// same revs, that the vehicle pitches up as they rise; and its reversing beeper's loop.
hy::ClipPtr engineIdle();
hy::ClipPtr engineLoad();
hy::ClipPtr reverseBeep();
/// The tractor's bump into something, for its own crash handling.
hy::ClipPtr crashSound();

/// A root object "SoundManager" in the active scene with a manager holding the catalogue. Every
/// scene builder calls it first, so any scene can be started directly and still has sound: in a
/// later scene the newcomer gives way to the manager that survived.
game::SoundManager& addSoundManager(hy::Runtime& runtime);

}  // namespace content::sounds
