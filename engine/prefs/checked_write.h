// Writing a whole file so that it is either there complete or not changed at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/prefs/file_ops.h"

namespace hy {

/// Why a checked write failed: the step ("creating", "writing", "syncing", "closing",
/// "replacing", "syncing the folder") and the system's error.
struct WriteFailure {
  std::string step;
  std::error_code error;
  /// Said instead of the error's own text when set ("it is a device").
  std::string note;

  explicit operator bool() const { return static_cast<bool>(error); }
  /// "writing: No space left on device".
  std::string describe() const;
};

/// Writes `bytes` to `file` through a temporary of its own beside it (`<file>.tmp-<pid>-<n>`,
/// made new, never through a link), synced, then renamed over `file` and the folder synced. A
/// short write that makes no progress counts as a full device. Only a regular file is replaced:
/// a folder, link, FIFO or device at `file` is left alone and reported. On failure the temporary is
/// removed and `file` is left as it was.
WriteFailure writeFileChecked(FileOps& ops, const std::filesystem::path& file,
                              std::string_view bytes);

}  // namespace hy
