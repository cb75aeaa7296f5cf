// Orthographic camera conversions.
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace hy {

// Picks the camera that draws the scene and converts between world metres and screen pixels, with
// the camera's object at the middle of the screen. Each conversion reads the Screen service
// afresh, or takes a default Screen when there is none, and gets its scale from pixelsPerMetre.
Screen screenOf(const Runtime& runtime) {
  if (const Screen* s = runtime.service<Screen>()) return *s;
  return {};
}

Camera* Camera::main(const Runtime& runtime) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  runtime.walk(false, [&](GameObject& o) {
    for (Camera* c : o.getComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (!first) first = c;
      if (o.tag() == "MainCamera") {
        tagged = c;
        return false;
      }
    }
    return true;
  });
  return tagged ? tagged : first;
}

Screen Camera::screen() const {
  return screenOf(runtime());
}

float Camera::pixelsPerMetre() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view. At size
  // 9, a screen 1080 pixels high gives 1080 / 18 = 60.
  const float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(screen().height) / (2 * size);
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const Screen s = screen();
  const Vec2 centre{s.width * 0.5f, s.height * 0.5f};
  return centre + (world - transform().position()) * pixelsPerMetre();
}

Vec2 Camera::screenToWorld(Vec2 screenPoint) const {
  const Screen s = screen();
  const Vec2 centre{s.width * 0.5f, s.height * 0.5f};
  return transform().position() + (screenPoint - centre) / pixelsPerMetre();
}

Affine Camera::worldToScreenMap() const {
  const Screen s = screen();
  const float k = pixelsPerMetre();
  const Vec2 at = transform().position();
  // worldToScreen multiplied out, so the two must change together.
  return {k, 0, 0, k, s.width * 0.5f - at.x * k, s.height * 0.5f - at.y * k};
}

}  // namespace hy
