// FileOps on the real file system through POSIX calls.
#include "engine/prefs/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace hy {
namespace {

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

  std::error_code readFile(const std::filesystem::path& file, std::string& out,
                           std::size_t maxBytes) override {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return lastError();
    out.clear();
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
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
      fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
