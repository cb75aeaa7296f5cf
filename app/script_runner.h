// Runs a command script on the headless driver: taps buttons and feeds keys through the input
// as a player would, waits for objects and scenes, and writes screenshots. Each command that
// succeeds prints one line; the first that fails ends the run with the reason.
//
//   hy::HeadlessDriver driver(runtime);
//   app::ScriptRunner runner(runtime, driver, {});
//   if (auto error = runner.run(app::parseScript("until-scene UIMainMenu 10\n").commands)) ...
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"

namespace hy {
class HeadlessDriver;
class Runtime;
}  // namespace hy

namespace app {

/// The exit code of a script that could not be read or whose command failed.
constexpr int kExitScriptFailed = 3;

class ScriptRunner {
 public:
  /// Drives the level to its end; returns empty on success, else why it failed.
  using Autopilot = std::function<std::string(hy::Runtime&, hy::HeadlessDriver&)>;

  struct Setup {
    /// What `autopilot` runs; unset: that command fails.
    Autopilot autopilot;
    /// Asked before every frame; true stops the run (a signal), which then fails.
    std::function<bool()> stopRequested;
    /// Where the line of each command that succeeds goes; null: nowhere.
    std::ostream* out = nullptr;
  };

  /// The runtime's Input, UiSystem and RenderSystem services are looked up as commands need
  /// them. Both must outlive the runner.
  ScriptRunner(hy::Runtime& runtime, hy::HeadlessDriver& driver, Setup setup);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Runs `commands` in order until the first that fails (returned), `quit` (which quits the
  /// runtime cleanly), the end of the list, or the game quitting by itself.
  std::optional<ScriptError> run(const std::vector<ScriptCommand>& commands);

 private:
  class SceneWatch;
  struct Outcome {
    bool ok = true;
    std::string message;  ///< what happened, or why it failed
  };

  Outcome execute(const ScriptCommand& c);
  Outcome wait(double seconds);
  Outcome click(const std::string& name);
  Outcome key(const ScriptCommand& c);
  Outcome autopilot();
  Outcome untilActive(const std::string& name, double seconds);
  Outcome untilScene(const std::string& name, double seconds);
  Outcome screenshot(const std::string& path);
  /// Runs one frame; false (and none run) once the game has quit or a stop is asked for.
  bool frame();
  /// Frames in `seconds` of the driver's time, rounded up.
  int64_t framesIn(double seconds) const;
  double now() const;

  hy::Runtime& runtime_;
  hy::HeadlessDriver& driver_;
  Setup setup_;
  std::unique_ptr<SceneWatch> scenes_;
  bool stopped_ = false;
};

/// Reads the script at `path`; on an error prints "hitchyard: FILE:LINE: command: why" (or why
/// the file cannot be read) to stderr and returns nothing.
std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path);

/// Runs `commands` of the script `file` on the runtime with a headless driver, printing a line a
/// command to stdout and a failure to stderr, then quits cleanly (the store is saved as on any
/// clean quit). Returns the exit code: 0, or kExitScriptFailed.
int runScript(hy::Runtime& runtime, const std::vector<ScriptCommand>& commands,
              std::string_view file, ScriptRunner::Autopilot autopilot,
              std::function<bool()> stopRequested);

}  // namespace app
