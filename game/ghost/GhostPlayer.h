// Replays a recorded attempt beside the player: a translucent copy of the tractor (and of the
// trolley while the run had it hitched), made of sprites only, so it has no body or collider and
// nothing in the player's world can touch it, frame it or point at it. It runs on the level's
// clock (it stands with the time scale at 0 and when the clock stops), moves between the recorded
// steps, and fades out at the end of its run. The GHOST switch hides it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/render/color.h"
#include "game/ghost/GhostRun.h"

namespace hy {
class SpriteRenderer;
}

namespace game {

class LevelsData;

/// The objects of a ghost's look, made by the scene from the vehicles' own art.
struct GhostLook {
  /// Placed at the tractor's pose.
  hy::Ref<hy::GameObject> tractor;
  /// Turned to the steer angle, in the tractor's space.
  std::vector<hy::Ref<hy::GameObject>> frontWheels;
  /// Placed at the trolley's pose; none when the run towed nothing.
  hy::Ref<hy::GameObject> trolley;
};

class GhostPlayer : public hy::Component {
 public:
  /// How much of the real colours the ghost keeps (its alpha at full, 0..255) and the cool cast
  /// that tells it from the player's tractor.
  static constexpr hy::Color kTint{205, 228, 255, 120};
  /// Seconds of the fade at the end of the run.
  static constexpr float kFadeSeconds = 0.8f;

  /// The level's clock: the ghost moves while its counter runs.
  hy::Ref<LevelsData> levelsData;
  /// Makes the look of `run` under `parent` (set by the scene, which knows the art).
  std::function<GhostLook(hy::GameObject& parent, const GhostRun& run)> dress;

  /// Starts replaying `run` from its beginning on the level's clock (dressing it first).
  void play(GhostRun run);
  /// Puts the ghost where the run was `seconds` in, faded as it is then.
  void showAt(float seconds);

  /// The run being replayed, if any.
  const std::optional<GhostRun>& run() const { return run_; }
  const GhostLook& look() const { return look_; }
  /// Seconds of the level's clock since the run began.
  float clock() const { return clock_; }
  /// The ghost's opacity now, 0..1 (1 until the run's end, then fading).
  float opacity() const { return opacity_; }

 protected:
  void update() override;

 private:
  void place(const hy::Ref<hy::GameObject>& object, const GhostPose& pose) const;
  void tint(float opacity);

  std::optional<GhostRun> run_;
  GhostLook look_;
  std::vector<hy::Ref<hy::SpriteRenderer>> sprites_;
  float clock_ = 0;
  float opacity_ = 1;
};

}  // namespace game
