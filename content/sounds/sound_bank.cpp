// The process-wide bank of synthesised clips.
#include "content/sounds/sound_bank.h"

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "content/sounds/sound_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/audio/SoundManager.h"

#ifndef HITCHYARD_THREADS
#error "HITCHYARD_THREADS (0 or 1) comes from the build's option of that name"
#endif

namespace content::sounds {
namespace {

struct Bank {
  int rate = 0;
  Making making = Making::AllNow;
  std::vector<hy::ClipPtr> clips;  // in clipNames() order
  std::shared_ptr<const game::SFX_Sounds> catalogue;
};

Bank& bank() {
  static Bank b;
  return b;
}

const Bank& ready() {
  if (bank().rate == 0) prepare(kDefaultSampleRate);
  return bank();
}

hy::ClipPtr find(const Bank& b, std::string_view name) {
  const auto& names = clipNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return b.clips[i];
  }
  return nullptr;
}

/// Every clip, made before this returns.
std::vector<hy::ClipPtr> makeAll(int sampleRate) {
  std::vector<hy::ClipPtr> clips;
#if HITCHYARD_THREADS
  // Each clip is made on a thread of its own: the two music loops take most of the time, and
  // a phone has the cores to spare while the first scene is built.
  std::vector<std::future<hy::ClipPtr>> making;
  for (const std::string& name : clipNames())
    making.push_back(std::async(std::launch::async, synthesise, name, sampleRate));
  for (auto& clip : making)
    clips.push_back(clip.get());
#else
  for (const std::string& name : clipNames())
    clips.push_back(synthesise(name, sampleRate));
#endif
  return clips;
}

/// Every clip, its length known from its recipe and its samples made when first asked for.
std::vector<hy::ClipPtr> makeOnDemand(int sampleRate) {
  std::vector<hy::ClipPtr> clips;
  for (const std::string& name : clipNames()) {
    clips.push_back(std::make_shared<const hy::AudioClip>(
        name, sampleRate, clipFrames(name, sampleRate),
        [name, sampleRate] { return synthesiseSamples(name, sampleRate); }));
  }
  return clips;
}

}  // namespace

Making defaultMaking() {
  return HITCHYARD_THREADS ? Making::AllNow : Making::OnDemand;
}

void prepare(int sampleRate, const std::filesystem::path& cacheFile, Making making) {
  Bank& b = bank();
  if (b.rate == sampleRate && b.making == making) return;
  b.rate = sampleRate;
  b.making = making;
  b.clips.clear();
  if (!cacheFile.empty())
    b.clips = readSoundCache(
        cacheFile, recipesFingerprint(), sampleRate, clipNames(),
        [sampleRate](const std::string& name) { return synthesise(name, sampleRate); });
  if (b.clips.empty() && making == Making::OnDemand) b.clips = makeOnDemand(sampleRate);
  if (b.clips.empty()) {
    b.clips = makeAll(sampleRate);
    if (!cacheFile.empty()) writeSoundCache(cacheFile, recipesFingerprint(), sampleRate, b.clips);
  }
  auto c = std::make_shared<game::SFX_Sounds>();
  c->ButtonClip = find(b, "ButtonClip");
  c->CrossClip = find(b, "CrossClip");
  c->TargetCompleteSound = find(b, "TargetCompleteSound");
  c->LevelCompleteSound = find(b, "LevelCompleteSound");
  c->LevelFailSound = find(b, "LevelFailSound");
  c->DefaultMainMenuSound = find(b, "DefaultMainMenuSound");
  c->GamePlaySound = find(b, "GamePlaySound");
  c->jointSound = find(b, "jointSound");
  c->parkSound = find(b, "parkSound");
  c->StarSound = find(b, "StarSound");
  b.catalogue = std::move(c);
}

int preparedRate() {
  return bank().rate;
}

hy::ClipPtr clip(std::string_view name) {
  return find(ready(), name);
}

std::vector<hy::ClipPtr> clipsByFirstNeed(bool level) {
  static constexpr std::string_view kFront[] = {"DefaultMainMenuSound", "ButtonClip", "CrossClip"};
  static constexpr std::string_view kLevelStart[] = {"GamePlaySound", "EngineIdle", "EngineLoad",
                                                     "ReverseBeep",   "ButtonClip", "CrossClip"};
  // In the order driving sets them off (the hitch and the bay before the rarer hits), the result
  // screens' last.
  static constexpr std::string_view kDriving[] = {
      "CrashSound",  "jointSound",   "parkSound", "TargetCompleteSound", "CrunchSound",
      "SplashSound", "StartleSound", "StarSound", "LevelCompleteSound",  "LevelFailSound"};
  const Bank& b = ready();
  std::vector<hy::ClipPtr> clips;
  const auto add = [&clips](const hy::ClipPtr& clip) {
    if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
  };
  if (!level) {
    for (std::string_view name : kFront)
      add(find(b, name));
  }
  for (std::string_view name : kLevelStart)
    add(find(b, name));
  for (std::string_view name : kDriving)
    add(find(b, name));
  // The menu's music in a level, and any clip not named above, come last.
  for (const hy::ClipPtr& clip : b.clips)
    add(clip);
  return clips;
}

std::shared_ptr<const game::SFX_Sounds> catalogue() {
  return ready().catalogue;
}

hy::ClipPtr engineIdle() {
  return clip("EngineIdle");
}

hy::ClipPtr engineLoad() {
  return clip("EngineLoad");
}

hy::ClipPtr reverseBeep() {
  return clip("ReverseBeep");
}

hy::ClipPtr crashSound() {
  return clip("CrashSound");
}

game::SoundManager& addSoundManager(hy::Runtime& runtime) {
  hy::GameObject& object = runtime.createObject("SoundManager");
  auto& manager = object.addComponent<game::SoundManager>();
  manager.SFX_spounds = catalogue();
  return manager;
}

}  // namespace content::sounds
