// The clip cache: what was written reads back the same, and anything else (other recipes,
// another rate, other clips, a damaged, torn or missing file) reads as nothing, so the sounds
// are made afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sounds/sound_cache.h"
#include "engine/core/log.h"

namespace content::sounds {
namespace {

class SoundCacheTest : public ::testing::Test {
 protected:
  SoundCacheTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 3; ++i) {
      std::vector<int16_t> samples;
      for (int k = 0; k < 200 * (i + 1); ++k)
        samples.push_back(static_cast<int16_t>(k * 37 - i * 1000));
      clips.push_back(std::make_shared<const hy::AudioClip>(names[i], 44100, std::move(samples)));
    }
  }
  ~SoundCacheTest() override { std::filesystem::remove_all(dir); }

  std::vector<hy::ClipPtr> read(std::string_view fingerprint = "abc", int rate = 44100) const {
    return readSoundCache(file, fingerprint, rate, names);
  }

  hy::LogCapture log;
  // A folder per test: CTest runs them side by side.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("hy-sound-cache-") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const std::filesystem::path file = dir / "sounds.cache";
  std::vector<std::string> names = {"Click", "Ding", "Music"};
  std::vector<hy::ClipPtr> clips;
};

TEST_F(SoundCacheTest, WhatWasWrittenReadsBackTheSame) {
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  const std::vector<hy::ClipPtr> back = read();
  ASSERT_EQ(back.size(), clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(back[i]->name(), clips[i]->name());
    EXPECT_EQ(back[i]->sampleRate(), 44100);
    EXPECT_EQ(back[i]->samples(), clips[i]->samples());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "sounds.cache.tmp"));
}

TEST_F(SoundCacheTest, ClipsLoadWhenFirstPlayedWhatWasCheckedThoughANewFileTookItsPlace) {
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  int remade = 0;
  const std::vector<hy::ClipPtr> back =
      readSoundCache(file, "abc", 44100, names, [&](const std::string&) {
        ++remade;
        return hy::ClipPtr{};
      });
  ASSERT_EQ(back.size(), clips.size());
  EXPECT_EQ(back[0]->samples(), clips[0]->samples());
  EXPECT_EQ(back[2]->frames(), clips[2]->frames()) << "known before the samples are read";

  const std::vector<hy::ClipPtr> reordered = {clips[1], clips[2], clips[0]};
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, reordered));
  std::filesystem::remove(file);
  for (size_t i = 0; i < clips.size(); ++i)
    EXPECT_EQ(back[i]->samples(), clips[i]->samples()) << names[i];
  EXPECT_EQ(remade, 0);
}

TEST_F(SoundCacheTest, AnythingButTheSameRecipesRateAndClipsReadsAsNothing) {
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  EXPECT_TRUE(read("abd").empty()) << "other recipes";
  EXPECT_TRUE(read("abc", 48000).empty()) << "another rate";
  names.push_back("Extra");
  EXPECT_TRUE(read().empty()) << "another list of clips";
  names.pop_back();
  std::swap(names[0], names[1]);
  EXPECT_TRUE(read().empty()) << "the clips in another order";
}

TEST_F(SoundCacheTest, ADamagedTornOrMissingFileReadsAsNothing) {
  EXPECT_TRUE(read().empty()) << "no file yet";
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  const auto size = std::filesystem::file_size(file);
  for (const size_t at : {size_t{3}, size / 2, static_cast<size_t>(size - 1)}) {
    ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.put('\x5a');
    f.close();
    EXPECT_TRUE(read().empty()) << "a byte changed at " << at;
  }
  EXPECT_TRUE(log.contains("damaged"));
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  std::filesystem::resize_file(file, size - 100);
  EXPECT_TRUE(read().empty()) << "torn";
}

TEST_F(SoundCacheTest, AFolderThatCannotBeWrittenLeavesNoCache) {
  const std::filesystem::path nowhere = dir / "missing" / "sounds.cache";
  EXPECT_FALSE(writeSoundCache(nowhere, "abc", 44100, clips));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace content::sounds
