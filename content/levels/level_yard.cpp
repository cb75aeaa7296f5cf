// The level yards: each record's props, animals, ponds, trolleys and bay, and the shared surround.
#include "content/levels/level_yard.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

// Makes one piece of fixed scenery: an object with a picture and no collider. Callers that need it
// solid add a collider to the object returned; past the fence, only the fence runs get one.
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

// Round props (round bales, silos, trees) are placed at 0 degrees, so the pose's angle has no
// effect on them. `index` is the prop's place in the record's list and only picks a look where the
// record names none.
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
    case PropKind::Shed: {
      GameObject& o = still(rt, "Shed", parent, at, p.pose.angle, art::shed(p.size, p.pose.angle),
                            sorting::kProps);
      o.addComponent<hy::BoxCollider>(p.size);
      return o;
    }
    case PropKind::Silo: {
      GameObject& o = still(rt, "Silo", parent, at, 0, art::silo(), sorting::kProps);
      o.addComponent<hy::CircleCollider>(art::kSiloRadius);
      return o;
    }
    case PropKind::Machine: {
      // The place counts props of every kind: a machine fifth in the list has index 4 and gets
      // look 1. Putting a prop in earlier shifts the look of later machines that name none.
      const int variant = p.variant.value_or(static_cast<int>(index % kMachineVariants));
      GameObject& o = still(rt, "Machine", parent, at, p.pose.angle,
                            art::parkedMachine(variant, p.pose.angle), sorting::kProps);
      o.addComponent<hy::BoxCollider>(art::parkedMachineSize(variant));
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
  // The factors apply to the full size, where 0.5 would reach the pond's edge: one of 10 by 6 m
  // gets corners at 4.4 m along x and 2.46 m along y, against half sizes of 5 and 3. The outermost
  // strip of a pond therefore does not count as water.
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * (hy::kPi / 4);
    points.push_back({std::cos(a) * size.x * 0.44f, std::sin(a) * size.y * 0.41f});
  }
  return points;
}

// The level file and the art each have their own TrolleyKind; going through this switch keeps
// their numeric values independent. Hay is also the fallback after the switch.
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

/// A field beyond the fence, `size` metres, rows along local x: green crop rows on ploughed soil,
/// or (`mown`) windrows of cut hay on stubble.
std::shared_ptr<const hy::Drawing> cropField(Vec2 size, uint64_t seed, bool mown = false) {
  auto d = std::make_shared<hy::Drawing>();
  art::Rng rng(seed);
  const auto soil = art::roundedBoxPoints({}, size, 0.8f);
  d->polygon(art::grown(soil, 0.35f), palette::kGrassDark.faded(0.6f));
  const hy::Color ground =
      mown ? palette::kHayDark.mixed(palette::kGrass, 0.35f) : palette::kDirtEdge;
  art::outlined(d->polygon(soil, ground), 0.08f);
  const hy::Color row = mown ? palette::kHay : palette::kLeaf;
  const hy::Color shine = mown ? palette::kHay.shaded(1.1f) : palette::kLeafLight;
  // Whole rows, two at least: 14 m of depth gives 8 green rows (14 / 1.6 = 8.75) or 5 windrows (14
  // / 2.4 = 5.83).
  const int rows = std::max(2, static_cast<int>(size.y / (mown ? 2.4f : 1.6f)));
  for (int r = 0; r < rows; ++r) {
    const float y = -size.y * 0.5f + (static_cast<float>(r) + 0.5f) * size.y / rows;
    d->line({{-size.x * 0.5f + 0.7f, y}, {size.x * 0.5f - 0.7f, y}}, mown ? 0.9f : 0.7f,
            row.shaded(rng.range(0.92f, 1.1f)));
    d->line({{-size.x * 0.5f + 0.9f, y + 0.12f}, {size.x * 0.5f - 0.9f, y + 0.12f}}, 0.18f, shine);
  }
  d->isStatic = true;
  return d;
}

/// A concrete apron before a dairy's buildings, `size` metres, with its expansion joints.
std::shared_ptr<const hy::Drawing> concreteApron(Vec2 size) {
  auto d = std::make_shared<hy::Drawing>();
  const hy::Color slab = palette::kTrim.shaded(0.84f);
  art::outlined(d->roundedRect({}, size, 0.3f, slab), 0.08f);
  // Joints come every 4 m from the left edge, with none in the last metre, where only a sliver of
  // slab would be left. An apron 34 m wide gets 8, from x = -13 to 15, and its last slab is 2 m
  // wide.
  for (float x = -size.x * 0.5f + 4; x < size.x * 0.5f - 1; x += 4)
    d->line({{x, -size.y * 0.5f + 0.2f}, {x, size.y * 0.5f - 0.2f}}, 0.06f, slab.shaded(0.85f));
  d->isStatic = true;
  return d;
}

/// The dashes and chevrons of a guide line along `points`, pointing on to the last point.
std::shared_ptr<const hy::Drawing> guideDrawing(const std::vector<Vec2>& points) {
  auto d = std::make_shared<hy::Drawing>();
  constexpr float kDash = 0.9f;
  constexpr float kGapLength = 0.6f;
  float carried = 0;  // metres into the dash pattern at the start of a segment
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[i + 1];
    const float len = (b - a).length();
    if (len < 1e-3f) continue;
    const Vec2 dir = (b - a) / len;
    // Starting at minus `carried` lets the pattern run on round a corner. After a first segment of
    // 2 m, 0.5 m of the 1.5 m pattern is used up, so the next starts at s = -0.5 and its first
    // piece covers 0 to 0.4, finishing the 0.9 m dash.
    for (float s = -carried; s < len; s += kDash + kGapLength) {
      const float from = std::max(0.0f, s);
      const float to = std::min(len, s + kDash);
      if (to <= from) continue;
      d->line({a + dir * from, a + dir * to}, 0.34f, palette::kGoldDark);
      d->line({a + dir * from, a + dir * to}, 0.2f, palette::kMarker);
    }
    carried = std::fmod(carried + len, kDash + kGapLength);
  }
  // Arrowheads along the way say which way the trolley goes.
  float walked = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[i + 1];
    const float len = (b - a).length();
    if (len < 1e-3f) continue;
    const Vec2 dir = (b - a) / len;
    const Vec2 side{-dir.y, dir.x};
    // Arrowheads stand 3 m apart along the whole line, not per segment: with 2 m walked, the first
    // comes 1 m in. The outer fmod turns a full 3 into 0, so the line's very start gets one as
    // well.
    for (float s = std::fmod(3 - std::fmod(walked, 3.0f), 3.0f); s < len; s += 3) {
      const Vec2 at = a + dir * s;
      hy::Shape& head = d->polygon({at + dir * 0.6f, at - dir * 0.45f + side * 0.6f,
                                    at - dir * 0.2f, at - dir * 0.45f - side * 0.6f},
                                   palette::kMarker);
      head.outline = palette::kGoldDark;
      head.outlineWidth = 0.08f;
    }
    walked += len;
  }
  d->isStatic = true;
  return d;
}

}  // namespace

// buildYardSurround lays the outer fence along this same rectangle, and the level pictures take
// their area and scale from it, so a change of size moves both.
hy::Rect yardBounds() {
  return {kHalfYard * -1.0f, kHalfYard};
}

// The tracks are function statics, so the returned reference stays valid and no call copies the
// points. Each end lies either past the grass, which stops at x = 59 and -59, or at y = -28 on the
// lane laid in buildYardSurround, so no track breaks off inside the yard. The level pictures draw
// the same points.
const YardTrack& yardTrack(YardLook look) {
  static const YardTrack farm{{{-62, -13},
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
  static const YardTrack field{
      {{-62, -9.5f}, {20, -9.5f}, {25, -7.5f}, {27, -2.5f}, {27, 5}, {30, 9}, {36, 10}, {62, 10}},
      3.4f};
  static const YardTrack lane{{{-62, 2.25f}, {20, 2.25f}, {25, 0}, {27, -5}, {27, -28}}, 3.4f};
  switch (look) {
    case YardLook::Stackyard:
      return field;
    case YardLook::Dairy:
      return lane;
    case YardLook::Farm:
    case YardLook::Pasture:
      break;
  }
  return farm;
}

// Takes the run of backed waypoints that ends the route, in driving order. With reverse flags no,
// no, yes, yes, yes it returns points 2 to 4, counted from 0. It is empty when the level asks for
// no guide, the route has fewer than two points or its last point is driven forwards.
std::vector<Vec2> guideLine(const LevelDef& level) {
  std::vector<Vec2> points;
  if (!level.spot.guide || level.route.size() < 2 || !level.route.back().reverse) return points;
  size_t first = level.route.size() - 1;
  while (first > 0 && level.route[first - 1].reverse)
    --first;
  for (size_t i = first; i < level.route.size(); ++i)
    points.push_back({level.route[i].x, level.route[i].y});
  return points;
}

art::GroundLook groundLookOf(YardLook look) {
  switch (look) {
    case YardLook::Pasture:
      return art::GroundLook::Meadow;
    case YardLook::Stackyard:
      return art::GroundLook::Stubble;
    case YardLook::Dairy:
      return art::GroundLook::Grazed;
    case YardLook::Farm:
      break;
  }
  return art::GroundLook::Farm;
}

// The bay is sized for the first trolley when the spot's tag is "Trolly" and the level has one.
// Otherwise width and length are each the largest in the catalogue, possibly from different
// tractors, so any of them fits. A margin of 0.5 adds 1 m to both. The painted lines, the trigger
// and the level picture all start from this size.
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

// Depends only on the pond's place in its list: ponds of one level get different seeds, and a
// rebuilt level gets the same ones again.
uint64_t pondSeed(size_t index) {
  return 11 + index;
}

// Builds everything under one root object. The lists in the result keep the record's order with
// one entry per record, so out.props[i] belongs to level.props[i], and likewise for water, animals
// and trolleys. The tractor is not built here.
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
  // A trigger, so vehicles drive in instead of hitting it. Each axis loses the radius at both
  // ends, hence twice the radius.
  spot.addComponent<hy::BoxCollider>(painted - Vec2{2, 2} * kProbeRadius).isTrigger = true;
  art::buildParkingSpotArt(rt, spot, painted);
  // The child is looked up by name, so this has to follow buildParkingSpotArt; under another name
  // it would be skipped without an error.
  if (GameObject* bay = spot.findChild("Bay"))
    bay->getComponent<hy::SpriteRenderer>()->isStatic = true;
  out.spot = &spot;

  for (size_t i = 0; i < level.props.size(); ++i)
    out.props.push_back(&buildProp(rt, &root, level.props[i], i));

  for (size_t i = 0; i < level.water.size(); ++i) {
    const WaterDef& w = level.water[i];
    GameObject& pond = still(rt, "Pond", &root, {w.x, w.y}, 0, art::pond({w.w, w.h}, pondSeed(i)),
                             sorting::kWater);
    // A trigger reports the contact without stopping the vehicle, so a tractor can drive into a
    // pond.
    pond.addComponent<hy::PolygonCollider>(waterOutline({w.w, w.h})).isTrigger = true;
    out.water.push_back(&pond);
  }

  for (size_t i = 0; i < level.animals.size(); ++i) {
    const AnimalDef& a = level.animals[i];
    const bool cow = a.kind == AnimalKind::Cow;
    GameObject& o = rt.createObject(cow ? "Cow" : "Sheep", &root);
    o.transform().setPositionAndRotation({a.pose.x, a.pose.y}, a.pose.angle);
    // The place counts sheep too, so cows at places 0 and 3 look alike.
    auto picture = cow ? art::cow(static_cast<int>(i % 3)) : art::sheep();
    o.setTag("Animal");
    if (a.loop) {
      // A walker's art sits on a child that sways with its steps; the body walks the loop and is
      // never shoved off it.
      rt.createObject("Art", &o).addComponent<hy::SpriteRenderer>(std::move(picture),
                                                                  sorting::kAnimals);
      o.addComponent<hy::Rigidbody>(hy::BodyType::Kinematic);
      auto& walk = o.addComponent<game::AnimalLoop>();
      // The start goes in first, since the record's loop lists only the corners after it: one loop
      // point makes a walk of two corners.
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

  if (const std::vector<Vec2> line = guideLine(level); !line.empty()) {
    // Painted under the bay, over the ground and the ponds' shores.
    out.guide = &still(rt, "GuideLine", &root, {}, 0, guideDrawing(line), sorting::kSpotGlow - 1);
  }
  return out;
}

namespace {

// Turn, look and size come from the tree's place in the list, so nothing is random: tree 8 is
// turned 8 * 47 - 360 = 16 degrees and gets look 2 and size 2.0. Adding a tree in the middle
// changes those after it.
void hedgerow(Runtime& rt, GameObject& root, std::initializer_list<Vec2> trees) {
  int n = 0;
  for (Vec2 at : trees) {
    still(rt, "Tree", &root, at, static_cast<float>(n * 47 % 360),
          art::tree(n % 3, 2.0f + 0.15f * static_cast<float>(n % 4)), sorting::kProps);
    ++n;
  }
}

void bales(Runtime& rt, GameObject& root, Vec2 at, int count) {
  for (int i = 0; i < count; ++i) {
    // Rows of three, with every second row shifted 0.6 m so its bales sit between those of the row
    // before. Bale 4 is in row 1, column 1: x = 1.25 + 0.6 = 1.85, y = 1.1.
    const Vec2 offset{1.25f * static_cast<float>(i % 3) + 0.6f * static_cast<float>(i / 3 % 2),
                      1.1f * static_cast<float>(i / 3)};
    still(rt, "RoundBale", &root, at + offset, 0, art::roundBale(), sorting::kProps);
  }
}

/// Past the fence of the tractor-parking yards: fields, the farm's big barn, hedgerow trees.
void farmScenery(Runtime& rt, GameObject& root) {
  // The yard's fence is at y = 22 and the grass ends at y = 46; this field fills 26 to 40. Scenery
  // moved out of that band would show up in the playing area or hang over the edge of the grass.
  still(rt, "Field", &root, {18, 33}, 0, cropField({30, 14}, 3), sorting::kTracks);
  still(rt, "Field", &root, {-48, 6}, 90, cropField({22, 12}, 4), sorting::kTracks);
  // Barns stand square to the yard: their drawn shadow falls to the lower right only unturned.
  still(rt, "Barn", &root, {-22, 33}, 0, art::barn({9, 14}), sorting::kProps);
  still(rt, "Barn", &root, {48, -1}, 0, art::barn({7, 10}), sorting::kProps);
  for (Vec2 at : {Vec2{-15.5f, 28.5f}, Vec2{-14.2f, 29.1f}, Vec2{-15, 30.2f}})
    still(rt, "RoundBale", &root, at, 0, art::roundBale(), sorting::kProps);
  hedgerow(rt, root,
           {{-40, 26},
            {-33, 29},
            {-6, 27},
            {0, 31},
            {5, 26.5f},
            {38, 27},
            {44, 31},
            {41, 18},
            {53, 10},
            {40, -1},
            {44, -26},
            {-40, -18},
            {-45, -8},
            {-39, -4},
            {-46, 22},
            {-10, -33},
            {14, -34},
            {28, -33}});
}

/// Past the fence of the animal-transport yards: paddocks and their fences, the livestock barn,
/// more trees.
void pastureScenery(Runtime& rt, GameObject& root) {
  // Four 20 m runs centred 20 m apart make one fence from x = -40 to 40. The uprights are 15 m
  // long about y = 30.5, so they meet it at y = 38 and stop at 23, 1 m outside the yard's fence.
  for (float x : {-30.0f, -10.0f, 10.0f, 30.0f})
    fenceRun(rt, &root, {x, 38}, 0, 20);
  for (float x : {-40.0f, 0.0f, 40.0f})
    fenceRun(rt, &root, {x, 30.5f}, 90, 15);
  still(rt, "Barn", &root, {20, 31}, 0, art::barn({12, 9}), sorting::kProps);
  still(rt, "Barn", &root, {50, 4}, 0, art::barn({8, 12}), sorting::kProps);
  bales(rt, root, {-20, 29}, 4);
  hedgerow(rt, root,
           {{-44, 26},
            {-35, 33},
            {-8, 33},
            {-3, 27.5f},
            {36, 33},
            {45, 24},
            {54, -10},
            {41, -6},
            {46, -26},
            {-41, -20},
            {-47, -4},
            {-50, 12},
            {-4, -34},
            {22, -33},
            {-26, -34},
            {8, 34}});
}

/// Past the fence of the hay yards: mown fields in windrows, a Dutch barn among stacks of
/// bales, a shed for the balers.
void stackyardScenery(Runtime& rt, GameObject& root) {
  still(rt, "Field", &root, {12, 33}, 0, cropField({40, 14}, 5, true), sorting::kTracks);
  still(rt, "Field", &root, {-49, 0}, 90, cropField({30, 12}, 6, true), sorting::kTracks);
  still(rt, "Barn", &root, {-24, 32}, 0, art::barn({12, 10}), sorting::kProps);
  still(rt, "Shed", &root, {49, -12}, 0, art::shed({8, 12}), sorting::kProps);
  bales(rt, root, {-16, 28}, 6);
  bales(rt, root, {40, 24}, 6);
  bales(rt, root, {39, -20}, 5);
  for (float x : {38.5f, 41.1f, 43.7f})
    still(rt, "SquareBale", &root, {x, -4}, 0, art::squareBale(), sorting::kProps);
  hedgerow(rt, root,
           {{-40, 26},
            {-36, 31},
            {38, 31},
            {54, 22},
            {44, -27},
            {-41, -20},
            {-45, -12},
            {-12, -33},
            {16, -34},
            {30, -33}});
}

/// Past the fence of the dairy yards: the milking parlour and the cow sheds on concrete, feed
/// silos, the grazing paddock.
void dairyScenery(Runtime& rt, GameObject& root) {
  // This apron spans y = 25.5 to 35.5 and the two sheds on it begin at 28.5, which leaves a 3 m
  // strip of concrete on the side facing the yard. Moving the sheds means moving the apron with
  // them.
  still(rt, "Apron", &root, {-14, 30.5f}, 0, concreteApron({34, 10}), sorting::kTracks);
  still(rt, "Apron", &root, {45, 2}, 0, concreteApron({12, 22}), sorting::kTracks);
  still(rt, "Shed", &root, {-24, 33}, 0, art::shed({12, 9}), sorting::kProps);
  still(rt, "Shed", &root, {-8, 33}, 0, art::shed({10, 9}), sorting::kProps);
  still(rt, "Barn", &root, {47, 5}, 0, art::barn({8, 11}), sorting::kProps);
  for (Vec2 at : {Vec2{3, 30}, Vec2{7, 30.5f}, Vec2{45, -8}})
    still(rt, "Silo", &root, at, 0, art::silo(), sorting::kProps);
  for (float x : {20.0f, 40.0f})
    fenceRun(rt, &root, {x, 38}, 0, 20);
  fenceRun(rt, &root, {11, 30.5f}, 90, 15);
  hedgerow(rt, root,
           {{-42, 24},
            {-45, 8},
            {-44, -10},
            {-40, -22},
            {30, 34},
            {54, -16},
            {44, -28},
            {-8, -34},
            {12, -33},
            {32, -33}});
}

}  // namespace

GameObject& buildYardSurround(Runtime& rt, GameObject* parent, YardLook look) {
  GameObject& root = rt.createObject("YardSurround", parent);
  const Vec2 reach = kHalfYard + Vec2{kGrassBeyond, kGrassBeyond};
  art::buildGround(rt, &root, {reach * -1.0f, reach}, 2027, groundLookOf(look));

  // The lane past the farm, and the tracks worn into the yard.
  art::buildTrack(rt, &root, {{-62, -28}, {-30, -28.5f}, {0, -27.6f}, {30, -28.4f}, {62, -28}},
                  4.2f);
  art::buildTrack(rt, &root, yardTrack(look).points, yardTrack(look).width);

  // The outer fence in runs whose end posts meet, so no corner or joint shows a double post.
  const Vec2 h = kHalfYard;
  const auto side = [&](Vec2 from, Vec2 to, int runs) {
    const Vec2 d = to - from;
    // Each run is one post longer than its share of the side, so neighbours overlap by a post, and
    // each side sticks out half a post past its corners, where it meets the next side's end post.
    // For 70 m in 10 runs: span 70.26, length 7.26, step 7, first centre 3.5 m from the corner,
    // and the fence covers -35.13 to 35.13.
    const float span = d.length() + kFenceDepth;
    const float length = (span + static_cast<float>(runs - 1) * kFenceDepth) / runs;
    const Vec2 step = d / d.length() * (length - kFenceDepth);
    const Vec2 first = from + d / d.length() * (length * 0.5f - kFenceDepth * 0.5f);
    for (int i = 0; i < runs; ++i) {
      fenceRun(rt, &root, first + step * static_cast<float>(i), hy::radToDeg(std::atan2(d.y, d.x)),
               length);
    }
  };
  // Sides are given left to right and bottom to top, so atan2 gives 0 or 90 degrees and opposite
  // sides are turned alike.
  side({-h.x, h.y}, {h.x, h.y}, 10);
  side({-h.x, -h.y}, {h.x, -h.y}, 10);
  side({-h.x, -h.y}, {-h.x, h.y}, 7);
  side({h.x, -h.y}, {h.x, h.y}, 7);

  switch (look) {
    case YardLook::Pasture:
      pastureScenery(rt, root);
      break;
    case YardLook::Stackyard:
      stackyardScenery(rt, root);
      break;
    case YardLook::Dairy:
      dairyScenery(rt, root);
      break;
    case YardLook::Farm:
      farmScenery(rt, root);
      break;
  }
  return root;
}

}  // namespace content::levels
