// Finding the services, with null ones as the fallback.
#include "game/ads/GameServices.h"

#include "services/ads/null_ad_service.h"
#include "services/analytics/null_analytics_service.h"

namespace game {

// Each lookup asks the runtime for a service and falls back to a shared null one when there is no
// runtime or it has no such service. Callers therefore get a reference they can use without a
// check, and a null runtime is a valid argument.
services::AdService& GameServices::Ads(const hy::Runtime* runtime) {
  services::AdService* service = runtime ? runtime->service<services::AdService>() : nullptr;
  return service ? *service : services::NullAdService::shared();
}

services::AnalyticsService& GameServices::Analytics(const hy::Runtime* runtime) {
  services::AnalyticsService* service =
      runtime ? runtime->service<services::AnalyticsService>() : nullptr;
  return service ? *service : services::NullAnalyticsService::shared();
}

services::UrlOpener& GameServices::Urls(const hy::Runtime* runtime) {
  services::UrlOpener* opener = runtime ? runtime->service<services::UrlOpener>() : nullptr;
  return opener ? *opener : services::NullUrlOpener::shared();
}

}  // namespace game
