// The event log: line contents, events kept until initialise, appending after a crash, a file
// that cannot be written, and the cap that moves a full log aside.
#include "services/analytics/jsonl_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "services/analytics/analytics_report.h"
#include "tests/services/analytics/temp_folder.h"

namespace services {
namespace {

using Json = nlohmann::json;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

/// 2026-12-23 04:17:33.120 UTC, then one second later at every reading.
JsonlAnalytics::Clock steppingClock() {
  return [t = std::chrono::system_clock::time_point(
              std::chrono::milliseconds(1797999453120))]() mutable {
    const auto now = t;
    t += std::chrono::seconds(1);
    return now;
  };
}

TEST(JsonlAnalytics, EveryKindOfEventIsOneStampedLine) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  JsonlAnalytics log(file, steppingClock(), "s1");
  log.initialize();
  log.progressionEvent(ProgressionStatus::Start, "Level_7");
  log.designEvent("UI_Navigation:Screen_Open:MainMenu");
  log.resourceEvent(ResourceFlow::Sink, "vCash", 1500, "Tractor", "Tractor_2");
  log.adEvent(AdAction::Show, AdType::RewardedVideo, "", "SkipLevel");
  log.progressionEvent(ProgressionStatus::Undefined, "Level_7");

  const auto lines = linesOf(test::readFile(file));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], R"({"ts":"2026-12-23T04:17:33.120Z","session":"s1","kind":"progression",)"
                      R"("status":"start","progression":"Level_7"})");
  EXPECT_EQ(Json::parse(lines[1]),
            Json::parse(R"({"ts":"2026-12-23T04:17:34.120Z","session":"s1","kind":"design",)"
                        R"("event":"UI_Navigation:Screen_Open:MainMenu"})"));
  EXPECT_EQ(Json::parse(lines[2]),
            Json::parse(R"({"ts":"2026-12-23T04:17:35.120Z","session":"s1","kind":"resource",)"
                        R"("flow":"sink","currency":"vCash","amount":1500.0,)"
                        R"("itemType":"Tractor","itemId":"Tractor_2"})"));
  EXPECT_EQ(Json::parse(lines[3]),
            Json::parse(R"({"ts":"2026-12-23T04:17:36.120Z","session":"s1","kind":"ad",)"
                        R"("action":"show","adType":"rewarded_video","network":"",)"
                        R"("placement":"SkipLevel"})"));
  EXPECT_EQ(Json::parse(lines[4])["status"], "undefined");
}

TEST(JsonlAnalytics, EventsBeforeInitialiseAreKeptWithTheirTimeAndWrittenThen) {
  test::TempFolder folder;
  const auto file = folder.path() / "sub" / JsonlAnalytics::kFileName;
  JsonlAnalytics log(file, steppingClock(), "s2");
  log.designEvent("early");
  log.progressionEvent(ProgressionStatus::Fail, "Level_1");
  EXPECT_EQ(log.pendingCount(), 2u);
  EXPECT_FALSE(std::filesystem::exists(file));
  log.initialize();
  log.initialize();  // a second start changes nothing
  log.designEvent("late");
  const auto lines = linesOf(test::readFile(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Json::parse(lines[0])["event"], "early");
  EXPECT_EQ(Json::parse(lines[0])["ts"], "2026-12-23T04:17:33.120Z");
  EXPECT_EQ(Json::parse(lines[1])["status"], "fail");
  EXPECT_EQ(Json::parse(lines[2])["event"], "late");
}

TEST(JsonlAnalytics, AfterACrashMidLineTheNextSessionStartsOnAFreshLine) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  {
    JsonlAnalytics first(file, steppingClock(), "a");
    first.initialize();
    first.designEvent("one");
    first.designEvent("two");
  }
  // The crash: the last line is cut in the middle.
  const std::string whole = test::readFile(file);
  std::filesystem::resize_file(file, whole.size() - 10);

  JsonlAnalytics second(file, steppingClock(), "b");
  second.initialize();
  second.designEvent("three");
  const auto lines = linesOf(test::readFile(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Json::parse(lines[0])["event"], "one");
  EXPECT_TRUE(Json::parse(lines[1], nullptr, false).is_discarded());
  EXPECT_EQ(Json::parse(lines[2])["event"], "three");
  EXPECT_EQ(Json::parse(lines[2])["session"], "b");
}

TEST(JsonlAnalytics, AFileThatCannotBeOpenedIsWarnedAboutNotFatal) {
  test::TempFolder folder;
  hy::LogCapture capture;
  JsonlAnalytics log(folder.path(), steppingClock(), "c");  // a folder, not a file
  log.initialize();
  log.designEvent("dropped");
  EXPECT_TRUE(capture.contains("events are dropped"));
}

/// The "event" of every whole line of `file`, in order; a line that is not JSON reads as "?".
std::vector<std::string> eventsIn(const std::filesystem::path& file) {
  std::vector<std::string> events;
  for (const std::string& line : linesOf(test::readFile(file))) {
    const Json event = Json::parse(line, nullptr, false);
    events.push_back(event.is_object() ? event.value("event", "") : "?");
  }
  return events;
}

TEST(JsonlAnalytics, AFullLogMovesToTheOlderFileWhichItReplacesAndANewOneBegins) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  const auto older = JsonlAnalytics::olderFile(file);
  EXPECT_EQ(older.filename(), "analytics.jsonl.1");
  // Each line is 80 bytes ({"ts":...,"event":"eNN"}\n): three fit under the cap, not four.
  constexpr std::uint64_t kCap = 300;
  std::vector<std::string> written;
  {
    JsonlAnalytics log(file, steppingClock(), "s", kCap);
    log.initialize();
    for (int i = 10; i < 20; ++i) {
      written.push_back("e" + std::to_string(i));
      log.designEvent(written.back());
      EXPECT_LE(std::filesystem::file_size(file), kCap) << "after " << written.back();
    }
  }
  // Ten lines of three a file: the log holds the last one, the older file the three before; the
  // six before those went when the older file was replaced.
  EXPECT_EQ(eventsIn(older), (std::vector<std::string>{"e16", "e17", "e18"}));
  EXPECT_EQ(eventsIn(file), (std::vector<std::string>{"e19"}));

  // A later run appends to the log the last one left until it is full in its turn.
  JsonlAnalytics next(file, steppingClock(), "t", kCap);
  next.initialize();
  for (const char* event : {"f1", "f2", "f3"})
    next.designEvent(event);
  EXPECT_EQ(eventsIn(older), (std::vector<std::string>{"e19", "f1", "f2"}));
  EXPECT_EQ(eventsIn(file), (std::vector<std::string>{"f3"}));
}

TEST(JsonlAnalytics, ALogAnotherCopyMovedAsideIsNotMovedAgain) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  constexpr std::uint64_t kCap = 300;
  JsonlAnalytics a(file, steppingClock(), "a", kCap);
  JsonlAnalytics b(file, steppingClock(), "b", kCap);
  a.initialize();
  b.initialize();
  a.designEvent("a1");
  a.designEvent("a2");
  b.designEvent("b1");
  // The log is full: a moves it aside and begins a new one; b, still holding the old log, must
  // not move the new one over the old.
  a.designEvent("a3");
  b.designEvent("b2");
  EXPECT_EQ(eventsIn(JsonlAnalytics::olderFile(file)),
            (std::vector<std::string>{"a1", "a2", "b1"}));
  EXPECT_EQ(eventsIn(file), (std::vector<std::string>{"a3", "b2"}));
}

TEST(JsonlAnalytics, TheReportReadsTheOlderFileFirstAndSkipsTornLinesInEither) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  const auto older = JsonlAnalytics::olderFile(file);
  {
    // Three lines fill the first log (308 bytes); the next two go to a new one.
    JsonlAnalytics log(file, steppingClock(), "s", 320);
    log.initialize();
    log.progressionEvent(ProgressionStatus::Start, "Level_1");
    log.progressionEvent(ProgressionStatus::Complete, "Level_1");
    log.designEvent("torn later");
    log.progressionEvent(ProgressionStatus::Start, "Level_2");
    log.progressionEvent(ProgressionStatus::Fail, "Level_2");
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  // A crash tore the older file's last line; the newer log ends in a torn line of its own.
  std::filesystem::resize_file(older, std::filesystem::file_size(older) - 12);
  { std::ofstream(file, std::ios::app) << R"({"kind":"progre)"; }

  hy::LogCapture capture;
  AnalyticsReport report;
  for (const auto& log : {older, file}) {
    std::ifstream in(log);
    report.add(in, log.filename().string());
  }
  EXPECT_EQ(report.skipped(), 2);
  EXPECT_EQ(report.events(), 4);
  EXPECT_TRUE(capture.contains("analytics.jsonl.1 line 3: not a JSON object"));
  EXPECT_TRUE(capture.contains("analytics.jsonl line 3: not a JSON object"));
  ASSERT_EQ(report.levels().size(), 2u);
  EXPECT_EQ(report.levels()[0].name, "Level_1");
  EXPECT_EQ(report.levels()[0].starts, 1);
  EXPECT_EQ(report.levels()[0].completions, 1);
  EXPECT_EQ(report.levels()[1].starts, 1);
  EXPECT_EQ(report.levels()[1].failures, 1);
  EXPECT_EQ(report.sessions(), 1);
}

TEST(JsonlAnalytics, SessionIdsDifferBetweenRuns) {
  JsonlAnalytics a("x"), b("x");
  EXPECT_EQ(a.sessionId().size(), 16u);
  EXPECT_NE(a.sessionId(), b.sessionId());
}

}  // namespace
}  // namespace services
