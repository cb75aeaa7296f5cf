// The command scripts of `hitchyard --headless --script FILE`: one command a line, read into a
// list before anything runs, so a typo is caught before the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace app {

/// The longest a wait or a time-out may run: a day.
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;

enum class ScriptOp { Wait, Click, Key, Autopilot, UntilActive, UntilScene, Screenshot, Quit };

/// One command of a script, checked and with its arguments read.
struct ScriptCommand {
  ScriptOp op = ScriptOp::Quit;
  /// 1-based line in the file.
  int line = 0;
  /// The line as written, surrounding spaces trimmed: what messages quote.
  std::string text;
  /// click: the button's object name or label; until-active: the object; until-scene: the
  /// scene; screenshot: the file path; key: the key's name as written.
  std::string name;
  /// wait, until-active, until-scene: seconds of unscaled time (0 to kMaxScriptSeconds).
  double seconds = 0;
  /// key: the key, or nothing for the device back key.
  std::optional<hy::Key> key;
  /// key: down (true) or up.
  bool down = false;
};

/// Where a script is wrong: the line, the line's text and why.
struct ScriptError {
  int line = 0;
  std::string command;
  std::string why;
};

/// A script read: its commands, or the first error.
struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};

/// Reads a script. Blank lines and lines starting with '#' are skipped; surrounding spaces are
/// trimmed. `click` and `screenshot` take the rest of the line (names and paths may hold
/// spaces); `until-active` and `until-scene` take a name (the rest of the line) and a time-out
/// last.
ScriptParse parseScript(std::string_view text);

/// "FILE:LINE: command: why", the form every script error is reported in.
std::string formatScriptError(std::string_view file, const ScriptError& error);

}  // namespace app
