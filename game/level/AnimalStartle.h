// On an animal: run into by the tractor, it jumps (a quick swell of its body), turns away from
// the tractor and trots a couple of steps off, then stands still, with its cry on its own source.
// The whole start-up is a fixed curve on real time, so it plays the same every run and goes on
// under the frozen failed screen.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace hy {
class AudioSource;
}

namespace game {

class AnimalStartle : public hy::Copyable<AnimalStartle> {
 public:
  /// The animal's own source, and its cry.
  hy::Ref<hy::AudioSource> sound;
  hy::ClipPtr clip;
  /// Real seconds from the jump to standing still.
  float seconds = 0.7f;
  /// Metres it trots off, away from what startled it.
  float run = 1.2f;
  /// Most it turns away, degrees.
  float turn = 40;
  /// How much bigger it swells at the top of its jump (0.25: a quarter).
  float pop = 0.25f;

  /// Startles it away from the world point `from`; only the first call of its life counts. The
  /// component is disabled until then and once the animal stands again.
  void startle(hy::Vec2 from);
  bool startled() const { return started_; }
  /// Moving now (false before the start-up and once it stands again).
  bool moving() const { return started_ && t_ < seconds; }

 protected:
  void awake() override;
  void update() override;

 private:
  bool started_ = false;
  float t_ = 0;
  hy::Vec2 startPosition_;
  float startRotation_ = 0;
  hy::Vec2 startScale_{1, 1};
  hy::Vec2 away_;
  float turnBy_ = 0;
};

}  // namespace game
