// The yards built from the level records: the right objects with the right tags and colliders, a
// fence with no gap, shipped layouts that can be played (start, bay and route in the clear), and
// animals that walk their loops fairly. Driving the routes is the autopilot's test, in the real
// level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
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
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameConstants.h"
#include "game/level/AnimalLoop.h"
#include "game/level/TractorController.h"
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
  /// The surround's colliders are fences only, closing round the playing area without a gap.
  void fenceClosesRound(const GameObject& surround);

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
    EXPECT_EQ(bay->size, (baySize(l) - Vec2{2, 2} * kProbeRadius)) << "inset by a probe";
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
    for (size_t k = 0; k < y.animals.size(); ++k) {
      GameObject* a = y.animals[k];
      EXPECT_EQ(a->tag(), "Animal");
      auto* body = a->getComponent<hy::Rigidbody>();
      ASSERT_NE(body, nullptr);
      // A walker is steered round its loop; a standing animal can be nudged.
      const bool walks = l.animals[k].loop.has_value();
      EXPECT_EQ(a->getComponent<game::AnimalLoop>() != nullptr, walks);
      EXPECT_EQ(body->type(), walks ? hy::BodyType::Kinematic : hy::BodyType::Dynamic);
      if (!walks) {
        EXPECT_NEAR(body->bodyMass(), 500, 1);
      }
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
      EXPECT_EQ(t->findChild("RearLeftProbe")->tag(), "Trolly");
      EXPECT_EQ(t->parent(), y.root);
    }
  }
}

// Every bay takes the vehicle it counts with room to spare, the room shrinking level by level (but
// for the one that teaches backing in), and never so little that a player has to be exact to the
// centimetre.
TEST_F(LevelYardTest, EachBayFitsItsVehicleWithARoomThatShrinksOverTheMode) {
  for (const ModeDef& mode : modes) {
    SCOPED_TRACE("mode " + std::to_string(mode.mode));
    float room = 1e9f;
    for (const LevelDef& l : mode.levels) {
      SCOPED_TRACE(l.level);
      const Vec2 bay = baySize(l);
      const bool towing = l.spot.tag == "Trolly";
      ASSERT_EQ(towing, !l.trolleys.empty());
      std::vector<Vec2> counted;
      if (towing) {
        const YardObjects y = buildLevelYard(rt, l, nullptr, "Level");
        counted.push_back(y.trolleys[0]->getComponent<hy::BoxCollider>()->size);
        rt.destroy(*y.root);
        driver.step(1);
      } else {
        for (const TractorSpec& t : tractorCatalogue())
          counted.push_back(t.size);
      }
      float least = 1e9f;
      for (Vec2 v : counted) {
        EXPECT_GE(bay.x - v.x, 0.8f - 1e-4f) << "too narrow";
        EXPECT_GE(bay.y - v.y, 0.8f - 1e-4f) << "too short";
        least = std::min({least, bay.x - v.x, bay.y - v.y});
      }
      EXPECT_LE(least, 2 * 0.9f + 1e-4f) << "so loose that anything parks";
      if (l.spot.guide) {
        // The level that teaches backing a trolley in, along its guide line, eases the bay.
        EXPECT_GT(least, room) << "no wider than the level before";
      } else {
        EXPECT_LT(least, room) << "no tighter than the level before";
      }
      room = least;
    }
  }
}

// The track worn across a mode's yards never runs into one of its levels' ponds or under a
// building: a player follows it.
TEST_F(LevelYardTest, TheTrackKeepsClearOfEveryLevelsPondsAndBuildings) {
  for (const ModeDef& mode : modes) {
    const YardTrack& track = yardTrack(mode.look);
    std::vector<Vec2> worn;  // the centre line and both edges, every quarter metre in the yard
    for (size_t i = 0; i + 1 < track.points.size(); ++i) {
      const Vec2 a = track.points[i];
      const Vec2 b = track.points[i + 1];
      const Vec2 side = Vec2{a.y - b.y, b.x - a.x} / (b - a).length() * (track.width * 0.5f);
      const int steps = 1 + static_cast<int>((b - a).length() / 0.25f);
      for (int k = 0; k <= steps; ++k) {
        const Vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        for (Vec2 q : {p, p + side, p - side}) {
          if (yardBounds().contains(q)) worn.push_back(q);
        }
      }
    }
    ASSERT_FALSE(worn.empty());
    for (const LevelDef& l : mode.levels) {
      SCOPED_TRACE(hy::cat("mode ", mode.mode, " level ", l.level));
      const YardObjects y = buildLevelYard(rt, l, nullptr, "Level");
      driver.step(1);
      physics.sync();
      std::vector<GameObject*> inTheWay = y.water;
      for (GameObject* p : y.props) {
        if (p->name() == "Barn" || p->name() == "Shed" || p->name() == "Silo")
          inTheWay.push_back(p);
      }
      for (GameObject* o : inTheWay) {
        const hy::Collider& c = *o->getComponent<hy::Collider>();
        const auto hit =
            std::find_if(worn.begin(), worn.end(), [&](Vec2 q) { return c.overlapPoint(q); });
        EXPECT_EQ(hit, worn.end()) << o->name() << " on the track at " << hit->x << ", " << hit->y;
      }
      rt.destroy(*y.root);
      driver.step(1);
    }
  }
}

// Sheds, silos and parked machines collide where they are drawn: a hit is never a bump into air
// nor a drive through a roof.
TEST_F(LevelYardTest, ShedsSilosAndMachinesCollideWithTheirDrawnShape) {
  struct Case {
    const char* what;
    PropDef prop;
    Vec2 half;  // half its extent along the yard's x and y, for a prop at the origin
  };
  const auto prop = [](PropKind kind, float angle, std::optional<int> variant = std::nullopt) {
    PropDef p;
    p.kind = kind;
    p.pose = {0, 0, angle};
    p.size = {8, 12};
    p.variant = variant;
    return p;
  };
  std::vector<Case> cases = {
      {"shed", prop(PropKind::Shed, 0), {4, 6}},
      {"silo", prop(PropKind::Silo, 0), {art::kSiloRadius, art::kSiloRadius}},
  };
  for (int v = 0; v < kMachineVariants; ++v) {
    const Vec2 size = art::parkedMachineSize(v);
    cases.push_back({"machine along y", prop(PropKind::Machine, 0, v), size * 0.5f});
    cases.push_back(
        {"machine along x", prop(PropKind::Machine, 90, v), Vec2{size.y, size.x} * 0.5f});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(hy::cat(c.what, " ", c.prop.variant.value_or(-1)));
    LevelDef level;
    level.props = {c.prop};
    const YardObjects y = buildLevelYard(rt, level, nullptr, "Level");
    driver.step(1);
    physics.sync();
    ASSERT_EQ(y.props.size(), 1u);
    const hy::Collider& body = *y.props[0]->getComponent<hy::Collider>();
    const hy::Rect drawn = y.props[0]->getComponent<hy::SpriteRenderer>()->sprite->bounds();
    for (Vec2 axis : {Vec2{1, 0}, Vec2{0, 1}}) {
      const float reach = axis.dot(c.half);
      EXPECT_TRUE(body.overlapPoint(axis * (reach - 0.1f))) << "air just inside the edge";
      EXPECT_FALSE(body.overlapPoint(axis * (reach + 0.1f))) << "a wall past the edge";
      // The picture covers the body (shadows and outlines reach a little past it).
      EXPECT_GE(axis.dot(c.prop.pose.angle == 0 ? drawn.max : Vec2{drawn.max.y, drawn.max.x}),
                reach - 0.2f);
    }
    rt.destroy(*y.root);
    driver.step(1);
  }
}

// The level that first backs a trolley into its bay teaches it with a guide line along the way
// in; no other level has one.
TEST_F(LevelYardTest, OnlyTheFirstLevelThatBacksATrolleyInPaintsAGuideLine) {
  bool taught = false;
  for (const ModeDef& mode : modes) {
    for (const LevelDef& l : mode.levels) {
      SCOPED_TRACE(hy::cat("mode ", mode.mode, " level ", l.level));
      const bool backsATrolleyIn = !l.trolleys.empty() && l.route.back().reverse;
      EXPECT_EQ(l.spot.guide, backsATrolleyIn && !taught);
      taught = taught || backsATrolleyIn;
      const YardObjects y = buildLevelYard(rt, l, nullptr, "Level");
      EXPECT_EQ(y.guide != nullptr, l.spot.guide);
      if (y.guide) {
        const std::vector<Vec2> line = guideLine(l);
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.back(), (Vec2{l.spot.pose.x, l.spot.pose.y})) << "it ends in the bay";
        // It starts where the backing does: the first of the route's last reversed points.
        size_t first = l.route.size() - 1;
        while (l.route[first - 1].reverse)
          --first;
        EXPECT_EQ(line.front(), (Vec2{l.route[first].x, l.route[first].y}));
        EXPECT_EQ(line.size(), l.route.size() - first);
        const auto* paint = y.guide->getComponent<hy::SpriteRenderer>();
        EXPECT_LT(paint->sortingOrder, sorting::kSpot) << "under the bay's paint";
        EXPECT_GT(paint->sortingOrder, sorting::kWater) << "over the ground and the ponds";
        EXPECT_EQ(y.guide->getComponents<hy::Collider>().size(), 0u) << "paint, not a kerb";
      }
      rt.destroy(*y.root);
      driver.step(1);
    }
  }
  EXPECT_TRUE(taught) << "some level backs a trolley in";
}

TEST_F(LevelYardTest, TheOuterFenceClosesRoundThePlayingAreaOfEveryLook) {
  for (YardLook look : {YardLook::Farm, YardLook::Pasture, YardLook::Stackyard, YardLook::Dairy}) {
    SCOPED_TRACE(static_cast<int>(look));
    GameObject& surround = buildYardSurround(rt, nullptr, look);
    driver.step(1);
    physics.sync();
    fenceClosesRound(surround);
    rt.destroy(surround);
    driver.step(1);
  }
}

// Each mode's yards have their own look: another ground, other buildings past the fence.
TEST_F(LevelYardTest, EachLookBuildsItsOwnGroundAndScenery) {
  std::vector<uint32_t> grounds;
  std::vector<std::vector<std::string>> sceneries;
  for (YardLook look : {YardLook::Farm, YardLook::Pasture, YardLook::Stackyard, YardLook::Dairy}) {
    SCOPED_TRACE(static_cast<int>(look));
    GameObject& surround = buildYardSurround(rt, nullptr, look);
    std::vector<std::string> scenery;  // the names of what stands past the fence, sorted
    for (GameObject* c : surround.children()) {
      if (c->name() == "Ground") {
        const hy::Color base = c->getComponent<hy::SpriteRenderer>()->sprite->shapes[0].fill;
        grounds.push_back(uint32_t{base.r} << 16 | uint32_t{base.g} << 8 | uint32_t{base.b});
      } else if (c->name() != "Fence" && c->name() != "Track") {
        scenery.push_back(c->name());
      }
    }
    std::sort(scenery.begin(), scenery.end());
    EXPECT_EQ(std::count(sceneries.begin(), sceneries.end(), scenery), 0)
        << "the scenery of another look";
    sceneries.push_back(scenery);
    rt.destroy(surround);
    driver.step(1);
  }
  ASSERT_EQ(grounds.size(), 4u);
  std::sort(grounds.begin(), grounds.end());
  EXPECT_EQ(std::unique(grounds.begin(), grounds.end()), grounds.end()) << "two looks, one ground";
}

void LevelYardTest::fenceClosesRound(const GameObject& surround) {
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
        const Vec2 p = bay + hy::rotated({u * baySize(l).x, v * baySize(l).y}, l.spot.pose.angle);
        EXPECT_TRUE(blockedAt(p).empty()) << "bay " << blockedAt(p);
      }
    }

    // A walking animal's body passes through fences and bales (it is kinematic): its whole
    // footprint stays in the yard and clear of the props and ponds all the way round its loop.
    // It would wait for ever for a standing animal in its way and walk through another walker:
    // its path keeps a step clear of the one and a body's length clear of the other.
    std::vector<std::vector<Vec2>> walks;  // each walker's middle, every quarter metre of its loop
    std::vector<float> reaches;            // and half its footprint's diagonal
    for (size_t k = 0; k < l.animals.size(); ++k) {
      const AnimalDef& a = l.animals[k];
      if (!a.loop) continue;
      SCOPED_TRACE("walker " + std::to_string(k));
      std::vector<Vec2> corners{{a.pose.x, a.pose.y}};
      corners.insert(corners.end(), a.loop->points.begin(), a.loop->points.end());
      const Vec2 half = a.kind == AnimalKind::Cow ? Vec2{0.45f, 1} : Vec2{0.4f, 0.6f};
      const Vec2 step{0.3f, 0.3f};
      walks.emplace_back();
      reaches.push_back(half.length());
      for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from = corners[i];
        const Vec2 to = corners[(i + 1) % corners.size()];
        const int steps = 1 + static_cast<int>((to - from).length() / 0.25f);
        const float degrees = hy::radToDeg(std::atan2(from.x - to.x, to.y - from.y));
        for (int s = 0; s <= steps; ++s) {
          const Vec2 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
          walks.back().push_back(p);
          for (float u = -1; u <= 1; u += 0.5f) {
            for (float v = -1; v <= 1; v += 0.5f) {
              const Vec2 q = p + hy::rotated({u * half.x, v * half.y}, degrees);
              const Vec2 near =
                  p + hy::rotated({u * (half.x + step.x), v * (half.y + step.y)}, degrees);
              std::string b = inner.contains(q) ? "" : "outside the yard";
              for (const auto* list : {&y.props, &y.water}) {
                for (GameObject* o : *list) {
                  if (o->getComponent<hy::Collider>()->overlapPoint(q)) b = o->name();
                }
              }
              for (size_t j = 0; j < l.animals.size(); ++j) {
                if (!l.animals[j].loop &&
                    y.animals[j]->getComponent<hy::Collider>()->overlapPoint(near))
                  b = "a standing " + y.animals[j]->name();
              }
              EXPECT_TRUE(b.empty()) << "loop at " << p.x << ", " << p.y << ": " << b;
            }
          }
        }
      }
    }
    for (size_t i = 0; i < walks.size(); ++i) {
      for (size_t j = i + 1; j < walks.size(); ++j) {
        float nearest = 1e9f;
        for (Vec2 p : walks[i]) {
          for (Vec2 q : walks[j])
            nearest = std::min(nearest, (p - q).length());
        }
        EXPECT_GT(nearest, reaches[i] + reaches[j]) << "walkers " << i << " and " << j << " meet";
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

    // At the last waypoint the counted vehicle (the biggest tractor, or the level's trolley)
    // stands in the bay: all four corners inside, if it ends lined up with its last stretch.
    // Backing a trolley in, the route is where the trolley goes; otherwise it is the tractor's.
    const Vec2 end{l.route.back().x, l.route.back().y};
    const bool towing = !l.trolleys.empty();
    const bool backingIn = towing && l.route.back().reverse;
    const Vec2 counted = towing && !backingIn ? end + lastFacing * (hitch - trolleyRing().y) : end;
    const Vec2 footprint =
        towing ? y.trolleys[0]->getComponent<hy::BoxCollider>()->size : tractorAt(4).size;
    const Vec2 across{-lastFacing.y, lastFacing.x};
    for (const ProbeCorner& c : kProbeCorners) {
      const Vec2 corner = counted + across * (c.side.x * footprint.x * 0.5f) +
                          lastFacing * (c.side.y * footprint.y * 0.5f);
      const Vec2 p = hy::rotated(corner - bay, -l.spot.pose.angle);
      EXPECT_LT(std::abs(p.x), baySize(l).x * 0.5f) << c.name << " beside the bay";
      EXPECT_LT(std::abs(p.y), baySize(l).y * 0.5f) << c.name << " past the bay";
    }
    rt.destroy(*y.root);
    driver.step(1);
  }
}

// ---- Animals on loops -----------------------------------------------------------------------

/// Counts fixed steps, so that loop times are checked step for step.
class StepCounter : public hy::Component {
 public:
  int steps = 0;

 protected:
  void fixedUpdate() override { ++steps; }
};

/// A cow walking a triangle from (0, 0) through (6, 0) and (6, 4), standing a second at each
/// corner, in a yard with physics, a store for the tractor's strength and the fail flag reset.
class AnimalLoopTest : public ::testing::Test {
 protected:
  static constexpr float kStep = hy::Time::kFixedDeltaTime;

  AnimalLoopTest() {
    game::GameConstants::ResetToInitialValues();
    LevelDef level;
    AnimalDef cow;
    cow.pose = {0, 0, -90};  // facing +x, its first way
    cow.loop = AnimalLoop{{{6, 0}, {6, 4}}, 1.5f, 1};
    level.animals.push_back(cow);
    yard = buildLevelYard(rt, level, nullptr, "Yard");
    counter = &rt.createObject("Steps").addComponent<StepCounter>();
    driver.step();
    animal = y().animals[0];
    walk = animal->getComponent<game::AnimalLoop>();
  }
  ~AnimalLoopTest() override { game::GameConstants::ResetToInitialValues(); }

  const YardObjects& y() const { return yard; }
  /// Metres from the loop's nearest stretch.
  static float offLoop(Vec2 p) {
    const Vec2 corners[] = {{0, 0}, {6, 0}, {6, 4}, {0, 0}};
    float best = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = corners[i];
      const Vec2 d = corners[i + 1] - a;
      const float t = std::clamp((p - a).dot(d) / d.dot(d), 0.0f, 1.0f);
      best = std::min(best, (p - (a + d * t)).length());
    }
    return best;
  }
  /// A tractor's stand-in: a 2 x 3 m body with the game's rules on it.
  GameObject& tractorAt(Vec2 at, float degrees) {
    GameObject& t = rt.createObject("Tractor");
    t.setTag("MyTractor");
    t.transform().setPositionAndRotation(at, degrees);
    t.addComponent<hy::Rigidbody>().mass = 2000;
    t.addComponent<hy::BoxCollider>(Vec2{2, 3});
    t.addComponent<game::TractorController>();
    driver.step();
    return t;
  }

  hy::LogCapture log;
  hy::Runtime rt;
  hy::PhysicsSystem physics{rt};
  hy::PrefStore store = hy::PrefStore::inMemory();
  hy::PrefPersistence persistence{rt, store};
  hy::HeadlessDriver driver{rt};
  YardObjects yard;
  StepCounter* counter = nullptr;
  GameObject* animal = nullptr;
  game::AnimalLoop* walk = nullptr;
};

TEST_F(AnimalLoopTest, WalksItsLoopOnItsPathFacingItsWayAndIsBackAfterALap) {
  ASSERT_NE(walk, nullptr);
  auto* body = animal->getComponent<hy::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->type(), hy::BodyType::Kinematic);
  EXPECT_EQ(animal->tag(), "Animal");
  EXPECT_EQ(walk->halfSize(), (Vec2{0.45f, 1}));
  GameObject* art = animal->findChild("Art");
  ASSERT_NE(art, nullptr);
  ASSERT_NE(art->getComponent<hy::SpriteRenderer>(), nullptr);
  const float lap = (6 + 4 + std::sqrt(52.0f)) / 1.5f + 3 * 1.0f;
  EXPECT_NEAR(walk->lapTime(), lap, 1e-4f);

  // Frozen, it stands.
  rt.time().setTimeScale(0);
  driver.advance(1);
  EXPECT_EQ(animal->transform().position(), (Vec2{0, 0}));
  rt.time().setTimeScale(1);

  // Where it says it will be, every half second of the lap and a little beyond.
  std::vector<Vec2> foretold;
  for (int k = 0; k * 0.5f < lap + 2; ++k)
    foretold.push_back(walk->positionAt(static_cast<float>(k) * 0.5f));
  const int first = counter->steps;
  const int lapSteps = static_cast<int>(std::floor(lap / kStep));  // in its wait at the start
  Vec2 last = animal->transform().position();
  float lastAngle = animal->transform().rotation();
  float widestSway = 0;
  int checked = 0;
  while (counter->steps - first < lapSteps + 100) {
    const int before = counter->steps;
    driver.step();
    if (counter->steps == before) continue;
    const int n = counter->steps - first;
    const Vec2 p = animal->transform().position();
    ASSERT_LT(offLoop(p), 0.01f) << "off its path after " << n << " steps";
    EXPECT_LT((walk->positionAt(0) - p).length(), 1e-3f);
    const float turned = std::fabs(std::remainder(animal->transform().rotation() - lastAngle, 360));
    EXPECT_LE(turned, 150 * kStep * 3 + 0.01f) << "it turns, it never snaps round";
    const Vec2 moved = p - last;
    if (moved.length() > 1e-4f) {
      EXPECT_GT(animal->transform().up().dot(moved / moved.length()), 0.99f)
          << "facing its way after " << n << " steps";
      widestSway = std::max(widestSway, std::fabs(art->transform().localRotation()));
    }
    if (n % 25 == 0 && static_cast<size_t>(n / 25) < foretold.size()) {
      EXPECT_LT((p - foretold[static_cast<size_t>(n / 25)]).length(), 2e-3f)
          << "foretold for " << n * kStep << " s";
      ++checked;
    }
    if (n == lapSteps) {
      EXPECT_LT(p.length(), 0.01f) << "back at its start after a lap";
    }
    last = p;
    lastAngle = animal->transform().rotation();
  }
  EXPECT_EQ(checked, static_cast<int>(foretold.size()) - 1);
  EXPECT_GT(widestSway, 2.0f) << "the art sways while it walks";
  EXPECT_FALSE(game::GameConstants::isLevelFailed);
}

TEST_F(AnimalLoopTest, WaitsForATractorInItsWayAndGoesOnOnceItLeaves) {
  GameObject& tractor = tractorAt({4.5f, 0.5f}, 0);  // across the first stretch, x 3.5 .. 5.5
  driver.advance(6);
  const Vec2 held = animal->transform().position();
  EXPECT_TRUE(walk->isWaiting());
  EXPECT_TRUE(walk->isBlocked());
  EXPECT_GT(held.x, 1.5f) << "it walked up to the tractor";
  EXPECT_LT(held.x + 1, 3.5f) << "and stopped short of it";
  EXPECT_LT((walk->positionAt(0) - held).length(), 1e-3f);
  EXPECT_LT(std::fabs(animal->findChild("Art")->transform().localRotation()), 0.05f)
      << "standing, it stops swaying";
  EXPECT_FALSE(game::GameConstants::isLevelFailed) << "it never walks into a standing tractor";

  const Vec2 soon = walk->positionAt(2);
  tractor.transform().setPosition({20, 20});
  const int from = counter->steps;
  while (counter->steps - from < 100)
    driver.step();
  EXPECT_FALSE(walk->isBlocked());
  EXPECT_LT((animal->transform().position() - soon).length(), 2e-3f)
      << "it goes on as it said it would";
  EXPECT_FALSE(game::GameConstants::isLevelFailed);
}

TEST_F(AnimalLoopTest, ATractorDrivenIntoItStillFailsTheLevel) {
  driver.advance(1);
  GameObject& tractor = tractorAt({animal->transform().position().x + 1, 4}, 180);
  tractor.getComponent<hy::Rigidbody>()->setVelocity({0, -4});
  driver.advance(1);
  EXPECT_TRUE(game::GameConstants::isLevelFailed);
  EXPECT_LT(offLoop(animal->transform().position()), 0.01f) << "it is not shoved off its loop";
}

}  // namespace
}  // namespace content::levels
