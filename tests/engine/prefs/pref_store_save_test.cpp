// Saving under faults: a crash between any two steps leaves the old or the new values, a failing
// step keeps the old file and every value in memory, and failures are reported once per run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "faulty_file_ops.h"
#include "prefs_test_support.h"

namespace hy {
namespace {

using test::FileCall;

const PrefMap kOlder{{"coins", 1}, {"level", 1}};
const PrefMap kOld{{"coins", 50}, {"level", 2}, {"name=\n", -4}};
const PrefMap kNew{{"coins", 75}, {"level", 3}, {"name=\n", -4}, {"tractor", 2}};

// What is on disk before the save under test.
enum class Start {
  MainAndBackup,  // the usual case: two earlier saves
  FirstSave,      // no files yet
  AfterRecovery,  // the main file was damaged and set aside at open; only the backup is left
  NoHardLinks,    // a file system that refuses link(), so the backup is made by rename
  ChunkedWrites,  // writes pass a few bytes at a time, so a crash can cut the file anywhere
};

struct StartCase {
  const char* name;
  Start start;
  PrefMap old;  // what a fresh load sees before the save
};

const StartCase kStarts[] = {
    {"main and backup", Start::MainAndBackup, kOld}, {"first save", Start::FirstSave, {}},
    {"after recovery", Start::AfterRecovery, kOld},  {"no hard links", Start::NoHardLinks, kOld},
    {"chunked writes", Start::ChunkedWrites, kOld},
};

class PrefSaveTest : public testing::Test {
 protected:
  PrefSaveTest() { ops_->setRealSync(false); }

  std::filesystem::path file(std::string_view name) const { return dir_ / name; }

  // Puts the files of `start` on disk and returns a store opened on them with kNew set, its file
  // calls going through ops_ with the faults of `start` armed and the step count at 0.
  PrefStore prepare(Start start) {
    test::emptyDir(dir_.path());
    ops_->reset();
    if (start != Start::FirstSave) {
      PrefStore earlier = PrefStore::open(dir_.path(), ops_);
      for (const auto& [key, value] : kOlder)
        earlier.setInt(key, value);
      EXPECT_TRUE(earlier.save());
      for (const auto& [key, value] : kOld)
        earlier.setInt(key, value);
      EXPECT_TRUE(earlier.save());
    }
    if (start == Start::AfterRecovery) {
      std::filesystem::rename(file("prefs.dat.bak"), file("older"));
      std::filesystem::rename(file("prefs.dat"), file("prefs.dat.bak"));
      test::writeBytes(file("prefs.dat"), "torn");
    }
    PrefStore prefs = [this] {
      LogCapture quiet;
      return PrefStore::open(dir_.path(), ops_);
    }();
    for (const auto& [key, value] : kNew)
      prefs.setInt(key, value);
    ops_->reset();
    if (start == Start::NoHardLinks) ops_->failOp("link", std::errc::operation_not_permitted);
    if (start == Start::ChunkedWrites) ops_->limitWriteChunk(16);
    return prefs;
  }

  // The calls of an uninterrupted save from `start`.
  std::vector<FileCall> cleanSaveCalls(Start start) {
    PrefStore prefs = prepare(start);
    EXPECT_TRUE(prefs.save());
    return ops_->calls();
  }

  // Loads the folder as a new process would, with the real file system.
  PrefMap freshLoad() {
    LogCapture log;
    const PrefStore prefs = PrefStore::open(dir_.path());
    for (const std::string& warning : log.texts(LogLevel::Warning)) {
      EXPECT_EQ(warning.find("damaged"), std::string::npos)
          << "a save left a bad file: " << warning;
    }
    return test::valuesOf(prefs);
  }

  bool tempFilesLeft() const {
    for (const std::string& name : test::fileNames(dir_.path())) {
      if (name.find(".tmp") != std::string::npos) return true;
    }
    return false;
  }

  test::TempDir dir_;
  std::shared_ptr<test::FaultyFileOps> ops_ = std::make_shared<test::FaultyFileOps>();
};

std::vector<std::string> describe(const std::vector<FileCall>& calls) {
  std::vector<std::string> out;
  for (const FileCall& call : calls)
    out.push_back(call.describe());
  return out;
}

std::size_t indexOf(const std::vector<FileCall>& calls, std::string_view description) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].describe() == description) return i;
  }
  ADD_FAILURE() << "no call " << description;
  return calls.size();
}

TEST_F(PrefSaveTest, SyncsTheNewFileBeforeItReplacesTheOldAndTheFolderAfter) {
  // Power loss is not modelled by the crash tests, so the order that makes it safe is checked here.
  EXPECT_EQ(describe(cleanSaveCalls(Start::MainAndBackup)),
            (std::vector<std::string>{
                "makeDirs " + dir_.path().filename().string(),
                "create prefs.dat.tmp-N",
                "write",
                "sync",
                "close",
                "kindOf prefs.dat.bak",
                "link prefs.dat -> prefs.dat.tmp-N.bak",
                "rename prefs.dat.tmp-N.bak -> prefs.dat.bak",
                "remove prefs.dat.tmp-N.bak",
                "rename prefs.dat.tmp-N -> prefs.dat",
                "syncDir " + dir_.path().filename().string(),
            }));
}

TEST_F(PrefSaveTest, CrashAtAnyStepLeavesOldOrNewValues) {
  for (const StartCase& start : kStarts) {
    const std::vector<FileCall> calls = cleanSaveCalls(start.start);
    const std::size_t replaced = indexOf(calls, "rename prefs.dat.tmp-N -> prefs.dat");
    for (std::size_t steps = 0; steps <= calls.size(); ++steps) {
      SCOPED_TRACE(std::string(start.name) + ", crash after " + std::to_string(steps) + " steps" +
                   (steps > 0 ? " (last: " + calls[steps - 1].describe() + ")" : ""));
      PrefStore prefs = prepare(start.start);
      ops_->crashAfter(steps);
      {
        LogCapture quiet;
        EXPECT_EQ(prefs.save(), steps == calls.size());
      }
      EXPECT_EQ(freshLoad(), steps > replaced ? kNew : start.old);

      // The next run clears what the crash left behind and saves normally.
      LogCapture quiet;
      PrefStore::removeStaleTemporaries(dir_.path(), *FileOps::posix());
      EXPECT_FALSE(tempFilesLeft());
      PrefStore next = PrefStore::open(dir_.path());
      next.setInt("after crash", 1);
      ASSERT_TRUE(next.save());
      EXPECT_EQ(freshLoad().count("after crash"), 1U);
      EXPECT_FALSE(tempFilesLeft());
    }
  }
}

enum class Outcome { KeepsOld, SavesNew, NewButUnsynced };

TEST_F(PrefSaveTest, FailureAtAnyStepKeepsTheOldFileAndEveryValue) {
  // Which failures the save survives, and what is on disk after each one.
  const std::map<std::string, Outcome, std::less<>> outcomes{
      {"makeDirs", Outcome::KeepsOld},
      {"create prefs.dat.tmp-N", Outcome::KeepsOld},
      {"write", Outcome::KeepsOld},
      {"sync", Outcome::KeepsOld},
      {"close", Outcome::KeepsOld},
      {"kindOf prefs.dat.bak", Outcome::SavesNew},                   // goes on without a backup
      {"link prefs.dat -> prefs.dat.tmp-N.bak", Outcome::SavesNew},  // falls back to rename
      {"rename prefs.dat.tmp-N.bak -> prefs.dat.bak", Outcome::KeepsOld},
      {"remove prefs.dat.tmp-N.bak", Outcome::SavesNew},  // only tidying
      {"rename prefs.dat -> prefs.dat.bak", Outcome::KeepsOld},
      {"rename prefs.dat.tmp-N -> prefs.dat", Outcome::KeepsOld},
      {"syncDir", Outcome::NewButUnsynced},
  };
  for (const Start start : {Start::MainAndBackup, Start::NoHardLinks, Start::ChunkedWrites}) {
    const std::vector<FileCall> calls = cleanSaveCalls(start);
    const std::string oldMain = encodePrefs(kOld);
    for (std::size_t step = 0; step < calls.size(); ++step) {
      const FileCall& failing = calls[step];
      SCOPED_TRACE("failing " + failing.describe() + " at step " + std::to_string(step));
      const auto outcome =
          outcomes.find(failing.file.empty() || failing.op == "makeDirs" || failing.op == "syncDir"
                            ? failing.op
                            : failing.describe());
      ASSERT_NE(outcome, outcomes.end()) << "a save step this test does not know";

      PrefStore prefs = prepare(start);
      ops_->failStep(step, std::errc::io_error);
      LogCapture log;
      const bool saved = prefs.save();
      EXPECT_EQ(saved, outcome->second == Outcome::SavesNew);
      EXPECT_EQ(test::valuesOf(prefs), kNew);
      EXPECT_EQ(prefs.dirty(), !saved);
      EXPECT_FALSE(tempFilesLeft());
      if (!saved) {
        ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1U);
        const std::string warning = log.texts(LogLevel::Warning)[0];
        EXPECT_NE(warning.find(cat('\'', prefs.filePath().string(), '\'')), std::string::npos)
            << warning;
        EXPECT_NE(warning.find("Input/output error"), std::string::npos) << warning;
      }
      const bool newOnDisk = outcome->second != Outcome::KeepsOld;
      EXPECT_EQ(freshLoad(), newOnDisk ? kNew : kOld);
      if (std::filesystem::exists(file("prefs.dat"))) {
        EXPECT_EQ(test::readBytes(file("prefs.dat")), newOnDisk ? encodePrefs(kNew) : oldMain);
      }

      // The fault clears; the very next save works and says so.
      ops_->reset();
      EXPECT_TRUE(prefs.save());
      EXPECT_FALSE(prefs.dirty());
      EXPECT_EQ(log.contains("works again"), !saved);
      EXPECT_EQ(freshLoad(), kNew);
    }
  }
}

struct WriteCase {
  const char* name;
  std::size_t chunk;  // bytes per write call
  std::size_t space;  // bytes that fit
  bool saves;
  const char* error;
};

TEST_F(PrefSaveTest, ShortWritesAreFinishedAndAFullDiskKeepsTheOldFile) {
  const std::size_t size = encodePrefs(kNew).size();
  const WriteCase cases[] = {
      {"one byte per write", 1, size, true, ""},
      {"odd chunks", 7, size, true, ""},
      {"writes that make no progress", 0, size, false, "no progress"},
      {"disk already full", size, 0, false, "No space left on device"},
      {"disk fills mid-file", 5, 12, false, "No space left on device"},
      {"disk fills on the last byte", size, size - 1, false, "No space left on device"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrefStore prefs = prepare(Start::MainAndBackup);
    ops_->limitWriteChunk(c.chunk);
    ops_->limitSpace(c.space);
    LogCapture log;
    EXPECT_EQ(prefs.save(), c.saves);
    EXPECT_EQ(test::readBytes(file("prefs.dat")), encodePrefs(c.saves ? kNew : kOld));
    EXPECT_FALSE(tempFilesLeft());
    if (!c.saves) {
      ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1U);
      EXPECT_NE(log.texts(LogLevel::Warning)[0].find(c.error), std::string::npos)
          << log.texts(LogLevel::Warning)[0];
      EXPECT_EQ(test::valuesOf(prefs), kNew);
      EXPECT_TRUE(prefs.dirty());
    }
  }
}

TEST_F(PrefSaveTest, UnwritableStorageWarnsOncePerRunOfFailures) {
  // Root writes through chmod, so a refusing file system stands in for a read-only folder.
  for (const std::errc refusal : {std::errc::read_only_file_system, std::errc::permission_denied}) {
    const std::string reason = std::make_error_code(refusal).message();
    SCOPED_TRACE(reason);
    PrefStore prefs = prepare(Start::MainAndBackup);
    ops_->failOp("create", refusal);
    LogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt)
      EXPECT_FALSE(prefs.save());
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.contains(cat("creating '", file("prefs.dat.tmp-").string())))
        << log.lines()[0].text;
    EXPECT_TRUE(log.contains(cat("': ", reason))) << log.lines()[0].text;
    EXPECT_EQ(test::valuesOf(prefs), kNew);
    EXPECT_EQ(test::readBytes(file("prefs.dat")), encodePrefs(kOld));

    ops_->reset();
    EXPECT_TRUE(prefs.save());
    ASSERT_EQ(log.lines().size(), 2U);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
    EXPECT_TRUE(log.contains("works again after 3 failed attempts"));
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(log.lines().size(), 2U) << "a working save is silent";

    ops_->failOp("create", refusal);
    prefs.setInt("coins", 76);
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2U) << "a new run of failures is reported";
  }
}

struct ProblemCase {
  std::errc error;
  const char* says;
};

TEST_F(PrefSaveTest, AFailedSaveSaysWhyInAFewWordsAndLogsEachProblemOnce) {
  const ProblemCase cases[] = {
      {std::errc::no_space_on_device, "the device is full"},
      {static_cast<std::errc>(EDQUOT), "the device is full"},
      {std::errc::read_only_file_system, "the data folder cannot be written"},
      {std::errc::permission_denied, "the data folder cannot be written"},
      {std::errc::operation_not_permitted, "the data folder cannot be written"},
      {std::errc::io_error, "the saved progress could not be written"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.says);
    PrefStore prefs = prepare(Start::MainAndBackup);
    EXPECT_EQ(prefs.saveProblem(), "");
    ops_->failOp("write", c.error);
    LogCapture log;
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(prefs.saveProblem(), c.says);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1U);
    EXPECT_EQ(test::valuesOf(prefs), kNew);
    ops_->reset();
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(prefs.saveProblem(), "");
  }

  // A different problem in the same run of failures is news; the same one again is not.
  PrefStore prefs = prepare(Start::MainAndBackup);
  LogCapture log;
  const auto failWith = [&](const char* op, std::errc error) {
    ops_->reset();
    ops_->failOp(op, error);
    EXPECT_FALSE(prefs.save());
    return log.texts(LogLevel::Warning).size();
  };
  EXPECT_EQ(failWith("write", std::errc::no_space_on_device), 1U);
  EXPECT_EQ(failWith("write", std::errc::no_space_on_device), 1U);
  EXPECT_EQ(failWith("create", std::errc::read_only_file_system), 2U);
  EXPECT_EQ(prefs.saveProblem(), "the data folder cannot be written");
  EXPECT_EQ(failWith("create", std::errc::read_only_file_system), 2U);
  EXPECT_EQ(failWith("write", std::errc::no_space_on_device), 3U);
}

TEST_F(PrefSaveTest, DisabledSavingTouchesNoFileAndKeepsTheFirstReason) {
  PrefStore prefs = prepare(Start::MainAndBackup);
  LogCapture log;
  prefs.disableSaving("another copy of the game uses this data folder");
  prefs.disableSaving("a later reason");
  EXPECT_FALSE(prefs.savingEnabled());
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(ops_->calls().empty());
  EXPECT_EQ(prefs.saveProblem(), "another copy of the game uses this data folder");
  EXPECT_EQ(log.lines().size(), 1U);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(test::valuesOf(prefs), kNew);
  EXPECT_EQ(test::readBytes(file("prefs.dat")), encodePrefs(kOld));

  PrefStore memory = PrefStore::inMemory();
  memory.disableSaving("off");
  EXPECT_FALSE(memory.save());
}

TEST_F(PrefSaveTest, ValuesTooLargeForTheReaderAreNotWritten) {
  PrefStore prefs = prepare(Start::MainAndBackup);
  const std::size_t keys = PrefStore::kMaxFileBytes / (1U << 20U) + 1;
  for (std::size_t i = 0; i < keys; ++i)
    prefs.setInt(std::string(1U << 20U, 'k') + std::to_string(i), 1);
  LogCapture log;
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(ops_->calls().empty()) << "refused before touching a file";
  EXPECT_EQ(prefs.saveProblem(), "the saved progress is too large");
  EXPECT_TRUE(log.contains(cat("more than the ", PrefStore::kMaxFileBytes))) << log.lines()[0].text;
  EXPECT_EQ(test::readBytes(file("prefs.dat")), encodePrefs(kOld));
}

// The platform copies the data folder out after each save (a browser's storage): it must see
// the new file in place, and never be told of a save that did not land.
TEST_F(PrefSaveTest, TheSavedHookRunsOnlyOnceTheNewFileIsInPlace) {
  struct HookCase {
    const char* name;
    const char* failingOp;  // null: nothing fails
    bool disabled;
    std::size_t hooks;  // after the first save
  };
  const HookCase cases[] = {
      {"a clean save", nullptr, false, 1},
      {"a failing write", "write", false, 0},
      {"a failing rename", "rename", false, 0},
      {"saving turned off", nullptr, true, 0},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrefStore prefs = prepare(Start::MainAndBackup);
    std::vector<std::optional<std::string>> seen;
    prefs.setSavedHook([&] { seen.push_back(test::readBytes(file("prefs.dat"))); });
    if (c.failingOp) ops_->failOp(c.failingOp, std::errc::io_error);
    if (c.disabled) prefs.disableSaving("another tab holds the game");
    LogCapture quiet;
    EXPECT_EQ(prefs.save(), c.hooks == 1);
    ASSERT_EQ(seen.size(), c.hooks);
    if (c.hooks == 1) {
      EXPECT_EQ(seen[0], encodePrefs(kNew));
    }
    // Once the fault is gone the retry lands and is reported; saving turned off stays off.
    ops_->reset();
    EXPECT_EQ(prefs.save(), !c.disabled);
    EXPECT_EQ(seen.size(), c.hooks + (c.disabled ? 0 : 1));
  }
  PrefStore memory = PrefStore::inMemory();
  int memoryHooks = 0;
  memory.setSavedHook([&] { ++memoryHooks; });
  EXPECT_TRUE(memory.save());
  EXPECT_EQ(memoryHooks, 0) << "nothing was written to copy out";
}

}  // namespace
}  // namespace hy
