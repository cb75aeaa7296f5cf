// The temporary, fsync and rename of a whole-file write, each step's failure reported.
#include "engine/prefs/checked_write.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>

#include "engine/core/log.h"

namespace hy {

// Replaces a file by writing a new temporary beside it, syncing and closing that, renaming it over
// the target and syncing the folder, so the name leads to either the old bytes or the new ones.
// The steps run through FileOps in that order, and the first to fail ends the write with its name
// and error.
std::string WriteFailure::describe() const {
  return cat(step, ": ", note.empty() ? error.message() : note);
}

WriteFailure writeFileChecked(FileOps& ops, const std::filesystem::path& file,
                              std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  constexpr int kAttempts = 16;
  // A bare name such as "prefs" has an empty parent, and syncDir needs a folder it can open.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  PathKind kind = PathKind::Missing;
  if (const std::error_code ec = ops.kindOf(file, kind)) return {"looking at the file", ec, {}};
  if (kind != PathKind::Missing && kind != PathKind::File) {
    return {"replacing", std::make_error_code(std::errc::not_supported),
            cat("it is ", describePathKind(kind), ", which is left as it is")};
  }
  std::filesystem::path temporary;
  FileHandle handle = -1;
  std::error_code created;
  // The pid keeps processes apart and the counter keeps calls apart; a leftover file with the same
  // name only costs one attempt.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = file;
    temporary += cat(".tmp-", ::getpid(), '-', counter++);
    created = ops.create(temporary, handle);
    if (created != std::errc::file_exists) break;
  }
  if (created) return {"creating", created, {}};
  const auto abandon = [&](const char* step, std::error_code ec, bool closeIt) {
    if (closeIt) ops.close(handle);
    ops.remove(temporary);
    return WriteFailure{step, ec, {}};
  };
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t written = 0;
    if (const std::error_code ec =
            ops.write(handle, bytes.data() + done, bytes.size() - done, written)) {
      return abandon("writing", ec, true);
    }
    // Without progress the loop would never end. A partial write is fine: 4096 of 10000 bytes
    // leaves 5904 for the next pass.
    if (written == 0) {
      return abandon("writing", std::make_error_code(std::errc::no_space_on_device), true);
    }
    done += written;
  }
  if (const std::error_code ec = ops.sync(handle)) return abandon("syncing", ec, true);
  // A failed close has still used up the handle, so abandon must not close it again.
  if (const std::error_code ec = ops.close(handle)) return abandon("closing", ec, false);
  if (const std::error_code ec = ops.rename(temporary, file)) {
    ops.remove(temporary);
    return {"replacing", ec, {}};
  }
  if (const std::error_code ec = ops.syncDir(folder)) return {"syncing the folder", ec, {}};
  return {};
}

}  // namespace hy
