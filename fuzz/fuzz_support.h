// What the fuzz targets share: a quiet log, and a check that stops the run as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace hy::fuzz {

/// Sends the log nowhere: every damaged input warns, and printing would be most of the work.
inline void silenceLog() {
  static const bool silenced = [] {
    Log::setSink([](const LogLine&) {});
    return true;
  }();
  (void)silenced;
}

/// A broken promise of the code under test: reported and the input kept, as a crash would be.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace hy::fuzz
