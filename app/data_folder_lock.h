// One copy of the game per data folder: an advisory lock on `<dataDir>/.lock`, held while the
// copy runs. The kernel lets go of it when the process ends, however it ends (a kill included),
// so a lock is never left behind.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class DataFolderLock {
 public:
  /// The lock file's name inside the data folder.
  static constexpr const char* kFileName = ".lock";

  enum class State {
    /// This copy holds the folder.
    Held,
    /// Another copy (or another lock in this process) holds it.
    InUse,
    /// The folder's file system keeps no such locks: the game runs as it did before locks.
    Unsupported,
    /// The lock file could not be opened (a folder that cannot be made or written): the store
    /// reports the folder's trouble on its own.
    Unavailable,
  };

  /// Takes the lock on `dataDir` (made if missing) without waiting.
  static DataFolderLock acquire(const std::filesystem::path& dataDir);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  /// Why the lock is not held, for the log (empty when held).
  const std::string& reason() const { return reason_; }

 private:
  DataFolderLock(int fd, State state, std::string reason);

  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string reason_;
};

/// What a second copy of the game says about a folder another copy holds.
std::string folderInUseMessage(const std::filesystem::path& dataDir);

}  // namespace app
