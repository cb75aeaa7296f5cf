// Glides an orthographic camera to a point and zoom level, and back to where it started.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace game {

class CameraZoom : public hy::Copyable<CameraZoom> {
 public:
  /// Where to glide when zooming in, world metres.
  hy::Vec2 toPosition;
  /// The orthographic size to reach when zooming in.
  float value = 0;
  /// The camera's position when the component started.
  hy::Vec2 initialPos;
  /// The camera's orthographic size when the component started.
  float initialvalue = 0;
  /// Direction of the glide: true zooms in, false back out.
  bool doZoomIn = false;
  /// Progress of the size change, 0 to 1.
  float t = 0;
  /// Progress of the move, 0 to 1.
  float pos_t = 0;
  /// The camera on the same object.
  hy::Ref<hy::Camera> cache_camera;
  /// The size at the start of the current glide.
  float init_ortho = 0;
  /// The position at the start of the current glide; the origin until a glide has finished.
  hy::Vec2 lastPosition;

  /// Restarts the size change towards (`toPosition`, `value`); the move keeps its progress.
  void ZoomIn();
  /// Restarts the size change back to the start; on arrival the component removes itself.
  void ZoomOut();

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
