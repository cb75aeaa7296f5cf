// The MUSIC and SOUND switches on the audio system's group gains, under the manager's own rules.
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "game/audio/SoundSwitches.h"
#include "tests/game/audio/sound_fixture.h"

namespace game::test {
namespace {

// Drives the two switches through their toggles and checks what can be heard after each frame. The
// constructor builds a manager, two toggles that start on and one switches component, then runs a
// frame before the test body. The tests flip a toggle, run a frame and count audible voices with
// heard(). The manager's own mute flags are checked alongside, because the switches act on the
// group gains and must hold whatever the manager does to its sources.
class SoundSwitchesTest : public SoundFixture {
 protected:
  SoundSwitchesTest() : manager(makeManager()) {
    music = &runtime.createObject("MusicToggle").addComponent<hy::Toggle>();
    sound = &runtime.createObject("SoundToggle").addComponent<hy::Toggle>();
    music->setIsOn(true, false);
    sound->setIsOn(true, false);
    switches = &runtime.createObject("SoundSwitches").addComponent<SoundSwitches>();
    switches->musicToggle = music;
    switches->soundToggle = sound;
    runtime.frame(kFrame);
  }

  /// Voices of `clip` heard at the end of the last frame, the switches' gains applied.
  int heard(const hy::ClipPtr& clip) const {
    // Each comparison adds 0 or 1, so two audible voices of one clip give 2. The tests can
    // therefore tell a single click from a doubled one.
    int n = 0;
    for (const hy::AudioVoice& v : audio.voices())
      n += v.clip == clip && v.audible();
    return n;
  }

  // Bound in the initializer list, so the manager exists before the toggles, the switches
  // component and the first frame.
  SoundManager& manager;
  hy::Toggle* music = nullptr;
  hy::Toggle* sound = nullptr;
  SoundSwitches* switches = nullptr;
};

TEST_F(SoundSwitchesTest, SoundOffSilencesEveryEffectAndClicksBeforeItGoes) {
  const hy::ClipPtr engine = clipOf("engine", 1.0f);
  engineSource(engine);
  manager.PlaySoundSFX(sounds->jointSound);
  // The baseline: the engine must be heard first, or its silence after the switch would prove
  // nothing.
  runtime.frame(kFrame);
  ASSERT_EQ(heard(engine), 1);

  sound->setIsOn(false);
  runtime.frame(kFrame);
  EXPECT_FALSE(SoundSwitches::soundOn(runtime));
  EXPECT_EQ(heard(engine), 0) << "the tractor's sources are effects";
  EXPECT_EQ(heard(sounds->jointSound), 0);
  EXPECT_EQ(heard(sounds->ButtonClip), 1) << "the switch's own click, heard as it switches";
  EXPECT_TRUE(switches->clickSource()->isPlaying());
  EXPECT_EQ(heard(sounds->DefaultMainMenuSound), 1) << "the music is the other switch";
  EXPECT_FALSE(manager.IsMuteSFX) << "below the manager's flags";

  // Lets the switch's own click end, because the sum below must find no audible ButtonClip voice.
  run(0.1);
  manager.PlaySoundSFX(sounds->StarSound);
  manager.ButtonClick();
  manager.PauseAllSound();
  manager.ResumeAllsounds();
  runtime.frame(kFrame);
  EXPECT_EQ(heard(sounds->StarSound) + heard(sounds->ButtonClip) + heard(engine), 0)
      << "no later effect, pause or resume undoes the switch";

  // The silenced ButtonClick() voice has to run out first. If it were still playing when the gain
  // returns, ButtonClip would count 2 instead of 1.
  run(0.1);
  sound->setIsOn(true);
  runtime.frame(kFrame);
  EXPECT_EQ(heard(engine), 1);
  EXPECT_EQ(heard(sounds->ButtonClip), 1) << "a click after the effects come back";
  EXPECT_FALSE(switches->clickSource()->isPlaying()) << "through the effects, now heard";
}

TEST_F(SoundSwitchesTest, MusicOffHoldsThroughFadesAndClicksAsAButton) {
  music->setIsOn(false);
  runtime.frame(kFrame);
  EXPECT_EQ(heard(sounds->DefaultMainMenuSound), 0);
  EXPECT_EQ(heard(sounds->ButtonClip), 1);
  EXPECT_FALSE(manager.IsMuteBackgrounds);

  // A fade clears the manager's mute on both of its sources, and leaves the switch alone.
  manager.MuteBackGround(true);
  manager.ChangeBackgroundSound(sounds->GamePlaySound);
  EXPECT_FALSE(manager.audioSourcesBGM[0]->mute || manager.audioSourcesBGM[1]->mute);
  // Runs past the fade. The new track is then playing yet not heard, so the silence comes from the
  // switch and not from a stopped source.
  run(4.2);
  EXPECT_EQ(sounding(sounds->GamePlaySound), 1);
  EXPECT_EQ(heard(sounds->GamePlaySound), 0);

  music->setIsOn(true);
  runtime.frame(kFrame);
  EXPECT_EQ(heard(sounds->GamePlaySound), 1);
}

TEST_F(SoundSwitchesTest, TheSwitchesLastForTheRunAndANewPanelShowsThem) {
  music->setIsOn(false);
  sound->setIsOn(false);
  auto& laterMusic = runtime.createObject("MusicToggle2").addComponent<hy::Toggle>();
  auto& laterSound = runtime.createObject("SoundToggle2").addComponent<hy::Toggle>();
  // The new toggles start on, the opposite of the current state, so reading them as off shows that
  // the new panel took over the existing switches rather than imposing its own.
  laterMusic.setIsOn(true, false);
  laterSound.setIsOn(true, false);
  auto& later = runtime.createObject("SoundSwitches2").addComponent<SoundSwitches>();
  later.musicToggle = &laterMusic;
  later.soundToggle = &laterSound;
  runtime.frame(kFrame);
  EXPECT_FALSE(laterMusic.isOn());
  EXPECT_FALSE(laterSound.isOn());
  EXPECT_EQ(audio.groupGain(hy::AudioGroup::Music), 0.0f);
  EXPECT_EQ(audio.groupGain(hy::AudioGroup::Effects), 0.0f);
}

}  // namespace
}  // namespace game::test
