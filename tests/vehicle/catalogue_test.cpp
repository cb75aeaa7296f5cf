// The catalogues: the tractor shop's order and prices, rating bars that follow the handling;
// trolley kinds with sane measures and masses, each built from its own entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/trolley_catalogue.h"
#include "engine/physics/circle_collider.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicle/Trailer.h"

namespace content {
namespace {

constexpr art::TrolleyKind kTrolleyKinds[] = {art::TrolleyKind::Animal, art::TrolleyKind::Hay,
                                              art::TrolleyKind::Milk};

TEST(TractorCatalogue, FiveTractorsInShopOrderWithOutOfRangeFallingBackToTheFirst) {
  const auto list = tractorCatalogue();
  ASSERT_EQ(list.size(), 5u);
  const int prices[] = {0, 1000, 2500, 4500, 7000};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].price, prices[i]);
    EXPECT_EQ(list[i].model, static_cast<int>(i));
  }
  EXPECT_EQ(&tractorAt(-1), &list[0]);
  EXPECT_EQ(&tractorAt(5), &list[0]);
  EXPECT_EQ(&tractorAt(4), &list[4]);
}

TEST(TractorCatalogue, RatingBarsFollowTheHandlingNumbers) {
  const auto list = tractorCatalogue();
  auto best = [&](auto bar) {
    return std::max_element(list.begin(), list.end(),
                            [&](const auto& a, const auto& b) {
                              return bar(ratingsOf(a)) < bar(ratingsOf(b));
                            }) -
           list.begin();
  };
  EXPECT_EQ(best([](TractorRatings r) { return r.speed; }), 3);     // the fast one
  EXPECT_EQ(best([](TractorRatings r) { return r.power; }), 4);     // the big one
  EXPECT_EQ(best([](TractorRatings r) { return r.handling; }), 1);  // the nimble one
  for (const TractorSpec& t : list) {
    const TractorRatings r = ratingsOf(t);
    for (float bar : {r.speed, r.power, r.handling}) {
      EXPECT_GT(bar, 0);
      EXPECT_LE(bar, 1);
    }
  }
  // Change a number and its bar moves with it.
  TractorSpec faster = list[0];
  faster.topSpeed += 2;
  EXPECT_GT(ratingsOf(faster).speed, ratingsOf(list[0]).speed);
  TractorSpec sharper = list[0];
  sharper.steerLock += 6;
  EXPECT_GT(ratingsOf(sharper).handling, ratingsOf(list[0]).handling);
}

TEST(TrolleyCatalogue, EveryKindHasSaneMeasuresAndMassesThatSuitEveryTractor) {
  ASSERT_EQ(trolleyCatalogue().size(), std::size(kTrolleyKinds));
  float lightestTractor = 1e9f;
  for (const TractorSpec& tractor : tractorCatalogue())
    lightestTractor = std::min(lightestTractor, tractor.mass);
  for (art::TrolleyKind kind : kTrolleyKinds) {
    const TrolleySpec& t = trolleyOf(kind);
    SCOPED_TRACE(std::string(t.name));
    EXPECT_EQ(t.kind, kind);
    EXPECT_EQ(&t, &trolleyCatalogue()[static_cast<size_t>(kind)]) << "in TrolleyKind's order";
    // All four corners fit a parking bay (3.2 x 5.5 m) at once, and it is no toy.
    EXPECT_GT(t.size.x, 1.5f);
    EXPECT_LT(t.size.x, 3.2f - 2 * kProbeRadius);
    EXPECT_GT(t.size.y, 2.5f);
    EXPECT_LT(t.size.y, 5.5f);
    EXPECT_GT(t.drawbarLength, 0.8f);
    EXPECT_LT(t.drawbarLength, 2.0f);
    // The ring at the drawbar's end, ahead of the body; the axle under it, behind the middle so
    // the drawbar carries a little weight and the trolley tows straight.
    EXPECT_EQ(ringOf(t), (hy::Vec2{0, t.size.y / 2 + t.drawbarLength}));
    EXPECT_LE(t.axle, 0);
    EXPECT_GT(t.axle, -t.size.y / 4);
    EXPECT_GT(t.grip, 0.5f);
    EXPECT_LT(t.grip, 1.5f);
    // Within 10:1 of every tractor either way, so the joint stays stiff.
    for (const TractorSpec& tractor : tractorCatalogue()) {
      EXPECT_LE(tractor.mass / t.mass, 10) << tractor.name;
      EXPECT_LE(t.mass / tractor.mass, 10) << tractor.name;
    }
    // A trolley heavier than the lightest tractor would shove it along when it brakes.
    if (t.mass > lightestTractor) {
      EXPECT_TRUE(t.brakesWithTractor);
    }
    // Icons and previews draw the trolley that is driven.
    const art::TrolleyStyle drawn = art::TrolleyStyle::forKind(kind);
    const art::TrolleyStyle built = artStyleOf(t);
    EXPECT_EQ(drawn.size, built.size);
    EXPECT_EQ(drawn.drawbarLength, built.drawbarLength);
    EXPECT_EQ(drawn.axle, built.axle);
  }
  EXPECT_TRUE(trolleyOf(art::TrolleyKind::Milk).brakesWithTractor) << "the heavy tanker";
  EXPECT_GT(trolleyOf(art::TrolleyKind::Hay).size.y, trolleyOf(art::TrolleyKind::Animal).size.y);
}

}  // namespace
}  // namespace content

namespace vehicle::test {
namespace {

TEST_F(VehicleTest, EachTrolleyKindIsBuiltFromItsEntry) {
  for (content::art::TrolleyKind kind : content::kTrolleyKinds) {
    const content::TrolleySpec& spec = content::trolleyOf(kind);
    SCOPED_TRACE(std::string(spec.name));
    hy::GameObject& t = content::buildTrolley(rt, {3, -2}, 30, nullptr, kind);
    frame();
    const auto* box = t.getComponent<hy::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, spec.size);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_NEAR(t.getComponent<hy::Rigidbody>()->bodyMass(), spec.mass, spec.mass * 0.01f);
    const auto* trailer = t.getComponent<Trailer>();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->hitchPoint, content::ringOf(spec));
    EXPECT_EQ(t.findChild("HitchRing")->transform().localPosition(), trailer->hitchPoint)
        << "the ring is drawn where it hooks";
    EXPECT_EQ(trailer->axle, spec.axle);
    EXPECT_EQ(trailer->grip, spec.grip);
    EXPECT_EQ(trailer->brakesWithTractor, spec.brakesWithTractor);
    // A probe's centre on each corner of the body.
    for (const content::ProbeCorner& c : content::kProbeCorners) {
      const hy::GameObject* probe = t.findChild(c.name);
      ASSERT_NE(probe, nullptr) << c.name;
      EXPECT_EQ(probe->tag(), "Trolly");
      const auto* circle = probe->getComponent<hy::CircleCollider>();
      ASSERT_NE(circle, nullptr);
      EXPECT_TRUE(circle->isTrigger);
      EXPECT_EQ(probe->transform().localPosition(),
                (hy::Vec2{c.side.x * spec.size.x / 2, c.side.y * spec.size.y / 2}))
          << c.name;
    }
    rt.destroy(t);
    frame();
  }
}

}  // namespace
}  // namespace vehicle::test
