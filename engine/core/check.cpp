// Where a failed check stops the program.
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace hy {

// Reports a failed check on stderr and ends the process.
void checkFailed(std::string_view condition, std::string_view file, int line,
                 std::string_view message) {
  // Each view is printed with an explicit length because a string_view need not end in a null
  // character.
  std::fprintf(stderr, "check failed: %.*s\n  (%.*s at %.*s:%d)\n",
               static_cast<int>(message.size()), message.data(), static_cast<int>(condition.size()),
               condition.data(), static_cast<int>(file.size()), file.data(), line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace hy
