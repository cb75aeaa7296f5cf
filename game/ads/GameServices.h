// How game code reaches the platform services: the ones provided to the runtime, or a null
// service that does nothing when none is (tests, tools, a run without ads).
//
//   GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Screen_Open:MainMenu");
#pragma once

#include "engine/core/runtime.h"
#include "services/ads/ad_service.h"
#include "services/analytics/analytics_service.h"
#include "services/url/url_opener.h"

namespace game {

class GameServices {
 public:
  /// The ad service of `runtime` (default: the current one), else a null one.
  static services::AdService& Ads(const hy::Runtime* runtime = hy::Runtime::current());
  /// The analytics service of `runtime`, else a null one.
  static services::AnalyticsService& Analytics(const hy::Runtime* runtime = hy::Runtime::current());
  /// The URL opener of `runtime`, else one that opens nothing.
  static services::UrlOpener& Urls(const hy::Runtime* runtime = hy::Runtime::current());
};

}  // namespace game
