// Starting and running the game from its options.
#pragma once

#include "app/options.h"

namespace app {

/// Exit codes of `hitchyard` (3, a failed script, is kExitScriptFailed).
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitDataInUse = 4 };

/// Takes the data folder's lock, opens the player's store, applies --set-pref, then prints the
/// store or runs the game until it quits (after --frames, on a signal, or when the game asks).
/// --print-prefs and --analytics-report alone only read, so they take no lock and work while
/// another copy plays. Returns the exit code.
int runGame(const Options& options);

}  // namespace app
