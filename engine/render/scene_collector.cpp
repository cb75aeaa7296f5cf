// Walking the scene for its sprites and particles.
#include "engine/render/scene_collector.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace hy {

void collectScene(const Runtime& runtime, const Camera& camera, DrawList& list) {
  // The world is drawn at a whole-pixel camera offset, so the still layer (kept as tiles of
  // world pixels) and the moving sprites stay together to the pixel.
  Affine view = camera.worldToScreenMap();
  view.tx = std::round(view.tx);
  view.ty = std::round(view.ty);
  const float perMetre = view.a;
  const Affine toWorldPixels{perMetre, 0, 0, perMetre, 0, 0};
  list.setStillView(perMetre, {view.tx, view.ty});
  // Shapes off the screen are left out here, before they are tessellated: a yard's ground is
  // one picture far bigger than the view. The margin covers the thinnest outlines' reach.
  constexpr float kMargin = 4;
  const Screen screen = camera.screen();
  const Rect visible{
      {-kMargin, -kMargin},
      {static_cast<float>(screen.width) + kMargin, static_cast<float>(screen.height) + kMargin}};
  runtime.walk(false, [&](GameObject& o) {
    for (size_t i = 0, n = o.componentCount(); i < n; ++i) {
      Component& c = o.component(i);
      if (!c.isActiveAndEnabled()) continue;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(&c)) {
        if (!sprite->sprite || sprite->sprite->empty()) continue;
        const Transform& t = o.transform();
        const Affine toWorld = Affine::trs(t.position(), t.rotation(), t.lossyScale());
        const int64_t key = drawKey(DrawLayer::World, sprite->sortingOrder);
        if (sprite->isStatic || sprite->sprite->isStatic) {
          list.addStill(*sprite->sprite, toWorldPixels * toWorld, key, sprite->tint);
        } else {
          list.addDrawing(*sprite->sprite, view * toWorld, key, sprite->tint, visible);
        }
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(&c)) {
        particles->draw(list, view);
      }
    }
    return true;
  });
}

Color composeFrame(const Runtime& runtime, std::span<DrawSource* const> sources, DrawList& list) {
  list.clear();
  Color background = kNoCameraBackground;
  if (const Camera* camera = Camera::main(runtime)) {
    background = camera->background;
    collectScene(runtime, *camera, list);
  }
  const Screen screen = screenOf(runtime);
  for (DrawSource* source : sources)
    source->draw(list, screen);
  return background;
}

}  // namespace hy
