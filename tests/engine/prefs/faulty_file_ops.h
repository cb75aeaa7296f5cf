// A FileOps for tests that passes calls to the real file system but can make a chosen call fail,
// write short, run out of space, "crash" (every later call does nothing, as after a kill), report
// a name as a folder, FIFO or device, or act on the disk just before a call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/prefs/file_ops.h"

namespace hy::test {

/// A save's temporary name with its process and counter numbers replaced by N
/// ("prefs.dat.tmp-N.bak"), so traces compare across runs.
inline std::string stableName(std::string name) {
  const std::string prefix = "prefs.dat.tmp-";
  if (name.compare(0, prefix.size(), prefix) != 0) return name;
  const std::size_t end = name.find_first_not_of("0123456789-", prefix.size());
  return prefix + "N" + (end == std::string::npos ? "" : name.substr(end));
}

/// One call as FaultyFileOps saw it: the operation and the file names (not full paths) involved,
/// temporaries as stableName() gives them.
struct FileCall {
  std::string op;
  std::string file;
  std::string target;

  /// "rename prefs.dat.tmp -> prefs.dat", for traces.
  std::string describe() const {
    return op + (file.empty() ? "" : " " + file) + (target.empty() ? "" : " -> " + target);
  }
};

class FaultyFileOps final : public FileOps {
 public:
  explicit FaultyFileOps(std::shared_ptr<FileOps> real = FileOps::posix())
      : real_(std::move(real)) {}

  /// Forgets the calls made so far and every fault; the step count starts again at 0.
  void reset() {
    calls_.clear();
    failStep_.reset();
    failOps_.clear();
    crashAfter_.reset();
    kinds_.clear();
    before_.clear();
    writeChunk_ = std::numeric_limits<std::size_t>::max();
    space_ = std::numeric_limits<std::size_t>::max();
  }
  /// The call with index `step` (counted from the last reset, from 0) fails with `error` and
  /// does nothing.
  void failStep(std::size_t step, std::errc error) { failStep_ = {step, error}; }
  /// Every call of `op` fails with `error` and does nothing. `op` is an operation ("create",
  /// "write", "link", ...) or an operation on one name as FileCall::describe() says it
  /// ("readFile prefs.dat").
  void failOp(const std::string& op, std::errc error) { failOps_[op] = error; }
  /// kindOf reports `kind` for the name `file` (a file name, not a path), and readFile on it fails
  /// as the real one would on such a thing; nothing is made on disk.
  void reportKind(const std::string& file, PathKind kind) { kinds_[file] = kind; }
  /// Runs `action` with the full path just before the first call of `op` (as failOp names it).
  void before(const std::string& op, std::function<void(const std::filesystem::path&)> action) {
    before_[op] = std::move(action);
  }
  /// The first `steps` calls (from the last reset) run; every later one does nothing and fails.
  void crashAfter(std::size_t steps) { crashAfter_ = steps; }
  /// Each write passes at most `bytes` bytes and reports that, as POSIX may.
  void limitWriteChunk(std::size_t bytes) { writeChunk_ = bytes; }
  /// Only `bytes` more bytes fit: a write beyond them is short, the next fails with ENOSPC.
  void limitSpace(std::size_t bytes) { space_ = bytes; }
  /// When false, sync and syncDir succeed without flushing: tests model a killed process, not a
  /// power cut, and this keeps them fast.
  void setRealSync(bool realSync) { realSync_ = realSync; }

  /// Every call since the last reset, in order, including the ones that failed.
  const std::vector<FileCall>& calls() const { return calls_; }

  std::error_code makeDirs(const std::filesystem::path& dir) override {
    return run("makeDirs", dir, {}, [&] { return real_->makeDirs(dir); });
  }
  std::error_code kindOf(const std::filesystem::path& file, PathKind& kind) override {
    return run("kindOf", file, {}, [&] {
      if (const auto it = kinds_.find(file.filename().string()); it != kinds_.end()) {
        kind = it->second;
        return std::error_code();
      }
      return real_->kindOf(file, kind);
    });
  }
  std::error_code listDir(const std::filesystem::path& dir,
                          std::vector<std::string>& names) override {
    return run("listDir", dir, {}, [&] { return real_->listDir(dir, names); });
  }
  std::error_code readFile(const std::filesystem::path& file, std::string& out,
                           std::size_t maxBytes) override {
    return run("readFile", file, {}, [&] {
      if (const auto it = kinds_.find(file.filename().string()); it != kinds_.end()) {
        return std::make_error_code(it->second == PathKind::Folder ? std::errc::is_a_directory
                                                                   : std::errc::not_supported);
      }
      return real_->readFile(file, out, maxBytes);
    });
  }
  std::error_code create(const std::filesystem::path& file, FileHandle& handle) override {
    return run("create", file, {}, [&] { return real_->create(file, handle); });
  }
  std::error_code write(FileHandle handle, const char* data, std::size_t size,
                        std::size_t& written) override {
    written = 0;
    return run("write", {}, {}, [&]() -> std::error_code {
      if (space_ == 0) return std::make_error_code(std::errc::no_space_on_device);
      const std::size_t n = std::min({size, writeChunk_, space_});
      const std::error_code ec = real_->write(handle, data, n, written);
      space_ -= written;
      return ec;
    });
  }
  std::error_code sync(FileHandle handle) override {
    return run("sync", {}, {}, [&] { return realSync_ ? real_->sync(handle) : std::error_code(); });
  }
  std::error_code close(FileHandle handle) override {
    bool closed = false;
    const std::error_code ec = run("close", {}, {}, [&] {
      closed = true;
      return real_->close(handle);
    });
    // The handle is gone after any close, as the interface promises (and as the kernel does for a
    // killed process), so a faked failure still releases the real descriptor.
    if (!closed) real_->close(handle);
    return ec;
  }
  std::error_code rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override {
    return run("rename", from, to, [&] { return real_->rename(from, to); });
  }
  std::error_code renameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
    return run("renameNoReplace", from, to, [&] { return real_->renameNoReplace(from, to); });
  }
  std::error_code link(const std::filesystem::path& existing,
                       const std::filesystem::path& newName) override {
    return run("link", existing, newName, [&] { return real_->link(existing, newName); });
  }
  std::error_code remove(const std::filesystem::path& file) override {
    return run("remove", file, {}, [&] { return real_->remove(file); });
  }
  std::error_code syncDir(const std::filesystem::path& dir) override {
    return run("syncDir", dir, {},
               [&] { return realSync_ ? real_->syncDir(dir) : std::error_code(); });
  }

 private:
  bool crashed() const { return crashAfter_ && calls_.size() >= *crashAfter_; }

  template <class Call>
  std::error_code run(const char* op, const std::filesystem::path& file,
                      const std::filesystem::path& target, Call&& call) {
    const std::size_t step = calls_.size();
    const bool dead = crashed();
    calls_.push_back(
        {op, stableName(file.filename().string()), stableName(target.filename().string())});
    if (dead) return std::make_error_code(std::errc::io_error);
    for (const std::string& name : {std::string(op), calls_.back().describe()}) {
      if (const auto it = before_.find(name); it != before_.end()) {
        const auto action = std::move(it->second);
        before_.erase(it);
        action(file);
      }
    }
    if (failStep_ && failStep_->first == step) return std::make_error_code(failStep_->second);
    for (const std::string& name : {std::string(op), calls_.back().describe()}) {
      if (const auto it = failOps_.find(name); it != failOps_.end()) {
        return std::make_error_code(it->second);
      }
    }
    return call();
  }

  std::shared_ptr<FileOps> real_;
  std::vector<FileCall> calls_;
  std::optional<std::pair<std::size_t, std::errc>> failStep_;
  std::map<std::string, std::errc, std::less<>> failOps_;
  std::map<std::string, PathKind, std::less<>> kinds_;
  std::map<std::string, std::function<void(const std::filesystem::path&)>, std::less<>> before_;
  std::optional<std::size_t> crashAfter_;
  std::size_t writeChunk_ = std::numeric_limits<std::size_t>::max();
  std::size_t space_ = std::numeric_limits<std::size_t>::max();
  bool realSync_ = true;
};

}  // namespace hy::test
