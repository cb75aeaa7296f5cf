// The player's saved values: 32-bit integers by string key, kept in one file in the data folder.
//
//   hy::PrefStore prefs = hy::PrefStore::open(dataDir);
//   prefs.setInt("coins", prefs.getInt("coins") + 10);
//   prefs.save();  // usually called by the game's save policy when prefs.dirty()
//
// save() is atomic and durable: it writes a new temporary `prefs.dat.tmp-<pid>-<n>`, syncs it,
// keeps the current file as `prefs.dat.bak`, renames the new file over `prefs.dat` and syncs the
// folder, so a crash at any point leaves either the old or the new values. Loading checks the
// file's checksum; a file read whole that fails it (or the format) is damaged and renamed to
// `prefs.dat.damaged-N` (never over an existing file), and the backup is used. A file that cannot
// be read, or a folder, FIFO, device or link in its place, is an obstacle, not damage: it is left
// as it is, the backup is used and saving is off for the run, so nothing the player could still
// recover is replaced. Nothing here throws or stops the game: every problem becomes one clear log
// warning, and saveProblem() says in a few words why progress is not being kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/file_ops.h"
#include "engine/prefs/pref_format.h"

namespace hy {

/// Integer preferences by key, loaded from and saved to the data folder. Keys are any byte string
/// (empty, with `=`, line breaks, NUL bytes, non-ASCII UTF-8, ...) and are stored exactly. Keys are
/// never deleted. One store per data folder per process; not thread-safe.
class PrefStore {
 public:
  /// Name of the file in the data folder.
  static constexpr std::string_view kFileName = "prefs.dat";
  /// Name of the previous good file, kept by every save.
  static constexpr std::string_view kBackupName = "prefs.dat.bak";
  /// Files larger than this are treated as damaged without being read whole, and save() refuses
  /// to write one (bytes).
  static constexpr std::size_t kMaxFileBytes = 16U << 20U;
  /// Every temporary of a save starts with this; removeStaleTemporaries() removes them.
  static constexpr std::string_view kTempPrefix = "prefs.dat.tmp";

  /// Removes the temporaries (`prefs.dat.tmp*`) that saves killed midway left in `dataDir` and
  /// returns how many went. Call it at start only while holding the data folder's lock, since
  /// another process's save in progress uses such names too. A name that cannot be removed (a
  /// folder, no permission) is logged and left.
  static std::size_t removeStaleTemporaries(const std::filesystem::path& dataDir, FileOps& ops);

  /// A store without a file, for tests and tools: save() succeeds and keeps nothing.
  static PrefStore inMemory();

  /// Loads the store kept in `dataDir`, creating the folder if it is missing. Never fails: when the
  /// file is missing the backup is loaded; when it is damaged it is set aside and the backup is
  /// loaded; when it is an obstacle (unreadable, or not a regular file) it is left alone, the
  /// backup is loaded and saving is off for the run; when neither can be used the store starts
  /// empty. Each of these (except a first run with no files) logs one warning naming the files
  /// involved. `ops` is the file system to use (null means the real one).
  static PrefStore open(std::filesystem::path dataDir,
                        std::shared_ptr<FileOps> ops = FileOps::posix());

  PrefStore(PrefStore&&) noexcept = default;
  PrefStore& operator=(PrefStore&&) noexcept = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  /// Does not save: unsaved changes are dropped, so call save() first when they matter.
  ~PrefStore() = default;

  /// The value stored under `key`, or 0 when there is none.
  std::int32_t getInt(std::string_view key) const { return getInt(key, 0); }
  /// The value stored under `key`, or `fallback` when there is none.
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
  /// Stores `value` under `key`; reads see it at once. Setting the value already stored changes
  /// nothing (the store does not become dirty).
  void setInt(std::string_view key, std::int32_t value);
  /// True when some value is stored under `key` (even 0).
  bool hasKey(std::string_view key) const;
  /// Every entry, sorted by key in byte order (so non-ASCII keys come after ASCII ones).
  std::vector<std::pair<std::string, std::int32_t>> entries() const;

  /// True when the file does not hold what the store holds: after a change, after a failed save,
  /// and right after open() had to fall back to the backup (so the next save rewrites the file).
  bool dirty() const { return dirty_; }
  /// How many setInt calls changed a value since the store was made; never goes down. Lets a save
  /// policy notice a change without polling every key.
  std::uint64_t changeCount() const { return changeCount_; }

  /// Writes every entry to the file atomically and durably (see the top of this file) and returns
  /// true; writes even when nothing changed. On failure (read-only or full storage, failing write,
  /// sync or rename) returns false and damages nothing: the file still loads as the old values (or
  /// as the new ones when only the final folder sync failed). Every value stays in memory and the
  /// store stays dirty so a later save retries. The first failure of a run of failures logs one
  /// warning with the path and the OS error (a different failure logs again); the next success
  /// logs that saving works again. While saving is off it returns false and touches no file.
  /// Values that would make a file larger than kMaxFileBytes are not written.
  bool save();

  /// Runs `hook` after every save() that wrote the file (not after a failed one, while saving is
  /// off, or for an in-memory store). A platform whose files live in memory until copied out (a
  /// browser's storage) copies them there. Set once, before the first save; null clears it.
  void setSavedHook(std::function<void()> hook) { savedHook_ = std::move(hook); }

  /// Turns saving off for the rest of the run: every later save() returns false without touching
  /// the files, and saveProblem() says `reason`. Used when the saved file is in the way and when
  /// another instance of the game holds the data folder. The first reason given stays.
  void disableSaving(std::string reason);
  /// True until disableSaving() (or loading) turned saving off.
  bool savingEnabled() const { return !savingOff_; }
  /// Empty while the last save succeeded (or none was tried); else a few player-facing words on
  /// why progress is not being kept: "the device is full", "the data folder cannot be written",
  /// "the saved progress file is in the way", or the reason given to disableSaving().
  const std::string& saveProblem() const { return saveProblem_; }

  /// The data folder given to open(); empty for an in-memory store.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// The file the store is saved to; empty for an in-memory store.
  std::filesystem::path filePath() const;

 private:
  PrefStore() = default;

  std::filesystem::path path(std::string_view name) const { return dataDir_ / name; }
  // Why one save failed: the technical detail for the log, the words for the player, and what
  // makes two failures the same problem (the action and the error, not the temporary's name).
  struct SaveFailure {
    std::string detail;
    std::string reason;
    std::string key;
  };

  void load();
  bool trySave(SaveFailure& failure);
  bool keepBackup(SaveFailure& failure, const std::filesystem::path& tempFile);
  std::error_code setAside(const std::filesystem::path& file, std::filesystem::path& asideName);

  PrefMap values_;
  std::filesystem::path dataDir_;
  std::shared_ptr<FileOps> ops_;  // null for an in-memory store
  std::function<void()> savedHook_;
  // Damaged files that could not be renamed at load; save() moves them first so it never
  // replaces one.
  std::vector<std::filesystem::path> damagedInPlace_;
  std::uint64_t changeCount_ = 0;
  std::uint64_t failedSaves_ = 0;  // consecutive failures, for the line once saving works again
  std::string loggedFailure_;      // key of the failure last logged in this run of failures
  std::string saveProblem_;
  std::string blockedBackupWarned_;  // the kind of obstacle at the backup last warned about
  bool savingOff_ = false;
  bool backupUntouchable_ = false;  // the backup could not be read at load: never replace it
  bool dirty_ = false;
};

}  // namespace hy
