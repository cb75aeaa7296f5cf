// Parking inside the lines, in the real level scenes: with each tractor, and each trolley kind a
// level tows, the bay does not fire while a corner is over its line, straight or 15 degrees across
// an edge, and fires as soon as all four corners are in, a little crooked or not; the bay's corner
// marks light for the corners that are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/bay_corner_marks.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/physics/box_collider.h"
#include "tests/content/scenes/level_fixture.h"

namespace content::test {
namespace {

using hy::Vec2;

/// How far past the painted line the stray corner sits, metres: well under a probe's radius, so
/// a bay that counted a touching probe would fire.
constexpr float kOver = 0.05f;

/// Where a counted vehicle stands, in the bay's own frame (+y the way in).
struct BayPose {
  Vec2 centre;
  float degrees = 0;
};

class ParkingCorners : public LevelSceneTest {
 protected:
  /// The painted bay's half size: the trigger grown back by the probe's radius.
  Vec2 halfBay() const {
    const Vec2 trigger = spot().gameObject().getComponent<hy::BoxCollider>()->size;
    return (trigger + Vec2{2, 2} * kProbeRadius) * 0.5f;
  }
  /// The corners of a `footprint` standing at `pose`, in the bay's frame.
  static std::array<Vec2, 4> corners(Vec2 footprint, BayPose pose) {
    std::array<Vec2, 4> out;
    for (size_t i = 0; i < kProbeCorners.size(); ++i) {
      const Vec2 side = kProbeCorners[i].side;
      out[i] = pose.centre + hy::rotated({side.x * footprint.x * 0.5f, side.y * footprint.y * 0.5f},
                                         pose.degrees);
    }
    return out;
  }
  int cornersOutside(Vec2 footprint, BayPose pose) const {
    const Vec2 h = halfBay();
    int n = 0;
    for (Vec2 c : corners(footprint, pose))
      n += std::abs(c.x) > h.x || std::abs(c.y) > h.y;
    return n;
  }
  /// Turned `degrees` in the bay, pushed along `push` (a unit axis of the bay) until the corner
  /// farthest that way is kOver past the line.
  BayPose oneCornerOver(Vec2 footprint, float degrees, Vec2 push) const {
    float far = -1e9f;
    for (Vec2 c : corners(footprint, {{}, degrees}))
      far = std::max(far, c.dot(push));
    const float line = std::abs(push.x) > 0 ? halfBay().x : halfBay().y;
    return {push * (line + kOver - far), degrees};
  }
  /// The bay's corner marks lit, once they have had a frame to show it.
  int litMarks() {
    driver.step();
    const auto* marks = spot().gameObject().getComponent<art::BayCornerMarks>();
    EXPECT_NE(marks, nullptr);
    if (!marks) return -1;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(marks->marks[static_cast<size_t>(i)]->activeSelf(), marks->lit(i)) << i;
      n += marks->lit(i);
    }
    return n;
  }
  void place(hy::GameObject& vehicle, BayPose pose) {
    const hy::Transform& bay = spot().transform();
    teleport(vehicle, bay.position() + hy::rotated(pose.centre, bay.rotation()),
             bay.rotation() + pose.degrees);
  }
  /// The run every vehicle goes through: over the bay's lines at a corner or an end, straight
  /// and 15 degrees off; then all four corners in, a little crooked.
  void checkCorners(hy::GameObject& vehicle, Vec2 footprint) {
    struct Step {
      const char* what;
      BayPose pose;
    };
    const Step over[] = {
        {"one corner over the front line", oneCornerOver(footprint, 5, {0, 1})},
        {"the rear over its line, lined up", oneCornerOver(footprint, 0, {0, -1})},
        {"15 degrees across the side line", oneCornerOver(footprint, 15, {1, 0})},
        {"15 degrees across the rear line", oneCornerOver(footprint, -15, {0, -1})},
    };
    for (const Step& s : over) {
      SCOPED_TRACE(s.what);
      ASSERT_GE(cornersOutside(footprint, s.pose), 1) << "the case has a corner out";
      ASSERT_LE(cornersOutside(footprint, s.pose), 3) << "and the rest of the vehicle in";
      place(vehicle, s.pose);
      EXPECT_FALSE(spot().hasFired());
      EXPECT_LT(litMarks(), 4) << "a dark corner shows what is missing";
      EXPECT_GE(litMarks(), 1);
    }
    const BayPose in{{0.1f, -0.1f}, 5};
    ASSERT_EQ(cornersOutside(footprint, in), 0);
    place(vehicle, in);
    EXPECT_TRUE(spot().hasFired()) << "all four in, 5 degrees off";
    EXPECT_EQ(litMarks(), 4);
  }
};

class TractorCorners : public ParkingCorners, public ::testing::WithParamInterface<int> {};

TEST_P(TractorCorners, TheBayFiresOnlyWithAllFourCornersInside) {
  const TractorSpec& spec = tractorAt(GetParam());
  SCOPED_TRACE(std::string(spec.name));
  startLevel(3, GetParam());  // the tightest tractor bay
  play();
  checkCorners(tractor(), spec.size);
}

INSTANTIATE_TEST_SUITE_P(EveryTractor, TractorCorners,
                         ::testing::Range(0, static_cast<int>(tractorCatalogue().size())),
                         [](const auto& param) {
                           return std::string(tractorAt(param.param).name);
                         });

struct TowLevel {
  const char* name;
  int mode;
  int level;
};

class TrolleyCorners : public ParkingCorners, public ::testing::WithParamInterface<TowLevel> {};

TEST_P(TrolleyCorners, TheBayFiresOnlyWithAllFourCornersOfTheTrolleyInside) {
  startModeLevel(GetParam().mode, GetParam().level);
  play();
  ASSERT_EQ(trolleys().size(), 1u);
  hy::GameObject& trolley = trolleys()[0]->gameObject();
  checkCorners(trolley, trolley.getComponent<hy::BoxCollider>()->size);
}

INSTANTIATE_TEST_SUITE_P(EachKindTowed, TrolleyCorners,
                         ::testing::Values(TowLevel{"Hay", 0, 5}, TowLevel{"Livestock", 1, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content::test
