// Drivable tractors and trolleys: bodies, colliders, probes and controllers under their art.
#include "content/tractors/vehicle_builder.h"

#include <string>

#include "content/art/tractor_art.h"
#include "content/sounds/sound_bank.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/trolley_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/Trailer.h"
#include "vehicle/VehicleController.h"

namespace content {
namespace {

using hy::Vec2;

// Probes are children placed at half the footprint along each corner's signs, so they travel and
// turn with the vehicle. A 2.2 by 3.6 m tractor has its front left probe at (-1.1, 1.8). They are
// triggers, so they sense bays without bumping into anything.
void cornerProbes(hy::Runtime& rt, hy::GameObject& parent, Vec2 footprint, const char* tag) {
  for (const ProbeCorner& c : kProbeCorners) {
    hy::GameObject& p = rt.createObject(c.name, &parent);
    p.setTag(tag);
    p.transform().setLocalPosition({c.side.x * footprint.x / 2, c.side.y * footprint.y / 2});
    p.addComponent<hy::CircleCollider>(kProbeRadius).isTrigger = true;
  }
}

}  // namespace

// Changes handling only: art, collider and probes keep the size they were built with. Without a
// controller it returns early and leaves the mass alone too.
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
  // Hitch and axles are read from the same drawings the art uses, so the physics agrees with what
  // is seen.
  v->hitchPoint = art::tractorDrawings(artStyleOf(t)).hitchPoint;
  if (auto* rb = tractor.getComponent<hy::Rigidbody>()) rb->mass = t.mass;
}

hy::GameObject& buildTractor(hy::Runtime& rt, int index, Vec2 position, float degrees,
                             hy::GameObject* controls, hy::GameObject* parent,
                             AddController addController) {
  // Its controller makes its sound sources from the clips set below when it wakes: at the end
  // of this build when the tractor is built in play, with the scene's build when it is built
  // with a scene.
  hy::Runtime::Build build(rt);
  const TractorSpec& t = tractorAt(index);
  hy::GameObject& root = rt.createObject(std::string(t.name), parent);
  root.setTag("MyTractor");
  root.transform().setPositionAndRotation(position, degrees);
  auto& body = root.addComponent<hy::Rigidbody>();
  body.bullet = true;
  body.angularDamping = 0.5f;
  // The box is 5 cm smaller than the body on each side, while the probes below still use the full
  // size.
  root.addComponent<hy::BoxCollider>(t.size - Vec2{0.1f, 0.1f});
  const art::TractorParts parts = art::buildTractorArt(rt, root, artStyleOf(t));
  // A custom function must attach its controller to this root, since applySpec looks it up there
  // and would otherwise skip the handling.
  vehicle::VehicleController& v =
      addController ? addController(root) : root.addComponent<vehicle::VehicleController>();
  // Has to follow both the body and the controller, as it writes to each.
  applySpec(root, t);
  v.controls = controls;
  v.engineIdleClip = sounds::engineIdle();
  v.engineLoadClip = sounds::engineLoad();
  v.reverseBeepClip = sounds::reverseBeep();
  v.crashClip = sounds::crashSound();

  cornerProbes(rt, root, t.size, "TractorProbe");
  v.frontWheels = {parts.wheelFrontLeft, parts.wheelFrontRight};
  return root;
}

hy::GameObject& buildTrolley(hy::Runtime& rt, Vec2 position, float degrees, hy::GameObject* parent,
                             art::TrolleyKind kind) {
  // A kind that is not in the table gets the first entry, the livestock trailer.
  const TrolleySpec& t = trolleyOf(kind);
  hy::GameObject& root = rt.createObject("Trolley", parent);
  root.transform().setPositionAndRotation(position, degrees);
  auto& body = root.addComponent<hy::Rigidbody>();
  body.mass = t.mass;
  body.bullet = true;
  body.angularDamping = 0.5f;
  // Covers the body alone; the drawbar reaches ahead of this box to the ring.
  root.addComponent<hy::BoxCollider>(t.size);
  art::buildTrolleyArt(rt, root, artStyleOf(t));
  auto& trailer = root.addComponent<vehicle::Trailer>();
  // The ring comes from the same style the art is built with, so hooking happens where the ring is
  // drawn.
  trailer.hitchPoint = ringOf(t);
  trailer.axle = t.axle;
  trailer.grip = t.grip;
  trailer.brakesWithTractor = t.brakesWithTractor;
  // The tag is spelled this way on purpose of matching: any code that compares it needs the
  // identical text.
  cornerProbes(rt, root, t.size, "Trolly");
  return root;
}

}  // namespace content
