// The ghost file and shelf: a run comes back from its file exactly; a damaged, truncated, foreign
// or outdated file is no ghost and says so in one warning; saves leave no temporary behind; and a
// run is sampled between its steps the short way round.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ghost/GhostRun.h"
#include "game/ghost/GhostShelf.h"
#include "game/ghost/ghost_file.h"
#include "tests/game/ghost/ghost_folder.h"

namespace game::test {
namespace {

// The fingerprint stamped into the runs made here and handed to the shelf when loading. A run is
// given back only if the two agree, so a case can pass another value to stand for level data that
// has since changed.
constexpr std::uint64_t kPrint = 0x1234'5678'9abc'def0ULL;

/// A short run that backs up to a trolley, hooks it and tows it off, turning through 180°.
GhostRun towingRun(int frames = 60) {
  GhostRun run;
  run.mode = 1;
  run.level = 3;
  run.tractor = 2;
  run.fingerprint = kPrint;
  run.seconds = 17.25f;
  for (int i = 0; i < frames; ++i) {
    GhostFrame f;
    const float t = static_cast<float>(i);
    // The heading starts at 170° and gains half a degree a frame, so it passes 180° at frame 20
    // and is stored unwrapped, as 199.5° at frame 59.
    f.tractor = {{t * 0.1f, -t * 0.05f}, 170 + t * 0.5f};
    f.steer = -35 + t;
    f.hitched = i >= frames / 2;
    // Hooked from the halfway frame on, frame 30 of 60. Earlier frames keep the default trolley
    // pose, so both kinds of frame go through the file.
    if (f.hitched) f.trolley = {{t * 0.1f, 3 - t * 0.05f}, 165 + t * 0.5f};
    run.frames.push_back(f);
  }
  return run;
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is read, zero bytes
  // included.
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before the caller goes on. Truncating matters when the spoilt contents are shorter than the
  // good ones.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

int warnings(const hy::LogCapture& log) {
  return static_cast<int>(log.texts(hy::LogLevel::Warning).size());
}

TEST(GhostFile, ARunComesBackFromItsFileBitForBit) {
  GhostFolder folder;
  const GhostShelf shelf(folder.path);
  const GhostRun run = towingRun();
  // A save that succeeds returns a value that tests false.
  ASSERT_FALSE(shelf.save(run));
  EXPECT_EQ(std::filesystem::file_size(folder.path / "ghost-m1-l3-t2.bin"),
            ghostFileBytes(run.frames.size()));
  // Opened after the save, so only what loading logs is counted.
  hy::LogCapture log;
  const std::optional<GhostRun> back = shelf.load(1, 3, 2, kPrint);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, run);
  EXPECT_EQ(warnings(log), 0);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(GhostFile, NoFileIsNoGhostWithoutAWord) {
  GhostFolder folder;
  hy::LogCapture log;
  EXPECT_FALSE(GhostShelf(folder.path).load(0, 1, 0, kPrint).has_value());
  EXPECT_FALSE(GhostShelf({}).load(0, 1, 0, kPrint).has_value()) << "an in-memory run keeps none";
  EXPECT_EQ(warnings(log), 0);
}

TEST(GhostFile, ARunLongerThanTheLimitKeepsItsFirstMinutes) {
  GhostRun run = towingRun(static_cast<int>(GhostRun::kMaxFrames) + 50);
  const GhostDecodeResult back = decodeGhost(encodeGhost(run));
  ASSERT_TRUE(back.run.has_value()) << back.error;
  // The expected run is cut the same way, so the comparison shows that the first frames are kept
  // and the 50 extra ones at the end are dropped.
  run.frames.resize(GhostRun::kMaxFrames);
  EXPECT_EQ(*back.run, run);
  EXPECT_FLOAT_EQ(back.run->duration(), GhostRun::kLongestSeconds);
  EXPECT_LT(ghostFileBytes(GhostRun::kMaxFrames), 450'000U);
}

// One way for a file to be unusable. The cases fill the fields by position, so a new field belongs
// at the end or every case must change with it.
struct BadFile {
  const char* name;
  /// Turns the good file's bytes into the bad one.
  std::function<void(std::string&)> spoil;
  /// Looked up with this fingerprint (the level's data now).
  std::uint64_t fingerprint = kPrint;
  /// Words the warning gives.
  const char* why;
};

void putLe32(std::string& bytes, std::size_t at, std::uint32_t v) {
  // Lowest byte first whatever the machine's own order: version 2 becomes 02 00 00 00. The four
  // bytes must already exist, as the string is not grown.
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFFU);
}

class GhostFileIgnored : public ::testing::TestWithParam<BadFile> {};

TEST_P(GhostFileIgnored, WithOneWarningAndNoGhost) {
  GhostFolder folder;
  const GhostShelf shelf(folder.path);
  const std::filesystem::path file = folder.path / GhostShelf::fileName(1, 3, 2);
  // Saved properly first, so each case differs from a good file only by what its spoil step does.
  ASSERT_FALSE(shelf.save(towingRun()));
  std::string bytes = readAll(file);
  GetParam().spoil(bytes);
  writeAll(file, bytes);

  hy::LogCapture log;
  EXPECT_FALSE(shelf.load(1, 3, 2, GetParam().fingerprint).has_value());
  const std::vector<std::string> lines = log.texts(hy::LogLevel::Warning);
  // Must stop the test on failure, since the lines below index the first warning.
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().why), std::string::npos) << lines[0];
  // Left for the next completed attempt to replace, not removed.
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Each case breaks one thing and names the words its warning must hold. The checksum is not
// recomputed after a patch, so the version and frame count cases also settle which complaint is
// expected. The fingerprint case leaves the bytes alone and changes only the lookup.
INSTANTIATE_TEST_SUITE_P(
    Files, GhostFileIgnored,
    ::testing::Values(
        BadFile{"Truncated", [](std::string& b) { b.resize(b.size() - 30); }, kPrint, "bytes"},
        BadFile{"CutInTheHeader", [](std::string& b) { b.resize(20); }, kPrint, "too short"},
        BadFile{"Empty", [](std::string& b) { b.clear(); }, kPrint, "too short"},
        BadFile{"BadChecksum", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, kPrint, "checksum"},
        BadFile{"WrongVersion", [](std::string& b) { putLe32(b, 8, 2); }, kPrint, "version 2"},
        BadFile{"OtherLevelsFingerprint", [](std::string&) {}, kPrint ^ 1, "level has changed"},
        BadFile{"AnotherLevelsFile",
                [](std::string& b) {
                  // Encoded afresh, so the file is sound in itself and only its level disagrees
                  // with the name it is stored under.
                  b = encodeGhost([] {
                    GhostRun r = towingRun();
                    r.level = 4;
                    return r;
                  }());
                },
                kPrint, "level 4"},
        BadFile{"Garbage", [](std::string& b) { b = std::string(b.size(), '\x5a'); }, kPrint,
                "not a ghost"},
        BadFile{"HugeFrameCount", [](std::string& b) { putLe32(b, 36, 0xFFFF'FFFFU); }, kPrint,
                "frames"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST(GhostFile, ATemporaryLeftByAKilledSaveIsRemovedAndTheGhostKept) {
  GhostFolder folder;
  const GhostShelf shelf(folder.path);
  ASSERT_FALSE(shelf.save(towingRun()));
  // The ghost's own file name with a suffix marks a temporary; the unrelated file beside it must
  // be neither counted nor removed.
  writeAll(folder.path / "ghost-m1-l3-t2.bin.tmp-99-0", "half a ghost");
  writeAll(folder.path / "prefs.dat", "not ours");
  EXPECT_EQ(shelf.removeStaleTemporaries(), 1U);
  EXPECT_TRUE(std::filesystem::exists(folder.path / "ghost-m1-l3-t2.bin"));
  EXPECT_TRUE(std::filesystem::exists(folder.path / "prefs.dat"));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "ghost-m1-l3-t2.bin.tmp-99-0"));
}

TEST(GhostRunSample, BetweenStepsTheShortWayRoundAndTheTrolleyOnlyWhileHooked) {
  GhostRun run;
  GhostFrame a;
  a.tractor = {{0, 0}, 170};
  a.steer = 10;
  GhostFrame b;
  // From 170° to -170° is 20° through 180°, so a quarter of the way is 175° and three quarters is
  // 185°, the same heading as -175°.
  b.tractor = {{2, -4}, -170};
  b.steer = 20;
  b.hitched = true;
  b.trolley = {{2, -1}, -170};
  // Copied from the second frame, so the tractor's heading and steer hold still while the trolley
  // turns back from -170° to 170°, passing 180° halfway.
  GhostFrame c = b;
  c.tractor.position = {4, -4};
  c.trolley = {{4, -1}, 170};
  run.frames = {a, b, c};
  struct Case {
    float at;
    hy::Vec2 position;
    float rotation;
    float steer;
    bool hitched;
    float trolleyRotation;
  };
  const float s = GhostRun::kStep;
  const Case cases[] = {
      {-1, {0, 0}, 170, 10, false, 0},                 // before the start: the first frame
      {0.25f * s, {0.5f, -1}, 175, 12.5f, false, 0},   // the way through 180°, not through 0°
      {0.75f * s, {1.5f, -3}, -175, 17.5f, false, 0},  // hooked only from the next frame on
      {s, {2, -4}, -170, 20, true, -170},
      {1.5f * s, {3, -4}, -170, 20, true, 180},
      {9, {4, -4}, -170, 20, true, 170},  // past the end: the last frame
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.at);
    const GhostFrame f = run.sample(k.at);
    EXPECT_NEAR(f.tractor.position.x, k.position.x, 1e-4f);
    EXPECT_NEAR(f.tractor.position.y, k.position.y, 1e-4f);
    // The remainder folds the difference into -180° to 180°, so 185° and -175° count as the same
    // heading.
    EXPECT_NEAR(std::remainder(f.tractor.rotation - k.rotation, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(f.steer, k.steer, 1e-4f);
    EXPECT_EQ(f.hitched, k.hitched);
    // The trolley's pose means something only while hooked; the zeros in the unhooked rows are
    // never compared.
    if (k.hitched) {
      EXPECT_NEAR(std::remainder(f.trolley.rotation - k.trolleyRotation, 360.0f), 0, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace game::test
