// PrefStore's values and change tracking, and saving then loading through the real file system.
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "prefs_test_support.h"

namespace hy {
namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// Checks a key-value store of integers both in memory and on disk. The in-memory cases look at
// values, key order and change counts. The file cases each work in a private temporary folder:
// they set values and save, then judge the result from the raw files or from a second store opened
// on the same folder, so a value that lived only in memory cannot pass. Log captures surround the
// calls being judged, because silence on a normal run and one warning on a failure are part of the
// expected behaviour.
TEST(PrefStoreTest, ReadsSeeWritesAndMissingKeysFallBack) {
  PrefStore prefs = PrefStore::inMemory();
  EXPECT_EQ(prefs.getInt("coins"), 0);
  EXPECT_EQ(prefs.getInt("coins", -7), -7);
  EXPECT_FALSE(prefs.hasKey("coins"));

  prefs.setInt("coins", 0);
  EXPECT_TRUE(prefs.hasKey("coins")) << "a stored 0 is still a key";
  EXPECT_EQ(prefs.getInt("coins", -7), 0);

  prefs.setInt("coins", std::numeric_limits<std::int32_t>::min());
  // The s suffix keeps the full three-byte length. A plain literal would end at the NUL and store
  // the key as "a", which the last check would catch.
  prefs.setInt("a\0b"s, 5);
  EXPECT_EQ(prefs.getInt("coins", 1), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.getInt("a\0b"s), 5);
  EXPECT_FALSE(prefs.hasKey("a")) << "keys with NUL are not cut at the NUL";
}

TEST(PrefStoreTest, EntriesAreSortedByKeyBytes) {
  PrefStore prefs = PrefStore::inMemory();
  // The bytes must compare as unsigned: 'B' is 0x42, 'a' is 0x61 and the two-byte key starts with
  // 0xC3. Compared as signed chars, that key would sort ahead of "B".
  for (const char* key : {"b", "\xC3\xA9", "a", "B", "", "ab"})
    prefs.setInt(key, 1);
  const Entries expected{{"", 1}, {"B", 1}, {"a", 1}, {"ab", 1}, {"b", 1}, {"\xC3\xA9", 1}};
  EXPECT_EQ(prefs.entries(), expected);
}

TEST(PrefStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  PrefStore prefs = PrefStore::inMemory();
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(prefs.changeCount(), 0U);

  prefs.setInt("level", 3);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.changeCount(), 1U);
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.dirty());

  prefs.setInt("level", 3);
  EXPECT_FALSE(prefs.dirty()) << "storing the value already there is not a change";
  EXPECT_EQ(prefs.changeCount(), 1U);

  prefs.setInt("level", 4);
  // A new key counts as a change even though its 0 equals what getInt would have returned for it,
  // so the count goes from 1 to 3 over these two calls.
  prefs.setInt("other", 0);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.changeCount(), 3U);
}

TEST(PrefStoreTest, InMemoryStoreHasNoFile) {
  LogCapture log;
  PrefStore prefs = PrefStore::inMemory();
  prefs.setInt("coins", 3);
  EXPECT_TRUE(prefs.save());
  EXPECT_TRUE(prefs.dataDir().empty());
  EXPECT_TRUE(prefs.filePath().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST(PrefStoreFileTest, SavedValuesLoadBackExactlyWithNastyKeys) {
  test::TempDir dir;
  Entries saved;
  {
    LogCapture log;
    PrefStore prefs = PrefStore::open(dir.path());
    std::int32_t value = std::numeric_limits<std::int32_t>::max();
    for (const std::string& key : test::nastyKeys()) {
      // The first key gets the largest value and the second the smallest. After that value / 5 + 1
      // shrinks it step by step (-429496728, -85899344 and so on) until it settles at 1, so long,
      // short and negative numbers all pass through the file.
      prefs.setInt(key, value);
      value = value == std::numeric_limits<std::int32_t>::max()
                  ? std::numeric_limits<std::int32_t>::min()
                  : value / 5 + 1;
    }
    saved = prefs.entries();
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  }
  LogCapture log;
  // The store that wrote the file is gone by now, so these entries can only have come from disk.
  const PrefStore reopened = PrefStore::open(dir.path());
  EXPECT_EQ(reopened.entries(), saved);
  EXPECT_FALSE(reopened.dirty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reopened.filePath(), dir / "prefs.dat");
  EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"prefs.dat"}))
      << "a first save has no backup yet and leaves no temporary file";
}

TEST(PrefStoreFileTest, EachSaveKeepsThePreviousFileAsBackup) {
  test::TempDir dir;
  PrefStore prefs = PrefStore::open(dir.path());
  prefs.setInt("coins", 1);
  ASSERT_TRUE(prefs.save());
  // The bytes are copied out before the second save puts a new file under this name.
  const std::string first = *test::readBytes(dir / "prefs.dat");
  prefs.setInt("coins", 2);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(test::readBytes(dir / "prefs.dat.bak"), first);
  EXPECT_EQ(decodePrefs(*test::readBytes(dir / "prefs.dat")).values, (PrefMap{{"coins", 2}}));
  EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"prefs.dat", "prefs.dat.bak"}));
}

TEST(PrefStoreFileTest, OpenCreatesAMissingDataFolder) {
  test::TempDir dir;
  const std::filesystem::path nested = dir / "a/b/data";
  LogCapture log;
  PrefStore prefs = PrefStore::open(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(prefs.dataDir(), nested);
  EXPECT_TRUE(prefs.entries().empty());
  EXPECT_TRUE(log.lines().empty()) << "a first run is not worth a warning";

  // The folder can vanish while the game runs (a player clearing data); saving brings it back.
  std::filesystem::remove_all(dir / "a");
  prefs.setInt("coins", 9);
  // Removing "a" took all three folder levels, so save() has to rebuild the whole chain.
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(PrefStore::open(nested).getInt("coins"), 9);
}

TEST(PrefStoreFileTest, DataFolderThatIsAFileLeavesAnEmptyWorkingStore) {
  test::TempDir dir;
  test::writeBytes(dir / "data", "not a folder");
  LogCapture log;
  PrefStore prefs = PrefStore::open(dir / "data");
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1U);
  EXPECT_TRUE(log.contains("cannot create the data folder"));
  prefs.setInt("coins", 4);
  EXPECT_EQ(prefs.getInt("coins"), 4);
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(prefs.dirty());
  // A failed save must leave the file that blocks the folder's path untouched.
  EXPECT_EQ(test::readBytes(dir / "data"), "not a folder");
}

TEST(PrefStoreFileTest, ReadOnlyFolderKeepsValuesAndWarnsWithThePath) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through chmod; the fake covers this as root";
  test::TempDir dir;
  {
    PrefStore prefs = PrefStore::open(dir.path());
    prefs.setInt("coins", 1);
    ASSERT_TRUE(prefs.save());
  }
  PrefStore prefs = PrefStore::open(dir.path());
  prefs.setInt("coins", 2);
  // Without write permission on the folder no new file can be created in it, so the save already
  // fails at its temporary file.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  LogCapture log;
  // The result is held until the permission is restored. A failing ASSERT before that would return
  // early and leave a folder that TempDir cannot empty.
  const bool saved = prefs.save();
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.getInt("coins"), 2);
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1U);
  EXPECT_TRUE(log.contains((dir / "prefs.dat.tmp").string()));
  EXPECT_TRUE(log.contains("Permission denied"));
  EXPECT_EQ(PrefStore::open(dir.path()).getInt("coins"), 1);
}

}  // namespace
}  // namespace hy
