// The shop's camera on the turntable.
#include "content/scenes/StandCamera.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"

namespace content {

// Sets the zoom before the position, because turning pixels into metres needs the final zoom; each
// call starts afresh from the current screen and area, so nothing accumulates.
void StandCamera::fit() {
  hy::Camera* camera = gameObject().getComponent<hy::Camera>();
  const hy::GameObject* room = area.get();
  if (!camera || !room) return;
  const hy::Screen screen = hy::screenOf(runtime());
  const hy::Canvas* canvas = room->getComponentInParent<hy::Canvas>();
  const std::optional<hy::Rect> rect = hy::ui::rectOf(*room, screen);
  // A zero height would make perMetre zero, and the last line divides by it.
  if (!canvas || !rect || screen.height <= 0) return;
  const float scale = canvas->scaleFactor(screen);
  const float height = static_cast<float>(screen.height);
  // Pixels a metre at the closest zoom, then as close as the room's width allows.
  const float roomWidth = std::max(1.0f, rect->size().x - 2 * sideMargin * scale);
  // At height 1080 and standWidth 6.7, a 700 px room gives about 5.17, which beats a closestSize
  // of 4.2.
  const float fitSize = standWidth * height / (2 * roomWidth);
  camera->orthographicSize = std::max(closestSize, fitSize);
  const float perMetre = height / (2 * camera->orthographicSize);
  const hy::Vec2 onScreen{rect->center().x, rect->center().y - drop * scale};
  const hy::Vec2 middle{static_cast<float>(screen.width) / 2, height / 2};
  // The camera's position shows mid-screen, so a stand wanted left of the middle puts the camera
  // to its right.
  transform().setPosition(standAt + (middle - onScreen) * (1 / perMetre));
}

}  // namespace content
