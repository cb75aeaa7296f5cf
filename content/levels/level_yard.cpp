// The level yards: each record's props, animals, ponds, trolleys and bay, and the shared surround.
#include "content/levels/level_yard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "content/art/animal_art.h"
#include "content/art/art_style.h"
#include "content/art/ground_art.h"
#include "content/art/palette.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/trolley_catalogue.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/AnimalLoop.h"

namespace content::levels {
namespace {

using hy::GameObject;
using hy::Runtime;
using hy::Vec2;

/// Half the playing area: 70 x 44 m.
constexpr Vec2 kHalfYard{35, 22};
/// How far the grass reaches past the fence: the level's opening zoom-out never sees its edge.
constexpr float kGrassBeyond = 24;
/// Thickness of a fence's collider: its posts.
constexpr float kFenceDepth = 0.26f;
/// A tree's collider is its trunk: the canopy overhangs what drives under it.
constexpr float kTrunkRadius = 0.6f;
constexpr float kAnimalMass = 500;

GameObject& still(Runtime& rt, const char* name, GameObject* parent, Vec2 at, float degrees,
                  std::shared_ptr<const hy::Drawing> picture, int order) {
  GameObject& o = rt.createObject(name, parent);
  o.transform().setPositionAndRotation(at, degrees);
  o.addComponent<hy::SpriteRenderer>(std::move(picture), order).isStatic = true;
  return o;
}

GameObject& fenceRun(Runtime& rt, GameObject* parent, Vec2 at, float degrees, float length) {
  GameObject& f =
      still(rt, "Fence", parent, at, degrees, art::fenceSegment(length, degrees), sorting::kProps);
  f.addComponent<hy::BoxCollider>(Vec2{length, kFenceDepth});
  return f;
}

GameObject& buildProp(Runtime& rt, GameObject* parent, const PropDef& p, size_t index) {
  const Vec2 at{p.pose.x, p.pose.y};
  switch (p.kind) {
    case PropKind::Fence:
      return fenceRun(rt, parent, at, p.pose.angle, p.length);
    case PropKind::RoundBale: {
      GameObject& o = still(rt, "RoundBale", parent, at, 0, art::roundBale(), sorting::kProps);
      o.addComponent<hy::CircleCollider>(0.6f);
      return o;
    }
    case PropKind::SquareBale: {
      GameObject& o = still(rt, "SquareBale", parent, at, p.pose.angle,
                            art::squareBale(p.pose.angle), sorting::kProps);
      o.addComponent<hy::BoxCollider>(Vec2{1.2f, 2.4f});
      return o;
    }
    case PropKind::Barn: {
      GameObject& o = still(rt, "Barn", parent, at, p.pose.angle, art::barn(p.size, p.pose.angle),
                            sorting::kProps);
      o.addComponent<hy::BoxCollider>(p.size);
      return o;
    }
    case PropKind::Tree:
      break;
  }
  const int variant = p.variant.value_or(static_cast<int>(index % 3));
  GameObject& o = still(rt, "Tree", parent, at, 0, art::tree(variant), sorting::kProps);
  o.addComponent<hy::CircleCollider>(kTrunkRadius);
  return o;
}

/// Box2D polygons take 8 points at most: an octagon inside the drawn shore.
std::vector<Vec2> waterOutline(Vec2 size) {
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * (hy::kPi / 4);
    points.push_back({std::cos(a) * size.x * 0.44f, std::sin(a) * size.y * 0.41f});
  }
  return points;
}

art::TrolleyKind artKind(TrolleyKind kind) {
  switch (kind) {
    case TrolleyKind::Animal:
      return art::TrolleyKind::Animal;
    case TrolleyKind::Milk:
      return art::TrolleyKind::Milk;
    case TrolleyKind::Hay:
      break;
  }
  return art::TrolleyKind::Hay;
}

/// A ploughed field of crop rows beyond the fence, `size` metres, rows along local x.
std::shared_ptr<const hy::Drawing> cropField(Vec2 size, uint64_t seed) {
  auto d = std::make_shared<hy::Drawing>();
  art::Rng rng(seed);
  const auto soil = art::roundedBoxPoints({}, size, 0.8f);
  d->polygon(art::grown(soil, 0.35f), palette::kGrassDark.faded(0.6f));
  art::outlined(d->polygon(soil, palette::kDirtEdge), 0.08f);
  const int rows = std::max(2, static_cast<int>(size.y / 1.6f));
  for (int r = 0; r < rows; ++r) {
    const float y = -size.y * 0.5f + (static_cast<float>(r) + 0.5f) * size.y / rows;
    d->line({{-size.x * 0.5f + 0.7f, y}, {size.x * 0.5f - 0.7f, y}}, 0.7f,
            palette::kLeaf.shaded(rng.range(0.92f, 1.1f)));
    d->line({{-size.x * 0.5f + 0.9f, y + 0.12f}, {size.x * 0.5f - 0.9f, y + 0.12f}}, 0.18f,
            palette::kLeafLight);
  }
  d->isStatic = true;
  return d;
}

}  // namespace

hy::Rect yardBounds() {
  return {kHalfYard * -1.0f, kHalfYard};
}

const YardTrack& yardTrack() {
  static const YardTrack track{{{-62, -13},
                                {-33, -12},
                                {-18, -10},
                                {-4, -6},
                                {8, -4},
                                {22, -6},
                                {33, -8},
                                {40, -10},
                                {44, -17},
                                {46, -28}},
                               3.4f};
  return track;
}

Vec2 baySize(const LevelDef& level) {
  Vec2 vehicle;
  if (level.spot.tag == "Trolly" && !level.trolleys.empty()) {
    vehicle = trolleyOf(artKind(level.trolleys[0].kind)).size;
  } else {
    for (const TractorSpec& t : tractorCatalogue())
      vehicle = {std::max(vehicle.x, t.size.x), std::max(vehicle.y, t.size.y)};
  }
  return vehicle + Vec2{2, 2} * level.spot.margin;
}

YardObjects buildLevelYard(Runtime& rt, const LevelDef& level, GameObject* parent,
                           std::string name) {
  YardObjects out;
  GameObject& root = rt.createObject(std::move(name), parent);
  out.root = &root;

  GameObject& spot = rt.createObject("ParkingSpot", &root);
  spot.transform().setPositionAndRotation({level.spot.pose.x, level.spot.pose.y},
                                          level.spot.pose.angle);
  // Inset by a probe's radius: a corner probe counts once its centre is inside the painted lines.
  const Vec2 painted = baySize(level);
  spot.addComponent<hy::BoxCollider>(painted - Vec2{2, 2} * kProbeRadius).isTrigger = true;
  art::buildParkingSpotArt(rt, spot, painted);
  if (GameObject* bay = spot.findChild("Bay"))
    bay->getComponent<hy::SpriteRenderer>()->isStatic = true;
  out.spot = &spot;

  for (size_t i = 0; i < level.props.size(); ++i)
    out.props.push_back(&buildProp(rt, &root, level.props[i], i));

  for (size_t i = 0; i < level.water.size(); ++i) {
    const WaterDef& w = level.water[i];
    GameObject& pond =
        still(rt, "Pond", &root, {w.x, w.y}, 0, art::pond({w.w, w.h}, 11 + i), sorting::kWater);
    pond.addComponent<hy::PolygonCollider>(waterOutline({w.w, w.h})).isTrigger = true;
    out.water.push_back(&pond);
  }

  for (size_t i = 0; i < level.animals.size(); ++i) {
    const AnimalDef& a = level.animals[i];
    const bool cow = a.kind == AnimalKind::Cow;
    GameObject& o = rt.createObject(cow ? "Cow" : "Sheep", &root);
    o.transform().setPositionAndRotation({a.pose.x, a.pose.y}, a.pose.angle);
    auto picture = cow ? art::cow(static_cast<int>(i % 3)) : art::sheep();
    o.setTag("Animal");
    if (a.loop) {
      // A walker's art sits on a child that sways with its steps; the body walks the loop and is
      // never shoved off it.
      rt.createObject("Art", &o).addComponent<hy::SpriteRenderer>(std::move(picture),
                                                                  sorting::kAnimals);
      o.addComponent<hy::Rigidbody>(hy::BodyType::Kinematic);
      auto& walk = o.addComponent<game::AnimalLoop>();
      walk.points.push_back({a.pose.x, a.pose.y});
      walk.points.insert(walk.points.end(), a.loop->points.begin(), a.loop->points.end());
      walk.speed = a.loop->speed;
      walk.wait = a.loop->wait;
    } else {
      o.addComponent<hy::SpriteRenderer>(std::move(picture), sorting::kAnimals);
      auto& body = o.addComponent<hy::Rigidbody>();
      body.mass = kAnimalMass;
      body.linearDamping = 3;  // it shuffles aside when nudged, it does not slide away
      body.angularDamping = 3;
    }
    o.addComponent<hy::BoxCollider>(cow ? Vec2{0.9f, 2} : Vec2{0.8f, 1.2f});
    out.animals.push_back(&o);
  }

  for (const TrolleyDef& t : level.trolleys) {
    out.trolleys.push_back(
        &buildTrolley(rt, {t.pose.x, t.pose.y}, t.pose.angle, &root, artKind(t.kind)));
  }
  return out;
}

GameObject& buildYardSurround(Runtime& rt, GameObject* parent) {
  GameObject& root = rt.createObject("YardSurround", parent);
  const Vec2 reach = kHalfYard + Vec2{kGrassBeyond, kGrassBeyond};
  art::buildGround(rt, &root, {reach * -1.0f, reach}, 2027);

  // The lane past the farm, and the tracks worn into the yard.
  art::buildTrack(rt, &root, {{-62, -28}, {-30, -28.5f}, {0, -27.6f}, {30, -28.4f}, {62, -28}},
                  4.2f);
  art::buildTrack(rt, &root, yardTrack().points, yardTrack().width);

  // The outer fence in runs whose end posts meet, so no corner or joint shows a double post.
  const Vec2 h = kHalfYard;
  const auto side = [&](Vec2 from, Vec2 to, int runs) {
    const Vec2 d = to - from;
    const float span = d.length() + kFenceDepth;
    const float length = (span + static_cast<float>(runs - 1) * kFenceDepth) / runs;
    const Vec2 step = d / d.length() * (length - kFenceDepth);
    const Vec2 first = from + d / d.length() * (length * 0.5f - kFenceDepth * 0.5f);
    for (int i = 0; i < runs; ++i) {
      fenceRun(rt, &root, first + step * static_cast<float>(i), hy::radToDeg(std::atan2(d.y, d.x)),
               length);
    }
  };
  side({-h.x, h.y}, {h.x, h.y}, 10);
  side({-h.x, -h.y}, {h.x, -h.y}, 10);
  side({-h.x, -h.y}, {-h.x, h.y}, 7);
  side({h.x, -h.y}, {h.x, h.y}, 7);

  // Beyond the fence: fields, the farm's big barn, hedgerow trees.
  still(rt, "Field", &root, {18, 33}, 0, cropField({30, 14}, 3), sorting::kTracks);
  still(rt, "Field", &root, {-48, 6}, 90, cropField({22, 12}, 4), sorting::kTracks);
  // Barns stand square to the yard: their drawn shadow falls to the lower right only unturned.
  still(rt, "Barn", &root, {-22, 33}, 0, art::barn({9, 14}), sorting::kProps);
  still(rt, "Barn", &root, {48, -1}, 0, art::barn({7, 10}), sorting::kProps);
  for (Vec2 at : {Vec2{-15.5f, 28.5f}, Vec2{-14.2f, 29.1f}, Vec2{-15, 30.2f}})
    still(rt, "RoundBale", &root, at, 0, art::roundBale(), sorting::kProps);
  const Vec2 trees[] = {{-40, 26}, {-33, 29}, {-6, 27},  {0, 31},    {5, 26.5f}, {38, 27},
                        {44, 31},  {41, 18},  {53, 10},  {40, -1},   {44, -26},  {-40, -18},
                        {-45, -8}, {-39, -4}, {-46, 22}, {-10, -33}, {14, -34},  {28, -33}};
  int n = 0;
  for (Vec2 at : trees) {
    still(rt, "Tree", &root, at, static_cast<float>(n * 47 % 360),
          art::tree(n % 3, 2.0f + 0.15f * static_cast<float>(n % 4)), sorting::kProps);
    ++n;
  }
  return root;
}

}  // namespace content::levels
