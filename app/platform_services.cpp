// Making the run's services and the analytics report command.
#include "app/platform_services.h"

#include <cstdio>
#include <fstream>

#include "app/game_app.h"
#include "engine/core/runtime.h"
#include "services/ads/house_ad_overlay.h"
#include "services/analytics/analytics_report.h"

namespace app {

PlatformServices::PlatformServices(const Options& options, const std::filesystem::path& dataDir)
    : ads(services::parseHouseAdMode(options.ads).value_or(services::HouseAdMode::Fill)),
      analytics(dataDir / services::JsonlAnalytics::kFileName),
      headless_(options.headless) {}

void PlatformServices::provideTo(hy::Runtime& runtime) {
  runtime.provide<services::AdService>(&ads);
  runtime.provide<services::AnalyticsService>(&analytics);
  runtime.provide<services::UrlOpener>(headless_ ? static_cast<services::UrlOpener*>(&headlessUrls)
                                                 : &urls);
  runtime.addSystem(ads);
  services::HouseAdOverlay::create(runtime, ads);
}

int printAnalyticsReport(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / services::JsonlAnalytics::kFileName;
  // The log moved aside when full holds the earlier events: it is read first.
  services::AnalyticsReport report;
  bool found = false;
  for (const std::filesystem::path& log : {services::JsonlAnalytics::olderFile(file), file}) {
    std::ifstream in(log);
    if (!in) continue;
    found = true;
    report.add(in, log.string());
  }
  if (!found) {
    std::printf("No analytics recorded yet (no %s)\n", file.string().c_str());
    return kExitOk;
  }
  const std::string text = report.format();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kExitOk;
}

}  // namespace app
