// Making clips ahead of play: one frame at a time in the order given, within the frame's budget,
// never in the first frame, a waiting voice's clip first; and the audio system holding a voice
// back one frame so that its clip is made before the backend needs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_warmup.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy {
namespace {

/// Clips whose loads cost a set time on a clock of the test's own, and say what they loaded,
/// in what order, and whether a backend was mirroring at the time.
struct Workshop {
  double now = 0;
  bool inMirror = false;
  std::vector<std::string> made;
  int madeInMirror = 0;

  ClipPtr clip(const std::string& name, size_t frames, double cost) {
    return std::make_shared<const AudioClip>(name, 1000, frames, [this, name, frames, cost] {
      now += cost;
      made.push_back(name);
      madeInMirror += inMirror;
      return std::vector<int16_t>(frames * 2, 7);
    });
  }
  ClipWarmup::Clock clock() {
    return [this] { return now; };
  }
};

/// A backend that only notes what it was given, loading each new voice's clip as the mixer
/// backend does when it starts a channel.
class NotingBackend : public AudioBackend {
 public:
  explicit NotingBackend(Workshop& workshop) : workshop_(workshop) {}
  int sampleRate() const override { return 1000; }
  void mirror(const std::vector<AudioVoice>& voices) override {
    workshop_.inMirror = true;
    mirrored.emplace_back();
    for (const AudioVoice& voice : voices) {
      voice.clip->samples();
      mirrored.back().push_back(voice.clip->name());
    }
    workshop_.inMirror = false;
  }
  void setSuspended(bool) override {}

  std::vector<std::vector<std::string>> mirrored;  // per frame, the clips of what sounded

 private:
  Workshop& workshop_;
};

struct BudgetCase {
  const char* what;
  std::vector<size_t> frames;
  std::vector<double> costs;
  double budget;
  std::vector<size_t> perStep;  // clips loaded by each step, in turn
};

TEST(ClipWarmupTest, EachStepLoadsInOrderWithinItsBudget) {
  const std::vector<BudgetCase> cases = {
      {"a clip longer than the budget is made whole, alone",
       {100, 100, 100},
       {0.020, 0.020, 0.020},
       0.004,
       {1, 1, 1}},
      {"short clips share a step while it has time",
       {10, 10, 10, 10, 10},
       {0.001, 0.001, 0.001, 0.001, 0.001},
       0.0035,
       {3, 2}},
      // Going by the short clips, the long one would take 10 ms: it waits for a step of its own
      // instead of overrunning the one in hand.
      {"a long clip after short ones waits for the next step",
       {10, 10, 1000, 10},
       {0.0001, 0.0001, 0.010, 0.0001},
       0.004,
       {2, 1, 1}},
      {"the first clip of a step goes whatever its size",
       {1000, 10, 10},
       {0.010, 0.0001, 0.0001},
       0.004,
       {1, 2}},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    Workshop w;
    std::vector<ClipPtr> clips;
    std::vector<std::string> order;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      order.push_back("clip" + std::to_string(i));
      clips.push_back(w.clip(order.back(), c.frames[i], c.costs[i]));
    }
    ClipWarmup warmup(clips, c.budget, w.clock());
    std::vector<size_t> perStep;
    while (warmup.queued() > 0)
      perStep.push_back(warmup.step());
    EXPECT_EQ(perStep, c.perStep);
    EXPECT_EQ(w.made, order);
    EXPECT_EQ(warmup.step(), 0u);
    for (const ClipPtr& clip : clips)
      EXPECT_TRUE(clip->loaded()) << clip->name();
  }
}

TEST(ClipWarmupTest, AWaitingClipGoesFirstAndLoadedOnesArePassedOver) {
  Workshop w;
  const ClipPtr menu = w.clip("menu", 10, 0.01);
  const ClipPtr click = w.clip("click", 10, 0.01);
  const ClipPtr engine = w.clip("engine", 10, 0.01);
  const ClipPtr ding = w.clip("ding", 10, 0.01);
  const ClipPtr unlisted = w.clip("unlisted", 10, 0.01);
  ClipWarmup warmup({menu, nullptr, click, engine, ding}, 0.001, w.clock());
  warmup.request(engine);
  warmup.request(unlisted);  // not in the list: it is added, after the engine asked for first
  warmup.request(engine);    // asked for already: it keeps its place
  click->samples();          // played before the warm-up got to it
  std::vector<size_t> perStep;
  while (warmup.queued() > 0)
    perStep.push_back(warmup.step());
  EXPECT_EQ(w.made, (std::vector<std::string>{"click", "engine", "unlisted", "menu", "ding"}));
  EXPECT_EQ(perStep, (std::vector<size_t>{2, 1, 1})) << "what was asked for, whatever the budget";
  warmup.request(menu);  // loaded: nothing to do
  EXPECT_EQ(warmup.queued(), 0u);
}

class WarmupInRuntimeTest : public ::testing::Test {
 protected:
  AudioSource& play(const ClipPtr& clip, bool loop = true) {
    GameObject& o = runtime.createObject("speaker");
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.loop = loop;
    s.play();
    return s;
  }

  LogCapture log;
  Workshop w;
  NotingBackend backend{w};
  AudioSystem audio{&backend};
  Runtime runtime;
};

TEST_F(WarmupInRuntimeTest, TheFirstFrameEndsWithoutMakingAClipAndTheNextMakesItBeforeTheMix) {
  const ClipPtr music = w.clip("music", 1000, 0.05);
  const ClipPtr engine = w.clip("engine", 100, 0.005);
  const ClipPtr click = w.clip("click", 10, 0.0001);
  ClipWarmup warmup({click, engine, music}, 0.004, w.clock());
  runtime.addSystem(warmup);
  runtime.addSystem(audio);
  audio.holdUnloadedClips([&warmup](const ClipPtr& clip) { warmup.request(clip); });
  play(music);
  play(engine);

  runtime.frame(0.016f);
  EXPECT_TRUE(w.made.empty()) << "the first frame makes nothing";
  ASSERT_EQ(audio.voices().size(), 2u) << "the model has both playing";
  EXPECT_EQ(backend.mirrored.back(), std::vector<std::string>{}) << "held back for a frame";
  EXPECT_EQ(warmup.nextDeadline(runtime), 0.0) << "the loop does not sleep on the clips to make";

  runtime.frame(0.016f);
  EXPECT_EQ(w.made, (std::vector<std::string>{"music", "engine"}))
      << "the waiting clips first, both, though over the budget";
  EXPECT_EQ(backend.mirrored.back(), (std::vector<std::string>{"music", "engine"}));
  runtime.frame(0.016f);
  EXPECT_EQ(w.made, (std::vector<std::string>{"music", "engine", "click"}));
  EXPECT_EQ(w.madeInMirror, 0);
  EXPECT_EQ(warmup.queued(), 0u);
  EXPECT_EQ(warmup.nextDeadline(runtime), std::nullopt);
}

TEST_F(WarmupInRuntimeTest, AHeldVoiceReachesTheBackendTheNextFrameWhateverItsClip) {
  runtime.addSystem(audio);
  audio.holdUnloadedClips([](const ClipPtr&) {});  // nobody makes it ahead
  const ClipPtr ready = AudioClip::fromFloat("ready", 1000, std::vector<float>(100, 0.1f), 1);
  const ClipPtr slow = w.clip("slow", 1000, 0.05);
  play(ready);
  play(slow);
  runtime.frame(0.016f);
  EXPECT_EQ(backend.mirrored.back(), std::vector<std::string>{"ready"}) << "a loaded clip at once";
  runtime.frame(0.016f);
  EXPECT_EQ(backend.mirrored.back(), (std::vector<std::string>{"ready", "slow"}));
  EXPECT_EQ(w.madeInMirror, 1) << "made where it was first needed: slower, still correct";

  audio.holdUnloadedClips({});
  play(w.clip("direct", 100, 0.001), false);
  runtime.frame(0.016f);
  EXPECT_EQ(backend.mirrored.back(), (std::vector<std::string>{"ready", "slow", "direct"}));
}

}  // namespace
}  // namespace hy
