// A headless runtime with the audio model, a catalogue of silent clips of known lengths, and
// helpers to read what sounds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/audio/ButtonScript.h"
#include "game/audio/ClickSoundButton.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

namespace game::test {

/// A silent clip `seconds` long at 1000 Hz, so lengths are exact.
inline hy::ClipPtr clipOf(const char* name, float seconds) {
  std::vector<float> mono(static_cast<size_t>(std::lround(seconds * 1000)), 0.0f);
  return hy::AudioClip::fromFloat(name, 1000, mono, 1);
}

inline std::shared_ptr<const SFX_Sounds> testCatalogue() {
  auto c = std::make_shared<SFX_Sounds>();
  c->ButtonClip = clipOf("click", 0.05f);
  c->CrossClip = clipOf("cross", 0.05f);
  c->TargetCompleteSound = clipOf("ding", 0.09f);
  c->LevelCompleteSound = clipOf("jingle", 2.0f);
  c->LevelFailSound = clipOf("fail", 1.5f);
  c->DefaultMainMenuSound = clipOf("menu", 12.0f);
  c->GamePlaySound = clipOf("play", 16.0f);
  c->jointSound = clipOf("clunk", 0.3f);
  c->parkSound = clipOf("park", 0.8f);
  c->StarSound = clipOf("star", 0.4f);
  return c;
}

class SoundFixture : public ::testing::Test {
 protected:
  /// One fixed step per frame.
  static constexpr float kFrame = 0.02f;

  SoundFixture() : runtime(scenes()) {
    SoundManager::instance = nullptr;
    ButtonScript::instance = nullptr;
    runtime.addSystem(audio);
    runtime.provide<hy::AudioSystem>(&audio);
  }
  ~SoundFixture() override {
    SoundManager::instance = nullptr;
    ButtonScript::instance = nullptr;
  }

  /// A manager on a root object, set up (its first frame has run).
  SoundManager& makeManager(int32_t fixedLength = 5) {
    hy::GameObject& object = runtime.createObject("Sound");
    auto& manager = object.addComponent<SoundManager>();
    manager.SFX_spounds = sounds;
    manager.FixedLength = fixedLength;
    runtime.frame(kFrame);
    return manager;
  }
  /// Runs frames worth `seconds` of real time.
  void run(double seconds) {
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i)
      runtime.frame(kFrame);
  }
  /// Voices of `clip` heard now.
  int audible(const hy::ClipPtr& clip) const {
    int n = 0;
    for (const hy::AudioVoice& v : hy::AudioSystem::collectVoices(runtime))
      n += v.clip == clip && v.audible();
    return n;
  }
  /// Voices of `clip` sounding now, heard or muted.
  int sounding(const hy::ClipPtr& clip) const {
    int n = 0;
    for (const hy::AudioVoice& v : hy::AudioSystem::collectVoices(runtime))
      n += v.clip == clip;
    return n;
  }
  /// A looping source elsewhere in the scene (a tractor's engine).
  hy::AudioSource& engineSource(const hy::ClipPtr& clip) {
    hy::GameObject& tractor = runtime.createObject("Tractor");
    auto& s = tractor.addComponent<hy::AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.play();
    return s;
  }

  /// "WithManager" holds a manager, as every scene of the game does; "Plain" holds none.
  hy::BuildList scenes() {
    hy::BuildList list;
    list.add("WithManager", [this](hy::Runtime& r) {
      auto& manager = r.createObject("Sound").addComponent<SoundManager>();
      manager.SFX_spounds = sounds;
    });
    list.add("Plain", [](hy::Runtime& r) { r.createObject("Ground"); });
    list.add("ButtonFirst", [this](hy::Runtime& r) {
      r.createObject("Play").addComponent<ClickSoundButton>();
      auto& manager = r.createObject("Sound").addComponent<SoundManager>();
      manager.SFX_spounds = sounds;
    });
    return list;
  }

  std::shared_ptr<const SFX_Sounds> sounds = testCatalogue();
  hy::LogCapture log;
  hy::Runtime runtime;
  hy::AudioSystem audio;
};

}  // namespace game::test
