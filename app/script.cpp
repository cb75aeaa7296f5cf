// Reading command scripts.
#include "app/script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace app {
namespace {

struct KeyName {
  std::string_view name;
  std::optional<hy::Key> key;  ///< nothing: the device back key
};

// The window's keys under their enum names, plus SDL's "Return" and the device back key.
constexpr std::array<KeyName, 14> kKeyNames{{
    {"Left", hy::Key::Left},
    {"Right", hy::Key::Right},
    {"Up", hy::Key::Up},
    {"Down", hy::Key::Down},
    {"A", hy::Key::A},
    {"D", hy::Key::D},
    {"W", hy::Key::W},
    {"S", hy::Key::S},
    {"Space", hy::Key::Space},
    {"H", hy::Key::H},
    {"Enter", hy::Key::Enter},
    {"Return", hy::Key::Enter},
    {"Escape", hy::Key::Escape},
    {"Back", std::nullopt},
}};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

/// The first word of `s` and the trimmed rest.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
  size_t end = 0;
  while (end < s.size() && !isSpace(s[end]))
    ++end;
  return {s.substr(0, end), trim(s.substr(end))};
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  for (s = trim(s); !s.empty();) {
    auto [word, rest] = splitWord(s);
    out.push_back(word);
    s = rest;
  }
  return out;
}

/// Whether `text` is a plain decimal number: digits with at most one point, then an optional
/// exponent. That is what std::from_chars reads, less its sign, infinities and NaNs.
bool isPlainDecimal(std::string_view text) {
  size_t at = 0;
  size_t digits = 0;
  const auto digitAt = [&text](size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
  };
  for (; digitAt(at); ++at)
    ++digits;
  if (at < text.size() && text[at] == '.') {
    for (++at; digitAt(at); ++at)
      ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!digitAt(at)) return false;
    while (digitAt(at))
      ++at;
  }
  return at == text.size();
}

/// Reads seconds into `out`: a plain decimal number from 0 up to kMaxScriptSeconds. What is wrong
/// with `text`, or nothing.
std::optional<std::string> readSeconds(std::string_view text, double& out) {
  if (!isPlainDecimal(text))
    return "'" + std::string(text) + "' is not a number of seconds (0 or more)";
  // strtod rather than std::from_chars, which not every standard library reads doubles with yet;
  // the game never changes the C locale, so the point is '.'. Out of a double's range it gives
  // HUGE_VAL (far too long) or 0 (so short it is nothing).
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  // Beyond a day the frame count a wait runs would no longer fit, and no run needs it.
  if (!(value <= kMaxScriptSeconds)) {
    return "'" + std::string(text) + "' is more than 24 h (" +
           std::to_string(static_cast<int>(kMaxScriptSeconds)) + " s), the longest a script waits";
  }
  out = value;
  return std::nullopt;
}

/// The key names `key` accepts, as the error for an unknown one lists them.
std::string acceptedKeyNames() {
  std::string out;
  for (const KeyName& k : kKeyNames) {
    if (!out.empty()) out += ", ";
    out += k.name;
  }
  return out;
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
  ScriptParse result;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view raw = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    ++lineNumber;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    ScriptCommand c;
    c.line = lineNumber;
    c.text = std::string(line);
    auto fail = [&](std::string why) {
      result.commands.clear();
      result.error = ScriptError{lineNumber, c.text, std::move(why)};
      return result;
    };
    // Named pieces rather than a structured binding: the readers below capture `rest`.
    const auto split = splitWord(line);
    const std::string_view verb = split.first;
    const std::string_view rest = split.second;
    const std::vector<std::string_view> args = words(rest);
    auto argCount = [&](size_t n, std::string_view usage) -> std::optional<std::string> {
      if (args.size() == n) return std::nullopt;
      return std::string(args.size() < n ? "missing argument" : "too many arguments") +
             "; usage: " + std::string(usage);
    };
    // A name (the rest of the line but its last word) and a time-out.
    auto nameAndSeconds = [&](std::string_view usage) -> std::optional<std::string> {
      if (args.size() < 2) return "missing argument; usage: " + std::string(usage);
      if (auto wrong = readSeconds(args.back(), c.seconds)) return wrong;
      c.name = std::string(trim(rest.substr(0, rest.size() - args.back().size())));
      return std::nullopt;
    };

    std::optional<std::string> problem;
    if (verb == "wait") {
      c.op = ScriptOp::Wait;
      problem = argCount(1, "wait SECONDS");
      if (!problem) problem = readSeconds(args[0], c.seconds);
    } else if (verb == "click") {
      c.op = ScriptOp::Click;
      if (rest.empty()) problem = "missing argument; usage: click NAME";
      c.name = std::string(rest);
    } else if (verb == "key") {
      c.op = ScriptOp::Key;
      problem = argCount(2, "key NAME down|up");
      if (!problem) {
        const auto known = std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) {
          return sameIgnoringCase(k.name, args[0]);
        });
        if (known == kKeyNames.end()) {
          problem = "no key '" + std::string(args[0]) + "'; the keys are " + acceptedKeyNames();
        } else if (args[1] != "down" && args[1] != "up") {
          problem = "'" + std::string(args[1]) + "' is neither down nor up";
        } else {
          c.name = std::string(args[0]);
          c.key = known->key;
          c.down = args[1] == "down";
        }
      }
    } else if (verb == "autopilot") {
      c.op = ScriptOp::Autopilot;
      problem = argCount(0, "autopilot");
    } else if (verb == "until-active") {
      c.op = ScriptOp::UntilActive;
      problem = nameAndSeconds("until-active NAME SECONDS");
    } else if (verb == "until-scene") {
      c.op = ScriptOp::UntilScene;
      problem = nameAndSeconds("until-scene NAME SECONDS");
    } else if (verb == "screenshot") {
      c.op = ScriptOp::Screenshot;
      if (rest.empty()) problem = "missing argument; usage: screenshot PATH";
      c.name = std::string(rest);
    } else if (verb == "quit") {
      c.op = ScriptOp::Quit;
      problem = argCount(0, "quit");
    } else {
      problem = "unknown command '" + std::string(verb) +
                "'; the commands are wait, click, key, autopilot, until-active, until-scene, "
                "screenshot, quit";
    }
    if (problem) return fail(std::move(*problem));
    result.commands.push_back(std::move(c));
  }
  return result;
}

std::string formatScriptError(std::string_view file, const ScriptError& error) {
  return std::string(file) + ":" + std::to_string(error.line) + ": " + error.command + ": " +
         error.why;
}

}  // namespace app
