// Checked entry points: HY_CHECK(condition, pieces...) stops a Debug build with a message that says
// what went wrong and what to do instead. Release builds compile it out, pieces and all.
#pragma once

#include <string_view>

#include "engine/core/log.h"

namespace hy {

/// Prints "check failed: <message>" with the place and the condition to stderr, then aborts.
[[noreturn]] void checkFailed(std::string_view condition, std::string_view file, int line,
                              std::string_view message);

}  // namespace hy

#ifdef NDEBUG
#define HY_CHECK(condition, ...) ((void)0)
#else
#define HY_CHECK(condition, ...) \
  ((condition) ? (void)0         \
               : ::hy::checkFailed(#condition, __FILE__, __LINE__, ::hy::cat(__VA_ARGS__)))
#endif
