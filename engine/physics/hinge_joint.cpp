// HingeJoint: the component side of a Box2D revolute joint.
#include "engine/physics/hinge_joint.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/physics_system.h"

namespace hy {

// Registers the hinge while it is enabled and reads the Box2D joint that the system makes for it.
// A copy takes the settings but not system_ or joint_, so it gets a joint of its own once enabled.
// The getters allow for a null joint_, since destroying either body clears it.
HingeJoint::HingeJoint(const HingeJoint& other)
    : Copyable<HingeJoint>(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      connectedAnchor(other.connectedAnchor),
      referenceAngle(other.referenceAngle),
      useLimits(other.useLimits),
      lowerAngle(other.lowerAngle),
      upperAngle(other.upperAngle),
      friction(other.friction),
      enableCollision(other.enableCollision) {}

void HingeJoint::onEnable() {
  if (PhysicsSystem* ps = PhysicsSystem::of(runtime())) ps->add(*this);
}

void HingeJoint::onDisable() {
  if (system_) system_->remove(*this);
}

float HingeJoint::anchorSeparation() const {
  if (!joint_) return -1;
  return (joint_->GetAnchorA() - joint_->GetAnchorB()).Length();
}

float HingeJoint::jointAngle() const {
  if (!joint_) return 0;
  // The cast holds because makeJoint creates revolute joints only.
  return radToDeg(static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle());
}

}  // namespace hy
