// The builders' object trees: named parts in the right places and orders, shadows that keep to
// the lower right, and the spot's pulse.
#include <cmath>

#include "content/art/art_style.h"
#include "content/art/drop_shadow.h"
#include "content/art/parking_spot_art.h"
#include "content/art/parking_spot_glow.h"
#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/core/probe.h"

namespace content::art {
namespace {

using hy::GameObject;
using hy::SpriteRenderer;
using hy::Vec2;

// Adds to the runtime fixture a way to read a part's layer by the name of its child object.
class ArtObjects : public hy::test::RuntimeTest {
 protected:
  // A missing child or sprite is recorded as a failure and answered with 0, so the caller's
  // comparison goes on without touching a null pointer.
  int orderOf(GameObject& parent, const char* child) {
    GameObject* c = parent.findChild(child);
    EXPECT_NE(c, nullptr) << child;
    auto* s = c ? c->getComponent<SpriteRenderer>() : nullptr;
    EXPECT_NE(s, nullptr) << child;
    return s ? s->sortingOrder : 0;
  }
};

// Compares both axes to a tenth of a millimetre; the text names the pair in the failure message.
void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(ArtObjects, TractorPartsAreNamedPlacedAndLayered) {
  for (int m = 0; m < kTractorModelCount; ++m) {
    GameObject& tractor = object("Tractor");
    const TractorParts parts = buildTractorArt(rt, tractor, TractorStyle::forModel(m));
    // An ASSERT, as the lines below use these parts at once.
    ASSERT_TRUE(parts.wheelFrontLeft && parts.wheelFrontRight && parts.hitch && parts.shadow);
    EXPECT_EQ(tractor.findChild("WheelFrontLeft"), parts.wheelFrontLeft.get());
    EXPECT_EQ(tractor.findChild("WheelFrontRight"), parts.wheelFrontRight.get());
    const Vec2 fl = parts.wheelFrontLeft->transform().localPosition();
    const Vec2 fr = parts.wheelFrontRight->transform().localPosition();
    EXPECT_LT(fl.x, 0);
    // The right wheel has the same y and the opposite x, so both stand on one axle.
    expectNear(fr, {-fl.x, fl.y}, "front wheels mirror");
    EXPECT_GT(fl.y, parts.wheelRearLeft->transform().localPosition().y);
    EXPECT_LT(parts.hitch->transform().localPosition().y, 0);
    // Turning a front wheel turns only that wheel's picture.
    parts.wheelFrontLeft->transform().setLocalRotation(30);
    // Guards against both wheels hanging on one object, where steering one would turn the other.
    EXPECT_FLOAT_EQ(parts.wheelFrontRight->transform().rotation(), 0);

    EXPECT_LT(orderOf(tractor, "Shadow"), orderOf(tractor, "WheelRearLeft"));
    EXPECT_LT(orderOf(tractor, "WheelFrontLeft"), orderOf(tractor, "Body"));
    EXPECT_LT(orderOf(tractor, "Body"), orderOf(tractor, "Cabin"));
    EXPECT_EQ(orderOf(tractor, "Cabin"), sorting::kCabin);
    rt.destroy(tractor);
    rt.frame(1 / 60.0f);
  }
}

// The shadow's offset is fixed in the world, not in the vehicle. Merely hung on the tractor it
// would turn along, and at a heading of 180 it would lie to the upper left.
TEST_F(ArtObjects, ShadowsStayLowerRightWhicheverWayTheVehicleFaces) {
  GameObject& tractor = object("Tractor");
  const TractorParts t = buildTractorArt(rt, tractor, TractorStyle::forModel(kBig));
  GameObject& trolley = object("Trolley");
  const TrolleyStyle milk = TrolleyStyle::forKind(TrolleyKind::Milk);
  const TrolleyParts p = buildTrolleyArt(rt, trolley, milk);
  for (float heading : {0.0f, 90.0f, 180.0f, 237.0f}) {
    tractor.transform().setPositionAndRotation({5, -3}, heading);
    trolley.transform().setPositionAndRotation({-2, 8}, heading + 10);
    // The shadows are put in place during a frame, so one must run after each move before
    // positions are read.
    rt.frame(1 / 60.0f);
    expectNear(t.shadow->transform().position(), Vec2{5, -3} + kShadowOffset, "tractor shadow");
    expectNear(p.shadow->transform().position(), Vec2{-2, 8} + kShadowOffset, "trolley shadow");
    // The ring follows the trolley's heading: it is where the drawbar ends.
    expectNear(p.ring->transform().position(), Vec2{-2, 8} + hy::rotated(milk.ring(), heading + 10),
               "ring");
  }
  EXPECT_LT(orderOf(trolley, "Shadow"), orderOf(trolley, "Body"));
  // A trolley's body lies under the tractor's, which settles what is seen where the two overlap.
  EXPECT_LT(orderOf(trolley, "Body"), orderOf(tractor, "Body"));
}

TEST_F(ArtObjects, SpotGlowPulsesUntilParkedAndFreezesWithTime) {
  GameObject& spot = object("Spot");
  GameObject& glowObject = buildParkingSpotArt(rt, spot);
  EXPECT_EQ(glowObject.name(), "Glow");
  EXPECT_LT(orderOf(spot, "Glow"), orderOf(spot, "Bay"));
  auto* glow = glowObject.getComponent<ParkingSpotGlow>();
  auto* sprite = glowObject.getComponent<SpriteRenderer>();
  ASSERT_TRUE(glow && sprite);

  // Over one period the alpha swings across most of its range.
  int lo = 255, hi = 0;
  // One full period at 60 frames a second, plus two for the rounding: a frequency of 1 gives 62
  // frames.
  const int frames = static_cast<int>(60 / glow->frequency) + 2;
  for (int i = 0; i < frames; ++i) {
    rt.frame(1 / 60.0f);
    // The type is spelled out because alpha is a byte and lo an int, from which std::min could not
    // deduce one type.
    lo = std::min<int>(lo, sprite->tint.a);
    hi = std::max<int>(hi, sprite->tint.a);
  }
  // Three steps of slack, since no frame need fall exactly on the lowest or highest point of the
  // wave.
  EXPECT_LE(lo, static_cast<int>(glow->minAlpha * 255) + 3);
  EXPECT_GE(hi, static_cast<int>(glow->maxAlpha * 255) - 3);
  EXPECT_EQ(sprite->tint.r, 255);  // only the alpha pulses, the green stays true

  // Frozen time holds the glow still.
  rt.frame(0.13f);
  const uint8_t held = sprite->tint.a;
  rt.time().setTimeScale(0);
  // These frames pass no game time, so even the last digit of the alpha must stay.
  for (int i = 0; i < 20; ++i)
    rt.frame(1 / 60.0f);
  EXPECT_EQ(sprite->tint.a, held);
  // Time has to run again here, or the steady glow below could come from the frozen clock and not
  // from parked.
  rt.time().setTimeScale(1);

  // Parked: bright and steady.
  glow->parked = true;
  for (int i = 0; i < 40; ++i) {
    rt.frame(1 / 60.0f);
    // Holds from the first frame on, so parking switches to full brightness without a fade. The
    // cast rounds down, and the glow has to convert in the same way.
    ASSERT_EQ(sprite->tint.a, static_cast<uint8_t>(glow->maxAlpha * 255));
  }
}

// Checks the formula alone, without a runtime: brightest at time 0, dimmest half a period later,
// and within the two limits in between apart from rounding.
TEST(ParkingSpotGlowWave, StartsBrightAndStaysInRange) {
  ParkingSpotGlow g;
  EXPECT_FLOAT_EQ(g.alphaAt(0), g.maxAlpha);
  EXPECT_NEAR(g.alphaAt(0.5 / g.frequency), g.minAlpha, 1e-5f);
  for (double t = 0; t < 5; t += 0.013) {
    ASSERT_GE(g.alphaAt(t), g.minAlpha - 1e-5f);
    ASSERT_LE(g.alphaAt(t), g.maxAlpha + 1e-5f);
  }
}

}  // namespace
}  // namespace content::art
