// Analytics written to a local event log: one JSON object a line (analytics.jsonl in the data
// folder), each with its time and the session's id. A line goes out in one write, so a crash
// leaves at most a torn last line, which the report skips. The log is capped: a line that
// would take it past kCapBytes first moves it to analytics.jsonl.1 (replacing the older one)
// and begins a new one, so the log never costs the player more than twice the cap.
//
//   {"ts":"2026-12-23T04:17:33.120Z","session":"9f2c...","kind":"progression",
//    "status":"start","progression":"Level_7"}
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/analytics/analytics_service.h"

namespace services {

class JsonlAnalytics : public AnalyticsService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// The log's file name inside the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// The size a log grows to before it is moved aside (bytes).
  static constexpr std::uint64_t kCapBytes = std::uint64_t{1} << 20U;

  /// Where the log of `file` is moved when full: `<file>.1`.
  static std::filesystem::path olderFile(const std::filesystem::path& file);

  /// Appends to `file` once initialised. `clock` stamps the events (default: the system clock);
  /// `sessionId` names this run (default: 16 random hex digits); `capBytes` is the cap.
  explicit JsonlAnalytics(std::filesystem::path file, Clock clock = {}, std::string sessionId = {},
                          std::uint64_t capBytes = kCapBytes);
  ~JsonlAnalytics() override;
  JsonlAnalytics(const JsonlAnalytics&) = delete;
  JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

  void initialize() override;
  void progressionEvent(ProgressionStatus status, std::string_view progression) override;
  void designEvent(std::string_view eventId) override;
  void resourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                     std::string_view itemType, std::string_view itemId) override;
  void adEvent(AdAction action, AdType type, std::string_view network,
               std::string_view placement) override;

  const std::string& sessionId() const { return sessionId_; }
  const std::filesystem::path& file() const { return file_; }
  bool isInitialized() const { return initialized_; }
  /// Events kept until initialise.
  size_t pendingCount() const { return pending_.size(); }

 private:
  /// Writes one finished line (with its line break), or keeps it until initialise.
  void record(std::string line);
  void writeLine(const std::string& line);
  /// Opens the log for appending; false (warned, events dropped) on failure.
  bool openLog();
  /// The open log's size now (bytes).
  std::uint64_t logSize() const;
  /// Moves the full log aside and begins a new one. When another copy of the game has already
  /// done so, only the new log is opened.
  void rotate();
  /// The event's time, ISO 8601 in UTC with milliseconds.
  std::string stamp() const;

  std::filesystem::path file_;
  Clock clock_;
  std::string sessionId_;
  std::uint64_t cap_;
  int fd_ = -1;
  bool initialized_ = false;
  bool broken_ = false;  // the file could not be opened or written: warned once, events dropped
  std::vector<std::string> pending_;
};

}  // namespace services
