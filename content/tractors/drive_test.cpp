// The drive test yard.
#include "content/tractors/drive_test.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/art/animal_art.h"
#include "content/art/ground_art.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
#include "content/sounds/sound_bank.h"
#include "content/tractors/vehicle_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/OnScreenControls.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content {
namespace {

using hy::Vec2;

/// The yard's half size, metres.
constexpr Vec2 kYard{30, 20};
/// How close the two hitches must be for H to hook.
constexpr float kHookReach = 1.5f;

// Returns the new object so that callers can chain a collider onto it, which then shares the
// picture's position and angle.
hy::GameObject& prop(hy::Runtime& rt, const char* name, Vec2 at, float degrees,
                     std::shared_ptr<const hy::Drawing> picture, int order,
                     hy::GameObject* parent) {
  hy::GameObject& o = rt.createObject(name, parent);
  o.transform().setPositionAndRotation(at, degrees);
  o.addComponent<hy::SpriteRenderer>(std::move(picture), order);
  return o;
}

/// The dirt track round the yard.
std::vector<Vec2> trackPath() {
  std::vector<Vec2> track;
  // Runs to 48 inclusive, so the 49th point falls on the first again, at about (20, 0), and the
  // path closes.
  for (int i = 0; i <= 48; ++i) {
    const float a = i * (2 * hy::kPi / 48);
    track.push_back({std::cos(a) * 20, std::sin(a) * 12});
  }
  return track;
}

/// Box2D polygons take 8 points at most: an octagon inside the drawn water.
std::vector<Vec2> pondOutline() {
  std::vector<Vec2> points;
  // Stops before 8, unlike the track: the corners are distinct and the closing edge is left to the
  // polygon. They run anticlockwise from (4.8, 0) by about (3.4, 2.1) to (0, 3), 0.6 m inside the
  // half size of the 10.8 by 7.2 picture on both axes.
  for (int i = 0; i < 8; ++i) {
    const float a = i * (hy::kPi / 4);
    points.push_back({std::cos(a) * 4.8f, std::sin(a) * 3.0f});
  }
  return points;
}

/// Shows the hook button while the tractor's hitch is within reach of the loose trolley's ring.
class HookPrompt : public hy::Copyable<HookPrompt> {
 public:
  hy::Ref<vehicle::VehicleController> tractor;
  hy::Ref<vehicle::Trailer> trolley;
  hy::Ref<hy::GameObject> button;

  /// Within reach and not yet hooked.
  bool inReach() const {
    const vehicle::VehicleController* v = tractor.get();
    const vehicle::Trailer* t = trolley.get();
    // A missing tractor or trolley counts as out of reach, so callers that got true may use both
    // references without checking them again.
    if (!v || !t || t->isAttached()) return false;
    // The trolley's hitch point is in its own space, so it has to be brought into the world before
    // it can be measured against the tractor's hitch.
    const Vec2 ring = t->transform().transformPoint(t->hitchPoint);
    return (v->hitchWorld() - ring).length() <= kHookReach;
  }

 protected:
  void update() override {
    hy::GameObject* b = button.get();
    if (!b) return;
    const bool show = inReach();
    if (b->activeSelf() != show) b->setActive(show);
  }
};

void fence(hy::Runtime& rt, Vec2 from, Vec2 to, hy::GameObject* parent) {
  const Vec2 d = to - from;
  const float len = d.length();
  // The box is centred on the midpoint with its long side along local x, turned to the direction
  // of the run: (12, -8) to (12, 2) gives a 10 m fence at (12, -3), turned 90 degrees.
  hy::GameObject& f = prop(rt, "Fence", (from + to) * 0.5f, hy::radToDeg(std::atan2(d.y, d.x)),
                           art::fenceSegment(len), sorting::kProps, parent);
  f.addComponent<hy::BoxCollider>(Vec2{len, 0.2f});
}

}  // namespace

void buildDriveTest(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  // The ground reaches 1.3 times the yard's half size, to 39 by 26 m, so grass carries on beyond
  // the fences.
  art::buildGround(rt, nullptr, {kYard * -1.3f, kYard * 1.3f}, 7);
  prop(rt, "Track", {}, 0, art::dirtTrack(trackPath(), 3.6f), sorting::kTracks, nullptr);

  hy::GameObject& props = rt.createObject("Props");
  const Vec2 c[4] = {
      {-kYard.x, -kYard.y}, {kYard.x, -kYard.y}, {kYard.x, kYard.y}, {-kYard.x, kYard.y}};
  // The modulo closes the ring: the last side joins corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i)
    fence(rt, c[i], c[(i + 1) % 4], &props);
  fence(rt, {-8, 4}, {8, 4}, &props);  // a fence in the middle to drive round
  fence(rt, {12, -8}, {12, 2}, &props);

  // The first three bales form a tight stack: their centres are about 1.4 m apart and their radii
  // 0.6 m, so the colliders start with a gap of about 0.2 m instead of overlapping.
  for (Vec2 at : {Vec2{-14, 8}, Vec2{-12.6f, 8}, Vec2{-13.3f, 9.2f}, Vec2{16, 12}}) {
    prop(rt, "RoundBale", at, 0, art::roundBale(), sorting::kProps, &props)
        .addComponent<hy::CircleCollider>(0.6f);
  }
  for (Vec2 at : {Vec2{4, -12}, Vec2{5.4f, -12}, Vec2{-20, -6}}) {
    prop(rt, "SquareBale", at, 0, art::squareBale(), sorting::kProps, &props)
        .addComponent<hy::BoxCollider>(Vec2{1.2f, 2.4f});
  }
  hy::GameObject& pond =
      prop(rt, "Pond", {18, -12}, 0, art::pond({10.8f, 7.2f}, 3), sorting::kWater, &props);
  // A trigger reports overlap without blocking, so vehicles can drive into the water.
  pond.addComponent<hy::PolygonCollider>(pondOutline()).isTrigger = true;
  hy::GameObject& bay = rt.createObject("ParkingBay", &props);
  bay.transform().setPosition({-22, 12});
  art::buildParkingSpotArt(rt, bay);
  prop(rt, "Barn", {-22, -10}, 0, art::barn({8, 12}), sorting::kProps, &props)
      .addComponent<hy::BoxCollider>(Vec2{8, 12});
  for (Vec2 at : {Vec2{26, 16}, Vec2{-27, 2}, Vec2{24, -2}}) {
    // Masking picks a tree shape from 0 to 3 even for a negative x, where a remainder could be
    // negative: 26 gives 2, -27 gives 1 and 24 gives 0.
    prop(rt, "Tree", at, 0, art::tree(static_cast<int>(at.x) & 3), sorting::kProps, &props)
        .addComponent<hy::CircleCollider>(0.5f);
  }

  // Unlike the props above, the cow gets a body with mass, so a vehicle can push it.
  hy::GameObject& cow = prop(rt, "Cow", {-6, -10}, 30, art::cow(), sorting::kAnimals, nullptr);
  cow.setTag("Animal");
  auto& cowBody = cow.addComponent<hy::Rigidbody>();
  cowBody.mass = 500;
  cowBody.linearDamping = 3;  // it shuffles aside when nudged, it does not slide away
  cowBody.angularDamping = 3;
  cow.addComponent<hy::BoxCollider>(Vec2{0.9f, 2});

  // Built before the tractor, which takes the canvas as its controls, and before the prompt, which
  // needs the hook button.
  const vehicle::OnScreenControls onScreen = vehicle::buildOnScreenControls(rt);
  hy::GameObject& tractor = buildTractor(rt, 0, {-4, -4}, 0, onScreen.canvas);
  hy::GameObject& trolley = buildTrolley(rt, {6, -4}, 0);
  // The prompt sits on the canvas and not on the button: hiding the button must not switch off the
  // object that has to show it again.
  auto& prompt = onScreen.canvas->addComponent<HookPrompt>();
  prompt.tractor = tractor.getComponent<vehicle::VehicleController>();
  prompt.trolley = trolley.getComponent<vehicle::Trailer>();
  prompt.button = &onScreen.hookButton->gameObject();
  // The callback holds a checked reference, not the local one, so a press after the prompt is gone
  // does nothing.
  hy::Ref<HookPrompt> promptRef = &prompt;
  onScreen.controls->onHook = [promptRef] {
    HookPrompt* p = promptRef.get();
    // Reach is tested again here because the hook key can call this while the button is hidden.
    if (!p || !p->inReach()) return;
    // The receiver is found by this text, so renaming its method without changing the string would
    // not be caught by the compiler.
    p->trolley->gameObject().sendMessage("AttachTrailer", p->tractor.get());
    hy::Log::info("trolley hooked");
  };

  hy::GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<hy::Camera>().orthographicSize = 9;
  cam.addComponent<vehicle::FollowCamera>().target = &tractor;
}

}  // namespace content
