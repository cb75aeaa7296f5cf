// The analytics service when there is none: every event is dropped.
#pragma once

#include "services/analytics/analytics_service.h"

namespace services {

class NullAnalyticsService : public AnalyticsService {
 public:
  void initialize() override {}
  void progressionEvent(ProgressionStatus, std::string_view) override {}
  void designEvent(std::string_view) override {}
  void resourceEvent(ResourceFlow, std::string_view, double, std::string_view,
                     std::string_view) override {}
  void adEvent(AdAction, AdType, std::string_view, std::string_view) override {}

  /// One shared instance for callers that found no service.
  static NullAnalyticsService& shared();
};

}  // namespace services
