// The one logger: information, warning and error lines, to stderr by default. Tests swap the sink
// (see LogCapture) to assert on what was said.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hy {

enum class LogLevel { Info, Warning, Error };

/// One line as it was logged, without the level prefix.
struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);

  /// Sends every later line to `sink` (an empty sink restores stderr). Returns the previous sink.
  static Sink setSink(Sink sink);
};

/// Builds a log text from pieces with the stream operators: `cat("scene '", name, "' loaded")`.
template <class... Pieces>
std::string cat(const Pieces&... pieces) {
  std::ostringstream out;
  (out << ... << pieces);
  return out.str();
}

/// Collects every line logged while it lives, instead of printing it; restores the sink after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// Lines of one level, texts only.
  std::vector<std::string> texts(LogLevel level) const;
  /// True when some line of any level contains `fragment`.
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace hy
