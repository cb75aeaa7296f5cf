// The tractor's engine sound: heard however the tractor comes into play, pitch with the revs, a
// load layer under the pedal, the reversing beeper, and silence while time is frozen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture_backend.h"
#include "engine/core/build_list.h"
#include "tests/vehicle/vehicle_fixture.h"

namespace vehicle::test {
namespace {

// Builds tractors with engine clips, steps frames and reads the result at two levels: the state of
// the idle, load and beep sources, and the voices the audio system reports as audible. The fixture
// supplies short made-up clips to a tractor subclass, while the scene test uses the catalogue's
// own tractor and also inspects the captured mix. Voices are matched to a tractor through the
// parent of their source's object, so other sounds are not counted. The audio system must be
// registered before frames run and removed before it is destroyed.
hy::ClipPtr tone(const char* name) {
  // A tenth of a second of mono sound, 4410 samples at 44100 per second, at a constant non-zero
  // level.
  std::vector<float> samples(4410, 0.1f);
  return hy::AudioClip::fromFloat(name, 44100, samples, 1);
}

/// A game's tractor that keeps the load source it is handed.
class SoundTractor : public VehicleController {
 public:
  // Stays null until the controller announces its sources, so comparing it with loadSource() also
  // proves the hook ran.
  hy::AudioSource* published = nullptr;

 protected:
  void onEngineSoundsCreated(hy::AudioSource&, hy::AudioSource& load) override {
    published = &load;
  }
};

class EngineSound : public VehicleTest {
 protected:
  EngineSound() { rt.addSystem(audio); }
  // The audio member is destroyed before the base fixture's runtime, so it must be unregistered
  // here.
  ~EngineSound() override { rt.removeSystem(audio); }

  /// Built as a builder of reusable pieces builds: in a build of its own, so the clips are set
  /// when the controller makes its sources in awake; then one frame.
  SoundTractor& soundTractor() {
    // Declared outside the block because the tractor is used after the build scope has closed.
    SoundTractor* v = nullptr;
    {
      hy::Runtime::Build build(rt);
      hy::GameObject& t = rt.createObject("Tractor");
      t.addComponent<hy::Rigidbody>();
      t.addComponent<hy::BoxCollider>(content::tractorAt(0).size);
      v = &t.addComponent<SoundTractor>();
      v->engineIdleClip = tone("EngineIdle");
      v->engineLoadClip = tone("EngineLoad");
      v->reverseBeepClip = tone("ReverseBeep");
      content::applySpec(t, content::tractorAt(0));
      v->controls = &controlsObject;
    }
    frame();
    return *v;
  }
  /// Voices of the tractor heard at the end of the last frame.
  int heard(const VehicleController& v) const {
    int n = 0;
    for (const hy::AudioVoice& voice : audio.voices()) {
      // Adds one for a voice that is audible, still has a source and hangs under this tractor's
      // sound group. The null check has to come before the source is used.
      n += voice.audible() && voice.source &&
           voice.source->gameObject().parent() == v.engineSounds();
    }
    return n;
  }

  hy::AudioSystem audio;
};

TEST_F(EngineSound, PitchRisesWithSpeedAndTheLoadLayerFollowsThePedal) {
  SoundTractor& v = soundTractor();
  ASSERT_NE(v.engineSounds(), nullptr);
  EXPECT_EQ(v.published, v.loadSource());
  for (hy::AudioSource* s : {v.idleSource(), v.loadSource(), v.beepSource()})
    EXPECT_EQ(s->gameObject().parent(), v.engineSounds());
  EXPECT_TRUE(v.idleSource()->isPlaying());
  EXPECT_FLOAT_EQ(v.idleSource()->pitch(), 1.0f) << "idling";
  EXPECT_FLOAT_EQ(v.loadSource()->volume(), 0.0f);

  hold(hy::Key::Up);
  run(0.4);
  EXPECT_GT(v.loadSource()->volume(), 0.8f * v.engineVolume) << "the pedal loads the engine";
  // While it gathers speed the revs follow it up (they rise a little slower than the speed).
  std::vector<float> speeds, pitches;
  // Takes eight samples a quarter of a second apart, two seconds of acceleration in all.
  for (int step = 0; step < 8; ++step) {
    run(0.25);
    speeds.push_back(v.speed());
    pitches.push_back(v.idleSource()->pitch());
    EXPECT_FLOAT_EQ(v.loadSource()->pitch(), pitches.back()) << "both layers at the same revs";
  }
  for (size_t i = 1; i < pitches.size(); ++i) {
    // Near a steady speed the pitch has no reason to rise, so steps that gain 0.05 m/s or less are
    // skipped. Going from 3.00 to 3.04 proves nothing; from 3.0 to 3.5 must raise the pitch.
    if (speeds[i] > speeds[i - 1] + 0.05f) {
      EXPECT_GT(pitches[i], pitches[i - 1]) << "at " << speeds[i] << " m/s";
    }
  }
  EXPECT_GT(speeds.back(), 0.5f * v.topSpeed);
  EXPECT_GT(pitches.back(), 1.5f);
  run(4.0);
  EXPECT_NEAR(v.idleSource()->pitch(), v.topRevsPitch, 0.1f) << "full revs at top speed";
  EXPECT_GT(v.idleSource()->time(), 0.0f);

  hold(hy::Key::Up, false);
  run(0.5);
  EXPECT_LT(v.loadSource()->volume(), 0.05f) << "off the pedal the load goes";
  // Read half a second after the pedal is let go, so the later comparison measures the slowing
  // tractor and not the release itself.
  const float coasting = v.idleSource()->pitch();
  run(2.0);
  EXPECT_LT(v.idleSource()->pitch(), coasting) << "the revs fall as it slows";
  EXPECT_FALSE(v.beepSource()->isPlaying()) << "no beeping going forward";
}

TEST_F(EngineSound, TheBeeperSoundsWhileBackingAndStopsGoingForward) {
  SoundTractor& v = soundTractor();
  hold(hy::Key::Down);
  run(0.5);
  EXPECT_LT(v.speed(), 0);
  EXPECT_TRUE(v.beepSource()->isPlaying());
  EXPECT_EQ(v.beepSource()->group, hy::AudioGroup::Effects);
  hold(hy::Key::Down, false);
  hold(hy::Key::Up);
  // Long enough for the gas to cancel the backward roll first and then move the tractor forward,
  // which is when the beeper has to be off.
  run(1.5);
  EXPECT_GT(v.speed(), 0);
  EXPECT_FALSE(v.beepSource()->isPlaying());
}

TEST_F(EngineSound, FrozenTimeSilencesTheEngineAndPlayBringsItBack) {
  SoundTractor& v = soundTractor();
  // Backing up is the state in which all three layers sound together, which gives a count of 3 to
  // lose and regain.
  hold(hy::Key::Down);
  run(0.5);
  ASSERT_EQ(heard(v), 3) << "idle, load and beeper";
  const float at = v.idleSource()->time();
  rt.time().setTimeScale(0);
  frame();
  EXPECT_EQ(heard(v), 0);
  run(2.0);
  EXPECT_EQ(heard(v), 0);
  // The playing position may drift by no more than 0.1 s across more than two seconds of frozen
  // frames, so the loop is paused, not left running unheard.
  EXPECT_NEAR(v.idleSource()->time(), at, 0.1f) << "held where it was";
  rt.time().setTimeScale(1);
  frame();
  EXPECT_EQ(heard(v), 3);
}

TEST_F(EngineSound, AStoppedEngineIsSilentAndADeactivatedGroupStaysSo) {
  SoundTractor& v = soundTractor();
  hold(hy::Key::Down);
  run(0.5);
  // Down is still held, so the silence comes from the engine being off and not from a released
  // pedal.
  v.setEngineRunning(false);
  frame();
  EXPECT_EQ(heard(v), 0);
  for (hy::AudioSource* s : {v.idleSource(), v.loadSource(), v.beepSource()})
    EXPECT_FALSE(s->isPlaying());
  v.engineSounds()->setActive(false);  // the game's way to silence the engine
  // The group is deactivated before the restart, so this checks that starting the engine does not
  // switch the group back on.
  v.setEngineRunning(true);
  frame();
  EXPECT_FALSE(v.idleSource()->isPlaying());
}

/// How a tractor comes into play: with its scene, placed later as a level places it, built at
/// run time, or copied from one of the scene.
enum class Arrival { WithTheScene, PlacedLater, BuiltAtRunTime, Copied };

TEST(EngineSoundInAScene, TheEngineIsHeardHoweverTheTractorComesIntoPlay) {
  struct Case {
    const char* what;
    Arrival arrival;
  };
  const Case cases[] = {
      {"built with its scene", Arrival::WithTheScene},
      {"built inactive with its scene and placed later", Arrival::PlacedLater},
      {"built at run time, outside any build", Arrival::BuiltAtRunTime},
      {"a copy of the scene's tractor", Arrival::Copied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hy::LogCapture log;
    hy::BuildList scenes;
    // The builder keeps a reference to the loop's case, which is valid because the scene is loaded
    // within the same pass.
    scenes.add("Yard", [&c](hy::Runtime& rt) {
      hy::GameObject& controls = rt.createObject("DriveControls");
      controls.addComponent<DrivingControls>();
      // Leaves only the controls in the scene; the tractor is built after loading, outside the
      // scene's build.
      if (c.arrival == Arrival::BuiltAtRunTime) return;
      hy::GameObject& t = content::buildTractor(rt, 0, {}, 0, &controls);
      if (c.arrival == Arrival::PlacedLater) t.setActive(false);
    });
    hy::Runtime rt(std::move(scenes));
    hy::Input input;
    rt.provide<hy::Input>(&input);
    hy::CaptureBackend capture(44100, hy::HeadlessDriver::kDefaultFrameTime);
    hy::AudioSystem audio(&capture);
    rt.addSystem(audio);
    hy::HeadlessDriver driver(rt);
    ASSERT_TRUE(rt.loadSceneNow(0));
    driver.step(1);

    // The flag lets the lookup find the inactive tractor of the placed-later case. For the
    // run-time case there is none yet, and the switch below supplies it.
    hy::GameObject* tractor = rt.findObject(content::tractorAt(0).name, true);
    switch (c.arrival) {
      case Arrival::WithTheScene:
        break;
      case Arrival::PlacedLater:
        tractor->setActive(true);
        break;
      case Arrival::BuiltAtRunTime:
        tractor = &content::buildTractor(rt, 0, {}, 0, rt.findObject("DriveControls"));
        break;
      case Arrival::Copied:
        // From here the checks follow the copy, not the original that still stands in the scene.
        tractor = &rt.instantiate(*tractor, {5, 0}, 0);
        break;
    }
    ASSERT_NE(tractor, nullptr);
    const auto& v = *tractor->getComponent<VehicleController>();
    // Marks the end of what was mixed so far, so only samples from the next two frames can satisfy
    // the check for sound.
    const size_t before = capture.samples().size();
    driver.step(2);

    EXPECT_TRUE(v.engineRunning());
    ASSERT_TRUE(v.idleSource() && v.idleSource()->clip) << "the bank's idle loop";
    EXPECT_TRUE(v.idleSource()->isPlaying());
    int heard = 0;
    for (const hy::AudioVoice& voice : audio.voices()) {
      heard += voice.audible() && voice.source &&
               voice.source->gameObject().parent() == v.engineSounds();
    }
    // The load source may be playing too, but without the pedal it has no volume and so is not
    // audible.
    EXPECT_EQ(heard, 1) << "the idle loop, the load layer waits for the pedal";
    const std::vector<int16_t>& mixed = capture.samples();
    EXPECT_TRUE(std::any_of(mixed.begin() + static_cast<std::ptrdiff_t>(before), mixed.end(),
                            [](int16_t s) { return s != 0; }))
        << "the mix is not silent";
    EXPECT_TRUE(log.texts(hy::LogLevel::Warning).empty());
    rt.removeSystem(audio);
  }
}

}  // namespace
}  // namespace vehicle::test
