// Loading damaged or missing files: the damaged file is set aside without overwriting anything,
// the backup is used and never lost, one warning names the files, and the store keeps working.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "faulty_file_ops.h"
#include "prefs_test_support.h"

namespace hy {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

// Differs from the main values in every shared key and lacks "unlocked", so a mix of the two files
// can't pass for either. The key with a line break makes the files contain an escape.
const PrefMap kBackupValues{{"coins", 40}, {"level", 2}, {"tractor\nname", -1}};
const PrefMap kMainValues{{"coins", 95}, {"level", 5}, {"tractor\nname", 7}, {"unlocked", 1}};

// One way a main file can be unusable; `make` writes it to the given path.
struct DamagedFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  // Compared as a substring, so it has to match the wording of the warning exactly.
  const char* problem;  // a fragment of the reason the warning gives
};

std::vector<DamagedFile> damagedFiles() {
  const std::string good = encodePrefs(kMainValues);
  // The closure holds its own copy of the content, because the local strings here are gone by the
  // time a test calls it.
  const auto bytes = [](std::string content) {
    return [content](const std::filesystem::path& file) { test::writeBytes(file, content); };
  };
  std::string flipped = good;
  // Flipping this bit turns a final value of 1 (0x31) into 5 (0x35), which is still a digit, so
  // the line stays well formed.
  flipped[good.rfind('=') + 1] ^= 0x04;  // a digit of the last value, so only the checksum can tell
  // The framedFile cases carry a matching header, so the loader has to reach the faulty line
  // itself; 99999999999, for example, is above the 32-bit limit of 2147483647. The s suffix on the
  // garbage literal keeps its zero bytes, where a plain C string would end at the first.
  return {
      {"empty", bytes(""), "empty"},
      {"garbage",
       bytes("\x7f"
             "ELF\x02\x01\x01\0\0\0garbage"s),
       "not a preference file"},
      {"newer version", bytes("hitchyard-prefs 9 keys=0 bytes=0 crc32=00000000\n"), "version 9"},
      {"torn write", bytes(good.substr(0, good.size() - 9)), "cut off"},
      {"flipped bit", bytes(flipped), "checksum"},
      {"bad escape", bytes(test::framedFile("a\\z=1\n", 1)), "bad escape"},
      {"number out of range", bytes(test::framedFile("a=99999999999\n", 1)), "32-bit"},
      {"duplicate key", bytes(test::framedFile("a=1\na=1\n", 2)), "duplicate"},
      {"too large",
       [](const std::filesystem::path& file) {
         // resize_file needs an existing file, so an empty one is created first and then grown to
         // one byte over the limit.
         test::writeBytes(file, "");
         std::filesystem::resize_file(file, PrefStore::kMaxFileBytes + 1);
       },
       "larger than"},
  };
}

class PrefRecoveryTest : public testing::Test {
 protected:
  std::filesystem::path file(std::string_view name) const { return dir_ / name; }
  /// A file's full path as the warnings quote it.
  std::string quoted(std::string_view name) const { return cat('\'', file(name).string(), '\''); }
  void writeFile(std::string_view name, const PrefMap& values) {
    test::writeBytes(file(name), encodePrefs(values));
  }
  std::vector<std::string> warnings() const { return log_.texts(LogLevel::Warning); }

  test::TempDir dir_;
  LogCapture log_;
};

TEST_F(PrefRecoveryTest, DamagedMainIsSetAsideAndTheBackupLoaded) {
  const std::string backupBytes = encodePrefs(kBackupValues);
  for (const DamagedFile& damage : damagedFiles()) {
    SCOPED_TRACE(damage.name);
    test::emptyDir(dir_.path());
    log_.clear();
    damage.make(file("prefs.dat"));
    test::writeBytes(file("prefs.dat.bak"), backupBytes);
    // Read back from disk because the table holds only the recipe, not the bytes. This copy is
    // what the set-aside file is compared with.
    const auto damagedBytes = test::readBytes(file("prefs.dat"));

    PrefStore prefs = PrefStore::open(dir_.path());
    EXPECT_EQ(test::valuesOf(prefs), kBackupValues);
    // The values came from the backup and no main file is left, so the store counts as changed
    // even though nothing was set.
    EXPECT_TRUE(prefs.dirty()) << "the main file needs rewriting";
    // The main name is gone: the file was moved to the damaged name, not copied.
    EXPECT_EQ(test::fileNames(dir_.path()), (Names{"prefs.dat.bak", "prefs.dat.damaged-1"}));
    EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-1")), damagedBytes) << "kept byte for byte";
    EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), backupBytes);
    const auto lines = warnings();
    // The whole recovery gives a single warning, which has to carry the reason, the new name of
    // the damaged file and the backup that was used.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find(cat(quoted("prefs.dat"), " is damaged")), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(damage.problem), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(quoted("prefs.dat.damaged-1")), std::string::npos);
    EXPECT_NE(lines[0].find(cat("loaded the backup ", quoted("prefs.dat.bak"))), std::string::npos);

    // The next save writes a new main file and leaves the good backup alone.
    prefs.setInt("coins", 41);
    // No main file exists at this point, so the save has nothing to turn into a backup, and the
    // good one must stay byte for byte.
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), backupBytes);
    EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), 41);
  }
}

TEST_F(PrefRecoveryTest, EveryTruncationOfTheMainFileFallsBackToTheBackup) {
  const std::string good = encodePrefs(kMainValues);
  const std::string backupBytes = encodePrefs(kBackupValues);
  // Runs from an empty file up to one that lacks just its last byte, so no cut may pass as a
  // complete file with fewer values.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    test::emptyDir(dir_.path());
    log_.clear();
    test::writeBytes(file("prefs.dat"), good.substr(0, length));
    test::writeBytes(file("prefs.dat.bak"), backupBytes);

    const PrefStore prefs = PrefStore::open(dir_.path());
    EXPECT_EQ(test::valuesOf(prefs), kBackupValues);
    EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-1")), good.substr(0, length));
    EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), backupBytes);
    EXPECT_EQ(warnings().size(), 1U);
  }
}

TEST_F(PrefRecoveryTest, SettingAsideNeverOverwritesEarlierDamagedFiles) {
  test::writeBytes(file("prefs.dat.damaged-1"), "first");
  test::writeBytes(file("prefs.dat.damaged-2"), "second");
  // Not a preference file, so opening has to set it aside. With the numbers 1 and 2 taken, it must
  // end up as 3.
  test::writeBytes(file("prefs.dat"), "third");
  writeFile("prefs.dat.bak", kBackupValues);

  // The returned store isn't needed, since opening alone moves the damaged file.
  PrefStore::open(dir_.path());
  EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-1")), "first");
  EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-2")), "second");
  EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-3")), "third");
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find("prefs.dat.damaged-3"), std::string::npos);
}

TEST_F(PrefRecoveryTest, MissingMainUsesTheBackup) {
  writeFile("prefs.dat.bak", kBackupValues);
  const PrefStore prefs = PrefStore::open(dir_.path());
  EXPECT_EQ(test::valuesOf(prefs), kBackupValues);
  // Falling back is reported even when nothing is damaged, because the backup may hold older
  // values.
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find("is missing; loaded the backup"), std::string::npos);
}

struct BothBadCase {
  const char* name;
  bool mainDamaged;
  bool backupDamaged;
  // Compared as a whole list, so the names must be in the order in which fileNames returns them.
  Names filesAfter;
  // A std::string, because one case builds its text from the test folder's path at run time.
  std::string says;
};

TEST_F(PrefRecoveryTest, WithoutAGoodFileTheStoreStartsEmptyAndKeepsWorking) {
  const BothBadCase cases[] = {
      {"both damaged",
       true,
       true,
       {"prefs.dat.bak.damaged-1", "prefs.dat.damaged-1"},
       cat("the backup ", quoted("prefs.dat.bak"), " is damaged too")},
      {"damaged, no backup", true, false, {"prefs.dat.damaged-1"}, "there is no backup"},
      {"missing, damaged backup",
       false,
       true,
       {"prefs.dat.bak.damaged-1"},
       "is missing; the backup"},
  };
  for (const BothBadCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::emptyDir(dir_.path());
    log_.clear();
    if (c.mainDamaged) test::writeBytes(file("prefs.dat"), "hitchyard-prefs 1 torn");
    // An empty backup counts as damaged, not as missing, so it is set aside like any other
    // unusable file.
    if (c.backupDamaged) test::writeBytes(file("prefs.dat.bak"), "");

    PrefStore prefs = PrefStore::open(dir_.path());
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(test::fileNames(dir_.path()), c.filesAfter);
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("starts with no saved values"), std::string::npos) << lines[0];

    prefs.setInt("coins", 5);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), 5);
    // Saving after an empty start must not clear away the set-aside files, which still hold
    // whatever could be recovered.
    for (const std::string& name : c.filesAfter) {
      EXPECT_TRUE(std::filesystem::exists(file(name))) << name << " was lost";
    }
  }
}

TEST_F(PrefRecoveryTest, DamagedFileThatCannotBeMovedIsNeverReplaced) {
  test::writeBytes(file("prefs.dat"), "damaged");
  writeFile("prefs.dat.bak", kBackupValues);
  const auto ops = std::make_shared<test::FaultyFileOps>();
  // Blocks the rename that sets a damaged file aside, so the file has to stay under its own name.
  ops->failOp("renameNoReplace", std::errc::permission_denied);

  PrefStore prefs = PrefStore::open(dir_.path(), ops);
  // The backup is loaded even though the damaged file couldn't be moved.
  EXPECT_EQ(prefs.getInt("coins"), 40);
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find("could not be set aside (Permission denied)"), std::string::npos)
      << warnings()[0];

  prefs.setInt("coins", 41);
  // The save tries again to set the damaged file aside and stops when that fails. Going on would
  // replace the only copy of those bytes.
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(test::readBytes(file("prefs.dat")), "damaged");
  EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), encodePrefs(kBackupValues));
  EXPECT_NE(warnings().back().find("setting aside the damaged file"), std::string::npos);

  ops->reset();
  // With the fault gone, the same call first moves the damaged file and then writes 41, which the
  // store kept in memory through the failed save.
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(test::readBytes(file("prefs.dat.damaged-1")), "damaged");
  // The backup still holds the old good values: the damaged main file must not have taken its
  // place during the save.
  EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), encodePrefs(kBackupValues));
  EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), 41);
}

}  // namespace
}  // namespace hy
