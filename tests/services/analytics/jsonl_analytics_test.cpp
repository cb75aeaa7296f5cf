// The event log: line contents, events kept until initialise, appending after a crash, and a
// file that cannot be written.
#include "services/analytics/jsonl_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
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

TEST(JsonlAnalytics, SessionIdsDifferBetweenRuns) {
  JsonlAnalytics a("x"), b("x");
  EXPECT_EQ(a.sessionId().size(), 16u);
  EXPECT_NE(a.sessionId(), b.sessionId());
}

}  // namespace
}  // namespace services
