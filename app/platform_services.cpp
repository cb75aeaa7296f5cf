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
      analytics(dataDir / services::JsonlAnalytics::kFileName) {}

void PlatformServices::provideTo(hy::Runtime& runtime) {
  runtime.provide<services::AdService>(&ads);
  runtime.provide<services::AnalyticsService>(&analytics);
  runtime.provide<services::UrlOpener>(&urls);
  runtime.addSystem(ads);
  services::HouseAdOverlay::create(runtime, ads);
}

int printAnalyticsReport(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / services::JsonlAnalytics::kFileName;
  std::ifstream in(file);
  if (!in) {
    std::printf("No analytics recorded yet (no %s)\n", file.string().c_str());
    return kExitOk;
  }
  const std::string text = services::AnalyticsReport::read(in, file.string()).format();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kExitOk;
}

}  // namespace app
