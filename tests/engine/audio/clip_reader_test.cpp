// Reading a clip at a pitch: exact at 1, every other frame at 2, interpolated in between, wrapping
// on a loop and silent past the end of a clip that does not loop.
#include "engine/audio/clip_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace hy {
namespace {

/// Mono frames 0, 0.1, 0.2 ... (to both sides), four frames a second.
ClipPtr ramp(int frames) {
  std::vector<float> mono;
  for (int i = 0; i < frames; ++i)
    mono.push_back(0.1f * static_cast<float>(i));
  return AudioClip::fromFloat("ramp", 4, mono, 1);
}

struct ReadCase {
  const char* name;
  bool loop;
  double startSeconds;
  float pitch;
  std::vector<float> left;  // expected, frame by frame
  size_t fromClip;
};

class ClipReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ClipReading, ReadsTheFramesThePitchAsksFor) {
  const ReadCase& c = GetParam();
  ClipReader reader(ramp(4), c.loop, c.startSeconds);
  std::vector<float> out(c.left.size() * 2, 9.0f);
  EXPECT_EQ(reader.read(out, c.pitch), c.fromClip);
  for (size_t i = 0; i < c.left.size(); ++i) {
    EXPECT_NEAR(out[2 * i], c.left[i], 2e-4) << "frame " << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipReading,
    ::testing::Values(ReadCase{"AsItIs", false, 0, 1, {0, 0.1f, 0.2f, 0.3f}, 4},
                      ReadCase{"OctaveUp", true, 0, 2, {0, 0.2f, 0, 0.2f}, 4},
                      ReadCase{"Halfway", false, 0, 0.5f, {0, 0.05f, 0.1f, 0.15f}, 4},
                      ReadCase{"WrapsToItsStart", true, 0.5, 1.5f, {0.2f, 0.15f, 0.1f}, 3},
                      ReadCase{"EndsInSilence", false, 0.5, 1, {0.2f, 0.3f, 0, 0}, 2},
                      ReadCase{"StartsPastTheEnd", false, 3.0, 1, {0, 0}, 0}),
    [](const auto& param) { return param.param.name; });

TEST(ClipReaderTest, GoesOnWhereTheLastReadEnded) {
  ClipReader reader(ramp(4), true);
  std::vector<float> out(2 * 3);
  reader.read(out, 1);
  reader.read(out, 1);
  EXPECT_NEAR(out[0], 0.3f, 2e-4);
  EXPECT_NEAR(out[2], 0.0f, 2e-4) << "wrapped";
  EXPECT_NEAR(reader.position(), 2.0, 1e-9);
  ClipReader none(nullptr, true);
  EXPECT_EQ(none.read(out, 1), 0u);
  EXPECT_TRUE(none.ended());
}

}  // namespace
}  // namespace hy
