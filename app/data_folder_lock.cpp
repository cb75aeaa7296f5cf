// Taking and letting go of the data folder's lock.
#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace app {

// Creates the folder if need be, opens the lock file and tries an exclusive flock without
// blocking, then turns the outcome into a state, a descriptor and a reason. Only a won lock keeps
// its descriptor; failures carry -1, so fd_ >= 0 goes with State::Held. Moves leave the source at
// -1, so a descriptor has one owner to close it.
DataFolderLock DataFolderLock::acquire(const std::filesystem::path& dataDir) {
  std::error_code made;
  // The error is dropped: if the folder is still missing, the open below fails and reports it.
  std::filesystem::create_directories(dataDir, made);
  const std::filesystem::path file = dataDir / kFileName;
  // O_CLOEXEC stops an exec'd program from inheriting the descriptor, which would keep the lock
  // alive.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    return {-1, State::Unavailable,
            "cannot open " + file.string() + " (" + std::strerror(errno) + ")"};
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return {fd, State::Held, {}};
  // Saved first, since close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return {-1, State::InUse, folderInUseMessage(dataDir)};
  const std::string why = "cannot lock " + file.string() + " (" + std::strerror(error) + ")";
  if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS)
    return {-1, State::Unsupported, why};
  return {-1, State::Unavailable, why};
}

DataFolderLock::DataFolderLock(int fd, State state, std::string reason)
    : fd_(fd), state_(state), reason_(std::move(reason)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      reason_(std::move(other.reason_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // Without this check a self-move would close the descriptor yet keep its number, to be closed
  // again later.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing the only descriptor of the lock file lets go of the lock.
  if (fd_ >= 0) ::close(fd_);
}

std::string folderInUseMessage(const std::filesystem::path& dataDir) {
  return "the data folder " + dataDir.string() + " is in use by another copy of the game";
}

}  // namespace app
