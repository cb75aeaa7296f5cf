// Obstacles are not damage: an unreadable file, or a folder, FIFO, device or link where a file of
// the store should be, is left exactly as it is, reported once, and never written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "faulty_file_ops.h"
#include "prefs_test_support.h"

namespace hy {
namespace {

using ObstacleNames = std::vector<std::string>;

// Both maps use the same keys with different values, so the coins alone tell which file was
// loaded: 120 from the main file, 80 from the backup.
const PrefMap kOnDisk{{"coins", 120}, {"level", 6}};
const PrefMap kInBackup{{"coins", 80}, {"level", 4}};

class PrefObstacleTest : public testing::Test {
 protected:
  PrefObstacleTest() { ops_->setRealSync(false); }

  std::filesystem::path file(std::string_view name) const { return dir_ / name; }
  std::string quoted(std::string_view name) const { return cat('\'', file(name).string(), '\''); }
  std::vector<std::string> warnings() const { return log_.texts(LogLevel::Warning); }

  test::TempDir dir_;
  LogCapture log_;
  // Shared with the store under test, so a test can arm or reset faults after the store has been
  // opened.
  std::shared_ptr<test::FaultyFileOps> ops_ = std::make_shared<test::FaultyFileOps>();
};

// One way the main file can be in the way; `arm` sets the fake up, `why` is what the warning says.
struct MainObstacle {
  const char* name;
  std::function<void(test::FaultyFileOps&)> arm;
  // Follows the quoted path and one space in the warning, so it has to start with the verb.
  const char* why;
};

TEST_F(PrefObstacleTest, MainFileInTheWayIsLeftAloneAndSavingIsOff) {
  // The text names an operation and the file it acts on, so the same operation on the backup still
  // works. The closure keeps only the pointer, which is enough because the callers pass string
  // literals.
  const auto failing = [](const char* op, std::errc error) {
    return [op, error](test::FaultyFileOps& ops) { ops.failOp(op, error); };
  };
  // Only the reported kind is faked. An ordinary file stays on disk, which lets the test compare
  // its bytes afterwards.
  const auto seenAs = [](PathKind kind) {
    return [kind](test::FaultyFileOps& ops) { ops.reportKind("prefs.dat", kind); };
  };
  const MainObstacle obstacles[] = {
      {"no permission", failing("readFile prefs.dat", std::errc::permission_denied),
       "cannot be read (Permission denied)"},
      {"I/O error", failing("readFile prefs.dat", std::errc::io_error),
       "cannot be read (Input/output error)"},
      {"cannot look", failing("kindOf prefs.dat", std::errc::permission_denied),
       "cannot be looked at (Permission denied)"},
      {"folder", seenAs(PathKind::Folder), "is a folder, not a file"},
      {"FIFO", seenAs(PathKind::Fifo), "is a named pipe (FIFO), not a file"},
      {"device", seenAs(PathKind::Device), "is a device, not a file"},
      {"symbolic link", seenAs(PathKind::Link), "is a symbolic link, not a file"},
  };
  const std::string mainBytes = encodePrefs(kOnDisk);
  const std::string backupBytes = encodePrefs(kInBackup);
  for (const MainObstacle& obstacle : obstacles) {
    // Seven obstacles, each with and without a backup, give fourteen runs.
    for (const bool withBackup : {true, false}) {
      SCOPED_TRACE(cat(obstacle.name, withBackup ? ", with a backup" : ", no backup"));
      test::emptyDir(dir_.path());
      log_.clear();
      // Clears the fault of the previous run before the next is armed; otherwise two obstacles
      // would act at once.
      ops_->reset();
      test::writeBytes(file("prefs.dat"), mainBytes);
      if (withBackup) test::writeBytes(file("prefs.dat.bak"), backupBytes);
      obstacle.arm(*ops_);
      const ObstacleNames before = test::fileNames(dir_.path());

      PrefStore prefs = PrefStore::open(dir_.path(), ops_);
      // The obstacle takes away only the main file's values. The backup is still read, and without
      // one the store starts empty.
      EXPECT_EQ(test::valuesOf(prefs), withBackup ? kInBackup : PrefMap{});
      EXPECT_FALSE(prefs.savingEnabled());
      // The reason is already there after opening, before a save has been tried.
      EXPECT_EQ(prefs.saveProblem(), "the saved progress file is in the way");
      ASSERT_EQ(warnings().size(), 1U);
      const std::string warning = warnings()[0];
      EXPECT_NE(warning.find(cat(quoted("prefs.dat"), ' ', obstacle.why)), std::string::npos)
          << warning;
      EXPECT_NE(warning.find("left as it is; saving is off"), std::string::npos) << warning;

      // No save point of the run touches a file.
      prefs.setInt("coins", 1);
      // Comparing the number of recorded calls catches even a harmless look at the folder, which
      // the file comparisons below would miss.
      const std::size_t callsBefore = ops_->calls().size();
      EXPECT_FALSE(prefs.save());
      EXPECT_FALSE(prefs.save());
      EXPECT_EQ(ops_->calls().size(), callsBefore);
      // With saving off, values can still be changed and read in memory for the rest of the run.
      EXPECT_EQ(prefs.getInt("coins"), 1);
      EXPECT_EQ(test::fileNames(dir_.path()), before);
      EXPECT_EQ(test::readBytes(file("prefs.dat")), mainBytes);
      if (withBackup) {
        EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), backupBytes);
      }
      EXPECT_EQ(warnings().size(), 1U);
    }
  }
}

TEST_F(PrefObstacleTest, UnreadableBackupIsNeverReplacedButSavingGoesOn) {
  const std::string backupBytes = encodePrefs(kInBackup);
  test::writeBytes(file("prefs.dat.bak"), backupBytes);
  // There is no main file in this test, so opening has to turn to the backup, and that read fails.
  ops_->failOp("readFile prefs.dat.bak", std::errc::io_error);

  PrefStore prefs = PrefStore::open(dir_.path(), ops_);
  // Neither file gives values, so the store starts empty. Unlike an obstacle at the main file,
  // this leaves saving on.
  EXPECT_TRUE(prefs.entries().empty());
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find(cat(quoted("prefs.dat.bak"),
                                   " cannot be read (Input/output error) and is left as it is")),
            std::string::npos)
      << warnings()[0];

  // The first save finds no main file and the second finds the one just written, so the backup has
  // to survive both situations.
  for (const std::int32_t coins : {5, 6}) {
    prefs.setInt("coins", coins);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(prefs.saveProblem(), "");
    EXPECT_EQ(test::readBytes(file("prefs.dat.bak")), backupBytes);
    EXPECT_EQ(test::readBytes(file("prefs.dat")), encodePrefs({{"coins", coins}}));
  }
  // One warning comes from opening and one from the two saves together.
  EXPECT_EQ(warnings().size(), 2U) << "the skipped backup is said once, not at every save";
}

TEST_F(PrefObstacleTest, RealFifoFolderAndLinkAreNeverOpenedOrFollowed) {
  const std::string goodBytes = encodePrefs(kOnDisk);
  // A valid file with coins at 120, so following the link would visibly load these values instead
  // of the backup's 80.
  test::writeBytes(file("target"), goodBytes);
  struct Thing {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    PathKind kind;
    // What the real readFile must return for this thing: a folder has an error code of its own,
    // while the FIFO and the link share not_supported.
    std::errc readError;
  };
  const Thing things[] = {
      {"FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
       PathKind::Fifo, std::errc::not_supported},
      {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
       PathKind::Folder, std::errc::is_a_directory},
      {"link to a good file",
       [this](const std::filesystem::path& at) {
         std::filesystem::create_symlink(file("target"), at);
       },
       PathKind::Link, std::errc::not_supported},
  };
  FileOps& real = *FileOps::posix();
  for (const Thing& thing : things) {
    SCOPED_TRACE(thing.name);
    // The previous thing may be a folder, hence remove_all, which removes a link itself and not
    // the file it points to. Emptying the whole directory would also delete the target.
    std::filesystem::remove_all(file("prefs.dat"));
    std::filesystem::remove(file("prefs.dat.bak"));
    log_.clear();
    thing.make(file("prefs.dat"));

    // Starts as a kind that no case expects, so a match proves that kindOf filled it in.
    PathKind kind = PathKind::Missing;
    // An error code converts to true on failure, so EXPECT_FALSE means that the look succeeded.
    EXPECT_FALSE(real.kindOf(file("prefs.dat"), kind));
    EXPECT_EQ(kind, thing.kind);
    std::string bytes;
    // With no writer on the FIFO a blocking open would never return; this must.
    EXPECT_EQ(real.readFile(file("prefs.dat"), bytes, PrefStore::kMaxFileBytes),
              std::make_error_code(thing.readError));

    test::writeBytes(file("prefs.dat.bak"), encodePrefs(kInBackup));
    PrefStore prefs = PrefStore::open(dir_.path());
    // The main path is occupied in each round, so the values have to come from the backup.
    EXPECT_EQ(test::valuesOf(prefs), kInBackup);
    EXPECT_EQ(prefs.saveProblem(), "the saved progress file is in the way");
    EXPECT_FALSE(prefs.save());
    // Checked again after the refused save, which must not have replaced the thing with an
    // ordinary file.
    EXPECT_TRUE(real.kindOf(file("prefs.dat"), kind) == std::error_code() && kind == thing.kind);
    EXPECT_EQ(test::fileNames(dir_.path()),
              (ObstacleNames{"prefs.dat", "prefs.dat.bak", "target"}));
    EXPECT_EQ(test::readBytes(file("target")), goodBytes);
  }
}

TEST_F(PrefObstacleTest, RealFolderInTheWayOfTheBackupIsReportedAndTheSaveGoesOn) {
  test::writeBytes(file("prefs.dat"), encodePrefs(kOnDisk));
  std::filesystem::create_directory(file("prefs.dat.bak"));
  // Gives the folder something to lose if a save tried to clear it out of the way.
  test::writeBytes(file("prefs.dat.bak") / "photo.jpg", "kept");

  PrefStore prefs = PrefStore::open(dir_.path());
  EXPECT_EQ(test::valuesOf(prefs), kOnDisk);
  EXPECT_TRUE(warnings().empty()) << "the backup is only looked at when it is needed";
  // Two saves, because the second must work as well without repeating the warning. Each value is
  // read back through a new store, so it has to be on disk.
  for (const std::int32_t coins : {121, 122}) {
    prefs.setInt("coins", coins);
    EXPECT_TRUE(prefs.save());
    // A backup that can't be made is only a warning; the save itself counts as successful.
    EXPECT_EQ(prefs.saveProblem(), "");
    EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), coins);
  }
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find(cat(quoted("prefs.dat.bak"), " is a folder")), std::string::npos)
      << warnings()[0];
  EXPECT_EQ(test::readBytes(file("prefs.dat.bak") / "photo.jpg"), "kept");
  EXPECT_EQ(test::fileNames(dir_.path()), (ObstacleNames{"prefs.dat", "prefs.dat.bak"}));
}

// Something planted at the exact name the save is about to use for its temporary.
struct PlantedTemp {
  const char* name;
  std::function<void(const std::filesystem::path& at, const std::filesystem::path& victim)> plant;
  // The wording expected in brackets in the warning, as in "is already taken (a folder)".
  const char* kind;
};

TEST_F(PrefObstacleTest, RealThingAtTheTemporaryNameIsNeverWrittenThrough) {
  const PlantedTemp planted[] = {
      {"symbolic link",
       [](const std::filesystem::path& at, const std::filesystem::path& victim) {
         std::filesystem::create_symlink(victim, at);
       },
       "a symbolic link"},
      {"folder",
       [](const std::filesystem::path& at, const std::filesystem::path&) {
         std::filesystem::create_directory(at);
       },
       "a folder"},
      {"FIFO",
       [](const std::filesystem::path& at, const std::filesystem::path&) {
         ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
       },
       "a named pipe (FIFO)"},
  };
  for (const PlantedTemp& p : planted) {
    SCOPED_TRACE(p.name);
    test::emptyDir(dir_.path());
    log_.clear();
    ops_->reset();
    test::writeBytes(file("victim"), "not the game's");
    PrefStore prefs = PrefStore::open(dir_.path(), ops_);
    prefs.setInt("coins", 9);
    std::filesystem::path plantedAt;
    // The store picks the temporary name during the save, so the test can't plant anything
    // beforehand. The hook receives the chosen path just before the file is created, plants the
    // thing there and remembers the path for the checks below.
    ops_->before("create", [&](const std::filesystem::path& at) {
      plantedAt = at;
      p.plant(at, file("victim"));
    });

    // Success means that the store moved on to another name after finding the first one taken.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), 9);
    EXPECT_EQ(test::readBytes(file("victim")), "not the game's");
    ASSERT_EQ(warnings().size(), 1U);
    EXPECT_NE(warnings()[0].find(cat("is already taken (", p.kind, ")")), std::string::npos)
        << warnings()[0];

    // At the next start, under the folder's lock, the leftover name goes; what it pointed to stays.
    EXPECT_EQ(PrefStore::removeStaleTemporaries(dir_.path(), *ops_),
              std::string(p.name) == "folder" ? 0U : 1U);
    // symlink_status looks at the link itself. A plain exists on the path would follow the link to
    // the victim and report it even if the link were still there or not.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(plantedAt)),
              std::string(p.name) == "folder");
    EXPECT_EQ(test::readBytes(file("victim")), "not the game's");
  }
}

TEST_F(PrefObstacleTest, EveryTemporaryNameTakenFailsCleanly) {
  // The first save puts 3 on disk, so the failed save of 4 has an older value that it must leave
  // intact.
  PrefStore prefs = PrefStore::open(dir_.path(), ops_);
  prefs.setInt("coins", 3);
  ASSERT_TRUE(prefs.save());
  prefs.setInt("coins", 4);
  ops_->reset();
  // No file is named, so creation fails whichever temporary name is tried. The save has to give up
  // at some point instead of looking for a free name forever.
  ops_->failOp("create", std::errc::file_exists);

  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(prefs.saveProblem(), "the saved progress could not be written");
  for (const test::FileCall& call : ops_->calls()) {
    EXPECT_NE(call.op, "remove") << "removed a name it did not make: " << call.describe();
  }
  EXPECT_EQ(PrefStore::open(dir_.path()).getInt("coins"), 3);
  ops_->reset();
  // The value 4 stayed pending through the failure, so the same store can write it once creation
  // works again, and the reported problem is cleared.
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(prefs.saveProblem(), "");
}

TEST_F(PrefObstacleTest, StaleTemporariesAreRemovedAndNothingElse) {
  // Four of these nine names count as temporaries: the three that begin with prefs.dat.tmp, and
  // prefs.dat.bak.tmp. The name other.tmp shows that the ending alone isn't enough.
  for (const char* name :
       {"prefs.dat.tmp", "prefs.dat.tmp-12-3", "prefs.dat.tmp-12-3.bak", "prefs.dat.bak.tmp",
        "prefs.dat", "prefs.dat.bak", "prefs.dat.damaged-1", "sounds.cache", "other.tmp"}) {
    test::writeBytes(file(name), name);
  }
  // The name matches a temporary but it is a folder, so it is left in place, named in a warning
  // and not counted.
  std::filesystem::create_directory(file("prefs.dat.tmp-folder"));

  EXPECT_EQ(PrefStore::removeStaleTemporaries(dir_.path(), *FileOps::posix()), 4U);
  EXPECT_EQ(test::fileNames(dir_.path()),
            (ObstacleNames{"other.tmp", "prefs.dat", "prefs.dat.bak", "prefs.dat.damaged-1",
                           "prefs.dat.tmp-folder", "sounds.cache"}));
  ASSERT_EQ(warnings().size(), 1U);
  EXPECT_NE(warnings()[0].find(quoted("prefs.dat.tmp-folder")), std::string::npos);
  EXPECT_TRUE(log_.contains("removed 4 temporaries"));

  log_.clear();
  // A folder that doesn't exist yet is a normal case: nothing is removed and nothing is logged.
  EXPECT_EQ(PrefStore::removeStaleTemporaries(dir_ / "not there", *FileOps::posix()), 0U);
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
}  // namespace hy
