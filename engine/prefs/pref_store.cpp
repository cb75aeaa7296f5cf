// Loading with fallback to the backup, and the atomic save sequence of the preference store.
#include "engine/prefs/pref_store.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <optional>

#include "engine/core/log.h"

namespace hy {
namespace {

constexpr std::string_view kDamagedSuffix = ".damaged-";
// The fixed temporary name of earlier versions, which a crash may have left behind.
constexpr std::string_view kOldBackupTemp = "prefs.dat.bak.tmp";
// Far more than any real folder holds; bounds the search for a free name.
constexpr int kMaxDamagedNames = 1000;
// A name already taken means something is in the way; a few fresh names get past it.
constexpr int kTempAttempts = 4;

constexpr std::string_view kFileInTheWay = "the saved progress file is in the way";
constexpr std::string_view kDeviceFull = "the device is full";
constexpr std::string_view kFolderReadOnly = "the data folder cannot be written";
constexpr std::string_view kNotWritten = "the saved progress could not be written";
constexpr std::string_view kTooLarge = "the saved progress is too large";

// Numbers the temporaries of this process, so no two saves share a name.
std::atomic<std::uint64_t> tempCounter{0};

std::string quoted(const std::filesystem::path& file) {
  return cat('\'', file.string(), '\'');
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

bool isTemporaryName(std::string_view name) {
  return name.substr(0, PrefStore::kTempPrefix.size()) == PrefStore::kTempPrefix ||
         name == kOldBackupTemp;
}

std::string_view playerReason(std::error_code ec) {
  if (ec == std::errc::no_space_on_device ||
      ec == std::error_condition(EDQUOT, std::generic_category())) {
    return kDeviceFull;
  }
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system) {
    return kFolderReadOnly;
  }
  return kNotWritten;
}

struct FileCheck {
  // Damaged: read whole and found wrong, so it is set aside. Blocked: could not be read, or is not
  // a regular file; it may still hold the player's progress, so it is left exactly as it is.
  enum class Kind { Good, Missing, Damaged, Blocked };
  Kind kind = Kind::Missing;
  PrefMap values;
  std::string problem;  // why the file is damaged or blocked
};

FileCheck checkFile(FileOps& ops, const std::filesystem::path& file) {
  FileCheck check;
  // Looking first keeps a FIFO or device from ever being opened; readFile checks again on the
  // descriptor in case the name changes in between.
  PathKind pathKind = PathKind::Missing;
  if (const std::error_code ec = ops.kindOf(file, pathKind)) {
    check.kind = FileCheck::Kind::Blocked;
    check.problem = cat("cannot be looked at (", ec.message(), ")");
    return check;
  }
  if (pathKind == PathKind::Missing) return check;
  if (pathKind != PathKind::File) {
    check.kind = FileCheck::Kind::Blocked;
    check.problem = cat("is ", describePathKind(pathKind), ", not a file,");
    return check;
  }
  std::string bytes;
  if (const std::error_code ec = ops.readFile(file, bytes, PrefStore::kMaxFileBytes)) {
    if (ec == std::errc::no_such_file_or_directory) return check;
    if (ec == std::errc::file_too_large) {
      // No save writes this much, so it is no progress worth keeping in place.
      check.kind = FileCheck::Kind::Damaged;
      check.problem = cat("larger than ", PrefStore::kMaxFileBytes, " bytes");
    } else {
      check.kind = FileCheck::Kind::Blocked;
      check.problem = cat("cannot be read (", ec.message(), ")");
    }
    return check;
  }
  PrefDecodeResult decoded = decodePrefs(bytes);
  if (!decoded.ok()) {
    check.kind = FileCheck::Kind::Damaged;
    check.problem = std::move(decoded.error);
    return check;
  }
  check.kind = FileCheck::Kind::Good;
  check.values = std::move(decoded.values);
  return check;
}

}  // namespace

PrefStore PrefStore::inMemory() {
  return PrefStore();
}

PrefStore PrefStore::open(std::filesystem::path dataDir, std::shared_ptr<FileOps> ops) {
  PrefStore store;
  store.dataDir_ = std::move(dataDir);
  store.ops_ = ops ? std::move(ops) : FileOps::posix();
  try {
    store.load();
  } catch (const std::exception& e) {
    // Running out of memory is the only way here; the game still runs on an empty store.
    store.values_.clear();
    Log::warning(cat("prefs: loading ", quoted(store.filePath()), " failed (", e.what(),
                     "); the store starts with no saved values"));
  }
  return store;
}

std::filesystem::path PrefStore::filePath() const {
  return ops_ ? path(kFileName) : std::filesystem::path();
}

std::int32_t PrefStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
  if (const auto it = values_.find(key); it != values_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  dirty_ = true;
  ++changeCount_;
}

bool PrefStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::vector<std::pair<std::string, std::int32_t>> PrefStore::entries() const {
  return {values_.begin(), values_.end()};
}

std::error_code PrefStore::setAside(const std::filesystem::path& file,
                                    std::filesystem::path& asideName) {
  for (int n = 1; n <= kMaxDamagedNames; ++n) {
    asideName = withSuffix(file, cat(kDamagedSuffix, n));
    const std::error_code ec = ops_->renameNoReplace(file, asideName);
    if (ec != std::errc::file_exists) return ec;
  }
  return std::make_error_code(std::errc::file_exists);
}

void PrefStore::load() {
  const std::filesystem::path mainFile = path(kFileName);
  const std::filesystem::path backupFile = path(kBackupName);
  if (const std::error_code ec = ops_->makeDirs(dataDir_)) {
    Log::warning(cat("prefs: cannot create the data folder ", quoted(dataDir_), ": ", ec.message(),
                     "; the store starts with no saved values"));
    return;
  }

  // Renames a damaged file out of the way and says where it went, for the one warning below.
  const auto setAsideAndDescribe = [this](const std::filesystem::path& file) {
    std::filesystem::path asideName;
    if (const std::error_code ec = setAside(file, asideName)) {
      damagedInPlace_.push_back(file);
      return cat("could not be set aside (", ec.message(),
                 "), so it stays in place and no save will replace it");
    }
    return cat("was set aside as ", quoted(asideName));
  };

  FileCheck main = checkFile(*ops_, mainFile);
  std::string report;
  switch (main.kind) {
    case FileCheck::Kind::Good:
      values_ = std::move(main.values);
      return;
    case FileCheck::Kind::Damaged:
      report = cat("prefs: ", quoted(mainFile), " is damaged (", main.problem, ") and ",
                   setAsideAndDescribe(mainFile));
      break;
    case FileCheck::Kind::Blocked:
      // Whatever is there may be the player's progress behind a passing fault; a save would
      // replace it, so none is made this run.
      savingOff_ = true;
      saveProblem_ = kFileInTheWay;
      report = cat("prefs: ", quoted(mainFile), ' ', main.problem,
                   " and is left as it is; saving is off for this run so nothing replaces it");
      break;
    case FileCheck::Kind::Missing:
      report = cat("prefs: ", quoted(mainFile), " is missing");
      break;
  }

  FileCheck backup = checkFile(*ops_, backupFile);
  switch (backup.kind) {
    case FileCheck::Kind::Good:
      values_ = std::move(backup.values);
      dirty_ = true;
      Log::warning(cat(report, "; loaded the backup ", quoted(backupFile), " instead"));
      return;
    case FileCheck::Kind::Missing:
      // No file at all is a first run, not a problem.
      if (main.kind != FileCheck::Kind::Missing) {
        Log::warning(cat(report, "; there is no backup ", quoted(backupFile),
                         ", so the store starts with no saved values"));
      }
      return;
    case FileCheck::Kind::Damaged:
      Log::warning(cat(report, "; the backup ", quoted(backupFile), " is damaged too (",
                       backup.problem, ") and ", setAsideAndDescribe(backupFile),
                       "; the store starts with no saved values"));
      return;
    case FileCheck::Kind::Blocked:
      backupUntouchable_ = true;
      Log::warning(cat(report, "; the backup ", quoted(backupFile), ' ', backup.problem,
                       " and is left as it is; the store starts with no saved values"));
      return;
  }
}

std::size_t PrefStore::removeStaleTemporaries(const std::filesystem::path& dataDir, FileOps& ops) {
  std::vector<std::string> names;
  if (const std::error_code ec = ops.listDir(dataDir, names)) {
    if (ec != std::errc::no_such_file_or_directory) {
      Log::warning(cat("prefs: cannot list ", quoted(dataDir), " for temporaries left by a save (",
                       ec.message(), ")"));
    }
    return 0;
  }
  std::size_t removed = 0;
  for (const std::string& name : names) {
    if (!isTemporaryName(name)) continue;
    const std::filesystem::path file = dataDir / name;
    PathKind kind = PathKind::Missing;
    std::error_code ec = ops.kindOf(file, kind);
    if (!ec && kind == PathKind::Folder) ec = std::make_error_code(std::errc::is_a_directory);
    // Removing a symbolic link removes the name only, never what it points to.
    if (!ec && kind != PathKind::Missing) ec = ops.remove(file);
    if (!ec) {
      removed += kind == PathKind::Missing ? 0 : 1;
    } else if (ec != std::errc::no_such_file_or_directory) {
      Log::warning(cat("prefs: the leftover temporary ", quoted(file), " cannot be removed (",
                       ec.message(), ") and is left as it is"));
    }
  }
  if (removed > 0) {
    Log::info(cat("prefs: removed ", removed, removed == 1 ? " temporary" : " temporaries",
                  " left by an interrupted save in ", quoted(dataDir)));
  }
  return removed;
}

void PrefStore::disableSaving(std::string reason) {
  if (savingOff_) return;
  savingOff_ = true;
  saveProblem_ = std::move(reason);
  Log::info(cat("prefs: saving ", quoted(filePath()), " is off for this run: ", saveProblem_));
}

bool PrefStore::save() {
  if (savingOff_) return false;
  if (!ops_) {
    dirty_ = false;
    return true;
  }
  SaveFailure failure;
  bool saved = false;
  try {
    saved = trySave(failure);
  } catch (const std::exception& e) {
    failure = {cat("unexpected error: ", e.what()), std::string(kNotWritten), "exception"};
  }
  if (!saved) {
    dirty_ = true;
    ++failedSaves_;
    saveProblem_ = failure.reason;
    if (failure.key != loggedFailure_) {
      loggedFailure_ = failure.key;
      Log::warning(cat("prefs: could not save ", quoted(filePath()), ": ", failure.detail,
                       "; the values stay in memory and later saves will retry (the same failure "
                       "is not logged again until a save works)"));
    }
    return false;
  }
  if (failedSaves_ > 0) {
    Log::info(cat("prefs: saving ", quoted(filePath()), " works again after ", failedSaves_,
                  " failed attempt", failedSaves_ == 1 ? "" : "s"));
    failedSaves_ = 0;
  }
  loggedFailure_.clear();
  saveProblem_.clear();
  dirty_ = false;
  if (savedHook_) savedHook_();
  return true;
}

bool PrefStore::trySave(SaveFailure& failure) {
  FileOps& ops = *ops_;
  const std::filesystem::path mainFile = path(kFileName);
  const auto fail = [&failure](std::string_view action, const std::filesystem::path& file,
                               std::error_code ec) {
    failure.detail = cat(action, ' ', quoted(file), ": ", ec.message());
    failure.reason = playerReason(ec);
    failure.key = cat(action, ' ', ec.message());
    return false;
  };

  // A file the next start would set aside as too large is worse than no save at all.
  const std::string bytes = encodePrefs(values_);
  if (bytes.size() > kMaxFileBytes) {
    failure.detail = cat("the values take ", bytes.size(), " bytes, more than the ", kMaxFileBytes,
                         " a file may hold, so they are not written");
    failure.reason = kTooLarge;
    failure.key = "too large";
    return false;
  }

  // The folder may have been removed since open(), or could not be made then.
  if (const std::error_code ec = ops.makeDirs(dataDir_)) {
    return fail("creating the folder", dataDir_, ec);
  }
  while (!damagedInPlace_.empty()) {
    std::filesystem::path asideName;
    if (const std::error_code ec = setAside(damagedInPlace_.back(), asideName)) {
      if (ec != std::errc::no_such_file_or_directory) {
        return fail("setting aside the damaged file", damagedInPlace_.back(), ec);
      }
    } else {
      Log::info(cat("prefs: set the damaged file ", quoted(damagedInPlace_.back()), " aside as ",
                    quoted(asideName)));
    }
    damagedInPlace_.pop_back();
  }

  // A fresh name for every save: a leftover, a planted link or another process's save in
  // progress is never written through or reused.
  std::filesystem::path tempFile;
  FileHandle handle = -1;
  std::error_code createError;
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    tempFile = path(cat(kTempPrefix, '-', ::getpid(), '-', ++tempCounter));
    createError = ops.create(tempFile, handle);
    if (createError != std::errc::file_exists) break;
    PathKind kind = PathKind::Missing;
    ops.kindOf(tempFile, kind);
    Log::warning(cat("prefs: ", quoted(tempFile), " is already taken (", describePathKind(kind),
                     "); it is left as it is and the save tries another name"));
  }
  if (createError) return fail("creating", tempFile, createError);
  // From here on a failure must not leave the half-written file behind.
  const auto abandon = [&](std::string_view action, std::error_code ec, bool closeIt) {
    if (closeIt) ops.close(handle);
    ops.remove(tempFile);
    return fail(action, tempFile, ec);
  };

  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t written = 0;
    if (const std::error_code ec =
            ops.write(handle, bytes.data() + done, bytes.size() - done, written)) {
      return abandon("writing", ec, true);
    }
    if (written == 0) {
      return abandon("writing (no progress)", std::make_error_code(std::errc::io_error), true);
    }
    done += written;
  }
  if (const std::error_code ec = ops.sync(handle)) return abandon("syncing", ec, true);
  if (const std::error_code ec = ops.close(handle)) return abandon("closing", ec, false);

  if (!keepBackup(failure, tempFile)) {
    ops.remove(tempFile);
    return false;
  }
  if (const std::error_code ec = ops.rename(tempFile, mainFile)) {
    ops.remove(tempFile);
    return fail("replacing", mainFile, ec);
  }
  if (const std::error_code ec = ops.syncDir(dataDir_)) {
    return fail("syncing the folder", dataDir_, ec);
  }
  return true;
}

bool PrefStore::keepBackup(SaveFailure& failure, const std::filesystem::path& tempFile) {
  FileOps& ops = *ops_;
  const std::filesystem::path mainFile = path(kFileName);
  const std::filesystem::path backupFile = path(kBackupName);
  const std::filesystem::path backupTemp = withSuffix(tempFile, ".bak");

  // Something other than a file at the backup's name is the player's or the system's, not ours:
  // it stays, and the save goes on without a backup rather than not at all.
  PathKind kind = PathKind::Missing;
  const std::error_code kindError = ops.kindOf(backupFile, kind);
  std::string blocked;
  if (backupUntouchable_) {
    blocked = "could not be read at start";
  } else if (kindError) {
    blocked = cat("cannot be looked at (", kindError.message(), ")");
  } else if (kind != PathKind::File && kind != PathKind::Missing) {
    blocked = cat("is ", describePathKind(kind));
  }
  if (!blocked.empty()) {
    if (blocked != blockedBackupWarned_) {
      blockedBackupWarned_ = blocked;
      Log::warning(cat("prefs: the backup ", quoted(backupFile), ' ', blocked,
                       "; it is left as it is and saves go on without keeping a backup"));
    }
    return true;
  }
  blockedBackupWarned_.clear();

  const auto fail = [&](std::error_code ec) {
    failure.detail = cat("keeping the backup ", quoted(backupFile), ": ", ec.message());
    failure.reason = playerReason(ec);
    failure.key = cat("keeping the backup ", ec.message());
    return false;
  };
  // The backup takes the current file's place by a hard link renamed over it, so the main file
  // exists throughout. Without hard links the current file is renamed to the backup instead: the
  // main file is then briefly missing, and loading falls back to the backup.
  if (const std::error_code linkError = ops.link(mainFile, backupTemp); !linkError) {
    const std::error_code ec = ops.rename(backupTemp, backupFile);
    // When an earlier save stopped right after this rename, the backup still is a link to the
    // main file; rename() between two links to one file does nothing and keeps the temporary name.
    ops.remove(backupTemp);
    if (ec) return fail(ec);
  } else if (linkError != std::errc::no_such_file_or_directory) {
    const std::error_code ec = ops.rename(mainFile, backupFile);
    if (ec && ec != std::errc::no_such_file_or_directory) return fail(ec);
  }
  return true;
}

}  // namespace hy
