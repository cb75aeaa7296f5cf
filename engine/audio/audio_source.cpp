// The audio source's model: what plays, where it has got to, and when it ends.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace hy {
namespace {

// Keeps a small state machine for the assigned clip (stopped, scheduled, playing) beside an
// independent list of one-shots. The play calls only set up what should sound; time moves in
// advance(), and collectVoices() lists the result without changing it. One paused flag covers both
// parts, so a pause holds the clip and the one-shots together.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Copyable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      group(other.group),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

bool AudioSource::canPlay() const {
  // As the platform has it: an enabled source on an active object plays, even when another
  // component's awake asks before this one's own enable has run.
  if (enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroying()) return true;
  Log::warning(cat("Can not play a disabled audio source (on '", gameObject().name(), "')"));
  return false;
}

uint64_t AudioSource::nextVoiceId() {
  // One counter serves all sources, so ids do not collide between them. The first id is 1, which
  // leaves 0 to mean "no voice" in the mixer's channelOwner_.
  static uint64_t next = 0;
  return ++next;
}

void AudioSource::setVolume(float volume) {
  // NaN is caught first because std::clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::startMain() {
  paused_ = false;
  delay_ = 0;
  position_ = 0;
  if (!clip) {
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  // A restart takes a new id, so a backend ends the old voice and begins a new one instead of
  // following the old one on.
  voiceId_ = nextVoiceId();
}

void AudioSource::play() {
  if (!canPlay()) return;
  startMain();
}

void AudioSource::playDelayed(float seconds) {
  if (!canPlay()) return;
  if (seconds <= 0) {
    startMain();
    return;
  }
  paused_ = false;
  position_ = 0;
  // A clip already playing drops out at once, since collectVoices() lists the main voice only
  // while Playing.
  state_ = clip ? State::Scheduled : State::Stopped;
  delay_ = seconds;
}

void AudioSource::playOneShot(ClipPtr oneShotClip, float volumeScale) {
  if (!oneShotClip) return;
  if (!canPlay()) return;
  // The scale has no upper limit here; collectVoices() caps the product. Volume 0.25 at scale 3
  // gives 0.75.
  oneShots_.push_back({nextVoiceId(), std::move(oneShotClip), std::max(0.0f, volumeScale), 0});
}

void AudioSource::stop() {
  state_ = State::Stopped;
  delay_ = 0;
  position_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::pause() {
  // Ignored on an idle source: a flag set there would hold a later one-shot, as playOneShot() does
  // not clear it.
  if (isPlaying()) paused_ = true;
}

void AudioSource::unPause() {
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return !paused_ && (state_ != State::Stopped || !oneShots_.empty());
}

void AudioSource::advance(float seconds) {
  if (paused_ || seconds <= 0) return;
  float mainSeconds = seconds;
  if (state_ == State::Scheduled) {
    delay_ -= seconds;
    if (delay_ > 0) {
      mainSeconds = 0;
    } else {
      // The overshoot is played, not lost: 0.010 s left and a step of 0.016 s start the clip 0.006
      // s in. It is read before startMain() zeroes delay_.
      mainSeconds = -delay_;
      startMain();
    }
  }
  if (state_ == State::Playing) {
    position_ += mainSeconds * pitch_;
    const float length = clip ? clip->lengthSeconds() : 0.0f;
    if (position_ >= length) {
      if (loop && length > 0) {
        // Keeps the part past the end, so loops do not drift: 2.1 s in a 2 s clip becomes 0.1 s.
        position_ = std::fmod(position_, length);
      } else {
        state_ = State::Stopped;
        position_ = 0;
      }
    }
  }
  // One-shots take the full step, whatever the pitch or a delayed start did to the main clip.
  for (OneShot& shot : oneShots_)
    shot.position += seconds;
  std::erase_if(oneShots_,
                [](const OneShot& shot) { return shot.position >= shot.clip->lengthSeconds(); });
}

void AudioSource::collectVoices(std::vector<AudioVoice>& out) const {
  if (state_ == State::Playing) {
    out.push_back(
        {voiceId_, this, clip, volume_, mute, loop, paused_, position_, false, group, 1, pitch_});
  }
  for (const OneShot& shot : oneShots_) {
    out.push_back({shot.id, this, shot.clip, std::min(1.0f, volume_ * shot.volumeScale), mute,
                   false, paused_, shot.position, true, group, 1, 1});
  }
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) startMain();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace hy
