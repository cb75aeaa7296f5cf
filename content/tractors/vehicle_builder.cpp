// Tractors and trolleys with placeholder pictures.
#include "content/tractors/vehicle_builder.h"

#include <memory>

#include "content/sounds/sound_bank.h"
#include "content/tractors/tractor_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/drawing.h"
#include "engine/render/sprite_renderer.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content {
namespace {

using hy::Color;
using hy::Vec2;

constexpr Color kTyre = Color::hex(0x37474F);
constexpr Color kShadow = Color::hex(0x1B2A10, 70);
constexpr Color kRoof = Color::hex(0xECEFF1);
constexpr Color kMetal = Color::hex(0x78909C);

float rearAxleOf(const TractorSpec& t) {
  return -wheelbaseOf(t) * 0.45f;
}
float frontAxleOf(const TractorSpec& t) {
  return wheelbaseOf(t) * 0.55f;
}

std::shared_ptr<hy::Drawing> tractorPicture(const TractorSpec& t) {
  auto d = std::make_shared<hy::Drawing>();
  const Color paint = Color::hex(t.colour);
  const Color edge = paint.shaded(0.6f);
  const float w = t.size.x;
  const float l = t.size.y;
  const float rear = rearAxleOf(t);
  d->roundedRect({0.15f, -0.15f}, {w, l}, 0.4f, kShadow);
  // Big rear wheels with treads, under the fenders.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{side * (w / 2 - 0.32f), rear};
    d->roundedRect(at, {0.62f, 1.45f}, 0.12f, kTyre).outlineWidth = 0;
    for (int i = -3; i <= 3; ++i) {
      d->rect(at + Vec2{0, i * 0.19f}, {0.62f, 0.06f}, kTyre.shaded(0.7f));
    }
  }
  const size_t first = d->shapes.size();
  d->roundedRect({0, -0.05f * l}, {w * 0.42f, l * 0.86f}, 0.2f, paint.shaded(0.85f));  // chassis
  d->roundedRect({0, l * 0.2f}, {w * 0.5f, l * 0.5f}, 0.25f, paint);                   // hood
  for (float side : {-1.0f, 1.0f}) {
    d->roundedRect({side * (w / 2 - 0.32f), rear}, {0.7f, 1.2f}, 0.2f, paint);  // fenders
  }
  d->roundedRect({0, rear + 0.25f}, {w * 0.62f, 1.3f}, 0.2f, kRoof);  // cabin roof
  d->outlineFrom(first, edge, 0.08f);
  d->rect({0, l * 0.28f}, {w * 0.08f, l * 0.3f}, paint.shaded(1.15f));  // hood ridge
  d->circle({0.12f * w, l * 0.36f}, 0.07f, Color::hex(0x455A64));       // exhaust
  for (float side : {-1.0f, 1.0f}) {
    d->circle({side * w * 0.18f, l * 0.44f}, 0.1f, Color::hex(0xFFF59D));  // headlights
  }
  d->rect({0, -l / 2 - 0.05f}, {0.3f, 0.35f}, kMetal);  // hitch
  if (t.model >= 2) {
    d->rect({0, l * 0.02f}, {w * 0.7f, 0.12f}, paint.shaded(0.7f));  // the big ones: a front bar
  }
  return d;
}

std::shared_ptr<hy::Drawing> wheelPicture(Vec2 size) {
  auto d = std::make_shared<hy::Drawing>();
  d->roundedRect({}, size, 0.08f, kTyre);
  for (int i = -1; i <= 1; ++i)
    d->rect({0, i * size.y * 0.28f}, {size.x, 0.05f}, kTyre.shaded(0.7f));
  return d;
}

std::shared_ptr<hy::Drawing> trolleyPicture() {
  auto d = std::make_shared<hy::Drawing>();
  const Vec2 s = kTrolleySize;
  const Color wood = Color::hex(0x8D6E63);
  d->roundedRect({0.15f, -0.15f}, s, 0.15f, kShadow);
  d->line({{0, s.y / 2}, {0, s.y / 2 + kDrawbarLength}}, 0.14f, kMetal);  // drawbar
  d->circle({0, s.y / 2 + kDrawbarLength}, 0.14f, kMetal.shaded(0.8f));
  for (float side : {-1.0f, 1.0f}) {
    d->roundedRect({side * (s.x / 2 - 0.05f), -0.2f}, {0.35f, 0.95f}, 0.08f, kTyre);
  }
  const size_t first = d->shapes.size();
  d->roundedRect({}, s, 0.12f, wood);
  d->roundedRect({}, s - Vec2{0.35f, 0.35f}, 0.08f, wood.shaded(1.12f));
  d->outlineFrom(first, Color::hex(0x6D4C41).shaded(0.8f), 0.07f);
  for (int i = -2; i <= 2; ++i) {
    d->rect({0, i * 0.62f}, {s.x - 0.35f, 0.05f}, Color::hex(0x6D4C41));  // planks
  }
  return d;
}

hy::GameObject& probe(hy::Runtime& rt, hy::GameObject& parent, const char* name, float y,
                      const char* tag) {
  hy::GameObject& p = rt.createObject(name, &parent);
  p.setTag(tag);
  p.transform().setLocalPosition({0, y});
  p.addComponent<hy::CircleCollider>(kProbeRadius).isTrigger = true;
  return p;
}

}  // namespace

void applySpec(hy::GameObject& tractor, const TractorSpec& t) {
  auto* v = tractor.getComponent<vehicle::VehicleController>();
  if (!v) return;
  v->topSpeed = t.topSpeed;
  v->reverseSpeed = t.reverseSpeed;
  v->driveForce = driveForceOf(t);
  v->brakeDeceleration = t.brakes;
  v->steerLock = t.steerLock;
  v->frontAxle = frontAxleOf(t);
  v->rearAxle = rearAxleOf(t);
  v->hitchPoint = {0, -t.size.y / 2 - 0.2f};
  if (auto* rb = tractor.getComponent<hy::Rigidbody>()) rb->mass = t.mass;
}

hy::GameObject& buildTractor(hy::Runtime& rt, int index, Vec2 position, float degrees,
                             hy::GameObject* controls, hy::GameObject* parent) {
  const TractorSpec& t = tractorAt(index);
  hy::GameObject& root = rt.createObject(std::string(t.name), parent);
  root.setTag("MyTractor");
  root.transform().setPositionAndRotation(position, degrees);
  auto& body = root.addComponent<hy::Rigidbody>();
  body.bullet = true;
  body.angularDamping = 0.5f;
  root.addComponent<hy::BoxCollider>(t.size - Vec2{0.1f, 0.1f});
  root.addComponent<hy::SpriteRenderer>(tractorPicture(t), 10);
  auto& v = root.addComponent<vehicle::VehicleController>();
  applySpec(root, t);
  v.controls = controls;
  v.engineIdleClip = sounds::engineIdle();
  v.engineHighClip = sounds::engineHigh();

  probe(rt, root, "FrontProbe", t.size.y / 2 - kProbeRadius, "TractorProbe");
  probe(rt, root, "RearProbe", -t.size.y / 2 + kProbeRadius, "TractorProbe");
  const auto wheel = wheelPicture({0.34f, 0.8f});
  for (float side : {-1.0f, 1.0f}) {
    hy::GameObject& w = rt.createObject(side < 0 ? "FrontWheelL" : "FrontWheelR", &root);
    w.transform().setLocalPosition({side * (t.size.x * 0.5f - 0.3f), v.frontAxle});
    w.addComponent<hy::SpriteRenderer>(wheel, 9);
    v.frontWheels.push_back(&w);
  }
  hy::GameObject& hitch = rt.createObject("Hitch", &root);
  hitch.transform().setLocalPosition(v.hitchPoint);
  return root;
}

hy::GameObject& buildTrolley(hy::Runtime& rt, Vec2 position, float degrees,
                             hy::GameObject* parent) {
  hy::GameObject& root = rt.createObject("Trolley", parent);
  root.transform().setPositionAndRotation(position, degrees);
  auto& body = root.addComponent<hy::Rigidbody>();
  body.mass = kTrolleyMass;
  body.bullet = true;
  body.angularDamping = 0.5f;
  root.addComponent<hy::BoxCollider>(kTrolleySize);
  root.addComponent<hy::SpriteRenderer>(trolleyPicture(), 8);
  auto& trailer = root.addComponent<vehicle::Trailer>();
  trailer.hitchPoint = {0, kTrolleySize.y / 2 + kDrawbarLength};
  trailer.axle = -0.2f;
  probe(rt, root, "FrontProbe", kTrolleySize.y / 2 - kProbeRadius, "Trolly");
  probe(rt, root, "RearProbe", -kTrolleySize.y / 2 + kProbeRadius, "Trolly");
  hy::GameObject& hitch = rt.createObject("Hitch", &root);
  hitch.transform().setLocalPosition(trailer.hitchPoint);
  return root;
}

}  // namespace content
