// The camera glide: position and size lerped at 0.8 per second of scaled time.
#include "game/fx/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

namespace {

/// 0.04 × 20: the glide's progress per second of scaled time.
constexpr float kRatePerSecond = 0.04f * 20;

/// Closer than this counts as the same point (positions are a few hundred metres at most).
constexpr float kSamePointSquared = 1e-10f;

/// Exact at both ends, so a finished glide lands on its target.
float lerpClamped(float a, float b, float fraction) {
  return std::lerp(a, b, std::clamp(fraction, 0.0f, 1.0f));
}

bool samePoint(hy::Vec2 a, hy::Vec2 b) {
  const hy::Vec2 d = a - b;
  return d.dot(d) < kSamePointSquared;
}

}  // namespace

void CameraZoom::ZoomIn() {
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  t = 0;
  doZoomIn = false;
}

void CameraZoom::start() {
  cache_camera = gameObject().getComponent<hy::Camera>();
  initialvalue = cache_camera->orthographicSize;
  initialPos = transform().position();
  init_ortho = initialvalue;
}

void CameraZoom::update() {
  const hy::Vec2 targetPosition = doZoomIn ? toPosition : initialPos;
  const float targetSize = doZoomIn ? value : initialvalue;
  hy::Camera* camera = cache_camera.get();

  if (!samePoint(transform().position(), targetPosition)) {
    transform().setPosition({lerpClamped(lastPosition.x, targetPosition.x, pos_t),
                             lerpClamped(lastPosition.y, targetPosition.y, pos_t)});
    camera->orthographicSize = lerpClamped(init_ortho, targetSize, t);
    const float step = runtime().time().deltaTime() * kRatePerSecond;
    t += step;
    pos_t += step;
    return;
  }

  lastPosition = transform().position();
  init_ortho = camera->orthographicSize;
  t = 0;
  pos_t = 0;
  if (!doZoomIn) runtime().destroy(*this);
}

}  // namespace game
