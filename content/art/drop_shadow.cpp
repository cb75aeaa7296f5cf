// A shadow that stays to the lower right of its parent.
#include "content/art/drop_shadow.h"

#include "engine/core/game_object.h"

namespace content::art {

void DropShadow::follow() {
  const hy::GameObject* parent = gameObject().parent();
  if (!parent) return;
  transform().setPosition(parent->transform().position() + offset);
}

}  // namespace content::art
