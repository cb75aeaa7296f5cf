// The few file-system calls the preference store makes, behind an interface so tests can make any
// one of them fail, write short, or stop the process in the middle of a save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hy {

/// What a name in the file system is, as lstat tells it (a symbolic link is not followed).
enum class PathKind { Missing, File, Folder, Link, Fifo, Device, Socket };

/// "a folder", "a named pipe (FIFO)", ...: the kind as a warning names it.
std::string_view describePathKind(PathKind kind);

/// An open file for writing, as returned by FileOps::create. Meaningful only to the FileOps that
/// made it.
using FileHandle = int;

/// File-system calls used by PrefStore. Every call reports failure through its return value (an
/// empty error_code means success) and never throws. Implementations need not be thread-safe.
class FileOps {
 public:
  virtual ~FileOps() = default;

  /// Creates `dir` and any missing parents. Succeeds when `dir` already is a folder.
  virtual std::error_code makeDirs(const std::filesystem::path& dir) = 0;

  /// Sets `kind` to what `file` is, without following a symbolic link. A missing name is not an
  /// error (kind Missing); failing to look (no search permission on the folder, I/O) is.
  virtual std::error_code kindOf(const std::filesystem::path& file, PathKind& kind) = 0;

  /// Sets `names` to the names in `dir` (not "." or ".."), in no particular order.
  virtual std::error_code listDir(const std::filesystem::path& dir,
                                  std::vector<std::string>& names) = 0;

  /// Replaces `out` with the whole content of the regular file `file`. Never blocks on a FIFO or
  /// device and never follows a symbolic link: such a name fails with `errc::not_supported`, a
  /// folder with `errc::is_a_directory`. Fails with `errc::no_such_file_or_directory` when it does
  /// not exist and with `errc::file_too_large` when it holds more than `maxBytes` bytes (without
  /// reading them all); on failure `out` holds nothing useful.
  virtual std::error_code readFile(const std::filesystem::path& file, std::string& out,
                                   std::size_t maxBytes) = 0;

  /// Creates the new file `file` for writing, permissions 0644 before the umask. Fails with
  /// `errc::file_exists` when anything has that name, a symbolic link included (it is never
  /// followed), so it never writes into a file it did not make.
  virtual std::error_code create(const std::filesystem::path& file, FileHandle& handle) = 0;

  /// Writes up to `size` bytes and sets `written` to how many went out. Like POSIX write, a
  /// successful call may write fewer bytes than asked; the caller writes the rest.
  virtual std::error_code write(FileHandle handle, const char* data, std::size_t size,
                                std::size_t& written) = 0;

  /// Flushes the file's data and metadata to the storage device (fsync).
  virtual std::error_code sync(FileHandle handle) = 0;

  /// Closes the handle. The handle is gone even when this reports an error.
  virtual std::error_code close(FileHandle handle) = 0;

  /// Atomically renames `from` to `to`, replacing `to` if it exists.
  virtual std::error_code rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to) = 0;

  /// Renames `from` to `to` only when `to` does not exist; fails with `errc::file_exists`
  /// otherwise, and never replaces `to`.
  virtual std::error_code renameNoReplace(const std::filesystem::path& from,
                                          const std::filesystem::path& to) = 0;

  /// Makes `newName` a second name (hard link) of `existing`. Fails with `errc::file_exists` when
  /// `newName` exists, and on file systems without hard links.
  virtual std::error_code link(const std::filesystem::path& existing,
                               const std::filesystem::path& newName) = 0;

  /// Removes the name `file`. Fails with `errc::no_such_file_or_directory` when it does not exist.
  virtual std::error_code remove(const std::filesystem::path& file) = 0;

  /// Flushes the folder's entries (renames, new names) to the storage device.
  virtual std::error_code syncDir(const std::filesystem::path& dir) = 0;

  /// The real file system through POSIX calls; one shared, stateless instance.
  static std::shared_ptr<FileOps> posix();
};

}  // namespace hy
