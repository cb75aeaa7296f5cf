// The logger's sink and the stderr default.
#include "engine/core/log.h"

#include <cstdio>

namespace hy {
namespace {

// Sends the lines of all three levels through one shared sink, or to stderr while that sink is
// empty. The sink is a function-local static, built on first use, so logging works even during
// static initialisation. A capture swaps itself in and puts the earlier sink back at its end.
Log::Sink& sink() {
  static Log::Sink current;
  return current;
}

void emit(LogLevel level, std::string_view text) {
  if (sink()) {
    sink()(LogLine{level, std::string(text)});
    return;
  }
  const char* prefix = level == LogLevel::Info      ? "info"
                       : level == LogLevel::Warning ? "warning"
                                                    : "error";
  // The precision bounds the print, as a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::info(std::string_view text) {
  emit(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
  emit(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
  emit(LogLevel::Error, text);
}

Log::Sink Log::setSink(Sink next) {
  Sink previous = std::move(sink());
  sink() = std::move(next);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](const LogLine& line) { lines_.push_back(line); });
}

// Nested captures must end in reverse order, or a sink pointing at a dead capture is put back.
LogCapture::~LogCapture() {
  Log::setSink(std::move(previous_));
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (const LogLine& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace hy
