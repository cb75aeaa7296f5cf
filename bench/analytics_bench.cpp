// Cost of the analytics log: one event written as the game sends it, and the report over a long
// log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "services/analytics/analytics_report.h"
#include "services/analytics/jsonl_analytics.h"

namespace {

std::filesystem::path benchFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / "hy-analytics-bench";
  std::filesystem::create_directories(dir);
  const auto file = dir / name;
  std::filesystem::remove(file);
  return file;
}

// One progression event: build the line, one write() to the file.
void BM_AnalyticsEvent(benchmark::State& state) {
  hy::LogCapture quiet;
  const auto file = benchFile("event.jsonl");
  services::JsonlAnalytics log(file, {}, "bench");
  log.initialize();
  for (auto _ : state)
    log.progressionEvent(services::ProgressionStatus::Start, "Level_7");
  std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsEvent);

// The report over a log of `range` events (a long-played install).
void BM_AnalyticsReport(benchmark::State& state) {
  hy::LogCapture quiet;
  const auto file = benchFile("report.jsonl");
  {
    services::JsonlAnalytics log(file, {}, "bench");
    log.initialize();
    for (int i = 0; i < state.range(0); ++i) {
      const std::string level = "Level_" + std::to_string(i % 20 + 1);
      log.progressionEvent(
          i % 3 ? services::ProgressionStatus::Complete : services::ProgressionStatus::Start,
          level);
    }
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  for (auto _ : state) {
    std::istringstream lines(all);
    benchmark::DoNotOptimize(services::AnalyticsReport::read(lines, "bench").events());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsReport)->Arg(10000);

// The report over `range` sessions of one start each, among them a purchase every tenth with an
// item of its own and a level name of its own every hundredth: many distinct keys of each kind.
void BM_AnalyticsReportSessions(benchmark::State& state) {
  hy::LogCapture quiet;
  std::string all;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string session = "\"session\":\"s" + std::to_string(i) + "\"";
    const std::string level = i % 100 ? std::to_string(i % 20 + 1) : "x" + std::to_string(i);
    all += "{\"kind\":\"progression\"," + session +
           ",\"status\":\"start\",\"progression\":\"Level_" + level + "\"}\n";
    if (i % 10 == 0) {
      all += "{\"kind\":\"resource\"," + session +
             ",\"flow\":\"sink\",\"currency\":\"vCash\",\"amount\":150,\"itemType\":\"Tractor\","
             "\"itemId\":\"T" +
             std::to_string(i) + "\"}\n";
    }
  }
  for (auto _ : state) {
    std::istringstream lines(all);
    const auto report = services::AnalyticsReport::read(lines, "bench");
    benchmark::DoNotOptimize(report.sessions());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyticsReportSessions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
