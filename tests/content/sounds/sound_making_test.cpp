// The two ways the bank makes its clips: all at once (on threads where the build has them), or
// each on demand from a length its recipe tells without making it. Both give the same samples;
// on demand reads a cache but never writes one; and each start lists every clip in the order
// it first needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_recipes.h"
#include "engine/core/log.h"

namespace content::sounds {
namespace {

// The bank is shared state, set up by prepare() and read through free functions, so whatever a
// test prepares would still stand for the next one. The destructor puts the default preparation
// back, also when an ASSERT has left the test early.
class SoundMakingTest : public ::testing::Test {
 protected:
  ~SoundMakingTest() override {
    // The cache path is dropped from the bank before the folder that holds the file is deleted.
    prepare(kDefaultSampleRate, {}, defaultMaking());
    std::filesystem::remove_all(dir);
  }

  /// The bank's clips, in clipNames() order.
  static std::vector<hy::ClipPtr> bankClips() {
    std::vector<hy::ClipPtr> clips;
    for (const std::string& name : clipNames())
      clips.push_back(clip(name));
    return clips;
  }

  hy::LogCapture log;
  // Named after the running test, so that tests of this fixture do not share a cache file.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("hy-sound-making-") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SoundMakingTest, ClipsMadeOnDemandAreTheClipsMadeAllAtOnce) {
  for (const int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    prepare(rate, {}, Making::AllNow);
    const std::vector<hy::ClipPtr> atOnce = bankClips();
    // The clips in atOnce outlive this second prepare(), since each ClipPtr shares ownership of
    // its clip, so both sets can be compared afterwards.
    prepare(rate, {}, Making::OnDemand);
    const std::vector<hy::ClipPtr> onDemand = bankClips();
    ASSERT_EQ(onDemand.size(), atOnce.size());
    for (size_t i = 0; i < atOnce.size(); ++i) {
      SCOPED_TRACE(clipNames()[i]);
      ASSERT_NE(onDemand[i], nullptr);
      EXPECT_TRUE(atOnce[i]->loaded());
      // The checks down to the length must come before samples(), which makes the clip: after it,
      // loaded() is true and frames() would no longer show that the length is known beforehand.
      EXPECT_FALSE(onDemand[i]->loaded()) << "nothing is made before it is asked for";
      EXPECT_EQ(onDemand[i]->name(), atOnce[i]->name());
      EXPECT_EQ(onDemand[i]->sampleRate(), rate);
      EXPECT_EQ(onDemand[i]->frames(), atOnce[i]->frames()) << "the length told by the recipe";
      EXPECT_TRUE(onDemand[i]->samples() == atOnce[i]->samples()) << "the same samples";
      EXPECT_TRUE(onDemand[i]->loaded());
    }
    EXPECT_EQ(catalogue()->DefaultMainMenuSound, clip("DefaultMainMenuSound"));
  }
  EXPECT_EQ(clipFrames("NoSuchClip", 44100), 0u);
  EXPECT_TRUE(synthesiseSamples("NoSuchClip", 44100).empty());
}

TEST_F(SoundMakingTest, OnDemandReadsTheCacheButNeverWritesIt) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path cache = dir / "sounds.cache";
  prepare(kDefaultSampleRate, cache, Making::OnDemand);
  EXPECT_FALSE(std::filesystem::exists(cache)) << "writing it would make every clip at once";
  const hy::ClipPtr made = clip("GamePlaySound");
  EXPECT_FALSE(made->loaded());

  // Making all at once does write the cache, which gives the on-demand start after it a file to
  // read.
  prepare(kDefaultSampleRate, cache, Making::AllNow);
  ASSERT_TRUE(std::filesystem::exists(cache));
  prepare(kDefaultSampleRate, cache, Making::OnDemand);
  const hy::ClipPtr read = clip("GamePlaySound");
  EXPECT_NE(read, made);
  EXPECT_FALSE(read->loaded()) << "read back when first played";
  // The clip in made comes from the first prepare(), when there was no cache, and is first asked
  // for its samples here.
  EXPECT_TRUE(read->samples() == made->samples());
}

TEST_F(SoundMakingTest, EachStartListsEveryClipOnceFirstNeededFirst) {
  prepare(kDefaultSampleRate, {}, Making::OnDemand);
  struct Start {
    bool level;
    std::vector<std::string> first;
    std::string last;
  };
  const std::vector<Start> starts = {
      {false, {"DefaultMainMenuSound", "ButtonClip", "CrossClip", "GamePlaySound"}, ""},
      {true,
       {"GamePlaySound", "EngineIdle", "EngineLoad", "ReverseBeep", "ButtonClip"},
       "DefaultMainMenuSound"},
  };
  std::vector<hy::ClipPtr> every = bankClips();
  // Sorted by address, both lists can be compared whatever their order; a clip missing, listed
  // twice or null still makes them differ.
  std::sort(every.begin(), every.end());
  for (const Start& start : starts) {
    SCOPED_TRACE(start.level ? "in a level" : "at the consent screen");
    const std::vector<hy::ClipPtr> order = clipsByFirstNeed(start.level);
    std::vector<std::string> names;
    for (const hy::ClipPtr& c : order)
      names.push_back(c ? c->name() : "(none)");
    // Without this, begin() + first.size() below could run past the end of a short list.
    ASSERT_GE(names.size(), start.first.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + start.first.size()),
              start.first);
    if (!start.last.empty()) {
      EXPECT_EQ(names.back(), start.last);
    }
    std::vector<hy::ClipPtr> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, every) << "every clip of the bank, each once";
  }
}

}  // namespace
}  // namespace content::sounds
