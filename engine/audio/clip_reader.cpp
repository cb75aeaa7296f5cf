// The clip reader: linear interpolation over a clip's stereo frames.
#include "engine/audio/clip_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace hy {
namespace {

// Resamples a clip by moving a fractional frame position through its interleaved stereo samples
// and blending the two frames around it. Each read() goes on from where the last one stopped, so
// consecutive buffers join up.
constexpr float kFromInt16 = 1.0f / 32768.0f;

}  // namespace

ClipReader::ClipReader(ClipPtr clip, bool loop, double startSeconds)
    : clip_(std::move(clip)), loop_(loop), position_(0) {
  if (!clip_ || clip_->frames() == 0) {
    // Makes read() return early, before it would use a null clip or wrap by a length of zero.
    ended_ = true;
    return;
  }
  position_ = std::max(0.0, startSeconds) * clip_->sampleRate();
  const auto frames = static_cast<double>(clip_->frames());
  if (loop_) {
    position_ = std::fmod(position_, frames);
  } else if (position_ >= frames) {
    ended_ = true;
  }
}

size_t ClipReader::read(std::span<float> out, float pitch) {
  const size_t wanted = out.size() / 2;
  if (ended_) {
    std::fill(out.begin(), out.end(), 0.0f);
    return 0;
  }
  const std::vector<int16_t>& s = clip_->samples();
  const size_t frames = clip_->frames();
  // A negative pitch counts as 0, which repeats the same spot instead of reading backwards.
  const double step = std::max(0.0f, pitch);
  size_t written = 0;
  for (; written < wanted; ++written) {
    // Checked before each frame, not after the step, so ended() can still be false after a read
    // that used up the last frame exactly.
    if (position_ >= static_cast<double>(frames)) {
      if (!loop_) {
        ended_ = true;
        break;
      }
      position_ = std::fmod(position_, static_cast<double>(frames));
    }
    const auto i = static_cast<size_t>(position_);
    const auto t = static_cast<float>(position_ - static_cast<double>(i));
    // The frame after the last is the first again on a loop, silence on a clip that ends.
    const size_t j = i + 1 < frames ? i + 1 : (loop_ ? 0 : frames);
    for (size_t c = 0; c < 2; ++c) {
      const float a = static_cast<float>(s[2 * i + c]) * kFromInt16;
      const float b = j < frames ? static_cast<float>(s[2 * j + c]) * kFromInt16 : 0.0f;
      // Position 10.25 between values 0.4 and 0.8 gives 0.4 + 0.4 * 0.25 = 0.5. On a whole
      // position the sample passes through exactly.
      out[2 * written + c] = t == 0 ? a : a + (b - a) * t;
    }
    position_ += step;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(2 * written), out.end(), 0.0f);
  return written;
}

}  // namespace hy
