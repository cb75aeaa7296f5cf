// The drive test yard.
#include "content/tractors/drive_test.h"

#include <cmath>
#include <memory>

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

using hy::Color;
using hy::Vec2;

constexpr Color kShadow = Color::hex(0x1B2A10, 70);
/// The yard's half size, metres.
constexpr Vec2 kYard{30, 20};
/// How close the two hitches must be for H to hook.
constexpr float kHookReach = 1.5f;

hy::GameObject& prop(hy::Runtime& rt, const char* name, Vec2 at, float degrees,
                     std::shared_ptr<const hy::Drawing> picture, int order,
                     hy::GameObject* parent) {
  hy::GameObject& o = rt.createObject(name, parent);
  o.transform().setPositionAndRotation(at, degrees);
  o.addComponent<hy::SpriteRenderer>(std::move(picture), order);
  return o;
}

std::shared_ptr<hy::Drawing> ground() {
  auto d = std::make_shared<hy::Drawing>();
  d->rect({}, kYard * 2.6f, Color::hex(0x7CB342));
  for (int i = 0; i < 14; ++i) {
    const float a = i * 2.399f;
    d->ellipse({std::cos(a) * (6 + i * 2.1f), std::sin(a) * (4 + i * 1.3f)},
               {5 + (i % 3) * 2.0f, 3 + (i % 2) * 1.5f}, Color::hex(0x8BC34A), i * 23.0f);
  }
  // A dirt track round the yard.
  std::vector<Vec2> track;
  for (int i = 0; i <= 48; ++i) {
    const float a = i * (2 * hy::kPi / 48);
    track.push_back({std::cos(a) * 20, std::sin(a) * 12});
  }
  d->line(track, 4.2f, Color::hex(0xB08850));
  d->line(track, 3.4f, Color::hex(0xC8A165));
  return d;
}

std::shared_ptr<hy::Drawing> fencePicture(float length) {
  auto d = std::make_shared<hy::Drawing>();
  const Color wood = Color::hex(0x8D6E63);
  const Color dark = Color::hex(0x6D4C41);
  d->rect({0.08f, -0.08f}, {length, 0.25f}, kShadow);
  d->rect({}, {length, 0.12f}, wood).outlineWidth = 0;
  const int posts = std::max(2, static_cast<int>(length / 2.5f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float x = -length / 2 + length * i / (posts - 1);
    d->rect({x, 0}, {0.28f, 0.28f}, dark);
  }
  return d;
}

std::shared_ptr<hy::Drawing> roundBale() {
  auto d = std::make_shared<hy::Drawing>();
  d->circle({0.1f, -0.1f}, 0.62f, kShadow);
  d->circle({}, 0.6f, Color::hex(0xF2C94C)).outline = Color::hex(0xD9A93A);
  d->shapes.back().outlineWidth = 0.07f;
  d->circle({}, 0.38f, Color::hex(0xD9A93A).withAlpha(140));
  d->circle({}, 0.16f, Color::hex(0xD9A93A));
  return d;
}

std::shared_ptr<hy::Drawing> squareBale() {
  auto d = std::make_shared<hy::Drawing>();
  d->rect({0.1f, -0.1f}, {1.2f, 2.4f}, kShadow);
  auto& s = d->roundedRect({}, {1.2f, 2.4f}, 0.1f, Color::hex(0xF2C94C));
  s.outline = Color::hex(0xD9A93A);
  s.outlineWidth = 0.07f;
  for (float y : {-0.6f, 0.6f})
    d->rect({0, y}, {1.2f, 0.06f}, Color::hex(0xB08850));
  return d;
}

/// Box2D polygons take 8 points at most: an octagon inside the drawn water.
std::vector<Vec2> pondOutline() {
  std::vector<Vec2> points;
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
    if (!v || !t || t->isAttached()) return false;
    const Vec2 ring = t->transform().transformPoint(t->hitchPoint);
    return (v->hitchWorld() - ring).length() <= kHookReach;
  }

 protected:
  void update() override {
    hy::GameObject* b = button.get();
    if (b && b->activeSelf() != inReach()) b->setActive(inReach());
  }
};

std::shared_ptr<hy::Drawing> pondPicture() {
  auto d = std::make_shared<hy::Drawing>();
  d->ellipse({}, {5.4f, 3.6f}, Color::hex(0xB3E5FC));
  d->ellipse({}, {5, 3.2f}, Color::hex(0x4FC3F7));
  d->ellipse({-1.2f, 0.8f}, {1.4f, 0.5f}, Color::hex(0xB3E5FC).withAlpha(120), 15);
  return d;
}

std::shared_ptr<hy::Drawing> cowPicture() {
  auto d = std::make_shared<hy::Drawing>();
  const Color white = Color::hex(0xF5F5F5);
  const Color patch = Color::hex(0x4E342E);
  d->ellipse({0.1f, -0.1f}, {0.5f, 1.05f}, kShadow);
  auto& body = d->ellipse({}, {0.45f, 0.85f}, white);
  body.outline = Color::hex(0x9E9E9E);
  body.outlineWidth = 0.05f;
  d->ellipse({0.15f, 0.2f}, {0.18f, 0.28f}, patch, 20);
  d->ellipse({-0.18f, -0.35f}, {0.15f, 0.22f}, patch, -15);
  d->ellipse({0, 0.95f}, {0.25f, 0.3f}, white).outline = Color::hex(0x9E9E9E);
  d->shapes.back().outlineWidth = 0.05f;
  d->ellipse({0, 1.15f}, {0.18f, 0.1f}, Color::hex(0xF8BBD0));  // nose
  for (float side : {-1.0f, 1.0f})
    d->ellipse({side * 0.27f, 0.95f}, {0.1f, 0.05f}, patch);
  d->line({{0, -0.85f}, {0.05f, -1.0f}}, 0.05f, patch);  // tail
  return d;
}

std::shared_ptr<hy::Drawing> bayPicture() {
  auto d = std::make_shared<hy::Drawing>();
  d->rect({}, {3.2f, 5.5f}, Color::hex(0x00E676, 50));
  const Color dash = Color::hex(0xECEFF1);
  for (int i = 0; i < 6; ++i) {
    const float y = -2.75f + 0.3f + i * 0.95f;
    d->rect({-1.6f, y}, {0.12f, 0.55f}, dash);
    d->rect({1.6f, y}, {0.12f, 0.55f}, dash);
  }
  d->rect({0, 2.75f}, {3.2f, 0.12f}, dash);
  return d;
}

void fence(hy::Runtime& rt, Vec2 from, Vec2 to, hy::GameObject* parent) {
  const Vec2 d = to - from;
  const float len = d.length();
  hy::GameObject& f = prop(rt, "Fence", (from + to) * 0.5f, hy::radToDeg(std::atan2(d.y, d.x)),
                           fencePicture(len), 3, parent);
  f.addComponent<hy::BoxCollider>(Vec2{len, 0.2f});
}

}  // namespace

void buildDriveTest(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  prop(rt, "Ground", {}, 0, ground(), -100, nullptr);

  hy::GameObject& props = rt.createObject("Props");
  const Vec2 c[4] = {
      {-kYard.x, -kYard.y}, {kYard.x, -kYard.y}, {kYard.x, kYard.y}, {-kYard.x, kYard.y}};
  for (int i = 0; i < 4; ++i)
    fence(rt, c[i], c[(i + 1) % 4], &props);
  fence(rt, {-8, 4}, {8, 4}, &props);  // a fence in the middle to drive round
  fence(rt, {12, -8}, {12, 2}, &props);

  for (Vec2 at : {Vec2{-14, 8}, Vec2{-12.6f, 8}, Vec2{-13.3f, 9.2f}, Vec2{16, 12}}) {
    prop(rt, "RoundBale", at, 0, roundBale(), 4, &props).addComponent<hy::CircleCollider>(0.6f);
  }
  for (Vec2 at : {Vec2{4, -12}, Vec2{5.4f, -12}, Vec2{-20, -6}}) {
    prop(rt, "SquareBale", at, 0, squareBale(), 4, &props)
        .addComponent<hy::BoxCollider>(Vec2{1.2f, 2.4f});
  }
  hy::GameObject& pond = prop(rt, "Pond", {18, -12}, 0, pondPicture(), -50, &props);
  pond.addComponent<hy::PolygonCollider>(pondOutline()).isTrigger = true;
  prop(rt, "ParkingBay", {-22, 12}, 0, bayPicture(), -40, &props);

  hy::GameObject& cow = prop(rt, "Cow", {-6, -10}, 30, cowPicture(), 6, nullptr);
  cow.setTag("Animal");
  auto& cowBody = cow.addComponent<hy::Rigidbody>();
  cowBody.mass = 500;
  cowBody.linearDamping = 3;  // it shuffles aside when nudged, it does not slide away
  cowBody.angularDamping = 3;
  cow.addComponent<hy::BoxCollider>(Vec2{0.9f, 2});

  const vehicle::OnScreenControls onScreen = vehicle::buildOnScreenControls(rt);
  hy::GameObject& tractor = buildTractor(rt, 0, {-4, -4}, 0, onScreen.canvas);
  hy::GameObject& trolley = buildTrolley(rt, {6, -4}, 0);
  auto& prompt = onScreen.canvas->addComponent<HookPrompt>();
  prompt.tractor = tractor.getComponent<vehicle::VehicleController>();
  prompt.trolley = trolley.getComponent<vehicle::Trailer>();
  prompt.button = &onScreen.hookButton->gameObject();
  hy::Ref<HookPrompt> promptRef = &prompt;
  onScreen.controls->onHook = [promptRef] {
    HookPrompt* p = promptRef.get();
    if (!p || !p->inReach()) return;
    p->trolley->gameObject().sendMessage("AttachTrailer", p->tractor.get());
    hy::Log::info("trolley hooked");
  };

  hy::GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<hy::Camera>().orthographicSize = 9;
  cam.addComponent<vehicle::FollowCamera>().target = &tractor;
}

}  // namespace content
