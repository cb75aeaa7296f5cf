// The consent scene.
#include "content/scenes/ConsentScene.h"

#include "content/scenes/front_pieces.h"
#include "content/scenes/scene_pieces.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/runtime.h"

namespace content {

void ConsentScene::build(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);
  buildFrontYard(rt);
  buildConsentPanel(rt, 10);
}

}  // namespace content
