// The sound manager on the headless model: channels and pool, sweep, fades, pause and mute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/audio/sound_fixture.h"

namespace game::test {
namespace {

using SoundManagerTest = SoundFixture;

// Names come in child order, so a test can check the order in which objects were built as well as
// their number.
std::vector<std::string> childNames(const hy::GameObject& o) {
  std::vector<std::string> names;
  for (const hy::GameObject* c : o.children())
    names.push_back(c->name());
  return names;
}

TEST_F(SoundManagerTest, SetUpBuildsTheChannelsAndStartsTheMenuMusic) {
  // The default FixedLength of 5 gives three effects sources, each on its own child. The two
  // background sources share the first child, and voice-overs start with no source.
  SoundManager& m = makeManager();
  EXPECT_EQ(SoundManager::instance.get(), &m);
  EXPECT_TRUE(m.gameObject().survivesLoads());
  EXPECT_EQ(m.gameObject().name(), "SoundManager");
  EXPECT_EQ(childNames(m.gameObject()),
            (std::vector<std::string>{"Background", "SFX", "SFX", "SFX", "Ambiance"}));
  ASSERT_EQ(m.audioSourcesBGM.size(), 2u);
  EXPECT_EQ(m.audioSourcesSFX.size(), 3u);
  ASSERT_EQ(m.audioSourcesAmbiance.size(), 2u);
  EXPECT_TRUE(m.audioSourcesVoiceOvers.empty());
  EXPECT_EQ(&m.audioSourcesBGM[0]->gameObject(), m.gameObject().child(0));
  EXPECT_EQ(&m.audioSourcesBGM[1]->gameObject(), m.gameObject().child(0));
  EXPECT_EQ(m.audioSourcesBGM[0]->clip, sounds->DefaultMainMenuSound);
  // Index 0 carries the music and index 1 stays idle, ready to take the next clip when a fade
  // swaps the two.
  EXPECT_TRUE(m.audioSourcesBGM[0]->isPlaying() && m.audioSourcesBGM[0]->loop);
  EXPECT_FALSE(m.audioSourcesBGM[1]->isPlaying() || m.audioSourcesBGM[1]->loop);
  for (const auto& s : m.audioSourcesSFX)
    EXPECT_FALSE(s->playOnAwake || s->isPlaying());
  EXPECT_TRUE(m.audioSourcesAmbiance[0]->loop && m.audioSourcesAmbiance[1]->loop);
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 1);
}

TEST_F(SoundManagerTest, FixedLengthSetsTheEffectsSourcesBuilt) {
  // The number of effects sources is FixedLength less 2 and never below zero: 7 gives 5, while 2
  // and 0 both give none. The two extra children are Background and Ambiance.
  const std::vector<std::pair<int32_t, size_t>> cases = {{5, 3}, {7, 5}, {3, 1}, {2, 0}, {0, 0}};
  for (auto [fixedLength, effects] : cases) {
    // Without this the manager of the previous case would still be registered, and the new one
    // would give way to it.
    SoundManager::instance = nullptr;
    SoundManager& m = makeManager(fixedLength);
    EXPECT_EQ(SoundManager::instance.get(), &m);
    EXPECT_EQ(m.audioSourcesSFX.size(), effects) << fixedLength;
    EXPECT_EQ(m.gameObject().childCount(), effects + 2) << fixedLength;
  }
}

TEST_F(SoundManagerTest, PrebuiltChildrenAreAdoptedAsTheSceneSetThem) {
  hy::GameObject& object = runtime.createObject("Sound");
  hy::GameObject& bg = runtime.createObject("Music", &object);
  auto& a = bg.addComponent<hy::AudioSource>();
  auto& b = bg.addComponent<hy::AudioSource>();
  auto& m = object.addComponent<SoundManager>();
  m.SFX_spounds = sounds;
  // The lists are filled before the first frame because set-up runs in that frame. It finds
  // sources there, builds none and keeps the object's name, but still starts the menu music on the
  // first source.
  m.audioSourcesBGM = {a, b};
  m.audioSourcesAmbiance = {a, b};
  runtime.frame(kFrame);
  EXPECT_EQ(object.name(), "Sound") << "nothing is built";
  EXPECT_EQ(object.childCount(), 1u);
  EXPECT_EQ(a.clip, sounds->DefaultMainMenuSound);
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(SoundManagerTest, ALaterManagerGivesWayToTheRegisteredOne) {
  runtime.loadSceneNow(0);
  run(0.5);
  SoundManager* first = SoundManager::instance.get();
  ASSERT_NE(first, nullptr);
  hy::AudioSource* music = first->audioSourcesBGM[0].get();
  runtime.loadScene("WithManager");
  run(1.0);
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(runtime.findAll<SoundManager>().size(), 1u);
  EXPECT_TRUE(music->isPlaying());
  // 0.5 s before the reload and 1.0 s after it. Music restarted by the reload would stand near 1.0
  // s.
  EXPECT_NEAR(music->time(), 1.5f, 0.05f) << "the music was not restarted";
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 1);
  runtime.loadScene("Plain");
  run(0.1);
  EXPECT_EQ(SoundManager::instance.get(), first) << "it survives a scene without one";
}

TEST_F(SoundManagerTest, BusyEffectsGrowTheChannelAndTheSweepPoolsOnlyBeyondFixedLength) {
  SoundManager& m = makeManager();
  // A clip of 1 s, with no frame run between the plays, keeps every source busy, so each further
  // play has to find another one.
  const hy::ClipPtr shot = clipOf("shot", 1.0f);
  for (int i = 0; i < 3; ++i)
    m.PlaySoundSFX(shot);
  EXPECT_EQ(m.audioSourcesSFX.size(), 3u) << "the three built sources";
  m.PlaySoundSFX(shot);
  EXPECT_EQ(m.audioSourcesSFX.size(), 4u) << "a fourth is created: the pool is empty";
  m.PlaySoundSFX(shot);
  m.PlaySoundSFX(shot);
  ASSERT_EQ(m.audioSourcesSFX.size(), 6u);
  EXPECT_EQ(sounding(shot), 6);
  const SoundManager::Source sixth = m.audioSourcesSFX[5];
  // Counted after the growth, to show at the end that a source taken from the pool adds no new
  // object.
  const size_t children = m.gameObject().childCount();

  // All six end before the sweep, which runs 10 s of game time after the set-up.
  run(2.0);
  EXPECT_EQ(m.audioSourcesSFX.size(), 6u);
  // Together with the 2 s above this reaches the sweep at 10 s. All six sources are idle by then,
  // but only the one at index 5, beyond FixedLength, is pooled and loses its clip; the other five
  // stay in the channel, switched off.
  run(8.0);
  ASSERT_EQ(m.audioSourcesSFX.size(), 5u);
  ASSERT_EQ(m.pool().size(), 1u);
  EXPECT_EQ(m.pool()[0], sixth);
  for (const auto& s : m.audioSourcesSFX)
    EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_FALSE(sixth->gameObject().activeSelf());
  EXPECT_EQ(sixth->clip, nullptr);

  // The five idle sources are used up first; only the sixth play turns to the pool.
  for (int i = 0; i < 5; ++i)
    m.PlaySoundSFX(shot);
  EXPECT_EQ(m.audioSourcesSFX.size(), 5u) << "idle sources are reused, whatever their state";
  m.PlaySoundSFX(shot);
  EXPECT_EQ(m.audioSourcesSFX.size(), 6u);
  EXPECT_EQ(m.audioSourcesSFX[5], sixth) << "the pooled source comes back";
  EXPECT_TRUE(m.pool().empty());
  EXPECT_TRUE(sixth->gameObject().activeSelf());
  EXPECT_EQ(m.gameObject().childCount(), children) << "nothing new was created";
}

TEST_F(SoundManagerTest, AmbianceAndVoiceOverGrowFromThePoolFirst) {
  // FixedLength 2 builds no effects sources, so the four plays below create all four.
  SoundManager& m = makeManager(2);
  const hy::ClipPtr shot = clipOf("shot", 0.5f);
  for (int i = 0; i < 4; ++i)
    m.PlaySoundSFX(shot);
  run(1.0);
  // Calling the sweep directly saves waiting out its 10 s countdown. The 0.5 s clips have already
  // ended.
  m.CheckToOffAudioSource();
  ASSERT_EQ(m.pool().size(), 2u) << "indices 2 and 3 beyond FixedLength 2";
  const SoundManager::Source spare0 = m.pool()[0], spare1 = m.pool()[1];

  m.PlayAmbience(clipOf("wind", 5.0f));
  m.PlayAmbience(clipOf("birds", 5.0f));
  EXPECT_EQ(m.audioSourcesAmbiance.size(), 2u) << "the pair first";
  m.PlayAmbience(clipOf("river", 5.0f));
  ASSERT_EQ(m.audioSourcesAmbiance.size(), 3u);
  // The pool is emptied from the front: the source pooled first goes to ambiance, the next one to
  // the voice-over.
  EXPECT_EQ(m.audioSourcesAmbiance[2], spare0);
  EXPECT_TRUE(spare0->loop);

  m.PlayVoiceOver(clipOf("hello", 1.0f));
  ASSERT_EQ(m.audioSourcesVoiceOvers.size(), 1u) << "the very first voice-over grows too";
  EXPECT_EQ(m.audioSourcesVoiceOvers[0], spare1);
  m.PlayVoiceOver(clipOf("again", 1.0f));
  EXPECT_EQ(m.audioSourcesVoiceOvers.size(), 2u) << "a new one once the pool is empty";
  EXPECT_TRUE(m.pool().empty());
}

TEST_F(SoundManagerTest, SweepRunsEveryTenSecondsOfGameTimeAndNeverAtTimeScaleZero) {
  SoundManager& m = makeManager();
  hy::GameObject& effects = m.audioSourcesSFX[0]->gameObject();
  ASSERT_TRUE(effects.activeSelf());
  runtime.time().setTimeScale(0);
  // Three times the sweep interval in real time, but none of it counts at time scale 0.
  run(30.0);
  EXPECT_TRUE(effects.activeSelf()) << "no sweep while time stands still";
  runtime.time().setTimeScale(1);
  run(9.8);
  EXPECT_TRUE(effects.activeSelf());
  // 9.8 s and 0.2 s of scaled time make up the 10 s. The sweep switches off the idle effects and
  // the countdown starts again from 10, give or take a frame.
  run(0.2);
  EXPECT_FALSE(effects.activeSelf());
  EXPECT_NEAR(m.checkTimeLeft(), 10.0f, 0.03f);

  // A delayed play restarts the countdown.
  run(6.0);
  // About 4 s were left at this point; the delayed play puts the countdown back to its full 10 s.
  m.PlaySoundSFX(clipOf("later", 0.5f), 1.0f, true);
  EXPECT_FLOAT_EQ(m.checkTimeLeft(), 10.0f);
}

TEST_F(SoundManagerTest, CrossFadeStepsInScaledTimeAndEndsByRestartingTheNewClip) {
  SoundManager& m = makeManager();
  hy::AudioSource& menu = *m.audioSourcesBGM[0];
  hy::AudioSource& next = *m.audioSourcesBGM[1];
  // Both sources are muted by hand so that the check below can show the fade lifting the mute.
  menu.mute = true;
  next.mute = true;
  m.ChangeBackgroundSound(sounds->GamePlaySound);
  EXPECT_EQ(next.clip, sounds->GamePlaySound);
  EXPECT_TRUE(next.loop && next.isPlaying());
  EXPECT_FALSE(menu.mute || next.mute) << "a fade unmutes both";
  // A fade moves the volumes by 0.2 at 0, 0.2, 0.4, 0.6 and 0.8 s of scaled time, the new source
  // up and the old one down.
  EXPECT_NEAR(next.volume(), 0.2f, 1e-5) << "the first step is at once";
  EXPECT_NEAR(menu.volume(), 0.8f, 1e-5);

  // Frozen: the fade stands still, the music plays on at those volumes.
  runtime.time().setTimeScale(0);
  run(5.0);
  EXPECT_NEAR(next.volume(), 0.2f, 1e-5);
  EXPECT_NEAR(menu.volume(), 0.8f, 1e-5);
  EXPECT_TRUE(menu.isPlaying() && next.isPlaying());
  runtime.time().setTimeScale(1);

  // 39 frames, 0.78 s: the fourth step at 0.6 s has run and the fifth has not. The two frames
  // after it pass 0.8 s.
  run(0.78);
  EXPECT_NEAR(next.volume(), 0.8f, 1e-5);
  run(0.04);
  EXPECT_NEAR(next.volume(), 1.0f, 1e-5) << "full after the fifth step, 0.8 s in";
  EXPECT_NEAR(menu.volume(), 0.0f, 1e-5);
  EXPECT_TRUE(menu.isPlaying()) << "the old source plays on, silent, until the end";
  // This brings the fade to 3.96 s, just short of its end at 4.0 s; the 0.06 s further on crosses
  // it.
  run(3.14);
  EXPECT_TRUE(menu.isPlaying());
  // The clip also played on through the frozen 5 s, so its position is well past 3 s. The small
  // value after the fade's end can therefore only mean a restart.
  const float before = next.time();
  EXPECT_GT(before, 3.0f);
  run(0.06);
  EXPECT_FALSE(menu.isPlaying()) << "stopped at 4.0 s";
  EXPECT_FLOAT_EQ(next.volume(), 1.0f);
  EXPECT_LT(next.time(), 0.1f) << "the new clip started again from its beginning";
  EXPECT_EQ(audible(sounds->GamePlaySound), 1);
  EXPECT_EQ(sounding(sounds->DefaultMainMenuSound), 0);

  // The next change fades back to index 0, which starts from the volume 0 it lost at.
  m.ChangeBackgroundSound(sounds->DefaultMainMenuSound);
  EXPECT_EQ(menu.clip, sounds->DefaultMainMenuSound);
  EXPECT_NEAR(menu.volume(), 0.2f, 1e-5);
  EXPECT_NEAR(next.volume(), 0.8f, 1e-5);
}

// NEXT fades to the menu music and the next level, starting a moment later, fades straight back
// to its own: the later fade takes over instead of the two cancelling out.
TEST_F(SoundManagerTest, ALaterFadeOnThePairTakesOverFromTheOneRunning) {
  SoundManager& m = makeManager();
  hy::AudioSource& first = *m.audioSourcesBGM[0];
  hy::AudioSource& second = *m.audioSourcesBGM[1];
  m.ChangeBackgroundSound(sounds->GamePlaySound);
  // Long enough for the whole 4 s fade, so the game music now plays on index 1 and index 0 is
  // stopped.
  run(4.1);
  ASSERT_TRUE(second.isPlaying() && !first.isPlaying());

  m.ChangeBackgroundSound(sounds->DefaultMainMenuSound);  // NEXT: index 0 fades the menu in
  run(0.1);
  runtime.time().setTimeScale(0);  // the next level holds time while its mission shows
  // The running fade had reached 0.2 on index 0 and 0.8 on index 1. The new one starts index 1
  // from silence, so it stands at 0.2 after the first step, and takes index 0 from 0.2 to 0.
  m.ChangeBackgroundSound(sounds->GamePlaySound);
  EXPECT_EQ(m.runningFades(), 1);
  EXPECT_EQ(second.clip, sounds->GamePlaySound);
  EXPECT_NEAR(second.volume(), 0.2f, 1e-5);
  EXPECT_NEAR(first.volume(), 0.0f, 1e-5) << "the menu goes silent with the first step";
  run(5.0);
  EXPECT_NEAR(second.volume(), 0.2f, 1e-5) << "frozen, as every fade";

  runtime.time().setTimeScale(1);
  run(0.82);
  EXPECT_NEAR(second.volume(), 1.0f, 1e-5) << "full 0.8 s after time runs";
  EXPECT_NEAR(first.volume(), 0.0f, 1e-5);
  // 3.92 s after time runs again. With the 0.1 s before the freeze, the first fade would have
  // reached its 4 s by now, yet index 0 still plays: only the second fade's end may stop it.
  run(3.1);
  EXPECT_NEAR(second.volume(), 1.0f, 1e-5) << "no jump back: the first fade steps no more";
  EXPECT_TRUE(first.isPlaying()) << "silent until the fade that took over ends";
  run(0.1);
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(audible(sounds->GamePlaySound), 1);
  EXPECT_EQ(sounding(sounds->DefaultMainMenuSound), 0);
  EXPECT_EQ(m.runningFades(), 0);
  // A last wait to show that nothing left over from either fade stops the music or changes its
  // volume.
  run(8.0);
  EXPECT_EQ(audible(sounds->GamePlaySound), 1);
  EXPECT_FLOAT_EQ(second.volume(), 1.0f);
}

// Three sources: the fade taken over still ends what it was fading out.
TEST_F(SoundManagerTest, AFadeTakenOverStillRunsItsEndActions) {
  SoundManager& m = makeManager();
  const hy::ClipPtr rain = clipOf("rain", 10.0f), wind = clipOf("wind", 10.0f),
                    birds = clipOf("birds", 10.0f);
  m.PlayAmbience(rain);
  // The new clip comes first and the one to replace second.
  m.ChangeChangeAmbianceSound(wind, rain);   // rain out, wind in
  m.ChangeChangeAmbianceSound(birds, wind);  // wind out, birds in: takes over
  EXPECT_EQ(m.runningFades(), 1);
  run(4.1);
  // The rain clip loops and is 10 s long, so it would still sound at 4.1 s if the fade that was
  // taken over had simply been dropped.
  EXPECT_EQ(sounding(rain), 0) << "the first fade's old source was stopped";
  EXPECT_EQ(sounding(wind), 0);
  EXPECT_EQ(audible(birds), 1);
}

TEST_F(SoundManagerTest, PairOperationsWithNothingPlaying) {
  SoundManager& m = makeManager();
  hy::AudioSource& first = *m.audioSourcesBGM[0];
  hy::AudioSource& second = *m.audioSourcesBGM[1];
  first.stop();
  const hy::ClipPtr tune = clipOf("tune", 6.0f);

  // The second argument selects the timed change, which does nothing when neither source plays;
  // not even the clip is assigned.
  m.ChangeBackgroundSound(tune, 1.0f);
  EXPECT_FALSE(first.isPlaying() || second.isPlaying()) << "the timed change needs music";
  EXPECT_NE(first.clip, tune);

  m.ChangeBackgroundSound(tune);
  EXPECT_EQ(first.clip, tune) << "the plain change fades index 0 in from silence";
  // The source was stopped at full volume, so 0.2 shows that the fade begins from zero and not
  // from the volume it finds.
  EXPECT_NEAR(first.volume(), 0.2f, 1e-5);
  run(4.1);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());

  first.stop();
  first.setVolume(0);
  // PlayBackGround starts the clip without a fade and does not touch the volume, so a source left
  // at 0 plays silently.
  m.PlayBackGround(tune);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(first.volume(), 0.0f) << "a direct start keeps the volume it had";
  m.ChangeAmbianceSound(tune);
  EXPECT_FALSE(m.audioSourcesAmbiance[0]->isPlaying()) << "no ambiance plays: nothing to change";
}

TEST_F(SoundManagerTest, PauseKeepsEffectsAudibleAndSilencesEverythingElse) {
  SoundManager& m = makeManager();
  // This source is in none of the manager's channels, which shows that a pause reaches every other
  // source in the scene.
  hy::AudioSource& engine = engineSource(clipOf("engine", 1.0f));
  const hy::ClipPtr wind = clipOf("wind", 20.0f);
  m.PlayAmbience(wind);
  run(1.0);

  // The jingle takes effects source 0 and leaves source 1 idle for the pause's sweep to switch
  // off.
  m.PlaySoundSFX(sounds->LevelCompleteSound);
  m.PauseAllSound();
  EXPECT_TRUE(m.IsPauseSound);
  EXPECT_EQ(audible(sounds->LevelCompleteSound), 1) << "the jingle survives the pause's sweep";
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 0);
  EXPECT_EQ(audible(wind), 0);
  EXPECT_TRUE(engine.mute && engine.isPlaying()) << "muted, not stopped";
  EXPECT_FALSE(m.audioSourcesSFX[1]->gameObject().activeSelf()) << "idle effects swept";

  runtime.time().setTimeScale(0);
  run(0.5);
  m.PlaySoundSFX(sounds->StarSound);
  m.ButtonClick();
  EXPECT_EQ(audible(sounds->StarSound), 1) << "new effects are heard in a pause";
  EXPECT_EQ(audible(sounds->ButtonClip), 1);
  // With the 0.5 s before it, 2.1 s have passed, more than the 2 s jingle. Time scale 0 holds back
  // the manager's timers but not the playing of clips.
  run(1.6);
  EXPECT_EQ(sounding(sounds->LevelCompleteSound), 0) << "the jingle played to its end";

  m.ResumeAllsounds();
  EXPECT_FALSE(m.IsPauseSound);
  EXPECT_FALSE(engine.mute);
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 1);
  EXPECT_EQ(audible(wind), 1);
  // 1.0 s before the pause and 2.1 s during it: muted ambiance keeps moving, so it returns at 3.1
  // s and not where it fell silent.
  EXPECT_NEAR(m.audioSourcesAmbiance[0]->time(), 3.1f, 0.05f)
      << "heard again from where it had got to";
}

TEST_F(SoundManagerTest, MuteDuringAPause) {
  SoundManager& m = makeManager();
  const hy::ClipPtr wind = clipOf("wind", 20.0f);
  m.PlayAmbience(wind);
  m.PauseAllSound();
  // Muting in a pause sets the flags, but the resume unmutes the sources all the same. The flag
  // shows its effect on ambiance started afterwards.
  m.MuteAmbiance(true);
  m.MuteBackGround(true);
  m.ResumeAllsounds();
  EXPECT_EQ(audible(wind), 1) << "sources the pause muted are heard again";
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 1);
  EXPECT_TRUE(m.IsMuteAmbiance && m.IsMuteBackgrounds) << "the flags stay";
  const hy::ClipPtr birds = clipOf("birds", 20.0f);
  m.PlayAmbience(birds);
  EXPECT_EQ(sounding(birds), 1);
  EXPECT_EQ(audible(birds), 0) << "ambiance handed out later starts muted";

  // Outside a pause a mute acts at once; a fade makes the pair audible again.
  m.MuteBackGround(true);
  EXPECT_TRUE(m.audioSourcesBGM[0]->mute && m.audioSourcesBGM[1]->mute);
  m.ChangeBackgroundSound(sounds->GamePlaySound);
  EXPECT_FALSE(m.audioSourcesBGM[0]->mute || m.audioSourcesBGM[1]->mute);
}

TEST_F(SoundManagerTest, EffectsMuteSilencesEffectsAndStaysThroughAPause) {
  SoundManager& m = makeManager();
  m.PlaySoundSFX(sounds->jointSound);
  m.MuteSFX(true);
  EXPECT_EQ(audible(sounds->jointSound), 0) << "playing effects fall silent";
  // No frame runs after set-up in this test, so even the 0.05 s click goes on sounding to the end
  // and can be counted again after the unmute.
  m.ButtonClick();
  EXPECT_EQ(sounding(sounds->ButtonClip), 1);
  EXPECT_EQ(audible(sounds->ButtonClip), 0) << "new effects start muted";

  m.PauseAllSound();
  m.PlaySoundSFX(sounds->StarSound);
  EXPECT_EQ(audible(sounds->StarSound), 0) << "still muted in a pause";
  m.ResumeAllsounds();
  EXPECT_EQ(audible(sounds->StarSound), 0) << "still muted after it";
  EXPECT_EQ(audible(sounds->DefaultMainMenuSound), 1);

  m.PauseAllSound();
  // Effects follow their own flag and not the pause, so clearing it makes them audible without
  // waiting for the resume.
  m.MuteSFX(false);
  EXPECT_EQ(audible(sounds->StarSound), 1) << "unmuted at once, even in a pause";
  m.ButtonClick();
  EXPECT_EQ(audible(sounds->ButtonClip), 2) << "the click from before the pause, and this one";
}

TEST_F(SoundManagerTest, TimedLoopIsAudibleAndEndsAfterItsTime) {
  // Effects and voice-over alike.
  for (bool voice : {false, true}) {
    SCOPED_TRACE(voice ? "voice-over" : "effects");
    // The first round makes the manager; the second reuses it, because a new one would give way to
    // the registered one.
    SoundManager& m = SoundManager::instance ? *SoundManager::instance : makeManager();
    const hy::ClipPtr beep = clipOf(voice ? "words" : "beep", 0.3f);
    // A float second argument is a time in seconds: the 0.3 s clip loops until 1.0 s of scaled
    // time has passed.
    voice ? m.PlayVoiceOver(beep, 1.0f) : m.PlaySoundSFX(beep, 1.0f);
    EXPECT_EQ(audible(beep), 1) << "heard from the start";
    runtime.time().setTimeScale(0);
    run(2.0);
    EXPECT_EQ(audible(beep), 1) << "a frozen game keeps it looping";
    runtime.time().setTimeScale(1);
    // 0.96 s is just inside the limit and the 0.06 s below goes past it. The frozen 2 s do not
    // count.
    run(0.96);
    EXPECT_EQ(audible(beep), 1);
    run(0.06);
    EXPECT_EQ(sounding(beep), 0);
    const auto& channel = voice ? m.audioSourcesVoiceOvers : m.audioSourcesSFX;
    for (const auto& s : channel) {
      // The source keeps its clip after the loop ends, so it can still be found by it.
      if (s->clip == beep) {
        EXPECT_FALSE(s->loop);
        EXPECT_FALSE(s->gameObject().activeSelf());
      }
    }
  }
}

TEST_F(SoundManagerTest, RepeatedPlayStopsAfterItsLastRepetition) {
  SoundManager& m = makeManager();
  const hy::ClipPtr beep = clipOf("beep", 0.5f);
  // An integer second argument counts repetitions: three plays of a 0.5 s clip end at 1.5 s. The
  // checks at 1.4 s and 1.54 s lie on either side.
  m.PlaySoundSFX(beep, 3);
  hy::AudioSource* s = m.audioSourcesSFX[0].get();
  EXPECT_TRUE(s->isPlaying() && s->loop);
  run(1.4);
  EXPECT_TRUE(s->isPlaying());
  run(0.14);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->loop);

  const hy::ClipPtr never = clipOf("never", 0.5f);
  // Zero repetitions still take the idle source at index 0 and give it the clip and the loop flag,
  // but never start it.
  m.PlaySoundSFX(never, 0);
  run(0.1);
  EXPECT_EQ(sounding(never), 0);
  EXPECT_EQ(s->clip, never);
  EXPECT_TRUE(s->loop) << "no repetition, nothing to end";
}

TEST_F(SoundManagerTest, DelayedPlays) {
  SoundManager& m = makeManager();
  const hy::ClipPtr beep = clipOf("beep", 0.3f);
  // With two floats the first is the delay and the second the looping time: the clip starts at 1.0
  // s and ends at 3.0 s. The four checks fall at 0.9, 1.1, 2.9 and 3.1 s.
  m.PlaySoundSFX(beep, 1.0f, 2.0f);
  run(0.9);
  EXPECT_EQ(sounding(beep), 0);
  run(0.2);
  EXPECT_EQ(audible(beep), 1) << "the delayed loop is heard";
  run(1.8);
  EXPECT_EQ(audible(beep), 1);
  run(0.2);
  EXPECT_EQ(sounding(beep), 0) << "ended Delay + time after the call";

  const hy::ClipPtr once = clipOf("once", 0.3f);
  // With a bool in third place the float is only a delay: the 0.3 s clip starts at 0.5 s, plays
  // through once and is over before the check at 0.9 s.
  m.PlaySoundSFX(once, 0.5f, true);
  run(0.6);
  EXPECT_EQ(sounding(once), 1);
  run(0.3);
  EXPECT_EQ(sounding(once), 0) << "played once, without loop";
}

TEST_F(SoundManagerTest, StopByClipStopsOnlyTheFirstHolder) {
  SoundManager& m = makeManager();
  const hy::ClipPtr words = clipOf("words", 5.0f);
  m.PlayVoiceOver(words, 0.0f, true);
  m.PlayVoiceOver(words, 0.0f, true);
  ASSERT_EQ(sounding(words), 2);
  // The search goes by index and ends at the first source holding the clip, so the second
  // voice-over plays on.
  m.StopVoiceOver(words);
  EXPECT_EQ(sounding(words), 1);
  EXPECT_FALSE(m.audioSourcesVoiceOvers[0]->gameObject().activeSelf());
  // A clip that no source holds leaves everything as it is.
  m.StopVoiceOver(clipOf("unheard", 1.0f));
  EXPECT_EQ(sounding(words), 1);

  const hy::ClipPtr wind = clipOf("wind", 5.0f);
  m.PlayAmbience(wind);
  m.PlayAmbience(wind);
  // Stopping ambiance by clip ends the loop but leaves the object active, unlike a voice-over; the
  // call without a clip stops what is left and switches the object off.
  m.StopAmbiance(wind);
  EXPECT_EQ(sounding(wind), 1);
  EXPECT_FALSE(m.audioSourcesAmbiance[0]->loop);
  EXPECT_TRUE(m.audioSourcesAmbiance[0]->gameObject().activeSelf());
  m.StopAmbiance();
  EXPECT_EQ(sounding(wind), 0);
  EXPECT_FALSE(m.audioSourcesAmbiance[0]->gameObject().activeSelf());
}

TEST_F(SoundManagerTest, AmbianceSwapByClip) {
  SoundManager& m = makeManager();
  const hy::ClipPtr wind = clipOf("wind", 10.0f), rain = clipOf("rain", 10.0f);
  // Nothing plays the wind clip yet, so there is no source to fade out and the rain starts at full
  // volume on index 0.
  m.ChangeChangeAmbianceSound(rain, wind);
  EXPECT_EQ(audible(rain), 1) << "nothing held the old clip: a side-by-side loop, no fade";
  EXPECT_FLOAT_EQ(m.audioSourcesAmbiance[0]->volume(), 1.0f);

  // Now the rain is found on index 0, so the swap is a real fade: wind enters on index 1 at 0.2,
  // and the rain stops at the fade's end.
  m.ChangeChangeAmbianceSound(wind, rain);
  hy::AudioSource& fresh = *m.audioSourcesAmbiance[1];
  EXPECT_EQ(fresh.clip, wind);
  EXPECT_NEAR(fresh.volume(), 0.2f, 1e-5);
  run(4.1);
  EXPECT_EQ(sounding(rain), 0);
  EXPECT_EQ(audible(wind), 1);
}

TEST_F(SoundManagerTest, ButtonScriptPlaysItsOwnClipOutsideTheChannels) {
  makeManager();
  hy::GameObject& button = runtime.createObject("Button");
  auto& source = button.addComponent<hy::AudioSource>();
  auto& script = button.addComponent<ButtonScript>();
  script.clip = clipOf("pop", 0.2f);
  hy::GameObject& bare = runtime.createObject("Bare");
  // This script has no AudioSource beside it, so its click makes no sound and the count below
  // stays at one.
  auto& silent = bare.addComponent<ButtonScript>();
  silent.clip = script.clip;
  // Both scripts start in this frame, and each takes over the static instance, so the one created
  // last keeps it.
  runtime.frame(kFrame);
  EXPECT_EQ(ButtonScript::instance.get(), &silent) << "the last to start";
  SoundManager::instance->MuteSFX(true);
  script.Click();
  silent.Click();
  EXPECT_EQ(audible(script.clip), 1) << "no mute flag reaches it";
  // The pause mutes sources across the scene, not just those in the channels, so it also reaches
  // the button's own source.
  SoundManager::instance->PauseAllSound();
  EXPECT_TRUE(source.mute) << "a pause does";
}

}  // namespace
}  // namespace game::test
