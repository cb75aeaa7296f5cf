// The report: counts per level in play order, purchases, and a torn or damaged line skipped with
// a warning.
#include "services/analytics/analytics_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "services/analytics/jsonl_analytics.h"
#include "tests/services/analytics/temp_folder.h"

namespace services {
namespace {

// Checks how AnalyticsReport turns log lines into totals, from two kinds of input: files written
// by a real JsonlAnalytics, which tie the writer's format to the reader, and hand-written text,
// where a line can be given any damage or order. Each test reads its input into a report and
// compares the counters and lists with figures worked out from that input. The writers live in
// inner blocks, so they are destroyed before the file is cut or read.
TEST(AnalyticsReport, CountsAttemptsPerLevelAndPurchasesFromARealLog) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  {
    JsonlAnalytics log(file, {}, "one");
    log.initialize();
    log.progressionEvent(ProgressionStatus::Start, "Level_10");
    log.progressionEvent(ProgressionStatus::Complete, "Level_10");
    log.progressionEvent(ProgressionStatus::Start, "Level_2");
    log.progressionEvent(ProgressionStatus::Fail, "Level_2");
    log.progressionEvent(ProgressionStatus::Start, "Level_2");
    // The report counts Undefined as an abandon, so Level_2 ends up with two starts, one failure
    // and one abandon.
    log.progressionEvent(ProgressionStatus::Undefined, "Level_2");
    log.resourceEvent(ResourceFlow::Sink, "vCash", 1000, "Tractor", "Tractor_1");
    log.designEvent("UI_Navigation:Screen_Open:MainMenu");
  }
  {
    // A second session on the same file has to append: its three events join the eight above to
    // make the 11 expected below.
    JsonlAnalytics log(file, {}, "two");
    log.initialize();
    log.resourceEvent(ResourceFlow::Sink, "vCash", 1500, "Tractor", "Tractor_2");
    log.resourceEvent(ResourceFlow::Sink, "vCash", 1500, "Tractor", "Tractor_2");
    // Currency coming in is an event but not a purchase, so this line raises the event count and
    // leaves the purchase list at two items.
    log.resourceEvent(ResourceFlow::Source, "vCash", 250, "Reward", "Level");
  }
  std::ifstream in(file);
  const AnalyticsReport report = AnalyticsReport::read(in, "analytics.jsonl");
  EXPECT_EQ(report.events(), 11);
  EXPECT_EQ(report.sessions(), 2);
  EXPECT_EQ(report.skipped(), 0);
  ASSERT_EQ(report.levels().size(), 2u);
  // Level_10 was logged first, yet Level_2 leads: levels are ordered by their number, where plain
  // text order would put "Level_10" ahead.
  const auto& l2 = report.levels()[0];
  EXPECT_EQ(l2.name, "Level_2");
  EXPECT_EQ((std::vector{l2.starts, l2.completions, l2.failures, l2.abandons}),
            (std::vector{2, 0, 1, 1}));
  const auto& l10 = report.levels()[1];
  EXPECT_EQ((std::vector{l10.starts, l10.completions, l10.failures, l10.abandons}),
            (std::vector{1, 1, 0, 0}));
  ASSERT_EQ(report.purchases().size(), 2u);
  // Two buys of 1500 fold into one entry with count 2 and total 3000.
  EXPECT_EQ(report.purchases()[1].itemId, "Tractor_2");
  EXPECT_EQ(report.purchases()[1].count, 2);
  EXPECT_EQ(report.purchases()[1].total, 3000);

  const std::string text = report.format();
  EXPECT_NE(text.find("11 events in 2 sessions\n"), std::string::npos) << text;
  // Matches the row with its padding, so changing a column width in format() breaks this check
  // even when the figures are right.
  EXPECT_NE(text.find("Level_2            2            0         1         1\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Tractor Tractor_2: 2 x, 3000 vCash\n"), std::string::npos) << text;
}

TEST(AnalyticsReport, ATruncatedLogIsReadUpToItsTornLineWithAWarning) {
  test::TempFolder folder;
  const auto file = folder.path() / JsonlAnalytics::kFileName;
  {
    JsonlAnalytics log(file, {}, "s");
    log.initialize();
    log.progressionEvent(ProgressionStatus::Start, "Level_1");
    log.progressionEvent(ProgressionStatus::Complete, "Level_1");
  }
  // Cut in the middle of the last line, as a crash mid-write leaves it.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 12);
  // The capture must exist before the read, because the warning is raised while the lines are
  // being parsed.
  hy::LogCapture capture;
  std::ifstream in(file);
  const AnalyticsReport report = AnalyticsReport::read(in, "analytics.jsonl");
  EXPECT_EQ(report.skipped(), 1);
  ASSERT_EQ(report.levels().size(), 1u);
  EXPECT_EQ(report.levels()[0].starts, 1);
  EXPECT_EQ(report.levels()[0].completions, 0);
  EXPECT_TRUE(capture.contains("analytics.jsonl line 2: not a JSON object"));
  EXPECT_NE(report.format().find("(1 line skipped)"), std::string::npos);
}

TEST(AnalyticsReport, DamagedLinesOfEveryShapeAreSkippedNeverFatal) {
  hy::LogCapture capture;
  // Eight lines: the empty first one is neither an event nor skipped. The next five are skipped:
  // an array, a progression without its level, a line without a kind, an amount given as text, and
  // bytes that are not JSON. The last two count.
  std::istringstream in(
      "\n"
      "[1,2]\n"
      "{\"kind\":\"progression\",\"session\":\"lost\",\"status\":\"start\"}\n"
      "{\"status\":\"start\",\"progression\":\"Level_1\"}\n"
      "{\"kind\":\"resource\",\"flow\":\"sink\",\"amount\":\"lots\"}\n"
      "\xff\xfe garbage {\n"
      "{\"kind\":\"progression\",\"status\":\"start\",\"progression\":\"Bonus\"}\n"
      "{\"kind\":\"progression\",\"status\":\"start\",\"progression\":\"Level_3\"}\n");
  const AnalyticsReport report = AnalyticsReport::read(in, "log");
  EXPECT_EQ(report.skipped(), 5);
  EXPECT_EQ(report.events(), 2);
  EXPECT_EQ(report.sessions(), 0);  // a skipped line's session is not counted
  ASSERT_EQ(report.levels().size(), 2u);
  EXPECT_EQ(report.levels()[0].name, "Level_3");  // numbered levels first
  EXPECT_EQ(report.levels()[1].name, "Bonus");
  EXPECT_EQ(capture.texts(hy::LogLevel::Warning).size(), 5u);
}

TEST(AnalyticsReport, TwoLogsAddUpPerLevelPurchaseAndSession) {
  hy::LogCapture quiet;
  // Builds a progression line with whatever status is passed, so despite its name it also makes
  // the complete and fail lines below.
  const auto start = [](const char* session, const char* level, const char* status) {
    return std::string("{\"kind\":\"progression\",\"session\":\"") + session + "\",\"status\":\"" +
           status + "\",\"progression\":\"" + level + "\"}\n";
  };
  // The amount is written without quotes, 100 as 100.000000, so that JSON reads it as a number; an
  // amount in quotes gets the line skipped, as the test above shows.
  const auto buy = [](const char* session, const char* type, const char* id, double amount) {
    return std::string("{\"kind\":\"resource\",\"session\":\"") + session +
           "\",\"flow\":\"sink\",\"currency\":\"vCash\",\"amount\":" + std::to_string(amount) +
           ",\"itemType\":\"" + type + "\",\"itemId\":\"" + id + "\"}\n";
  };
  // The older log meets Level_10 before Level_2, so sorting moves them: the newer log's events
  // must still land on their own level.
  std::istringstream older(start("a", "Level_10", "start") + start("a", "Level_2", "start") +
                           buy("a", "ab", "c", 100));
  std::istringstream newer(start("b", "Level_2", "complete") + start("a", "Level_10", "fail") +
                           start("b", "Level_10", "fail") + buy("b", "a", "bc", 7) +
                           buy("b", "ab", "c", 50));
  AnalyticsReport report;
  report.add(older, "older");
  report.add(newer, "newer");
  // Session "a" appears in both logs and is counted once.
  EXPECT_EQ(report.sessions(), 2);
  EXPECT_EQ(report.events(), 8);
  ASSERT_EQ(report.levels().size(), 2u);
  const AnalyticsReport::Level& two = report.levels()[0];
  const AnalyticsReport::Level& ten = report.levels()[1];
  EXPECT_EQ(two.name, "Level_2");
  EXPECT_EQ(std::tie(two.starts, two.completions, two.failures), std::make_tuple(1, 1, 0));
  EXPECT_EQ(ten.name, "Level_10");
  // The start comes from the older log and both failures from the newer one, one from each
  // session.
  EXPECT_EQ(std::tie(ten.starts, ten.completions, ten.failures), std::make_tuple(1, 0, 2));
  // "ab" + "c" and "a" + "bc" are two items, not one.
  ASSERT_EQ(report.purchases().size(), 2u);
  // The "a" item was first met in the newer log but is listed first, so the list does not follow
  // the order of reading.
  EXPECT_EQ(report.purchases()[0].itemType, "a");
  EXPECT_EQ(report.purchases()[0].count, 1);
  EXPECT_EQ(report.purchases()[1].itemType, "ab");
  EXPECT_EQ(report.purchases()[1].count, 2);
  EXPECT_DOUBLE_EQ(report.purchases()[1].total, 150);
}

}  // namespace
}  // namespace services
