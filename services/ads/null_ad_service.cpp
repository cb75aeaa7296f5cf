// The shared do-nothing ad service.
#include "services/ads/null_ad_service.h"

namespace services {

NullAdService& NullAdService::shared() {
  static NullAdService service;
  return service;
}

}  // namespace services
