// A voice's playback at its pitch: exact at 1, every other frame at 2, interpolated in between,
// wrapping on a loop and silent past the end of a clip that does not loop; and the volume it is
// mixed at, with its group's gain.
#include "engine/audio/voice_playback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/master_stage.h"

namespace hy {
namespace {

/// Frames 0, 1000, 2000, 3000 on both sides.
ClipPtr ramp() {
  std::vector<int16_t> stereo;
  for (int16_t i = 0; i < 4; ++i) {
    stereo.push_back(static_cast<int16_t>(i * 1000));
    stereo.push_back(static_cast<int16_t>(i * 1000));
  }
  return std::make_shared<const AudioClip>("ramp", 4, std::move(stereo));
}

AudioVoice voiceOf(bool loop, float pitch) {
  AudioVoice v;
  v.clip = ramp();
  v.loop = loop;
  v.pitch = pitch;
  return v;
}

struct PitchCase {
  const char* name;
  bool loop;
  float pitch;
  size_t skipFirst;           // frames skipped before the read
  std::vector<int> expected;  // left side, frame by frame
  size_t fromClip;
};

class PlaybackAtPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PlaybackAtPitch, RendersTheFramesThePitchAsksFor) {
  const PitchCase& c = GetParam();
  VoicePlayback playback(voiceOf(c.loop, c.pitch));
  playback.skip(c.skipFirst);
  std::vector<int16_t> out(c.expected.size() * 2, 99);
  EXPECT_EQ(playback.render(out), c.fromClip);
  for (size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(out[2 * i], c.expected[i]) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackAtPitch,
    ::testing::Values(PitchCase{"AsItIs", false, 1, 0, {0, 1000, 2000, 3000, 0}, 4},
                      PitchCase{"OctaveUp", true, 2, 0, {0, 2000, 0, 2000}, 4},
                      PitchCase{"Halfway", false, 0.5f, 0, {0, 500, 1000, 1500}, 4},
                      PitchCase{"WrapsToItsStart", true, 1.5f, 2, {3000, 500, 2000, 1500}, 4},
                      PitchCase{
                          "InterpolatesToSilenceAtTheEnd", false, 0.5f, 6, {3000, 1500, 0}, 2},
                      PitchCase{"SkipsAtItsPitch", false, 2, 1, {2000, 0}, 1}),
    [](const auto& param) { return param.param.name; });

TEST(VoicePlaybackTest, FollowsAPitchChangeWhereItHasGotTo) {
  VoicePlayback playback(voiceOf(true, 1));
  std::vector<int16_t> out(2 * 2);
  playback.render(out);
  playback.follow(voiceOf(true, 2));
  playback.render(out);
  EXPECT_EQ(out[0], 2000);
  EXPECT_EQ(out[2], 0) << "wrapped";
}

TEST(VoicePlaybackTest, TheMixerVolumeTakesTheGroupsGain) {
  AudioVoice v = voiceOf(true, 1);
  v.volume = 1;
  const int full = VoicePlayback::mixerVolume(v);
  EXPECT_GT(full, 0);
  v.gain = 0.5f;
  EXPECT_NEAR(VoicePlayback::mixerVolume(v), full / 2.0, 1);
  v.gain = 0;
  EXPECT_EQ(VoicePlayback::mixerVolume(v), 0);
}

}  // namespace
}  // namespace hy
