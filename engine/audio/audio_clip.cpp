// Clip storage and the float-to-16-bit factory.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace hy {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> interleavedStereo)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(interleavedStereo)) {
  // Keeps left and right paired: 5 samples become 6, which is 3 frames.
  if (samples_.size() % 2) samples_.push_back(0);
  frames_ = samples_.size() / 2;
  loaded_.store(true, std::memory_order_relaxed);
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Loader load)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), load_(std::move(load)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  // Threads that arrive during the first load wait for it. If the loader throws, the flag stays
  // unset and the next call tries again.
  std::call_once(loading_, [this] {
    if (load_) {
      samples_ = load_();
      samples_.resize(frames_ * 2);
      // Frees whatever the loader captured.
      load_ = nullptr;
    }
    // Pairs with the acquire in loaded(), so a thread that sees true also sees the finished
    // samples.
    loaded_.store(true, std::memory_order_release);
  });
  return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int sampleRate,
                                                      std::span<const float> samples,
                                                      int channels) {
  auto toInt = [](float v) {
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    // The cast truncates, so half a step is added away from zero first: 0.5 scales to 16383.5 and
    // becomes 16384, and -0.5 becomes -16384.
    return static_cast<int16_t>(scaled + (scaled >= 0 ? 0.5f : -0.5f));
  };
  std::vector<int16_t> out;
  if (channels == 1) {
    out.reserve(samples.size() * 2);
    for (float v : samples) {
      const int16_t s = toInt(v);
      out.push_back(s);
      out.push_back(s);
    }
  } else {
    // Any channel count other than 1 is taken as interleaved stereo.
    out.reserve(samples.size());
    for (float v : samples)
      out.push_back(toInt(v));
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(out));
}

float AudioClip::lengthSeconds() const {
  return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f;
}

}  // namespace hy
