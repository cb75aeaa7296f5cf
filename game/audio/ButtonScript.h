// Plays its own clip on the first audio source of its object when its button is clicked
// (bind Click in the scene). It bypasses the manager's channels: only a pause reaches it.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace game {

class ButtonScript : public hy::Component {
 public:
  /// The ButtonScript that started last; nothing reads it. Tests reset it.
  static hy::Ref<ButtonScript> instance;

  /// The clip it plays.
  hy::ClipPtr clip;

  /// One-shot play of `clip`; nothing without an audio source on the object.
  void Click();

 protected:
  void start() override;

 private:
  hy::Ref<hy::AudioSource> audio;
};

}  // namespace game
