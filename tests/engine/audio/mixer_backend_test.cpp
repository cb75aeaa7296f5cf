// The SDL2_mixer backend: the completion jingle rendered through SDL's disk driver (faster than
// real time) and captured from the mix; channels follow the model; no device means silence.
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// Each test runs in its own process (CTest), so the driver chosen here stays with it.
/// `fast`: mix as fast as the thread can (seconds of sound in milliseconds); otherwise the
/// driver keeps real time, so what was started is still playing a moment later.
void useDiskDriver(bool fast) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  if (fast) {
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  } else {
    unsetenv("SDL_DISKAUDIODELAY");
  }
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

/// Lets the audio thread mix until no channel sounds (the disk driver with no delay mixes
/// seconds of sound in milliseconds). False if it is still mixing after `limitMs`.
bool mixUntilQuiet(const MixerBackend& backend, int limitMs) {
  for (int waited = 0; waited < limitMs; ++waited) {
    if (backend.playingChannels() == 0) return true;
    SDL_Delay(1);
  }
  return false;
}

TEST(MixerBackendTest, CompletionJingleIsHeardAndNeverClips) {
  useDiskDriver(true);
  auto backend = MixerBackend::open();
  ASSERT_NE(backend, nullptr) << "the disk driver is part of SDL";
  content::sounds::prepare(backend->sampleRate());
  const ClipPtr jingle = content::sounds::catalogue()->LevelCompleteSound;

  std::mutex lock;
  std::vector<int16_t> mixed;
  backend->setCapture([&](std::span<const int16_t> buffer) {
    std::lock_guard guard(lock);
    mixed.insert(mixed.end(), buffer.begin(), buffer.end());
  });
  {
    Runtime runtime;
    AudioSystem audio(backend.get());
    runtime.addSystem(audio);
    auto& source = runtime.createObject("Popup").addComponent<AudioSource>();
    source.playOneShot(jingle);
    runtime.frame(1 / 60.f);
    ASSERT_TRUE(mixUntilQuiet(*backend, 10000));
    runtime.removeSystem(audio);
  }
  backend->setCapture({});

  std::lock_guard guard(lock);
  ASSERT_GE(mixed.size(), jingle->samples().size()) << "the whole jingle was mixed";
  int peak = 0;
  double sum = 0;
  for (int16_t s : mixed) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  const double rms = std::sqrt(sum / static_cast<double>(jingle->samples().size()));
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(peak, 32767 / 4) << "too quiet: peak below -12 dBFS";
  EXPECT_GT(rms, 32767 / 40.0) << "not silent";
}

TEST(MixerBackendTest, TheSpeakersMixWhatTheCaptureMixes) {
  useDiskDriver(true);
  auto backend = MixerBackend::open();
  ASSERT_NE(backend, nullptr);
  content::sounds::prepare(backend->sampleRate());
  struct Case {
    const char* what;
    ClipPtr clip;
    bool loop;
    double seconds;  // compared
  };
  // The loop last: it plays on, round its seam, until the backend goes.
  const Case cases[] = {
      {"a one-shot to its end", content::sounds::catalogue()->LevelCompleteSound, false, 0},
      {"a loop round its seam twice", content::sounds::engineIdle(), true, 2.5},
  };
  auto firstSound = [](const std::vector<int16_t>& mix) {
    return std::find_if(mix.begin(), mix.end(), [](int16_t s) { return s != 0; }) - mix.begin();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto frames =
        c.loop ? static_cast<size_t>(c.seconds * backend->sampleRate()) : c.clip->frames();
    std::mutex lock;
    std::vector<int16_t> live;
    backend->setCapture([&](std::span<const int16_t> buffer) {
      std::lock_guard guard(lock);
      live.insert(live.end(), buffer.begin(), buffer.end());
    });
    CaptureBackend capture(backend->sampleRate(), 1 / 60.0);
    {
      Runtime runtime;
      AudioSystem audio(backend.get());
      runtime.addSystem(audio);
      auto& source = runtime.createObject("Popup").addComponent<AudioSource>();
      source.setVolume(0.8f);
      source.clip = c.clip;
      source.loop = c.loop;
      source.play();
      runtime.frame(1 / 60.f);
      // The same voice, held as the speakers held it while they mixed it.
      while (capture.frames() < frames + 1000)
        capture.mirror(audio.voices());
      if (c.loop) {
        for (int waited = 0; waited < 10000; ++waited) {
          {
            std::lock_guard guard(lock);
            // Counted from its first sound: a clip made on demand starts after the silence the
            // device mixed while it was made.
            const auto heard = static_cast<std::ptrdiff_t>(live.size()) - firstSound(live);
            if (heard > static_cast<std::ptrdiff_t>(2 * (frames + 8192))) break;
          }
          SDL_Delay(1);
        }
      } else {
        ASSERT_TRUE(mixUntilQuiet(*backend, 10000));
      }
      runtime.removeSystem(audio);
    }
    backend->setCapture({});

    std::lock_guard guard(lock);
    const auto liveStart = firstSound(live);
    const auto captureStart = firstSound(capture.samples());
    ASSERT_LT(captureStart, 10) << "it starts at once";
    const auto length = static_cast<std::ptrdiff_t>(frames * 2) - captureStart;
    ASSERT_GE(static_cast<std::ptrdiff_t>(live.size()) - liveStart, length);
    EXPECT_TRUE(std::equal(live.begin() + liveStart, live.begin() + liveStart + length,
                           capture.samples().begin() + captureStart))
        << "sample for sample";
  }
}

TEST(MixerBackendTest, ChannelsFollowTheModel) {
  useDiskDriver(false);
  auto backend = MixerBackend::open();
  ASSERT_NE(backend, nullptr);
  content::sounds::prepare(backend->sampleRate());
  Runtime runtime;
  AudioSystem audio(backend.get());
  runtime.addSystem(audio);
  auto& engine = runtime.createObject("Tractor").addComponent<AudioSource>();
  engine.clip = content::sounds::engineIdle();
  engine.loop = true;
  engine.setVolume(0.5f);
  engine.play();
  runtime.frame(1 / 60.f);
  ASSERT_EQ(backend->playingChannels(), 1);
  EXPECT_EQ(Mix_Volume(0, -1), 32) << "half volume, and the master stage's headroom";
  engine.mute = true;
  runtime.frame(1 / 60.f);
  EXPECT_EQ(Mix_Volume(0, -1), 0) << "muted, still running";
  EXPECT_EQ(backend->playingChannels(), 1);

  // More voices than channels: the mixer gets more channels.
  const int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels + 2; ++i)
    engine.playOneShot(content::sounds::engineLoad());
  runtime.frame(1 / 60.f);
  EXPECT_EQ(backend->playingChannels(), channels + 3);

  engine.gameObject().setActive(false);
  runtime.frame(1 / 60.f);
  EXPECT_EQ(backend->playingChannels(), 0) << "the model stopped them all";
  runtime.removeSystem(audio);
}

/// A mono sine loop of whole cycles, one second long.
ClipPtr sineLoop(int rate, int hz) {
  std::vector<float> mono(static_cast<size_t>(rate));
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
  return AudioClip::fromFloat("sine", rate, mono, 1);
}

/// Rising zero crossings of the left side per second: the frequency of a pure tone.
double toneHz(const std::vector<int16_t>& stereo, int rate) {
  int rising = 0;
  for (size_t i = 2; i < stereo.size(); i += 2)
    rising += stereo[i - 2] < 0 && stereo[i] >= 0;
  return rising / (static_cast<double>(stereo.size() / 2) / rate);
}

TEST(MixerBackendTest, ALoopPlaysAtItsVoicesPitchAndASwitchedOffGroupIsSilent) {
  useDiskDriver(true);
  auto backend = MixerBackend::open();
  ASSERT_NE(backend, nullptr);
  const int rate = backend->sampleRate();
  std::mutex lock;
  std::vector<int16_t> mixed;
  backend->setCapture([&](std::span<const int16_t> buffer) {
    std::lock_guard guard(lock);
    mixed.insert(mixed.end(), buffer.begin(), buffer.end());
  });
  /// The next `seconds` of the mix (waiting at most 10 s of real time for the thread).
  auto capture = [&](double seconds) {
    {
      std::lock_guard guard(lock);
      mixed.clear();
    }
    const auto wanted = static_cast<size_t>(seconds * rate) * 2;
    for (int waited = 0; waited < 10000; ++waited) {
      {
        std::lock_guard guard(lock);
        if (mixed.size() >= wanted) return std::vector<int16_t>(mixed.begin(), mixed.end());
      }
      SDL_Delay(1);
    }
    return std::vector<int16_t>{};
  };

  Runtime runtime;
  AudioSystem audio(backend.get());
  runtime.addSystem(audio);
  auto& engine = runtime.createObject("Tractor").addComponent<AudioSource>();
  engine.clip = sineLoop(rate, 220);
  engine.loop = true;
  engine.setPitch(2);
  engine.play();
  runtime.frame(1 / 60.f);
  const std::vector<int16_t> up = capture(0.5);
  ASSERT_FALSE(up.empty());
  EXPECT_NEAR(toneHz(up, rate), 440, 8) << "an octave up";

  engine.setPitch(1.5f);
  runtime.frame(1 / 60.f);
  capture(0.05);  // what the mixer had ahead
  EXPECT_NEAR(toneHz(capture(0.5), rate), 330, 8);

  audio.setGroupGain(AudioGroup::Effects, 0);
  runtime.frame(1 / 60.f);
  capture(0.05);
  const std::vector<int16_t> off = capture(0.25);
  ASSERT_FALSE(off.empty());
  EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](int16_t s) { return s == 0; }))
      << "digitally silent";
  EXPECT_EQ(backend->playingChannels(), 1) << "still running, unheard";
  runtime.removeSystem(audio);
  backend->setCapture({});
}

TEST(MixerBackendTest, LeftOpenForExitEverySoundStopsAndNoneStartsAgain) {
  useDiskDriver(false);
  auto backend = MixerBackend::open();
  ASSERT_NE(backend, nullptr);
  content::sounds::prepare(backend->sampleRate());
  {
    Runtime runtime;
    AudioSystem audio(backend.get());
    runtime.addSystem(audio);
    auto& engine = runtime.createObject("Tractor").addComponent<AudioSource>();
    engine.clip = content::sounds::engineIdle();
    engine.loop = true;
    engine.play();
    runtime.frame(1 / 60.f);
    ASSERT_EQ(backend->playingChannels(), 1);
    runtime.removeSystem(audio);
  }
  backend->leaveOpenForExit();
  EXPECT_EQ(backend->playingChannels(), 0);
  SDL_Delay(50);  // the device keeps mixing: silence, from no freed chunk
  EXPECT_EQ(backend->playingChannels(), 0);
  backend.reset();
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is left to the process's end";
}

TEST(MixerBackendTest, NoDeviceRunsSilentWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_EQ(MixerBackend::open(), nullptr);
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.contains("runs silent"));
}

}  // namespace
}  // namespace hy
