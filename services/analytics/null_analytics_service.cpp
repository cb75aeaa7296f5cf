// The shared do-nothing analytics service.
#include "services/analytics/null_analytics_service.h"

namespace services {

NullAnalyticsService& NullAnalyticsService::shared() {
  static NullAnalyticsService service;
  return service;
}

}  // namespace services
