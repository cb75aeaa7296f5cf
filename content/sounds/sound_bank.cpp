// The process-wide bank of synthesised clips.
#include "content/sounds/sound_bank.h"

#include <future>
#include <string>
#include <vector>

#include "content/sounds/sound_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/audio/SoundManager.h"

namespace content::sounds {
namespace {

struct Bank {
  int rate = 0;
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

}  // namespace

void prepare(int sampleRate, const std::filesystem::path& cacheFile) {
  Bank& b = bank();
  if (b.rate == sampleRate) return;
  b.rate = sampleRate;
  b.clips.clear();
  if (!cacheFile.empty())
    b.clips = readSoundCache(
        cacheFile, recipesFingerprint(), sampleRate, clipNames(),
        [sampleRate](const std::string& name) { return synthesise(name, sampleRate); });
  if (b.clips.empty()) {
    // Each clip is made on a thread of its own: the two music loops take most of the time, and
    // a phone has the cores to spare while the first scene is built.
    std::vector<std::future<hy::ClipPtr>> making;
    for (const std::string& name : clipNames())
      making.push_back(std::async(std::launch::async, synthesise, name, sampleRate));
    for (auto& clip : making)
      b.clips.push_back(clip.get());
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
