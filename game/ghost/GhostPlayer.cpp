// Replaying a recorded attempt as a translucent copy of the vehicles.
#include "game/ghost/GhostPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/LevelsData.h"
#include "game/ghost/GhostSwitch.h"

namespace game {
namespace {

// Shows a recorded run on a dressed set of sprites. Starting a run stores it, resets the clock,
// gathers the sprites under the tractor and trolley, and shows the first pose. Each frame then
// advances the clock while the level's counter runs, samples the run at that time, and applies
// pose, visibility and fade.
void collectSprites(hy::GameObject* root, std::vector<hy::Ref<hy::SpriteRenderer>>& out) {
  if (!root) return;
  for (hy::SpriteRenderer* s : root->getComponents<hy::SpriteRenderer>())
    out.emplace_back(s);
  for (hy::GameObject* child : root->children())
    collectSprites(child, out);
}

}  // namespace

void GhostPlayer::play(GhostRun run) {
  // Sampling needs at least one frame, so an empty run is refused and any current replay goes on.
  if (run.frames.empty()) return;
  run_ = std::move(run);
  clock_ = 0;
  if (dress && !look_.tractor) look_ = dress(gameObject(), *run_);
  // Emptied first, or a second run would list the same sprites twice.
  sprites_.clear();
  collectSprites(look_.tractor.get(), sprites_);
  collectSprites(look_.trolley.get(), sprites_);
  showAt(0);
}

void GhostPlayer::update() {
  if (!run_) return;
  if (levelsData && levelsData->StartCounter) clock_ += runtime().time().deltaTime();
  showAt(clock_);
}

void GhostPlayer::showAt(float seconds) {
  if (!run_) return;
  const GhostFrame frame = run_->sample(seconds);
  // Negative until the run ends, which clamps to full opacity; 0.2 s past the end gives 1 - 0.2 /
  // 0.8 = 0.75.
  const float late = seconds - run_->duration();
  opacity_ = std::clamp(1 - late / kFadeSeconds, 0.0f, 1.0f);
  const bool visible = GhostSwitch::shown && opacity_ > 0;
  if (hy::GameObject* t = look_.tractor.get()) {
    t->setActive(visible);
    place(look_.tractor, frame.tractor);
  }
  for (const hy::Ref<hy::GameObject>& w : look_.frontWheels) {
    if (hy::GameObject* wheel = w.get()) wheel->transform().setLocalRotation(frame.steer);
  }
  if (hy::GameObject* t = look_.trolley.get()) {
    t->setActive(visible && frame.hitched);
    if (frame.hitched) place(look_.trolley, frame.trolley);
  }
  tint(opacity_);
}

void GhostPlayer::place(const hy::Ref<hy::GameObject>& object, const GhostPose& pose) const {
  if (hy::GameObject* o = object.get())
    o->transform().setPositionAndRotation(pose.position, pose.rotation);
}

void GhostPlayer::tint(float opacity) {
  // The added half rounds instead of truncating: 120 * 0.33 = 39.6 becomes 40.
  const hy::Color c = kTint.withAlpha(static_cast<std::uint8_t>(kTint.a * opacity + 0.5f));
  for (const hy::Ref<hy::SpriteRenderer>& s : sprites_) {
    if (hy::SpriteRenderer* sprite = s.get()) sprite->tint = c;
  }
}

}  // namespace game
