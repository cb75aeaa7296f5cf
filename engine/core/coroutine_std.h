// The coroutine library's names in std: from <coroutine>, or from <experimental/coroutine> where
// the standard library is older than its compiler's coroutines (libc++ 13 under emscripten).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

// clang 14 warns at each coroutine that it uses the experimental traits: here there are no others.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
