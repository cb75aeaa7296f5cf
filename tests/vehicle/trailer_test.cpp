// The trolley on its hitch: "AttachTrailer" draws its ring onto the hitch and pins it, backing onto
// it at an angle hooks up without spinning the rig, and it follows through a U-turn and while
// reversing without separating or exploding; a trolley with its own brakes stops its rig sooner,
// and only while the tractor brakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "content/tractors/trolley_catalogue.h"
#include "engine/physics/hinge_joint.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/Trailer.h"

namespace vehicle::test {
namespace {

class TrailerTest : public VehicleTest {
 protected:
  TrailerTest() {
    // The trolley stands behind the tractor with its drawbar ring a hand's width off the hitch.
    const hy::Vec2 ring = v.hitchWorld() + hy::Vec2{0.2f, -0.3f};
    hy::GameObject& t = content::buildTrolley(rt, {}, 0);
    trailer = t.getComponent<Trailer>();
    t.transform().setPosition(ring - trailer->hitchPoint);
    trailer->onAttached = [this](Trailer&, VehicleController& by) {
      ++attachedCalls;
      attachedTo = &by;
    };
    frame();
  }

  /// Runs `seconds` checking that the hitch holds, the trolley stays within its swing limit and
  /// nothing flies off.
  void towFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frame();
      const hy::HingeJoint* h = trailer->hitch();
      ASSERT_TRUE(h && h->isConnected());
      worstSeparation = std::max(worstSeparation, h->anchorSeparation());
      worstAngle = std::max(worstAngle, std::abs(h->jointAngle()));
      const float speed = trailer->gameObject().getComponent<hy::Rigidbody>()->velocity().length();
      fastest = std::max(fastest, speed);
    }
  }

  VehicleController& v = tractor(2);
  Trailer* trailer = nullptr;
  int attachedCalls = 0;
  VehicleController* attachedTo = nullptr;
  float worstSeparation = 0;
  float worstAngle = 0;
  float fastest = 0;
};

TEST_F(TrailerTest, AttachTrailerDrawsTheRingInPinsItAndTellsTheHook) {
  EXPECT_EQ(trailer->gameObject().sendMessage("AttachTrailer", &v), 1);
  ASSERT_TRUE(trailer->isAttached());  // hooked for the game at once, while the ring comes in
  EXPECT_FALSE(trailer->isPinned());
  EXPECT_EQ(attachedCalls, 1);
  EXPECT_EQ(attachedTo, &v);
  EXPECT_EQ(trailer->tractor(), &v);
  frame();
  EXPECT_FALSE(trailer->isPinned());  // a hand's width off: drawn in, not jumped
  trailer->gameObject().sendMessage("AttachTrailer", &v);  // again: nothing new
  EXPECT_EQ(attachedCalls, 1);
  const double took = runUntil([&] { return trailer->isPinned(); }, 1);
  ASSERT_GT(took, 0);
  EXPECT_LE(took, trailer->easeTime + 0.02);
  EXPECT_TRUE(trailer->isAttached());
  EXPECT_LT(trailer->hitch()->anchorSeparation(), 0.01f);  // on the hitch, not yanked
}

/// A tractor of the catalogue backs onto a trolley kind's ring, entering `angle` degrees off the
/// trolley's line and well to one side, hooks as the two hitch triggers meet, keeps backing for
/// half a second as a hasty player would, and brakes.
class BackOntoTheHitch
    : public VehicleTest,
      public ::testing::WithParamInterface<std::tuple<int, content::art::TrolleyKind, float>> {};

TEST_P(BackOntoTheHitch, HooksUpWithoutSpinningTheRig) {
  const auto [index, kind, angle] = GetParam();
  hy::GameObject& t = content::buildTrolley(rt, {}, 0, nullptr, kind);
  auto* trailer = t.getComponent<Trailer>();
  auto* trolleyBody = t.getComponent<hy::Rigidbody>();
  const hy::Vec2 ring = t.transform().transformPoint(trailer->hitchPoint);
  VehicleController& tractor = this->tractor(index, {}, angle);
  auto* tractorBody = tractor.gameObject().getComponent<hy::Rigidbody>();
  // Its hitch a metre and a half up its own line from the ring, and 0.6 m to the side.
  const hy::Vec2 forward = tractor.transform().up();
  const hy::Vec2 side = tractor.transform().right();
  tractor.transform().setPosition(tractor.transform().position() +
                                  (ring + forward * 1.5f + side * 0.6f - tractor.hitchWorld()));
  frame();

  float fastestYaw = 0;
  const auto watch = [&] {
    frame();
    fastestYaw = std::max({fastestYaw, std::abs(tractorBody->angularVelocity()),
                           std::abs(trolleyBody->angularVelocity())});
  };
  hold(hy::Key::Down);
  // The attach points' triggers (half a metre on the tractor, 0.9 m on the ring) meet.
  const auto triggersMeet = [&] {
    const hy::Vec2 gap = tractor.hitchWorld() - t.transform().transformPoint(trailer->hitchPoint);
    return std::abs(gap.x) < 0.7f && std::abs(gap.y) < 0.7f;
  };
  for (int i = 0; i < 60 * 5 && !triggersMeet(); ++i)
    watch();
  ASSERT_TRUE(triggersMeet());

  trailer->attach(tractor);
  for (int i = 0; i < 30; ++i)
    watch();
  EXPECT_TRUE(trailer->isAttached());
  releaseAll();
  hold(hy::Key::Space);
  for (int i = 0; i < 60 * 2; ++i)
    watch();

  std::printf("[ hook-up ] tractor %d, %s at %2.0f deg: fastest yaw %5.1f deg/s\n", index,
              std::string(content::trolleyOf(kind).name).c_str(), static_cast<double>(angle),
              static_cast<double>(fastestYaw));
  EXPECT_LT(fastestYaw, 90);
  ASSERT_TRUE(trailer->isPinned());
  EXPECT_TRUE(trailer->hitch()->isConnected());
  EXPECT_LT(trailer->hitch()->anchorSeparation(), 0.02f);
  EXPECT_LT((tractor.hitchWorld() - t.transform().transformPoint(trailer->hitchPoint)).length(),
            0.02f);
}

INSTANTIATE_TEST_SUITE_P(EveryTractorAndTrolley, BackOntoTheHitch,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values(content::art::TrolleyKind::Animal,
                                                              content::art::TrolleyKind::Hay,
                                                              content::art::TrolleyKind::Milk),
                                            ::testing::Values(0.0f, 20.0f, 40.0f, 60.0f, -60.0f)));

TEST_F(TrailerTest, AMessageWithoutAVehicleAttachesNothing) {
  trailer->gameObject().sendMessage("AttachTrailer", static_cast<VehicleController*>(nullptr));
  frame();
  EXPECT_FALSE(trailer->isAttached());
  EXPECT_EQ(attachedCalls, 0);
  EXPECT_TRUE(log.contains("AttachTrailer without a vehicle controller"));
}

TEST_F(TrailerTest, FollowsThroughAUTurnAndWhileReversing) {
  trailer->gameObject().sendMessage("AttachTrailer", &v);
  ASSERT_GT(runUntil([&] { return trailer->isPinned(); }, 1), 0);
  hold(hy::Key::Up);
  towFor(2);
  hold(hy::Key::Left);
  // Round until the tractor faces back the way it came.
  for (int i = 0; i < 60 * 20 && std::abs(std::remainder(v.transform().rotation(), 360.0f)) < 175;
       ++i) {
    towFor(1.0 / 60);
  }
  hold(hy::Key::Left, false);
  towFor(3);  // straightens out behind
  const float behind =
      (trailer->transform().position() - v.transform().position()).dot(v.transform().up());
  EXPECT_LT(v.transform().up().y, -0.95f);  // facing back the way it came
  EXPECT_LT(behind, -4);
  EXPECT_LT(std::abs(trailer->hitch()->jointAngle()), 5);

  releaseAll();
  hold(hy::Key::Down);
  towFor(4);
  // Pushed backwards, the trolley goes first and stays in line.
  const hy::Vec2 trolleyV = trailer->gameObject().getComponent<hy::Rigidbody>()->velocity();
  EXPECT_LT(trolleyV.dot(v.transform().up()), -2);
  EXPECT_LT(std::abs(trailer->hitch()->jointAngle()), 20);
  hold(hy::Key::Right);  // steering while backing swings it, within its limit
  towFor(2);
  hold(hy::Key::Right, false);
  hold(hy::Key::Up);
  hold(hy::Key::Down, false);
  towFor(4);  // and pulling away straightens it again
  EXPECT_LT(std::abs(trailer->hitch()->jointAngle()), 10);

  EXPECT_LT(worstSeparation, 0.05f);
  EXPECT_LE(worstAngle, trailer->swingLimit + 1);
  EXPECT_LT(fastest, v.topSpeed * 1.6f);
}

TEST_F(TrailerTest, TheHitchGoesWithTheTractor) {
  trailer->gameObject().sendMessage("AttachTrailer", &v);
  ASSERT_GT(runUntil([&] { return trailer->isPinned(); }, 1), 0);
  rt.destroy(v.gameObject());
  frame();
  EXPECT_FALSE(trailer->isAttached());
  EXPECT_FALSE(trailer->hitch()->isConnected());
  run(1);
}

/// Two rigs side by side on one set of controls: the lightest tractor and the heavy tanker, one
/// with the tanker's brakes on its lines and one without.
class TrolleyBrakeTest : public VehicleTest {
 protected:
  struct Rig {
    VehicleController* tractor;
    Trailer* trolley;
    hy::Rigidbody* trolleyBody;
  };

  Rig rig(float x, bool brakes) {
    VehicleController& v = tractor(0, {x, 0}, 0);
    hy::GameObject& t = content::buildTrolley(rt, {}, 0, nullptr, content::art::TrolleyKind::Milk);
    auto* trailer = t.getComponent<Trailer>();
    t.transform().setPosition(v.hitchWorld() - trailer->hitchPoint);
    trailer->brakesWithTractor = brakes;
    trailer->attach(v);
    return {&v, trailer, t.getComponent<hy::Rigidbody>()};
  }

  Rig braked = rig(-10, true);
  Rig unbraked = rig(10, false);
};

TEST_F(TrolleyBrakeTest, ATrolleyWithBrakesStopsItsRigSoonerAndRestsStill) {
  ASSERT_TRUE(content::trolleyOf(content::art::TrolleyKind::Milk).brakesWithTractor);
  hold(hy::Key::Up);
  run(4);
  hold(hy::Key::Up, false);
  run(0.5);  // coasting: the tractor does not brake, so neither does the tanker
  const float speed = unbraked.tractor->speed();
  ASSERT_GT(speed, 2.0f);
  EXPECT_NEAR(braked.tractor->speed(), speed, speed * 0.01f);

  const hy::Vec2 from[2] = {braked.tractor->transform().position(),
                            unbraked.tractor->transform().position()};
  hold(hy::Key::Space);
  const auto stopped = [](const Rig& r) {
    return std::abs(r.tractor->speed()) < 0.01f && r.trolleyBody->velocity().length() < 0.01f;
  };
  const double brakedTook = runUntil([&] { return stopped(braked); }, 10);
  ASSERT_GT(runUntil([&] { return stopped(unbraked); }, 10), 0);
  ASSERT_GT(brakedTook, 0);
  const float brakedDistance = (braked.tractor->transform().position() - from[0]).length();
  const float unbrakedDistance = (unbraked.tractor->transform().position() - from[1]).length();
  std::printf("[ brakes ] from %.1f m/s: stopped in %.2f m braked, %.2f m unbraked\n",
              static_cast<double>(speed), static_cast<double>(brakedDistance),
              static_cast<double>(unbrakedDistance));
  EXPECT_LT(brakedDistance, unbrakedDistance * 0.6f);

  // Held at rest on its brakes: no creeping, no rocking.
  const hy::Vec2 rest = braked.trolley->transform().position();
  float fastest = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    fastest = std::max(fastest, braked.trolleyBody->velocity().length());
  }
  EXPECT_LT(fastest, 0.01f);
  EXPECT_LT((braked.trolley->transform().position() - rest).length(), 0.005f);
  EXPECT_LT(braked.trolley->hitch()->anchorSeparation(), 0.05f);
}

}  // namespace
}  // namespace vehicle::test
