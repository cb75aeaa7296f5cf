// Loading with fallback to the backup, and the atomic save sequence of the preference store.
#include "engine/prefs/pref_store.h"

#include <exception>
#include <optional>

#include "engine/core/log.h"

namespace hy {
namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kDamagedSuffix = ".damaged-";
// Far more than any real folder holds; bounds the search for a free name.
constexpr int kMaxDamagedNames = 1000;

std::string quoted(const std::filesystem::path& file) {
  return cat('\'', file.string(), '\'');
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

struct FileCheck {
  enum class Kind { Good, Missing, Damaged };
  Kind kind = Kind::Missing;
  PrefMap values;
  std::string problem;  // why a damaged file is damaged
};

FileCheck checkFile(FileOps& ops, const std::filesystem::path& file) {
  FileCheck check;
  std::string bytes;
  if (const std::error_code ec = ops.readFile(file, bytes, PrefStore::kMaxFileBytes)) {
    if (ec == std::errc::no_such_file_or_directory) return check;
    check.kind = FileCheck::Kind::Damaged;
    check.problem = ec == std::errc::file_too_large
                        ? cat("larger than ", PrefStore::kMaxFileBytes, " bytes")
                        : cat("cannot be read: ", ec.message());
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
  if (main.kind == FileCheck::Kind::Good) {
    values_ = std::move(main.values);
    return;
  }
  std::string report;
  if (main.kind == FileCheck::Kind::Damaged) {
    report = cat("prefs: ", quoted(mainFile), " is damaged (", main.problem, ") and ",
                 setAsideAndDescribe(mainFile));
  } else {
    report = cat("prefs: ", quoted(mainFile), " is missing");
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
      if (main.kind == FileCheck::Kind::Damaged) {
        Log::warning(cat(report, "; there is no backup ", quoted(backupFile),
                         ", so the store starts with no saved values"));
      }
      return;
    case FileCheck::Kind::Damaged:
      Log::warning(cat(report, "; the backup ", quoted(backupFile), " is damaged too (",
                       backup.problem, ") and ", setAsideAndDescribe(backupFile),
                       "; the store starts with no saved values"));
      return;
  }
}

bool PrefStore::save() {
  if (!ops_) {
    dirty_ = false;
    return true;
  }
  std::string failure;
  bool saved = false;
  try {
    saved = trySave(failure);
  } catch (const std::exception& e) {
    failure = cat("unexpected error: ", e.what());
  }
  if (!saved) {
    dirty_ = true;
    if (++failedSaves_ == 1) {
      Log::warning(cat("prefs: could not save ", quoted(filePath()), ": ", failure,
                       "; the values stay in memory and later saves will retry (further failures "
                       "are not logged until a save works)"));
    }
    return false;
  }
  if (failedSaves_ > 0) {
    Log::info(cat("prefs: saving ", quoted(filePath()), " works again after ", failedSaves_,
                  " failed attempt", failedSaves_ == 1 ? "" : "s"));
    failedSaves_ = 0;
  }
  dirty_ = false;
  return true;
}

bool PrefStore::trySave(std::string& failure) {
  FileOps& ops = *ops_;
  const std::filesystem::path mainFile = path(kFileName);
  const std::filesystem::path backupFile = path(kBackupName);
  const std::filesystem::path tempFile = withSuffix(mainFile, kTempSuffix);
  const std::filesystem::path backupTemp = withSuffix(backupFile, kTempSuffix);
  const auto fail = [&failure](std::string_view action, const std::filesystem::path& file,
                               std::error_code ec) {
    failure = cat(action, ' ', quoted(file), ": ", ec.message());
    return false;
  };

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

  // A temporary file left by a crashed save is simply truncated and reused.
  FileHandle handle = -1;
  if (const std::error_code ec = ops.create(tempFile, handle)) {
    return fail("creating", tempFile, ec);
  }
  // From here on a failure must not leave the half-written file behind.
  const auto abandon = [&](std::string_view action, std::error_code ec, bool closeIt) {
    if (closeIt) ops.close(handle);
    ops.remove(tempFile);
    return fail(action, tempFile, ec);
  };

  const std::string bytes = encodePrefs(values_);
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

  // The backup takes the current file's place by a hard link renamed over it, so the main file
  // exists throughout. Without hard links the current file is renamed to the backup instead: the
  // main file is then briefly missing, and loading falls back to the backup.
  ops.remove(backupTemp);
  if (const std::error_code linkError = ops.link(mainFile, backupTemp); !linkError) {
    const std::error_code ec = ops.rename(backupTemp, backupFile);
    // When an earlier save stopped right after this rename, the backup still is a link to the
    // main file; rename() between two links to one file does nothing and keeps the temporary name.
    ops.remove(backupTemp);
    if (ec) {
      ops.remove(tempFile);
      return fail("keeping the backup", backupFile, ec);
    }
  } else if (linkError != std::errc::no_such_file_or_directory) {
    const std::error_code ec = ops.rename(mainFile, backupFile);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      ops.remove(tempFile);
      return fail("keeping the backup", backupFile, ec);
    }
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

}  // namespace hy
