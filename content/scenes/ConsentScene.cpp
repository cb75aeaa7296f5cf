// The consent scene.
#include "content/scenes/ConsentScene.h"

#include "content/art/screen_palette.h"
#include "content/scenes/LoadingBar.h"
#include "content/scenes/front_pieces.h"
#include "content/scenes/scene_pieces.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_build.h"
#include "game/frontend/UserConsentManager.h"

namespace content {
namespace {

constexpr hy::Color kStartTrack = hy::Color::hex(0x1B3012, 200);
constexpr hy::Color kStartFill = hy::Color::hex(0xFFCA28);

/// The start screen's bar above its loading line: it fills as the wait for the menu runs, so
/// the screen is plainly alive for the whole 7 s, and is full as the menu loads.
void addStartBar(hy::Runtime& rt, const ConsentPanel& panel) {
  namespace ui = hy::ui;
  hy::Image& track = ui::makePanel(rt, *panel.background, "StartBarTrack", hy::Anchor::Bottom,
                                   {0, 150}, {900, 44}, kStartTrack);
  track.shadow = false;
  track.cornerRadius = 22;
  track.raycastTarget = false;
  hy::Image& fill = ui::makePanel(rt, track.gameObject(), "StartBarFill", hy::Anchor::Stretch, {},
                                  {-12, -12}, kStartFill);
  fill.shadow = false;
  fill.cornerRadius = 16;
  fill.raycastTarget = false;
  fill.fillMethod = hy::FillMethod::Horizontal;
  fill.fillOrigin = hy::FillOrigin::Left;
  fill.setFillAmount(0);
  auto& bar = track.gameObject().addComponent<LoadingBar>();
  bar.fill = &fill;
  const hy::Ref<game::UserConsentManager> manager(*panel.manager);
  bar.progress = [manager] {
    const game::UserConsentManager* m = manager.get();
    return m ? m->startProgress() : 0.0f;
  };
}

}  // namespace

void ConsentScene::build(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);
  buildFrontYard(rt);
  addStartBar(rt, buildConsentPanel(rt, 10));
}

}  // namespace content
