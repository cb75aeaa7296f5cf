// The game's clips, synthesised once per process at the device rate, and the catalogue made of
// them. Call prepare() at start-up with the backend's rate; anything asked for before that is
// made at kDefaultSampleRate (tests, headless runs). Without threads the clips are made on
// demand, and a hy::ClipWarmup makes them ahead a few a frame.
//
//   content::sounds::prepare(backend ? backend->sampleRate() :
//   content::sounds::kDefaultSampleRate); manager.SFX_spounds = content::sounds::catalogue();
//   engine.clip = content::sounds::engineIdle();
//   for (const auto& name : content::sounds::clipNames()) ... content::sounds::clip(name)
//   hy::ClipWarmup warmup(content::sounds::clipsByFirstNeed(level));  // made on demand
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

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

/// How prepare() makes the clips a cache does not hold.
enum class Making {
  /// Every clip before prepare() returns: each on a thread of its own in a build with threads,
  /// one after another in one without.
  AllNow,
  /// None yet: each clip is made the first time its samples are asked for, on that thread. A
  /// hy::ClipWarmup asks ahead of the game, a few a frame, in the order of clipsByFirstNeed().
  /// The cache is read but never written, as that would make every clip at once.
  OnDemand,
};
/// AllNow in a build with threads, OnDemand in one without (the web's).
Making defaultMaking();

/// Makes the clips at `sampleRate` as `making` says. Again with the same rate and making does
/// nothing; another rate or making makes them afresh (clips already handed out stay as they
/// were). With a `cacheFile`, clips made by these recipes at this rate are loaded from it, and
/// clips made all at once are kept in it for the next start (see sound_cache.h).
void prepare(int sampleRate, const std::filesystem::path& cacheFile = {},
             Making making = defaultMaking());
/// The rate the bank was made at (0 before the first prepare).
int preparedRate();

/// The clip named `name` (see clipNames()); null for an unknown name.
hy::ClipPtr clip(std::string_view name);
/// Every clip of the bank, in the order a start first needs them: at the consent screen (which
/// leads to the menu) the menu music and the buttons' clicks, then a level's; in a level
/// (`level`) the game music, the engine loops and the level's effects, the menu's last.
std::vector<hy::ClipPtr> clipsByFirstNeed(bool level);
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
