// The yards built from the level records: the right objects with the right tags and colliders, a
// fence with no gap, and shipped layouts that can be played (start, bay and route in the clear).
// Driving the routes is the autopilot's test, in the real level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/parking_spot_art.h"
#include "content/art/tractor_art.h"
#include "content/levels/embedded_levels.h"
#include "content/levels/level_file.h"
#include "content/levels/level_yard.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "vehicle/Trailer.h"

namespace content::levels {
namespace {

using hy::GameObject;
using hy::Vec2;

class LevelYardTest : public ::testing::Test {
 protected:
  LevelYardTest() {
    for (int m = 0; m < kModeCount; ++m) {
      if (embeddedModeFile(m).empty()) continue;
      const LoadResult r = shippedMode(m);
      EXPECT_TRUE(r.mode) << r.error;
      if (r.mode) modes.push_back(*r.mode);
    }
    EXPECT_GE(modes.size(), 2u) << "tractor parking and animal transport ship their levels";
  }

  /// Every collider on the object and under it.
  static std::vector<hy::Collider*> collidersOf(const GameObject& o) {
    std::vector<hy::Collider*> out = o.getComponents<hy::Collider>();
    for (GameObject* c : o.children()) {
      for (hy::Collider* k : collidersOf(*c))
        out.push_back(k);
    }
    return out;
  }

  /// The objects of each of `mode`'s records, under one object as the level scene keeps them.
  void buildsEachRecord(const ModeDef& mode);
  /// Each of `mode`'s levels in the clear: start, bay, route, hook and the end in the bay.
  void everyLevelCanBePlayed(const ModeDef& mode);

  hy::LogCapture log;
  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};
  hy::HeadlessDriver driver{rt};
  /// Every mode the game ships a level file for.
  std::vector<ModeDef> modes;
};

TEST_F(LevelYardTest, BuildsEachRecordsObjectsWithTheirTagsAndColliders) {
  for (const ModeDef& mode : modes) {
    SCOPED_TRACE("mode " + std::to_string(mode.mode));
    buildsEachRecord(mode);
  }
}

void LevelYardTest::buildsEachRecord(const ModeDef& mode) {
  GameObject& scene = rt.createObject("LevelProbs");
  std::vector<YardObjects> yards;
  for (const LevelDef& l : mode.levels)
    yards.push_back(buildLevelYard(rt, l, &scene, "Level" + std::to_string(l.level)));
  driver.step(1);
  physics.sync();
  EXPECT_TRUE(log.texts(hy::LogLevel::Warning).empty());

  ASSERT_EQ(yards.size(), 5u);
  for (size_t i = 0; i < yards.size(); ++i) {
    const LevelDef& l = mode.levels[i];
    const YardObjects& y = yards[i];
    SCOPED_TRACE(l.level);
    ASSERT_TRUE(y.root && y.spot);
    EXPECT_EQ(y.root->name(), "Level" + std::to_string(l.level));
    EXPECT_EQ(y.root->parent(), &scene);

    EXPECT_EQ(y.spot->parent(), y.root);
    EXPECT_EQ(y.spot->transform().position(), (Vec2{l.spot.pose.x, l.spot.pose.y}));
    auto* bay = y.spot->getComponent<hy::BoxCollider>();
    ASSERT_NE(bay, nullptr);
    EXPECT_TRUE(bay->isTrigger);
    EXPECT_EQ(bay->size, art::kBaySize);
    EXPECT_NE(y.spot->findChild("Bay"), nullptr);
    EXPECT_NE(y.spot->findChild("Glow"), nullptr);

    ASSERT_EQ(y.props.size(), l.props.size());
    for (GameObject* p : y.props) {
      const auto colliders = p->getComponents<hy::Collider>();
      ASSERT_EQ(colliders.size(), 1u) << p->name();
      EXPECT_FALSE(colliders[0]->isTrigger) << p->name();
      EXPECT_TRUE(colliders[0]->inWorld()) << p->name();
      EXPECT_EQ(p->getComponent<hy::Rigidbody>(), nullptr) << "props never move";
      EXPECT_TRUE(p->getComponent<hy::SpriteRenderer>()->isStatic) << p->name();
    }
    ASSERT_EQ(y.animals.size(), l.animals.size());
    for (GameObject* a : y.animals) {
      EXPECT_EQ(a->tag(), "Animal");
      auto* body = a->getComponent<hy::Rigidbody>();
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->type(), hy::BodyType::Dynamic);
      EXPECT_NEAR(body->bodyMass(), 500, 1);
      ASSERT_NE(a->getComponent<hy::Collider>(), nullptr);
      EXPECT_FALSE(a->getComponent<hy::Collider>()->isTrigger);
    }
    ASSERT_EQ(y.water.size(), l.water.size());
    for (size_t w = 0; w < y.water.size(); ++w) {
      auto* c = y.water[w]->getComponent<hy::Collider>();
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->isTrigger);
      EXPECT_TRUE(c->overlapPoint({l.water[w].x, l.water[w].y})) << "the middle is water";
      EXPECT_FALSE(c->overlapPoint({l.water[w].x + l.water[w].w * 0.5f, l.water[w].y}))
          << "the shore is not";
    }
    ASSERT_EQ(y.trolleys.size(), l.trolleys.size());
    for (GameObject* t : y.trolleys) {
      EXPECT_NE(t->getComponent<vehicle::Trailer>(), nullptr);
      EXPECT_EQ(t->findChild("FrontProbe")->tag(), "Trolly");
      EXPECT_EQ(t->parent(), y.root);
    }
  }
}

TEST_F(LevelYardTest, TheOuterFenceClosesRoundThePlayingArea) {
  GameObject& surround = buildYardSurround(rt, nullptr);
  driver.step(1);
  physics.sync();
  const auto fences = collidersOf(surround);
  ASSERT_FALSE(fences.empty());
  for (hy::Collider* f : fences) {
    EXPECT_FALSE(f->isTrigger);
    EXPECT_EQ(f->gameObject().name(), "Fence");
  }
  const auto fenced = [&](Vec2 p) {
    for (hy::Collider* f : fences) {
      if (f->overlapPoint(p)) return true;
    }
    return false;
  };
  const hy::Rect b = yardBounds();
  EXPECT_NEAR(b.size().x, 70, 1);
  EXPECT_NEAR(b.size().y, 44, 1);
  EXPECT_FALSE(fenced(b.center()));
  for (float t = 0; t <= 1.0f; t += 0.01f) {
    const float x = b.min.x + t * b.size().x;
    const float y = b.min.y + t * b.size().y;
    EXPECT_TRUE(fenced({x, b.min.y}) && fenced({x, b.max.y})) << "gap at x " << x;
    EXPECT_TRUE(fenced({b.min.x, y}) && fenced({b.max.x, y})) << "gap at y " << y;
  }
}

/// The tractor of a level's start, the ends of what the bay counts, and every stretch of the route
/// lie in the yard and clear of its props, ponds, animals and trolleys.
TEST_F(LevelYardTest, EveryShippedLevelCanBePlayed) {
  for (const ModeDef& mode : modes) {
    SCOPED_TRACE("mode " + std::to_string(mode.mode));
    everyLevelCanBePlayed(mode);
  }
}

void LevelYardTest::everyLevelCanBePlayed(const ModeDef& mode) {
  const TractorSpec& sprout = tractorAt(0);
  float widest = 0;
  for (const TractorSpec& t : tractorCatalogue())
    widest = std::max(widest, t.size.x);
  const float hitch = art::tractorDrawings(artStyleOf(sprout)).hitchPoint.y;  // behind: < 0
  const hy::Rect inner{yardBounds().min + Vec2{1.5f, 1.5f}, yardBounds().max - Vec2{1.5f, 1.5f}};

  for (const LevelDef& l : mode.levels) {
    SCOPED_TRACE(l.level);
    const YardObjects y = buildLevelYard(rt, l, nullptr, "Level");
    driver.step(1);
    physics.sync();
    ASSERT_TRUE(y.props.empty() || y.props[0]->getComponent<hy::Collider>()->inWorld());
    // Where the level's own kind of trolley has its ring.
    const auto trolleyRing = [&] {
      return y.trolleys[0]->getComponent<vehicle::Trailer>()->hitchPoint;
    };
    std::vector<hy::Collider*> obstacles;
    for (const auto* list : {&y.props, &y.water, &y.animals, &y.trolleys}) {
      for (GameObject* o : *list) {
        for (hy::Collider* c : collidersOf(*o)) {
          if (!c->isTrigger || o->getComponent<hy::Rigidbody>() == nullptr) obstacles.push_back(c);
        }
      }
    }
    const auto blockedAt = [&](Vec2 p) -> std::string {
      if (!inner.contains(p)) return "outside the yard";
      for (hy::Collider* c : obstacles) {
        if (c->overlapPoint(p)) return c->gameObject().name();
      }
      return {};
    };
    /// Free room round `p` for the widest tractor, with a metre for a thumb on a phone.
    const auto clearAround = [&](Vec2 p, const char* what) {
      const float r = widest * 0.5f + 1.0f;
      for (int k = 0; k < 16; ++k) {
        const Vec2 q = p + hy::rotated({r, 0}, 22.5f * static_cast<float>(k));
        for (Vec2 at : {p, q}) {
          const std::string b = blockedAt(at);
          EXPECT_TRUE(b.empty()) << what << " at " << p.x << ", " << p.y << ": " << b;
        }
      }
    };

    // The tractor where it starts, corner to corner.
    for (float u = -0.5f; u <= 0.5f; u += 0.25f) {
      for (float v = -0.5f; v <= 0.5f; v += 0.125f) {
        const Vec2 p = Vec2{l.tractor.x, l.tractor.y} +
                       hy::rotated({u * sprout.size.x, v * sprout.size.y}, l.tractor.angle);
        EXPECT_TRUE(blockedAt(p).empty()) << "start " << blockedAt(p);
      }
    }
    // The bay, all of it free.
    const Vec2 bay{l.spot.pose.x, l.spot.pose.y};
    for (float u = -0.5f; u <= 0.5f; u += 0.25f) {
      for (float v = -0.5f; v <= 0.5f; v += 0.125f) {
        const Vec2 p =
            bay + hy::rotated({u * art::kBaySize.x, v * art::kBaySize.y}, l.spot.pose.angle);
        EXPECT_TRUE(blockedAt(p).empty()) << "bay " << blockedAt(p);
      }
    }

    // The route: it starts at the tractor and every stretch of it is clear.
    ASSERT_FALSE(l.route.empty());
    EXPECT_LT((Vec2{l.route[0].x, l.route[0].y} - Vec2{l.tractor.x, l.tractor.y}).length(), 0.5f);
    for (size_t i = 1; i < l.route.size(); ++i) {
      const Vec2 a{l.route[i - 1].x, l.route[i - 1].y};
      const Vec2 b{l.route[i].x, l.route[i].y};
      const int steps = 1 + static_cast<int>((b - a).length() / 0.5f);
      for (int s = 0; s <= steps; ++s)
        clearAround(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)), "route");
    }

    // The hook waypoint puts the hitch on the trolley's ring, backing onto it.
    Vec2 lastFacing;
    for (size_t i = 1; i < l.route.size(); ++i) {
      const Vec2 a{l.route[i - 1].x, l.route[i - 1].y};
      const Vec2 b{l.route[i].x, l.route[i].y};
      const Vec2 move = (b - a) / (b - a).length();
      lastFacing = l.route[i].reverse ? -move : move;
      if (!l.route[i].hook) continue;
      ASSERT_EQ(l.trolleys.size(), 1u);
      const TrolleyDef& t = l.trolleys[0];
      const Vec2 ring = Vec2{t.pose.x, t.pose.y} + hy::rotated(trolleyRing(), t.pose.angle);
      EXPECT_LT((b + lastFacing * hitch - ring).length(), 0.5f) << "hitch off the ring";
      EXPECT_GT(lastFacing.dot(hy::rotated({0, 1}, t.pose.angle)), 0.95f)
          << "the tractor backs on in line with the drawbar";
    }

    // At the last waypoint the counted vehicle stands in the bay: both of its probes inside.
    // Backing a trolley in, the route is where the trolley goes; otherwise it is the tractor's.
    const Vec2 end{l.route.back().x, l.route.back().y};
    const bool towing = !l.trolleys.empty();
    const bool backingIn = towing && l.route.back().reverse;
    const Vec2 counted = towing && !backingIn ? end + lastFacing * (hitch - trolleyRing().y) : end;
    const float reach = towing
                            ? y.trolleys[0]->findChild("FrontProbe")->transform().localPosition().y
                            : sprout.size.y * 0.5f - kProbeRadius;
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 p = hy::rotated(counted + lastFacing * (side * reach) - bay, -l.spot.pose.angle);
      EXPECT_LT(std::abs(p.x), art::kBaySize.x * 0.5f - kProbeRadius) << "probe beside the bay";
      EXPECT_LT(std::abs(p.y), art::kBaySize.y * 0.5f - kProbeRadius) << "probe past the bay";
    }
    rt.destroy(*y.root);
    driver.step(1);
  }
}

}  // namespace
}  // namespace content::levels
