// Starting and running the game from its options: one object holds a run's state, and every
// platform's loop calls its one frame step (the desktop's loop below, the browser's frame
// callback on the web).
#pragma once

#include <memory>

#include "app/options.h"

namespace hy {
class PrefStore;
class Runtime;
}  // namespace hy

namespace app {

/// Exit codes of `hitchyard` (3, a failed script, is kExitScriptFailed).
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitDataInUse = 4 };

/// A run of the game: the store, the window, the sound and the runtime, from the first frame to
/// the last save.
///
///   int code = kExitOk;
///   auto game = GameApp::start(options, &code);
///   if (!game) return code;
///   while (game->frame(true)) {}
///   return game->finish();
class GameApp {
 public:
  /// Takes the data folder's lock, opens the player's store, applies --set-pref, then opens the
  /// window, the sound and the runtime at the first scene. Null, with *exitCode set, when the run
  /// ends before its first frame: --print-prefs and --analytics-report (which only read, so they
  /// take no lock and work while another copy plays), a usage error, no window.
  static std::unique_ptr<GameApp> start(const Options& options, int* exitCode);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// One frame: events, update, draw. Headless frames run on a fixed frame time; a window's take
  /// their real time and, with `wait`, the frame then paces or sleeps as FrameLoop does (a loop
  /// that owns its thread); a browser's frame callback passes false, the browser paces. False,
  /// running nothing, once the run is over: the game quit, --frames are spent or a signal asked
  /// to stop. Then call finish().
  bool frame(bool wait);
  /// Runs the --script given at start to its end (headless). Returns the exit code.
  int runScript();
  /// Ends the run: quits cleanly if the game has not (the last save), writes the screenshot and
  /// the sound capture that were asked for. Returns the exit code: a headless run that could not
  /// keep the player's progress fails.
  int finish();

  /// The app went to the background (a hidden page, a phone's home button): a level pauses, the
  /// sound goes quiet and the store saves. enterForeground() brings it back.
  void enterBackground();
  void enterForeground();
  /// The platform's back key, as the game's input sees Escape or Android's back.
  void pressBack();

  hy::Runtime& runtime();
  hy::PrefStore& store();

 private:
  struct State;
  explicit GameApp(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

/// Runs the game until it quits (after --frames, on a signal, or when the game asks) on the
/// desktop's loop, or prints the store. Returns the exit code.
int runGame(const Options& options);

}  // namespace app
