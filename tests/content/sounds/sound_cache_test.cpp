// The clip cache: what was written reads back the same, and anything else (other recipes,
// another rate, other clips, a damaged, torn or missing file) reads as nothing, so the sounds
// are made afresh. Writing never takes the room the player's progress needs, and never leaves
// a temporary behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/sounds/sound_cache.h"
#include "engine/core/log.h"

namespace content::sounds {
namespace {

// Gives each test an empty folder, three small clips and a captured log. `names` can be changed by
// a test, because read() asks for whatever it holds at that moment.
class SoundCacheTest : public ::testing::Test {
 protected:
  SoundCacheTest() {
    // A run that was killed never reached the destructor, so its folder may still be there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 3; ++i) {
      std::vector<int16_t> samples;
      // The clips have 200, 400 and 600 samples and start at 0, -1000 and -2000, so a clip read
      // from the wrong place or with the wrong length can't match. The largest value, 599 * 37 -
      // 2000 = 20163, fits in 16 bits.
      for (int k = 0; k < 200 * (i + 1); ++k)
        samples.push_back(static_cast<int16_t>(k * 37 - i * 1000));
      clips.push_back(std::make_shared<const hy::AudioClip>(names[i], 44100, std::move(samples)));
    }
  }
  ~SoundCacheTest() override { std::filesystem::remove_all(dir); }

  std::vector<hy::ClipPtr> read(std::string_view fingerprint = "abc", int rate = 44100) const {
    return readSoundCache(file, fingerprint, rate, names);
  }

  /// Files in the folder whose names begin as the cache's temporaries do.
  int temporaries() const {
    int count = 0;
    // rfind with position 0 only matches at the start of the name. The finished "sounds.cache"
    // isn't counted, since it lacks the ".tmp".
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      count += entry.path().filename().string().rfind("sounds.cache.tmp", 0) == 0;
    return count;
  }
  /// The file system with `freeBytes` free.
  static CacheFileSystem freeSpace(std::optional<std::uint64_t> freeBytes) {
    // Only the answer about free space is replaced; the writing itself still goes to the real
    // disk. An empty optional stands for a size that couldn't be found out.
    CacheFileSystem fs = realCacheFileSystem();
    fs.freeBytes = [freeBytes](const std::filesystem::path&) { return freeBytes; };
    return fs;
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
  // The sizes must agree before the loop indexes `back`; a rejected cache comes back as an empty
  // list.
  ASSERT_EQ(back.size(), clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(back[i]->name(), clips[i]->name());
    EXPECT_EQ(back[i]->sampleRate(), 44100);
    EXPECT_EQ(back[i]->samples(), clips[i]->samples());
  }
  EXPECT_EQ(temporaries(), 0);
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
  // Only the first clip's samples are asked for before the file is replaced; the other two have to
  // be loaded afterwards.
  EXPECT_EQ(back[0]->samples(), clips[0]->samples());
  EXPECT_EQ(back[2]->frames(), clips[2]->frames()) << "known before the samples are read";

  // The same clips in another order put other samples at the old positions, so a late read that
  // opened the path again would return the wrong sound.
  const std::vector<hy::ClipPtr> reordered = {clips[1], clips[2], clips[0]};
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, reordered));
  // Now the path leads nowhere at all. The clips must still deliver what was checked at the start,
  // which also means that writing a new cache may not alter the old file in place.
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
  // Restores the list, so that the next case differs by order alone.
  names.pop_back();
  std::swap(names[0], names[1]);
  EXPECT_TRUE(read().empty()) << "the clips in another order";
}

TEST_F(SoundCacheTest, ADamagedTornOrMissingFileReadsAsNothing) {
  EXPECT_TRUE(read().empty()) << "no file yet";
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  const auto size = std::filesystem::file_size(file);
  // One byte near the start, one in the middle and the very last, so that damage must be noticed
  // along the whole file and not just in its header.
  for (const size_t at : {size_t{3}, size / 2, static_cast<size_t>(size - 1)}) {
    // Written afresh each round, so that exactly one place is damaged. The contents are the same,
    // so `size` still holds.
    ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.put('\x5a');
    // Closing flushes the changed byte to the file before it is read back.
    f.close();
    EXPECT_TRUE(read().empty()) << "a byte changed at " << at;
  }
  EXPECT_TRUE(log.contains("damaged"));
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  std::filesystem::resize_file(file, size - 100);
  EXPECT_TRUE(read().empty()) << "torn";
}

TEST_F(SoundCacheTest, ItIsWrittenOnlyWithFourTimesItsSizeAndAMebibyteFree) {
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  const std::uint64_t size = std::filesystem::file_size(file);
  // A file of 3000 bytes would need 12000 + 1048576 = 1060576 bytes free.
  const std::uint64_t needed = 4 * size + (1u << 20U);
  EXPECT_EQ(freeSpaceNeeded(size), needed);
  // "old" and "new" are as long as "abc", so the file's size, and with it the limit worked out
  // above, doesn't shift between the writes.
  ASSERT_TRUE(writeSoundCache(file, "old", 44100, clips));
  const struct {
    std::optional<std::uint64_t> freeBytes;
    bool written;
  } cases[] = {
      {needed, true}, {needed - 1, false}, {size, false}, {0, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    const std::string label = c.freeBytes ? std::to_string(*c.freeBytes) : "unknown";
    EXPECT_EQ(writeSoundCache(file, "new", 44100, clips, freeSpace(c.freeBytes)), c.written)
        << label << " bytes free";
    // The fingerprint tells which write is in the file: "new" reads back only if this write went
    // through.
    EXPECT_EQ(readSoundCache(file, "new", 44100, names).empty(), !c.written) << label;
    EXPECT_EQ(temporaries(), 0) << label;
    // The case that succeeded replaced the old cache, so it is put back and the following cases
    // start from the same state.
    if (c.written) {
      ASSERT_TRUE(writeSoundCache(file, "old", 44100, clips));
    }
    EXPECT_FALSE(readSoundCache(file, "old", 44100, names).empty())
        << "the cache the last start left stays as it was, " << label;
  }
  EXPECT_TRUE(log.contains("KiB needed"));
}

TEST_F(SoundCacheTest, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporary) {
  ASSERT_TRUE(writeSoundCache(file, "old", 44100, clips));
  std::filesystem::path writtenTo;
  CacheFileSystem fs = realCacheFileSystem();
  fs.writeAll = [&](int fd, const char* data, std::size_t size) {
    // Linux lists a process's open files under /proc/self/fd, which reveals the temporary's name
    // while its descriptor is still open.
    writtenTo = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd));
    // Half the data really reaches the disk, so there is a partial file to clean up.
    EXPECT_EQ(::write(fd, data, size / 2), static_cast<ssize_t>(size / 2));
    // Set last, after the calls that could change errno themselves, because the log is expected to
    // give this error's text.
    errno = ENOSPC;
    return false;
  };
  EXPECT_FALSE(writeSoundCache(file, "new", 44100, clips, fs));
  // The link in /proc names the resolved path, so the folder is resolved too before comparing. The
  // temporary sits beside the cache, where a rename can put it in place in one step.
  EXPECT_EQ(writtenTo.parent_path(), std::filesystem::canonical(dir));
  EXPECT_EQ(writtenTo.filename().string().rfind(
                "sounds.cache.tmp." + std::to_string(::getpid()) + ".", 0),
            0u)
      << writtenTo;
  EXPECT_FALSE(std::filesystem::exists(writtenTo));
  EXPECT_EQ(temporaries(), 0);
  EXPECT_FALSE(readSoundCache(file, "old", 44100, names).empty());
  EXPECT_TRUE(log.contains("No space left on device"));
}

TEST_F(SoundCacheTest, ATemporaryNameTakenOrALinkInItsPlaceIsPassedOver) {
  // Whatever a killed start (or someone else) left under the names this process would use: a
  // file, and links to a file of the player's. Neither is written through or reused.
  const std::filesystem::path precious = dir / "prefs.dat";
  { std::ofstream(precious) << "the player's progress"; }
  // The process id is part of the name, so these are the names this very process would try.
  const std::string stem = "sounds.cache.tmp." + std::to_string(::getpid()) + ".";
  { std::ofstream(dir / (stem + "0")) << "left by a kill"; }
  // With the plain file at 0, the links at 1 to 63 make 64 names taken. The write has to move on
  // to a free one.
  for (int n = 1; n < 64; ++n)
    std::filesystem::create_symlink(precious, dir / (stem + std::to_string(n)));
  ASSERT_TRUE(writeSoundCache(file, "abc", 44100, clips));
  EXPECT_FALSE(read().empty());
  std::ifstream in(precious);
  // Opening one of the links for writing would have followed it and overwritten this text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's progress");
  // All 64 are still there and the write's own temporary is gone.
  EXPECT_EQ(temporaries(), 64) << "what was there is left for the holder of the folder";

  removeStaleCacheTemporaries(file);
  EXPECT_EQ(temporaries(), 0);
  // Clearing up removes the links themselves, not the file they point to.
  EXPECT_TRUE(std::filesystem::exists(precious));
  EXPECT_FALSE(read().empty()) << "the cache itself stays";
}

TEST_F(SoundCacheTest, AFolderThatCannotBeWrittenLeavesNoCache) {
  // The folder "missing" is never made, and the write is expected to fail rather than create it.
  const std::filesystem::path nowhere = dir / "missing" / "sounds.cache";
  EXPECT_FALSE(writeSoundCache(nowhere, "abc", 44100, clips));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace content::sounds
