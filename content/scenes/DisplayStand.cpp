// The shop's turntable.
#include "content/scenes/DisplayStand.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace content {

// Advances the angle by the frame's scaled time and wraps it, so 359.8 plus 0.4 becomes 0.2.
void DisplayStand::update() {
  const float turned = transform().rotation() + degreesPerSecond * runtime().time().deltaTime();
  transform().setRotation(std::fmod(turned, 360.0f));
}

}  // namespace content
