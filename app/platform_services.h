// The platform services of a run (house ads, the analytics log, the URL opener), made from the
// options and handed to the runtime. They must outlive the runtime: make them first.
#pragma once

#include <filesystem>

#include "app/options.h"
#include "services/ads/house_ad_service.h"
#include "services/analytics/jsonl_analytics.h"
#include "services/url/url_opener.h"

namespace hy {
class Runtime;
}

namespace app {

class PlatformServices {
 public:
  PlatformServices(const Options& options, const std::filesystem::path& dataDir);

  /// Makes every service reachable through runtime.service<T>(), runs the ads' timers and puts
  /// up their overlay (drawn by the UI system, in the layer above every screen).
  void provideTo(hy::Runtime& runtime);

  services::HouseAdService ads;
  services::JsonlAnalytics analytics;
  services::SdlUrlOpener urls;
  /// What a headless run opens links with: it only logs them.
  services::HeadlessUrlOpener headlessUrls;

 private:
  bool headless_;
};

/// Prints the summary of the analytics log in `dataDir` to stdout. Returns the exit code: a log
/// that is there but cannot be read (a FIFO or device in its place, no permission) fails it.
int printAnalyticsReport(const std::filesystem::path& dataDir);

}  // namespace app
