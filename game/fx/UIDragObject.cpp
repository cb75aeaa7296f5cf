// Pointer dragging and the clamp box.
#include "game/fx/UIDragObject.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace game {

void UIDragObject::onPointerDrag(const hy::DragInfo& info) {
  const hy::Collider* collider = gameObject().getComponent<hy::Collider>();
  if (!collider || !collider->enabled()) return;
  const hy::Camera* camera = hy::Camera::main(runtime());
  if (!camera) return;
  hy::Vec2 p = camera->screenToWorld(info.screenPosition);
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
