// The catalogue of every clip the game plays through the sound manager: callers name a field
// instead of holding clips of their own, so one asset decides what the game sounds like.
#pragma once

#include "engine/audio/audio_clip.h"

namespace game {

struct SFX_Sounds {
  /// Default asset name.
  static constexpr const char* kAssetName = "SFX_Sounds";

  /// Every button press that plays a click.
  hy::ClipPtr ButtonClip;
  /// Buttons whose object is named "Cross".
  hy::ClipPtr CrossClip;
  /// The tractor reached its spot; each step of the complete popup's count-up.
  hy::ClipPtr TargetCompleteSound;
  hy::ClipPtr LevelCompleteSound;
  hy::ClipPtr LevelFailSound;
  /// Main-menu music (looped on the background pair).
  hy::ClipPtr DefaultMainMenuSound;
  /// Gameplay music (looped on the background pair).
  hy::ClipPtr GamePlaySound;
  /// A trailer hooked on; a tractor bought.
  hy::ClipPtr jointSound;
  /// The tractor entered the parking spot.
  hy::ClipPtr parkSound;
  /// Each star of the complete popup.
  hy::ClipPtr StarSound;
};

}  // namespace game
