// Starting and running the game from its options.
#pragma once

#include "app/options.h"

namespace app {

/// Exit codes of `hitchyard`.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

/// Opens the player's store, applies --set-pref, then prints the store or runs the game until it
/// quits (after --frames, on a signal, or when the game asks). Returns the exit code.
int runGame(const Options& options);

}  // namespace app
