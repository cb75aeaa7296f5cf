// The steer-only pilot in level 1 as the browser test drives it: the autopilot steers through the
// touch steer and only asks for the pedals; thumbs on the real pedal buttons, placed where the
// probe says they are and pressed a few frames late (the browser's polling), bring the tractor
// into the bay and the complete panel up.
#include "app/probe/steer_only_pilot.h"

#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "app/probe/probe.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using nlohmann::json;

class SteerOnlyPilotTest : public LevelSceneTest {
 protected:
  SteerOnlyPilotTest() {
    store.setInt("isRateUsDone", 1);  // else a completion may ask for a rating first
  }

  json probe(const json& query) const {
    return json::parse(app::answerProbe(rt, store, &pilot, query.dump()));
  }

  /// A thumb on the named pedal (pointer `id`) goes down or up at the centre the probe gives, the
  /// page's CSS pixels turned back into the screen's.
  void thumb(int id, const json& rect, bool down) {
    const hy::Vec2 at{rect["centreX"].get<float>(),
                      static_cast<float>(screen.height) - rect["centreY"].get<float>()};
    input.feedPointer({id, down ? hy::PointerPhase::Down : hy::PointerPhase::Up, at});
  }

  app::SteerOnlyPilot pilot;
};

TEST_F(SteerOnlyPilotTest, StartsOnlyInPlayThenSteersAndAsksForThePedalsWithoutPressingThem) {
  startLevel(1);
  EXPECT_EQ(json::parse(app::startPilot(rt, pilot)),
            json({{"error", "no level in play: press PLAY first"}}));
  play();
  ASSERT_EQ(json::parse(app::startPilot(rt, pilot)), json({{"ok", true}}));
  const hy::Vec2 from = tractor().transform().position();
  double asked = 0;
  for (int i = 0; i < 120; ++i) {
    driver.step();
    asked = std::max(asked, static_cast<double>(pilot.wants().gas));
  }
  EXPECT_EQ(pilot.state(), "driving");
  EXPECT_GT(asked, 0.2) << "it wants to drive off";
  EXPECT_LT((tractor().transform().position() - from).length(), 0.05f)
      << "no pedal is pressed, so the tractor stands";
  const vehicle::DrivingControls& controls =
      *controller()->DriveCanvas->getComponent<vehicle::DrivingControls>();
  EXPECT_EQ(controls.current().throttle, 0.0f);
  EXPECT_EQ(controls.current().steer, pilot.wants().steer);
  EXPECT_EQ(probe(json::object())["pilot"]["state"], "driving");
}

/// Frames between the pilot asking and the thumb acting: at once, and a browser's slow poll.
class SteerOnlyPilotLateTest : public SteerOnlyPilotTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(SteerOnlyPilotLateTest, ThumbsOnThePedalsStillParkInTheBay) {
  const int late = GetParam();
  startLevel(1);
  play();
  ASSERT_EQ(json::parse(app::startPilot(rt, pilot)), json({{"ok", true}}));
  const json query = {{"buttons", {"GasPedal", "BrakePedal"}}, {"active", {"CompletePanel"}}};
  std::deque<json> seen;
  struct Thumb {
    int id;
    const char* pedal;
    const char* wants;
    bool down = false;
    json at;
    int presses = 0;
  };
  Thumb gas{1, "GasPedal", "gas", false, {}, 0};
  Thumb brake{2, "BrakePedal", "brake", false, {}, 0};
  json reply = probe(query);
  const double start = reply["time"];
  while (!reply["active"]["CompletePanel"] && reply["time"].get<double>() - start < 60) {
    seen.push_back(reply);
    if (static_cast<int>(seen.size()) >= late) {
      const json acted = seen.front();
      seen.pop_front();
      // A thumb goes down on a pedal the probe shows (the controls hide as the tractor parks,
      // a little before the late thumb knows); it lifts wherever it went down.
      for (Thumb* t : {&gas, &brake}) {
        const bool want = acted["pilot"][t->wants].get<double>() > 0;
        if (want == t->down) continue;
        if (want) {
          const json& pedal = acted["buttons"][t->pedal];
          if (!pedal.value("tappable", false)) continue;
          t->at = pedal;
          ++t->presses;
        }
        thumb(t->id, t->at, want);
        t->down = want;
      }
    }
    driver.step();
    reply = probe(query);
  }
  EXPECT_TRUE(reply["active"]["CompletePanel"]) << pilot.report();
  EXPECT_EQ(pilot.state(), "parked");
  EXPECT_EQ(probe(query)["pilot"]["gas"], 0.0) << "a parked pilot asks for nothing";
  EXPECT_GE(gas.presses, 1);
  EXPECT_GE(store.getInt("Stars_Mode0Level1"), 1);
}

INSTANTIATE_TEST_SUITE_P(FramesLate, SteerOnlyPilotLateTest, ::testing::Values(1, 4));

}  // namespace
}  // namespace content::test
