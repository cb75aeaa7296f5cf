// One copy of the game per data folder: a second lock on a held folder is refused, in this
// process or another, and the lock goes with the process that held it, even killed.
#include "app/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace app {
namespace {

class DataFolderLockTest : public ::testing::Test {
 protected:
  DataFolderLockTest() { std::filesystem::remove_all(dir); }
  ~DataFolderLockTest() override { std::filesystem::remove_all(dir); }

  /// Runs `child` in a process of its own, which reports one byte back and then waits to be
  /// killed. Returns the byte; the process is `pid`.
  char inAnotherProcess(char (*child)(const std::filesystem::path&)) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    pid = ::fork();
    if (pid == 0) {
      ::close(pipeEnds[0]);
      const char answer = child(dir);
      if (::write(pipeEnds[1], &answer, 1) != 1) ::_exit(1);
      for (;;)
        ::pause();
    }
    ::close(pipeEnds[1]);
    char answer = '?';
    EXPECT_EQ(::read(pipeEnds[0], &answer, 1), 1);
    ::close(pipeEnds[0]);
    return answer;
  }
  void killOther() {
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    pid = -1;
  }

  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("hy-lock-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
      "data";
  pid_t pid = -1;
};

char stateLetter(DataFolderLock::State state) {
  switch (state) {
    case DataFolderLock::State::Held:
      return 'H';
    case DataFolderLock::State::InUse:
      return 'U';
    case DataFolderLock::State::Unsupported:
      return 'N';
    case DataFolderLock::State::Unavailable:
      return 'X';
  }
  return '?';
}

TEST_F(DataFolderLockTest, ASecondLockInThisProcessIsRefusedUntilTheFirstGoes) {
  std::optional<DataFolderLock> first = DataFolderLock::acquire(dir);
  ASSERT_TRUE(first->held()) << first->reason();
  EXPECT_TRUE(std::filesystem::exists(dir / DataFolderLock::kFileName)) << "the folder is made";

  const DataFolderLock second = DataFolderLock::acquire(dir);
  EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
  EXPECT_EQ(second.reason(),
            "the data folder " + dir.string() + " is in use by another copy of the game");

  DataFolderLock moved = std::move(*first);
  first.reset();
  EXPECT_EQ(DataFolderLock::acquire(dir).state(), DataFolderLock::State::InUse)
      << "a moved lock is still held";
  { const DataFolderLock gone = std::move(moved); }
  EXPECT_TRUE(DataFolderLock::acquire(dir).held());
}

TEST_F(DataFolderLockTest, AnotherProcessIsRefusedAndTheLockGoesWithAKilledHolder) {
  {
    const DataFolderLock mine = DataFolderLock::acquire(dir);
    ASSERT_TRUE(mine.held());
    EXPECT_EQ(inAnotherProcess([](const std::filesystem::path& d) {
                return stateLetter(DataFolderLock::acquire(d).state());
              }),
              'U');
    killOther();
  }
  // Another process holds the folder and is killed: the kernel lets go of its lock.
  EXPECT_EQ(inAnotherProcess([](const std::filesystem::path& d) {
              static DataFolderLock held = DataFolderLock::acquire(d);
              return stateLetter(held.state());
            }),
            'H');
  EXPECT_EQ(DataFolderLock::acquire(dir).state(), DataFolderLock::State::InUse);
  killOther();
  EXPECT_TRUE(DataFolderLock::acquire(dir).held());
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsNoLockButNoRefusalEither) {
  std::filesystem::create_directories(dir.parent_path());
  { std::ofstream(dir) << "a file where the folder should be"; }
  const DataFolderLock lock = DataFolderLock::acquire(dir);
  EXPECT_EQ(lock.state(), DataFolderLock::State::Unavailable);
  EXPECT_NE(lock.reason().find("cannot open"), std::string::npos) << lock.reason();
}

}  // namespace
}  // namespace app
