// The showcase: a little yard with every drawing of the art set, a panel of working UI, confetti
// that keeps moving while the game is frozen, an arrow at the screen's edge pointing at a
// trolley out of frame, and a SOUNDS corner that plays every clip. A development scene
// (`hitchyard --scene Showcase`) to judge the look and the sound.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace hy {
class Image;
class ParticleSystem;
class Runtime;
class Text;
}  // namespace hy

namespace content {

/// Runs the panel's buttons. The scene builder wires its references.
class Showcase : public hy::Copyable<Showcase> {
 public:
  /// The scene's name in the build list.
  static constexpr const char* kSceneName = "Showcase";
  /// The health bar cycles through these fill amounts, starting at the second.
  static constexpr float kFillSteps[] = {1.0f, 0.75f, 0.5f, 0.25f};
  /// Where the trolley out of frame stands, world metres; LOOK glides the camera there.
  static constexpr hy::Vec2 kLostTrolleyAt{36, -10};
  /// The camera's orthographic size for the whole yard, and when looking at the lost trolley.
  static constexpr float kYardViewSize = 11;
  static constexpr float kLookViewSize = 8;

  /// Builds the scene's objects (the builder of the build list's "Showcase" entry).
  static void build(hy::Runtime& runtime);

  hy::Ref<hy::Image> fillBar;
  hy::Ref<hy::Text> fillValue;
  hy::Ref<hy::ParticleSystem> confetti;
  hy::Ref<hy::GameObject> cameraObject;
  hy::Ref<hy::Text> partyLabel;
  hy::Ref<hy::Text> lookLabel;
  hy::Ref<hy::Text> freezeLabel;

  /// FILL: the next fill step, the bar's colour going from green to red as it empties.
  void cycleFill();
  /// PARTY: confetti on or off (living bits play out).
  void toggleConfetti();
  /// LOOK / BACK: glides the camera to the lost trolley with a CameraZoom, or back.
  void togglePan();
  /// FREEZE / RESUME: time scale 0 or 1. The confetti moves on either way.
  void toggleFreeze();
  /// The rich text's link: opens the more-games page through the URL opener service.
  void openLink(const std::string& id);

  int fillStep() const { return fillStep_; }
  bool lookingAway() const { return lookingAway_; }

 protected:
  void awake() override;
  /// Starts the play music.
  void start() override;
  /// A frozen showcase must not leave the next scene frozen.
  void onDestroy() override;

 private:
  void showFill();

  int fillStep_ = 1;
  bool lookingAway_ = false;
  bool froze_ = false;
};

}  // namespace content
