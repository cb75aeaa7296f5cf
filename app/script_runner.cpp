// Running command scripts on the headless driver.
#include "app/script_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>

#include "app/probe/button_finder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_system.h"
#include "engine/input/input.h"
#include "engine/prefs/file_ops.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

// Two decimals for messages: 7.5 becomes "7.50". snprintf keeps within the buffer and would cut a
// longer number short.
std::string fixed2(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

/// Reads the whole script into `text`; what is wrong, or an empty text. Only a regular file is a
/// script: a folder would read as an empty one, and a FIFO or device could block or never end.
std::string readScriptFile(const std::string& path, std::string& text) {
  constexpr off_t kMaxBytes = 16 << 20;
  // O_NONBLOCK matters for the open itself: on a FIFO without a writer it would otherwise wait
  // here, before fstat() could refuse the file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  std::string why;
  // The checks ask the open descriptor, not the path, so the file judged is the file read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = "it is a folder, not a script file";
  } else if (!S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
  } else if (info.st_size > kMaxBytes) {
    why = "it is larger than 16 MiB";
  }
  char buffer[8192];
  // A reason found above skips the reading, so every way out of here passes the one close() below.
  while (why.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    // A signal that interrupts the read is no failure: the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      why = std::strerror(errno);
    else
      text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return why;
}

}  // namespace

/// Counts the frames begun since the last scene load: a scene has started (its components'
/// start ran) once a frame has begun after it loaded.
class ScriptRunner::SceneWatch final : public hy::RuntimeSystem {
 public:
  // Registered for exactly as long as it lives, so the runtime must outlive it.
  explicit SceneWatch(hy::Runtime& runtime) : runtime_(runtime) { runtime_.addSystem(*this); }
  ~SceneWatch() override { runtime_.removeSystem(*this); }
  SceneWatch(const SceneWatch&) = delete;
  SceneWatch& operator=(const SceneWatch&) = delete;

  // Input comes at the start of a frame, so this counts frames begun, not frames finished.
  void onInput(hy::Runtime&) override { ++framesSinceLoad; }
  void onSceneLoaded(hy::Runtime&) override { framesSinceLoad = 0; }

  /// Unknown when the runner is made: the first frame settles it.
  int64_t framesSinceLoad = 0;

 private:
  hy::Runtime& runtime_;
};

// The watch is made with the runner, so it sees scene loads from before the first command on.
ScriptRunner::ScriptRunner(hy::Runtime& runtime, hy::HeadlessDriver& driver, Setup setup)
    : runtime_(runtime),
      driver_(driver),
      setup_(std::move(setup)),
      scenes_(std::make_unique<SceneWatch>(runtime)) {}

// Defined here, where SceneWatch is a complete type, which destroying scenes_ needs.
ScriptRunner::~ScriptRunner() = default;

double ScriptRunner::now() const {
  return runtime_.time().unscaledTime();
}

// Rounds up, so a wait is not cut short: at 60 fps 0.51 s is 30.6 frames and runs 31. The small
// amount taken off keeps a quotient like 30.0000000001 from becoming 31. 0 s gives 0 frames.
int64_t ScriptRunner::framesIn(double seconds) const {
  // A hair under, as the driver rounds: 0.5 s at 60 fps is 30 frames.
  return static_cast<int64_t>(std::ceil(seconds / driver_.frameTime() - 1e-6));
}

// Runs one frame; false when the game has quit, a stop was requested or the driver did not step.
// The commands run their frames through here, so a stop request is noticed between two frames of a
// long wait. stopped_ tells run() which case it was.
bool ScriptRunner::frame() {
  if (runtime_.hasQuit()) return false;
  if (setup_.stopRequested && setup_.stopRequested()) {
    stopped_ = true;
    return false;
  }
  return driver_.step(1) == 1;
}

std::optional<ScriptError> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    Outcome outcome = execute(c);
    // Needed even after a success: wait() takes any false from frame() for the game quitting and
    // reports ok, so a stop would otherwise pass as a finished command.
    if (stopped_) outcome = {false, "interrupted by a signal"};
    if (!outcome.ok) return ScriptError{c.line, c.text, std::move(outcome.message)};
    if (setup_.out) {
      *setup_.out << fixed2(now()) << "s  " << c.text << ": " << outcome.message << std::endl;
    }
    if (c.op == ScriptOp::Quit) return std::nullopt;
    // A game that quits by itself is not an error. The commands left are skipped with a note, and
    // there is no note when this was the last one.
    if (runtime_.hasQuit() && i + 1 < commands.size()) {
      if (setup_.out) {
        *setup_.out << fixed2(now()) << "s  the game quit; line " << commands[i + 1].line
                    << " on is not run" << std::endl;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptCommand& c) {
  switch (c.op) {
    case ScriptOp::Wait:
      return wait(c.seconds);
    case ScriptOp::Click:
      return click(c.name);
    case ScriptOp::Key:
      return key(c);
    case ScriptOp::Autopilot:
      return autopilot();
    case ScriptOp::UntilActive:
      return untilActive(c.name, c.seconds);
    case ScriptOp::UntilScene:
      return untilScene(c.name, c.seconds);
    case ScriptOp::Screenshot:
      return screenshot(c.name);
    case ScriptOp::Quit:
      runtime_.quitNow();
      return {true, "quit cleanly"};
  }
  // Reached only by an op outside the enum.
  return {false, "not a command"};
}

ScriptRunner::Outcome ScriptRunner::wait(double seconds) {
  const double from = now();
  const int64_t frames = framesIn(seconds);
  // The game quitting during a wait still counts as success; run() then decides about the commands
  // left. The time reported is read from the game's clock, not repeated from the script.
  for (int64_t i = 0; i < frames; ++i) {
    if (!frame()) {
      return {true, "the game quit after " + fixed2(now() - from) + " s"};
    }
  }
  return {true, "waited " + fixed2(now() - from) + " s"};
}

ScriptRunner::Outcome ScriptRunner::click(const std::string& name) {
  auto* input = runtime_.service<hy::Input>();
  if (!runtime_.service<hy::UiSystem>() || !input) return {false, "this run has no UI to click"};
  const FoundButton found = findButton(runtime_, name);
  // The lines below dereference found.button, so this relies on whyNotTappable() giving a reason
  // for a button that was not found too.
  if (const std::string why = whyNotTappable(runtime_, found); !why.empty()) return {false, why};

  hy::Button& button = *found.button;
  const hy::Vec2 at = found.rect.center();
  // Copied now, because the click may destroy the button and the messages below still need its
  // name.
  const std::string label = button.gameObject().name();

  // A player's tap: pressed in one frame, released in the next, through the input.
  const hy::Ref<hy::Button> ref(button);
  // Shared with the listener, so the flag stays valid for as long as the listener is kept, even if
  // that is longer than this call.
  const auto clicked = std::make_shared<bool>(false);
  const hy::ListenerId listener = button.onClick.addListener([clicked] { *clicked = true; });
  input->feedPointer({hy::kMousePointer, hy::PointerPhase::Down, at});
  const bool ran = frame();
  // The release is fed even when the first frame did not run, so the pointer is not left pressed
  // in the input. The second frame's result is ignored: what counts is whether the button clicked,
  // and a click may well quit the game.
  input->feedPointer({hy::kMousePointer, hy::PointerPhase::Up, at});
  if (ran) frame();
  // The frames may have destroyed the button, for instance by loading another scene, so the Ref is
  // asked first. On a button that remains, the listener is removed so that repeated clicks do not
  // pile them up.
  if (ref) ref->onClick.removeListener(listener);
  const std::string where =
      " at (" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
  if (!*clicked) {
    if (runtime_.hasQuit()) return {true, "the game quit before " + label + " clicked"};
    return {false, "tapped " + label + where + ", but it did not click"};
  }
  return {true, "clicked " + label + where};
}

ScriptRunner::Outcome ScriptRunner::key(const ScriptCommand& c) {
  auto* input = runtime_.service<hy::Input>();
  if (!input) return {false, "this run has no input"};
  // As the window feeds them: Escape is also the device back key, pressed as it goes down.
  if (c.down && (!c.key || *c.key == hy::Key::Escape)) input->feedBack();
  // The device back key has no hy::Key, so its "up" feeds nothing and only runs the frame below.
  if (c.key) input->feedKey(*c.key, c.down);
  // One frame, so the game sees this change before the next command: "key Left down" and then "key
  // Left up" hold the key for a frame. If the game quits here, run() notices.
  frame();
  return {true, std::string(c.key ? "" : "back key ") + (c.down ? "down" : "up")};
}

ScriptRunner::Outcome ScriptRunner::autopilot() {
  if (!setup_.autopilot) return {false, "no autopilot in this build"};
  const double from = now();
  // The callback gets the driver and runs its own frames, returning only when it is done; an empty
  // string means success.
  std::string why = setup_.autopilot(runtime_, driver_);
  if (!why.empty()) return {false, std::move(why)};
  return {true, "done after " + fixed2(now() - from) + " s"};
}

ScriptRunner::Outcome ScriptRunner::untilActive(const std::string& name, double seconds) {
  const double from = now();
  auto reached = [&] { return runtime_.findObject(name) != nullptr; };
  // The test comes before each frame, so an object that is already active costs no frame, and a
  // time-out of 0 checks just once. At 60 fps a time-out of 2 s allows up to 120 frames.
  for (int64_t i = 0, frames = framesIn(seconds); !reached() && i < frames; ++i) {
    if (!frame()) break;
  }
  // Asked again after the loop, so an object that became active in the very last frame, even one
  // in which the game quit, still counts.
  if (reached()) return {true, "reached after " + fixed2(now() - from) + " s"};
  // The second argument makes the search include inactive objects, which tells a wrong name from
  // an object that was never switched on.
  const std::string state = runtime_.findObject(name, true)
                                ? "it exists but is not active in the hierarchy"
                                : "there is no object of that name";
  if (runtime_.hasQuit()) return {false, "the game quit before it was active (" + state + ")"};
  return {false, "not active after " + fixed2(now() - from) + " s (" + state + ")"};
}

ScriptRunner::Outcome ScriptRunner::untilScene(const std::string& name, double seconds) {
  const double from = now();
  // The name alone is not enough: another load may be pending, or the scene may have loaded
  // without a frame since to run its components' start. As the count begins at 0, even a scene
  // active from the outset needs one frame under this runner.
  auto reached = [&] {
    return runtime_.activeSceneName() == name && !runtime_.loadPending() &&
           scenes_->framesSinceLoad > 0;
  };
  for (int64_t i = 0, frames = framesIn(seconds); !reached() && i < frames; ++i) {
    if (!frame()) break;
  }
  if (reached()) return {true, "reached after " + fixed2(now() - from) + " s"};
  std::string state = "the active scene is '" + runtime_.activeSceneName() + "'";
  // A misspelt scene name would otherwise look like a slow load that ran out of time.
  if (!runtime_.buildList().indexOf(name)) state += "; there is no scene '" + name + "'";
  if (runtime_.hasQuit()) return {false, "the game quit before it started (" + state + ")"};
  return {false, "not started after " + fixed2(now() - from) + " s (" + state + ")"};
}

ScriptRunner::Outcome ScriptRunner::screenshot(const std::string& path) {
  auto* render = runtime_.service<hy::RenderSystem>();
  if (!render) return {false, "this run has nothing to draw with"};
  // Noted before the frame, so that a picture left from an earlier capture cannot pass for a new
  // one if nothing is drawn.
  const int64_t drawn = render->framesDrawn();
  // Asked for before the frame runs, since it is that frame's drawing that fills the capture.
  render->requestCapture();
  if (!frame()) return {false, "the game quit before a frame was drawn"};
  const auto& picture = render->capture();
  if (render->framesDrawn() == drawn || !picture) {
    return {false, "no frame was drawn (this run has no offscreen canvas)"};
  }
  const std::filesystem::path file(path);
  std::error_code error;
  // A folder that already exists is no error here, and a bare file name skips the step and leaves
  // `error` clear.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return {false, "cannot make the folder: " + error.message()};
  if (const std::string why = hy::writePng(*picture, path, *hy::FileOps::posix()); !why.empty()) {
    return {false, "cannot write the PNG file: " + why};
  }
  return {true, "wrote " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                    " " + path};
}

// Reads and parses the whole script before returning anything, so the caller gets a complete list
// or nothing, with the reason already printed to stderr.
std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path) {
  std::string text;
  if (const std::string why = readScriptFile(path, text); !why.empty()) {
    std::fprintf(stderr, "hitchyard: cannot read the script %s: %s\n", path.c_str(), why.c_str());
    return std::nullopt;
  }
  ScriptParse parsed = parseScript(text);
  if (parsed.error) {
    std::fprintf(stderr, "hitchyard: %s\n", formatScriptError(path, *parsed.error).c_str());
    return std::nullopt;
  }
  // Moved explicitly, because a member of a local is not moved on return by itself.
  return std::move(parsed.commands);
}

int runScript(hy::Runtime& runtime, const std::vector<ScriptCommand>& commands,
              std::string_view file, ScriptRunner::Autopilot autopilot,
              std::function<bool()> stopRequested) {
  // Declared before the runner, which keeps a reference to it.
  hy::HeadlessDriver driver(runtime);
  std::optional<ScriptError> error;
  {
    // The inner block ends the runner, and with it takes its SceneWatch out of the runtime, before
    // quitNow() below.
    ScriptRunner runner(runtime, driver,
                        {std::move(autopilot), std::move(stopRequested), &std::cout});
    error = runner.run(commands);
  }
  if (error) std::fprintf(stderr, "hitchyard: %s\n", formatScriptError(file, *error).c_str());
  // A script that failed or did not end in quit leaves the game running, so it is shut down here,
  // but not a second time.
  if (!runtime.hasQuit()) runtime.quitNow();
  return error ? kExitScriptFailed : 0;
}

}  // namespace app
