// The capture backend: what it mixes is each voice's clip at the mixer's volume, from the
// voice's start, looping, muted, paused and suspended as the speakers do; frames are cut at the
// frame time; the WAV file it writes reads back the same, and a write that fails says so.
#include "engine/audio/capture_backend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// 600 Hz at 1/60 s: ten frames a mirror, few enough to spell out.
constexpr int kCaptureRate = 600;
constexpr double kFrame = 1 / 60.0;
constexpr size_t kFramesPerMirror = 10;

/// A clip of `frames` whose left sample at frame i is 1000 + 100 i and right the negative.
ClipPtr rampClip(size_t frames) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    samples.push_back(static_cast<int16_t>(1000 + 100 * i));
    samples.push_back(static_cast<int16_t>(-1000 - 100 * static_cast<int>(i)));
  }
  return std::make_shared<const AudioClip>("ramp", kCaptureRate, std::move(samples));
}

AudioVoice testVoice(uint64_t id, ClipPtr clip) {
  AudioVoice v;
  v.id = id;
  v.clip = std::move(clip);
  return v;
}

/// What the speakers hold for one voice's clip frame `frame` at mixer volume `volume`.
int16_t expectedLeft(size_t frame, int volume) {
  return static_cast<int16_t>((1000 + 100 * static_cast<int>(frame)) * volume / kFullMixerVolume);
}

/// A quiet mix's sample out of the master stage, which gives the voices' headroom back.
int16_t heard(int mixed) {
  return static_cast<int16_t>(std::lround(mixed * MasterStage::kMakeUp));
}

struct Step {
  bool listed = true;
  bool mute = false;
  bool paused = false;
  bool suspended = false;
};

struct Scenario {
  const char* what;
  bool loop;
  size_t clipFrames;
  std::vector<Step> steps;
  /// The clip frame heard at each mixed frame; -1 for silence.
  std::vector<int> heard;
};

std::vector<int> heardRun(size_t from, size_t count) {
  std::vector<int> out;
  for (size_t i = 0; i < count; ++i)
    out.push_back(static_cast<int>(from + i));
  return out;
}
std::vector<int> quietFrames(size_t count) {
  return std::vector<int>(count, -1);
}
std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(CaptureBackendTest, MixesEachVoiceAsTheSpeakersPlayIt) {
  const Scenario scenarios[] = {
      {"a one-shot plays from its start and ends with its clip",
       false,
       15,
       {{}, {}, {}},
       joined({heardRun(0, 15), quietFrames(15)})},
      {"a loop wraps", true, 15, {{}, {}, {}}, joined({heardRun(0, 15), heardRun(0, 15)})},
      {"muted, it runs on unheard",
       false,
       30,
       {{}, {.mute = true}, {}},
       joined({heardRun(0, 10), quietFrames(10), heardRun(20, 10)})},
      {"paused, it holds its place",
       false,
       30,
       {{}, {.paused = true}, {}},
       joined({heardRun(0, 10), quietFrames(10), heardRun(10, 10)})},
      {"suspended, everything is silent and runs on",
       false,
       30,
       {{}, {.suspended = true}, {}},
       joined({heardRun(0, 10), quietFrames(10), heardRun(20, 10)})},
      {"no longer listed, it stops; listed again under its id, it starts over",
       false,
       30,
       {{}, {.listed = false}, {}},
       joined({heardRun(0, 10), quietFrames(10), heardRun(0, 10)})},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    CaptureBackend capture(kCaptureRate, kFrame);
    const ClipPtr clip = rampClip(s.clipFrames);
    for (const Step& step : s.steps) {
      AudioVoice v = testVoice(7, clip);
      v.loop = s.loop;
      v.mute = step.mute;
      v.paused = step.paused;
      capture.setSuspended(step.suspended);
      capture.mirror(step.listed ? std::vector<AudioVoice>{v} : std::vector<AudioVoice>{});
    }
    ASSERT_EQ(capture.frames(), s.heard.size());
    const int volume = VoicePlayback::mixerVolume(testVoice(7, clip));
    for (size_t i = 0; i < s.heard.size(); ++i) {
      const int16_t left = capture.samples()[2 * i];
      const int16_t right = capture.samples()[2 * i + 1];
      const int16_t want =
          s.heard[i] < 0 ? 0 : heard(expectedLeft(static_cast<size_t>(s.heard[i]), volume));
      ASSERT_EQ(left, want) << "frame " << i;
      ASSERT_EQ(right, static_cast<int16_t>(-want)) << "frame " << i;
    }
  }
}

TEST(CaptureBackendTest, VolumesAddUpWithTheHeadroomAndTheMasterStage) {
  // Two voices of one clip at different volumes add up; the mixer volume carries the headroom.
  AudioVoice quiet = testVoice(1, rampClip(10));
  quiet.volume = 0.25f;
  AudioVoice loud = testVoice(2, quiet.clip);
  EXPECT_EQ(VoicePlayback::mixerVolume(loud),
            static_cast<int>(MasterStage::kHeadroom * kFullMixerVolume));
  CaptureBackend capture(kCaptureRate, kFrame);
  capture.mirror({quiet, loud});
  for (size_t i = 0; i < kFramesPerMirror; ++i) {
    const int sum = expectedLeft(i, VoicePlayback::mixerVolume(quiet)) +
                    expectedLeft(i, VoicePlayback::mixerVolume(loud));
    EXPECT_EQ(capture.samples()[2 * i], heard(sum));
  }

  // Forty full-scale voices at once: the sum saturates, the limiter brings it under its ceiling.
  std::vector<int16_t> full(200, 32767);
  const auto loudest = std::make_shared<const AudioClip>("full", kCaptureRate, std::move(full));
  std::vector<AudioVoice> pile;
  for (uint64_t id = 1; id <= 40; ++id)
    pile.push_back(testVoice(id, loudest));
  CaptureBackend piled(kCaptureRate, kFrame);
  piled.mirror(pile);
  for (int16_t s : piled.samples())
    ASSERT_LT(std::abs(s) / 32768.0f, MasterStage::kCeiling);
  // Two voices at the headroom fit; each of the other 38 is held, on every sample of the frame.
  EXPECT_EQ(piled.clippedBeforeTheMaster(), 38 * 2 * kFramesPerMirror);
  EXPECT_EQ(capture.clippedBeforeTheMaster(), 0u);
}

TEST(CaptureBackendTest, FramesAreCutAtTheFrameTime) {
  struct Case {
    int rate;
    int mirrors;
    size_t frames;
  };
  // 44100 / 60 = 735 a frame; 22050 / 60 = 367.5, carried over.
  const Case cases[] = {{44100, 60, 44100}, {48000, 3, 2400}, {22050, 3, 1102}, {22050, 4, 1470}};
  for (const Case& c : cases) {
    CaptureBackend capture(c.rate, kFrame);
    for (int i = 0; i < c.mirrors; ++i)
      capture.mirror({});
    EXPECT_EQ(capture.frames(), c.frames) << c.rate << " Hz, " << c.mirrors << " frames";
  }
}

TEST(CaptureBackendTest, TheRuntimesFramesAreMixedThroughTheAudioSystem) {
  CaptureBackend capture(kCaptureRate, kFrame);
  AudioSystem audio(&capture);
  Runtime runtime;
  runtime.addSystem(audio);
  auto& source = runtime.createObject("Speaker").addComponent<AudioSource>();
  source.playOnAwake = false;
  source.clip = rampClip(25);  // runs out in the third frame
  source.play();
  for (int i = 0; i < 4; ++i)
    runtime.frame(static_cast<float>(kFrame));
  runtime.removeSystem(audio);
  ASSERT_EQ(capture.frames(), 4 * kFramesPerMirror);
  const int volume = VoicePlayback::mixerVolume(testVoice(1, source.clip));
  EXPECT_EQ(capture.samples()[0], heard(expectedLeft(0, volume)));
  EXPECT_EQ(capture.samples()[2 * 19], heard(expectedLeft(19, volume)));
  // The model ends a one-shot in the frame it runs out, and so the voice, as on the speakers.
  for (size_t i = 2 * 20; i < capture.samples().size(); ++i)
    ASSERT_EQ(capture.samples()[i], 0) << i;
}

TEST(CaptureBackendTest, WavFilesReadBackAndAFailedWriteSaysSo) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("hy-capture-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  CaptureBackend capture(kCaptureRate, kFrame);
  AudioVoice v = testVoice(1, rampClip(12));
  capture.mirror({v});
  capture.mirror({v});
  ASSERT_TRUE(capture.writeWav(folder / "mix.wav"));
  const std::optional<WavData> back = readWav(folder / "mix.wav");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate, kCaptureRate);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, capture.samples());

  EXPECT_FALSE(capture.writeWav(folder / "no-such-folder" / "mix.wav"));
  std::filesystem::create_directories(folder / "taken.wav");
  EXPECT_FALSE(capture.writeWav(folder / "taken.wav")) << "a folder in the way";
  EXPECT_FALSE(readWav(folder / "taken.wav"));
  std::filesystem::remove_all(folder);
  EXPECT_EQ(std::filesystem::exists(folder), false);
}

}  // namespace
}  // namespace hy
