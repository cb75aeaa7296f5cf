// The sound model: what plays, for how long, and what the audio system lists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// A silent clip of the given length at 1000 Hz, so lengths are exact in frames.
ClipPtr silence(float seconds) {
  std::vector<float> mono(static_cast<size_t>(seconds * 1000), 0.0f);
  return AudioClip::fromFloat("silence", 1000, mono, 1);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Registered in the constructor's body, where audio, declared after runtime, has been
  // constructed.
  AudioSourceTest() { runtime.addSystem(audio); }

  AudioSource& makeSource(ClipPtr clip, GameObject* parent = nullptr) {
    GameObject& o = runtime.createObject("speaker", parent);
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  // Each frame lasts 0.1 s, so n frames move a source n / 10 s on at pitch 1; the times and voice
  // counts in the tests follow from that.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      runtime.frame(0.1f);
  }

  LogCapture log;
  Runtime runtime;
  AudioSystem audio;
};

TEST_F(AudioSourceTest, ClipPlaysToItsEndInRealTimeWhateverTheTimeScale) {
  AudioSource& s = makeSource(silence(1.0f));
  // Game time stands still at scale 0, yet the source has to go on by the frame's real length.
  runtime.time().setTimeScale(0);
  s.play();
  frames(5);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4);
  // 1.1 s in all, past the clip's 1 s; once it has ended, time() is back at 0.
  frames(6);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopWrapsAndStopEndsIt) {
  AudioSource& s = makeSource(silence(0.25f));
  s.loop = true;
  s.play();
  // 0.3 s into a 0.25 s loop: one wrap, then 0.05 s.
  frames(3);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.05f, 1e-4);
  s.loop = false;  // the loop ends at the clip's next end
  frames(2);
  EXPECT_FALSE(s.isPlaying());
  s.loop = true;
  s.play();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopAndCountsAsPlaying) {
  AudioSource& s = makeSource(silence(1.0f));
  s.setVolume(0.5f);
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  s.playOneShot(silence(0.3f), 0.5f);
  EXPECT_TRUE(s.isPlaying());
  runtime.frame(0.1f);
  ASSERT_EQ(audio.voices().size(), 1u);
  EXPECT_TRUE(audio.voices()[0].oneShot);
  EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.25f);
  s.play();
  s.playOneShot(silence(0.3f));
  runtime.frame(0.1f);
  EXPECT_EQ(audio.voices().size(), 3u) << "the clip and two one-shots";
  // The one-shots are then 0.5 s and 0.4 s old, both past their 0.3 s, while the clip is at 0.4 s
  // of its 1 s.
  frames(3);
  ASSERT_EQ(audio.voices().size(), 1u) << "the one-shots ended, the clip plays on";
  EXPECT_FALSE(audio.voices()[0].oneShot);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakePlaysOnEnable) {
  AudioSource& s = makeSource(silence(1.0f));
  s.playOnAwake = true;
  s.play();
  s.playOneShot(silence(1.0f));
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "an inactive source does not play";
  EXPECT_TRUE(log.contains("Can not play a disabled audio source"));
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying()) << "play on awake";
}

/// Plays the audio source next to it as soon as it wakes.
class PlaysInAwake : public Component {
 protected:
  void awake() override { gameObject().getComponent<AudioSource>()->play(); }
};

TEST_F(AudioSourceTest, AnotherComponentsAwakeCanPlayItBeforeItsOwnEnable) {
  GameObject* o = nullptr;
  {
    // The objects made in this scope wake when it closes. PlaysInAwake needs that: it is added
    // first, and would find no AudioSource beside it if it woke at once.
    Runtime::Build build(runtime);
    o = &runtime.createObject("tractor");
    o->addComponent<PlaysInAwake>();
    auto& s = o->addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = silence(1.0f);
  }
  EXPECT_TRUE(o->getComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(log.contains("Can not play"));
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  AudioSource& s = makeSource(nullptr);
  const std::vector<std::pair<float, float>> cases = {
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
  for (auto [in, out] : cases) {
    s.setVolume(in);
    EXPECT_FLOAT_EQ(s.volume(), out) << in;
  }
  s.setVolume(0.9f);
  s.setVolume(s.volume() + 0.2f);
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsOnTime) {
  AudioSource& s = makeSource(silence(0.5f));
  s.playDelayed(0.3f);
  EXPECT_TRUE(s.isPlaying());
  frames(2);
  EXPECT_TRUE(audio.voices().empty()) << "nothing sounds during the delay";
  // 0.4 s after the call, less the 0.3 s delay, puts the clip at 0.1 s; three more frames bring it
  // to 0.4 s of its 0.5 s, and two more take it past its end.
  frames(2);
  ASSERT_EQ(audio.voices().size(), 1u);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4);
  frames(3);
  EXPECT_TRUE(s.isPlaying());
  frames(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndMuteKeepsPlaying) {
  AudioSource& s = makeSource(silence(1.0f));
  s.play();
  frames(2);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  // Half a second passes without moving the position from the 0.2 s reached before the pause.
  frames(5);
  s.unPause();
  EXPECT_NEAR(s.time(), 0.2f, 1e-4);
  s.mute = true;
  frames(1);
  EXPECT_TRUE(s.isPlaying());
  // A muted voice stays in the list; audible() is what tells it apart.
  ASSERT_EQ(audio.voices().size(), 1u);
  EXPECT_FALSE(audio.voices()[0].audible());
}

TEST_F(AudioSourceTest, PitchRunsTheClipFasterAndTheVoicesCarryItAndTheirGroupsGain) {
  AudioSource& s = makeSource(silence(1.0f));
  s.group = AudioGroup::Music;
  s.setPitch(2);
  s.play();
  s.playOneShot(silence(1.0f));
  frames(3);
  EXPECT_NEAR(s.time(), 0.6f, 1e-4) << "twice as fast";
  audio.setGroupGain(AudioGroup::Music, 0.5f);
  frames(1);
  ASSERT_EQ(audio.voices().size(), 2u);
  const AudioVoice& main = audio.voices()[0];
  EXPECT_FLOAT_EQ(main.pitch, 2.0f);
  EXPECT_FLOAT_EQ(audio.voices()[1].pitch, 1.0f) << "one-shots play as they are";
  EXPECT_EQ(main.group, AudioGroup::Music);
  EXPECT_FLOAT_EQ(main.level(), 0.5f);
  // The main clip would now be at 0.6 s * 2 = 1.2 s, past its end, while the one-shot at pitch 1
  // is at 0.6 s.
  frames(2);
  ASSERT_EQ(audio.voices().size(), 1u) << "the main clip ended in half its length";
  EXPECT_TRUE(audio.voices()[0].oneShot);

  audio.setGroupGain(AudioGroup::Music, 0);
  s.play();
  frames(1);
  EXPECT_FALSE(audio.voices()[0].audible()) << "switched off";
  EXPECT_TRUE(s.isPlaying()) << "and still running";
  // The audio system applies the group gains to the voices it lists; collectVoices() goes by the
  // runtime's sources and leaves the gain at 1.
  EXPECT_FLOAT_EQ(AudioSystem::collectVoices(runtime)[0].gain, 1.0f) << "the model knows no gains";

  // Pitch is held between 0.25 and 4; 0 becomes 0.25, so the clip goes on moving.
  s.setPitch(100);
  EXPECT_FLOAT_EQ(s.pitch(), 4.0f);
  s.setPitch(0);
  EXPECT_FLOAT_EQ(s.pitch(), 0.25f);
}

TEST_F(AudioSourceTest, ActiveSourcesListsActiveObjectsOfBothAreas) {
  AudioSource& inScene = makeSource(nullptr);
  AudioSource& inactive = makeSource(nullptr);
  inactive.gameObject().setActive(false);
  GameObject& keeper = runtime.createObject("keeper");
  runtime.dontDestroyOnLoad(keeper);
  AudioSource& kept = makeSource(nullptr, &keeper);
  // Created after kept but expected before it: the scene's sources come first, then those kept
  // across loads. The component is switched off here, not its object, so it is still listed.
  AudioSource& disabled = makeSource(nullptr);
  disabled.setEnabled(false);
  const auto sources = AudioSystem::activeSources(runtime);
  EXPECT_EQ(sources, (std::vector<AudioSource*>{&inScene, &disabled, &kept}));
}

TEST_F(AudioSourceTest, CopyTakesSettingsAndStartsStopped) {
  AudioSource& s = makeSource(silence(1.0f));
  s.loop = true;
  s.mute = true;
  s.setVolume(0.3f);
  s.play();
  // The source is playing when it is copied: the settings and the shared clip go over, the running
  // state does not. playOnAwake is copied as false, so it does not start the copy either.
  GameObject& copy = runtime.instantiate(s.gameObject());
  auto* c = copy.getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, s.clip);
  EXPECT_TRUE(c->loop && c->mute);
  EXPECT_FALSE(c->playOnAwake);
  EXPECT_FLOAT_EQ(c->volume(), 0.3f);
  EXPECT_FALSE(c->isPlaying());
}

}  // namespace
}  // namespace hy
