// The local event log: builds each event's line and appends it in one write.
#include "services/analytics/jsonl_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "engine/core/log.h"

namespace services {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string randomSessionId() {
  std::random_device device;
  std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
  static const char kHex[] = "0123456789abcdef";
  std::string id(16, '0');
  uint64_t value = bits();
  for (char& c : id) {
    c = kHex[value & 15];
    value >>= 4;
  }
  return id;
}

}  // namespace

std::filesystem::path JsonlAnalytics::olderFile(const std::filesystem::path& file) {
  std::filesystem::path older = file;
  older += ".1";
  return older;
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock, std::string sessionId,
                               std::uint64_t capBytes)
    : file_(std::move(file)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      sessionId_(sessionId.empty() ? randomSessionId() : std::move(sessionId)),
      cap_(capBytes) {}

JsonlAnalytics::~JsonlAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonlAnalytics::initialize() {
  if (initialized_) return;
  initialized_ = true;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (openLog()) {
    // A crash mid-write leaves a last line without its break: start on a fresh line so the torn
    // one stays alone and this session's first event is not glued to it. (The file is opened
    // for reading too only to look at that last byte.)
    const std::uint64_t size = logSize();
    char last = '\n';
    if (size > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n')
      writeLine("\n");
  }
  hy::Log::info(hy::cat("Analytics: session ", sessionId_, ", writing to ", file_.string()));
  for (const std::string& line : std::exchange(pending_, {}))
    writeLine(line);
}

std::string JsonlAnalytics::stamp() const {
  const auto now = clock_();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  const long millis = static_cast<long>(((ms % 1000) + 1000) % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

namespace {

OrderedJson header(const std::string& ts, const std::string& session, const char* kind) {
  OrderedJson event;
  event["ts"] = ts;
  event["session"] = session;
  event["kind"] = kind;
  return event;
}

std::string finish(const OrderedJson& event) {
  // Replace bad UTF-8 instead of throwing: an event must never stop the game.
  return event.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

}  // namespace

void JsonlAnalytics::progressionEvent(ProgressionStatus status, std::string_view progression) {
  OrderedJson event = header(stamp(), sessionId_, "progression");
  event["status"] = toString(status);
  event["progression"] = progression;
  record(finish(event));
}

void JsonlAnalytics::designEvent(std::string_view eventId) {
  OrderedJson event = header(stamp(), sessionId_, "design");
  event["event"] = eventId;
  record(finish(event));
}

void JsonlAnalytics::resourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                                   std::string_view itemType, std::string_view itemId) {
  OrderedJson event = header(stamp(), sessionId_, "resource");
  event["flow"] = toString(flow);
  event["currency"] = currency;
  event["amount"] = amount;
  event["itemType"] = itemType;
  event["itemId"] = itemId;
  record(finish(event));
}

void JsonlAnalytics::adEvent(AdAction action, AdType type, std::string_view network,
                             std::string_view placement) {
  OrderedJson event = header(stamp(), sessionId_, "ad");
  event["action"] = toString(action);
  event["adType"] = toString(type);
  event["network"] = network;
  event["placement"] = placement;
  record(finish(event));
}

void JsonlAnalytics::record(std::string line) {
  if (!initialized_) {
    pending_.push_back(std::move(line));
    return;
  }
  writeLine(line);
}

bool JsonlAnalytics::openLog() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    broken_ = true;
    hy::Log::warning(hy::cat("Analytics: cannot open ", file_.string(), " (", std::strerror(errno),
                             "); events are dropped"));
    return false;
  }
  return true;
}

std::uint64_t JsonlAnalytics::logSize() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size)
                                                      : 0;
}

void JsonlAnalytics::rotate() {
  struct stat held {};
  struct stat named {};
  const bool stillOurs = ::fstat(fd_, &held) == 0 && ::stat(file_.c_str(), &named) == 0 &&
                         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
  if (stillOurs) {
    std::error_code error;
    std::filesystem::rename(file_, olderFile(file_), error);
    if (error) {
      hy::Log::warning(hy::cat("Analytics: cannot move the full log ", file_.string(), " aside (",
                               error.message(), "); it grows on"));
      cap_ = std::numeric_limits<std::uint64_t>::max();
      return;
    }
  }
  openLog();
}

void JsonlAnalytics::writeLine(const std::string& line) {
  if (broken_) return;
  // The size is asked of the file, not counted: another copy of the game may append too.
  const auto full = [&] {
    const std::uint64_t size = logSize();
    return size > 0 && size + line.size() > cap_;
  };
  if (full()) {
    rotate();
    // Another copy may have begun the new log already and filled it meanwhile.
    if (!broken_ && full()) rotate();
    if (broken_) return;
  }
  // One write per line: with O_APPEND the line lands whole or, after a crash, torn at the end.
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      broken_ = true;
      hy::Log::warning(hy::cat("Analytics: writing ", file_.string(), " failed (",
                               std::strerror(errno), "); later events are dropped"));
      return;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace services
