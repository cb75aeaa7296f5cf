// Pointer dragging and the clamp box.
#include "game/fx/UIDragObject.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void UIDragObject::onPointerDrag(const hy::DragInfo& info) {
  const hy::Collider* collider = gameObject().getComponent<hy::Collider>();
  if (!collider || !collider->enabled()) return;
  // The drag arrives with its point already taken through the main camera.
  hy::Vec2 p = info.worldPosition;
  if (UseOffset) p += offset;
  transform().setPosition(p);
}

void UIDragObject::update() {
  if (!isClamped) return;
  hy::Vec2 p = transform().localPosition();
  switch (clampType) {
    case ClampType::X:
      p.x = std::clamp(p.x, Min_X, Max_X);
      break;
    case ClampType::Y:
      p.y = std::clamp(p.y, Min_Y, Max_Y);
      break;
    case ClampType::XY:
      p.x = std::clamp(p.x, Min_X, Max_X);
      p.y = std::clamp(p.y, Min_Y, Max_Y);
      break;
    default:
      return;  // any other value leaves the object alone
  }
  transform().setLocalPosition(p);
}

}  // namespace game
