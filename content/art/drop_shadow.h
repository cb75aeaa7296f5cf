// Keeps a shadow child at a fixed world offset from its parent, so a vehicle's shadow falls to
// the lower right whichever way the vehicle faces.
#pragma once

#include "content/art/art_style.h"
#include "engine/core/component.h"

namespace content::art {

class DropShadow : public hy::Copyable<DropShadow> {
 public:
  DropShadow() = default;
  explicit DropShadow(hy::Vec2 worldOffset) : offset(worldOffset) {}

  /// Where the shadow sits from its parent's origin, in world metres.
  hy::Vec2 offset = kShadowOffset;

  /// Moves the shadow now (the builders call it so the first frame is right).
  void follow();

 protected:
  void update() override { follow(); }
};

}  // namespace content::art
