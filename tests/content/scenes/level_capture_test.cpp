// Levels listened to as a player hears them: the run's sound mixed frame by frame by the capture
// backend (through the same voice playback and master stage as the speakers) and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/autopilot/Autopilot.h"
#include "engine/audio/capture_backend.h"
#include "game/level/PropHit.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

constexpr int kRate = 44100;

class CapturedLevel : public LevelSceneTest {
 protected:
  CapturedLevel() {
    rt.removeSystem(audio);
    rt.addSystem(captured);
    rt.provide<hy::AudioSystem>(&captured);
  }
  ~CapturedLevel() override { rt.removeSystem(captured); }

  /// Seconds of sound captured so far.
  double now() const { return static_cast<double>(capture.frames()) / kRate; }

  /// Lets the autopilot drive the level in play to its end.
  void autopilot() {
    std::string error;
    Autopilot* pilot = Autopilot::engage(rt, &error);
    ASSERT_NE(pilot, nullptr) << error;
    driver.runUntil([&] { return pilot->state() != Autopilot::State::Driving; }, 90);
    ASSERT_EQ(pilot->state(), Autopilot::State::Parked) << pilot->report();
  }

  /// Backs the tractor into the yard's north fence.
  void bumpTheNorthFence() {
    float top = -1e9f, x = 0;
    for (game::PropHit* p : rt.findAll<game::PropHit>()) {
      if (p->gameObject().name() != "Fence" || std::abs(p->transform().rotation()) > 1) continue;
      if (p->transform().position().y > top) {
        top = p->transform().position().y;
        x = p->transform().position().x;
      }
    }
    const int hits = controller()->getHits();
    teleport(tractor(), {x, top + vehicle().hitchPoint.y - 1.0f}, 180);
    tractor().getComponent<hy::Rigidbody>()->setVelocity({0, 4});
    ASSERT_TRUE(driver.runUntil([&] { return controller()->getHits() > hits; }, 2));
  }

  hy::CaptureBackend capture{kRate, hy::HeadlessDriver::kDefaultFrameTime};
  hy::AudioSystem captured{&capture};
};

/// Where sound is heard between two times: the first and last non-zero sample, seconds (or -1).
struct Heard {
  double first = -1, last = -1;
};
Heard heardBetween(const std::vector<int16_t>& stereo, double from, double to) {
  Heard h;
  const auto begin = static_cast<size_t>(from * kRate) * 2;
  const auto end = std::min(stereo.size(), static_cast<size_t>(to * kRate) * 2);
  for (size_t i = begin; i < end; ++i) {
    if (stereo[i] == 0) continue;
    const double at = static_cast<double>(i / 2) / kRate;
    if (h.first < 0) h.first = at;
    h.last = at;
  }
  return h;
}

TEST_F(CapturedLevel, WithMusicAndSoundOffALevelIsSilentButForTheSwitchesClicks) {
  store.setInt("isRateUsDone", 1);
  startLevel(4);
  play();
  driver.advance(1.0);
  ASSERT_GT(heardBetween(capture.samples(), now() - 0.5, now()).first, 0) << "sound before";

  tap("SettingsButton");
  const double musicClick = now();
  tap("MusicToggle");
  driver.advance(0.3);
  const double soundClick = now();
  tap("SoundToggle");
  driver.advance(0.3);
  const double clicksEnd = now();
  tap("Cross");

  // Driving and hooking, the bay and the complete popup's jingle, stars and count-up; NEXT into
  // level 5, a drive in it and a bump into a fence.
  autopilot();
  ASSERT_TRUE(driver.runUntil([&] { return shown("NextButton"); }, 10));
  driver.advance(1.0);
  tap("NextButton");
  driver.advance(1.0);
  play();
  input.feedKey(hy::Key::Up, true);
  driver.advance(1.5);
  input.feedKey(hy::Key::Up, false);
  bumpTheNorthFence();
  driver.advance(1.0);
  EXPECT_EQ(controller()->getLevelNo(), 5);
  EXPECT_GE(controller()->getHits(), 1);

  const std::vector<int16_t>& mixed = capture.samples();
  const Heard music = heardBetween(mixed, musicClick, soundClick);
  const Heard sound = heardBetween(mixed, soundClick, clicksEnd);
  EXPECT_GE(music.first, 0) << "MUSIC clicks";
  EXPECT_LT(music.last - musicClick, 0.1) << "the music goes with the click";
  EXPECT_GE(sound.first, 0) << "SOUND clicks as it goes";
  EXPECT_LT(sound.last - soundClick, 0.1);
  const Heard after = heardBetween(mixed, clicksEnd, now());
  EXPECT_LT(after.first, 0) << "heard at " << after.first << " s of " << now() << " s";
}

/// The strongest fundamental between `lowHz` and `highHz` of the mono mix over a window: the
/// frequency whose first six harmonics carry the most power (Goertzel, half-hertz steps).
double fundamentalHz(const std::vector<int16_t>& stereo, double from, double seconds, double lowHz,
                     double highHz) {
  const auto begin = static_cast<size_t>(from * kRate);
  const auto count = static_cast<size_t>(seconds * kRate);
  std::vector<double> mono(count);
  for (size_t i = 0; i < count; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                          static_cast<double>(count));  // Hann
    mono[i] = w * (stereo[2 * (begin + i)] + stereo[2 * (begin + i) + 1]);
  }
  auto power = [&](double hz) {
    const double c = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (double x : mono) {
      const double s0 = x + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  };
  double best = 0, bestHz = 0;
  for (double hz = lowHz; hz <= highHz; hz += 0.5) {
    double sum = 0;
    for (int k = 1; k <= 6; ++k)
      sum += power(hz * k);
    if (sum > best) {
      best = sum;
      bestHz = hz;
    }
  }
  return bestHz;
}

TEST_F(CapturedLevel, TheEnginesPitchRisesWithSpeed) {
  startLevel(1);
  play();
  driver.advance(4.5);  // the level's music has faded in, the tractor idles
  const double idleFrom = now();
  driver.advance(1.0);
  const float idlePitch = vehicle().idleSource()->pitch();

  input.feedKey(hy::Key::Up, true);
  driver.runUntil([&] { return vehicle().speed() > 0.9f * vehicle().topSpeed; }, 10);
  const double fastFrom = now();
  driver.advance(1.0);
  const float fastPitch = vehicle().idleSource()->pitch();
  input.feedKey(hy::Key::Up, false);
  ASSERT_GT(fastPitch, 1.8f * idlePitch);

  const hy::ClipPtr& engine = vehicle().engineIdleClip;
  ASSERT_NE(engine, nullptr);
  const double idleHz = fundamentalHz(capture.samples(), idleFrom, 1.0, 15, 90);
  const double fastHz = fundamentalHz(capture.samples(), fastFrom, 1.0, 15, 90);
  EXPECT_GT(fastHz, 1.6 * idleHz) << "idle " << idleHz << " Hz, at speed " << fastHz << " Hz";
  EXPECT_NEAR(fastHz / idleHz, fastPitch / idlePitch, 0.15 * fastPitch / idlePitch);
}

}  // namespace
}  // namespace content::test
