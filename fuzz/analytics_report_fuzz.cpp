// Any bytes as an analytics log: counted or skipped line by line, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/analytics/analytics_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const services::AnalyticsReport report = services::AnalyticsReport::read(in, "fuzz.jsonl");
  hy::fuzz::require(report.events() >= 0 && report.skipped() >= 0, "a negative count");
  hy::fuzz::require(report.sessions() <= report.events(), "more sessions than events");
  const std::string text = report.format();
  hy::fuzz::require(!text.empty(), "an empty report");
  return 0;
}
