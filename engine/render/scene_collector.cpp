// Walking the scene for its sprites and particles.
#include "engine/render/scene_collector.h"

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
  const Affine view = camera.worldToScreenMap();
  runtime.walk(false, [&](GameObject& o) {
    for (size_t i = 0, n = o.componentCount(); i < n; ++i) {
      Component& c = o.component(i);
      if (!c.isActiveAndEnabled()) continue;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(&c)) {
        if (!sprite->sprite || sprite->sprite->empty()) continue;
        const Transform& t = o.transform();
        list.addDrawing(*sprite->sprite,
                        view * Affine::trs(t.position(), t.rotation(), t.lossyScale()),
                        drawKey(DrawLayer::World, sprite->sortingOrder), sprite->tint);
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
