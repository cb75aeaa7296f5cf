// A sound emitter on a scene object: one assigned clip with loop, mute and volume, plus one-shots
// of other clips on top. The model is the truth: isPlaying() and time() are exact in headless runs,
// and the AudioSystem advances every source in real (unscaled) seconds, so the time scale does not
// stop sound. A backend only mirrors the model to the speakers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/component.h"

namespace hy {

class AudioSource : public Copyable<AudioSource> {
 public:
  AudioSource() = default;
  /// A copy takes the settings (clip, loop, mute, volume, playOnAwake) and starts stopped.
  AudioSource(const AudioSource& other);

  /// The assigned clip; null plays nothing.
  ClipPtr clip;
  /// The assigned clip starts over when it ends (one-shots never loop).
  bool loop = false;
  /// Silenced but still running: a muted source keeps playing, and isPlaying() stays true.
  bool mute = false;
  /// Plays the assigned clip each time the source becomes active and enabled. On by default, as
  /// on the platform: turn it off for sources that are played by code.
  bool playOnAwake = true;
  /// Which of the player's switches silences it.
  AudioGroup group = AudioGroup::Effects;

  /// Playback rate of the assigned clip (one-shots play at 1): 0.25..4, the clip's time runs
  /// that much faster.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);

  /// 0..1.
  float volume() const { return volume_; }
  /// Kept within 0..1.
  void setVolume(float volume);

  /// Plays the assigned clip from its beginning (cancels a pending delayed play and a pause).
  /// Does nothing, with a warning, on a disabled source or one on an inactive object.
  void play();
  /// Plays the assigned clip from its beginning after `seconds` of real time; meanwhile the
  /// source counts as playing.
  void playDelayed(float seconds);
  /// Plays `clip` once on top of whatever the source plays, at volume() * volumeScale; the
  /// assigned clip, loop and the other one-shots are left as they are.
  void playOneShot(ClipPtr oneShotClip, float volumeScale = 1);
  /// Stops the assigned clip, a pending delayed play and every one-shot.
  void stop();
  /// Holds everything where it is; unPause() goes on from there.
  void pause();
  void unPause();
  bool isPaused() const { return paused_; }

  /// The assigned clip plays (or waits for its delayed start) or a one-shot plays; muted or
  /// not. False while paused.
  bool isPlaying() const;
  /// Seconds into the assigned clip; 0 when stopped.
  float time() const { return position_; }

  /// Moves the model on by `seconds` of real time. Called by the AudioSystem.
  void advance(float seconds);
  /// Appends what this source sounds now.
  void collectVoices(std::vector<AudioVoice>& out) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  enum class State { Stopped, Scheduled, Playing };
  struct OneShot {
    uint64_t id;
    ClipPtr clip;
    float volumeScale;
    float position;
  };

  static uint64_t nextVoiceId();
  bool canPlay() const;
  void startMain();

  float volume_ = 1;
  float pitch_ = 1;
  State state_ = State::Stopped;
  float delay_ = 0;
  float position_ = 0;
  uint64_t voiceId_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace hy
