// FileOps on the real file system through POSIX calls.
#include "engine/prefs/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace hy {

std::string_view describePathKind(PathKind kind) {
  switch (kind) {
    case PathKind::Missing:
      return "missing";
    case PathKind::File:
      return "a file";
    case PathKind::Folder:
      return "a folder";
    case PathKind::Link:
      return "a symbolic link";
    case PathKind::Fifo:
      return "a named pipe (FIFO)";
    case PathKind::Device:
      return "a device";
    case PathKind::Socket:
      return "a socket";
  }
  return "something unknown";
}

namespace {

PathKind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return PathKind::File;
  if (S_ISDIR(mode)) return PathKind::Folder;
  if (S_ISLNK(mode)) return PathKind::Link;
  if (S_ISFIFO(mode)) return PathKind::Fifo;
  if (S_ISSOCK(mode)) return PathKind::Socket;
  return PathKind::Device;
}

std::error_code lastError() {
  return std::error_code(errno, std::generic_category());
}

std::error_code result(int rc) {
  return rc == 0 ? std::error_code() : lastError();
}

class PosixFileOps final : public FileOps {
 public:
  std::error_code makeDirs(const std::filesystem::path& dir) override {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec;
    // create_directories does not promise an error when `dir` already exists as a plain file.
    if (!std::filesystem::is_directory(dir, ec)) {
      return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
  }

  std::error_code kindOf(const std::filesystem::path& file, PathKind& kind) override {
    struct stat info;
    if (::lstat(file.c_str(), &info) != 0) {
      if (errno != ENOENT) return lastError();
      kind = PathKind::Missing;
      return {};
    }
    kind = kindOfMode(info.st_mode);
    return {};
  }

  std::error_code listDir(const std::filesystem::path& dir,
                          std::vector<std::string>& names) override {
    names.clear();
    DIR* const handle = ::opendir(dir.c_str());
    if (handle == nullptr) return lastError();
    std::error_code ec;
    for (;;) {
      errno = 0;
      const dirent* const entry = ::readdir(handle);
      if (entry == nullptr) {
        if (errno != 0) ec = lastError();
        break;
      }
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(handle);
    return ec;
  }

  std::error_code readFile(const std::filesystem::path& file, std::string& out,
                           std::size_t maxBytes) override {
    // O_NONBLOCK keeps a FIFO put in the file's place from stalling the start until a writer
    // comes; the kind is checked on the open descriptor, so a swap after a look cannot fool it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      // Linux says ELOOP for a symbolic link refused by O_NOFOLLOW, BSDs say EMLINK.
      if (errno == ELOOP || errno == EMLINK) return std::make_error_code(std::errc::not_supported);
      return lastError();
    }
    out.clear();
    struct stat info;
    if (::fstat(fd, &info) != 0) {
      const std::error_code ec = lastError();
      ::close(fd);
      return ec;
    }
    if (!S_ISREG(info.st_mode)) {
      ::close(fd);
      return std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory
                                                        : std::errc::not_supported);
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
      ::close(fd);
      return std::make_error_code(std::errc::file_too_large);
    }
    char buffer[16384];
    std::error_code ec;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
          ec = std::make_error_code(std::errc::file_too_large);
          break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        ec = lastError();
        break;
      }
    }
    ::close(fd);
    return ec;
  }

  std::error_code create(const std::filesystem::path& file, FileHandle& handle) override {
    int fd;
    do {
      fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    handle = fd;
    return {};
  }

  std::error_code write(FileHandle handle, const char* data, std::size_t size,
                        std::size_t& written) override {
    written = 0;
    ssize_t n;
    do {
      n = ::write(handle, data, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return lastError();
    written = static_cast<std::size_t>(n);
    return {};
  }

  std::error_code sync(FileHandle handle) override { return result(::fsync(handle)); }

  std::error_code close(FileHandle handle) override {
    // Retrying close after EINTR could close a descriptor another thread just opened.
    return result(::close(handle));
  }

  std::error_code rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override {
    return result(::rename(from.c_str(), to.c_str()));
  }

  std::error_code renameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
    // link() refuses an existing target atomically; the old name is dropped once the new one
    // exists.
    if (::link(from.c_str(), to.c_str()) == 0) return result(::unlink(from.c_str()));
    const std::error_code linkError = lastError();
    if (linkError == std::errc::file_exists || linkError == std::errc::no_such_file_or_directory) {
      return linkError;
    }
    // No hard links here (some removable-storage file systems): check, then rename. Only this
    // process writes the data folder, so the gap between the two calls is harmless.
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) return std::make_error_code(std::errc::file_exists);
    if (errno != ENOENT) return lastError();
    return result(::rename(from.c_str(), to.c_str()));
  }

  std::error_code link(const std::filesystem::path& existing,
                       const std::filesystem::path& newName) override {
    return result(::link(existing.c_str(), newName.c_str()));
  }

  std::error_code remove(const std::filesystem::path& file) override {
    return result(::unlink(file.c_str()));
  }

  std::error_code syncDir(const std::filesystem::path& dir) override {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    const std::error_code ec = result(::fsync(fd));
    ::close(fd);
    return ec;
  }
};

}  // namespace

std::shared_ptr<FileOps> FileOps::posix() {
  static const std::shared_ptr<FileOps> instance = std::make_shared<PosixFileOps>();
  return instance;
}

}  // namespace hy
