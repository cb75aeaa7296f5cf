// The ad service when there is none: takes every request and does nothing, never calls back.
#pragma once

#include "services/ads/ad_service.h"

namespace services {

class NullAdService : public AdService {
 public:
  void initialize(bool) override {}
  void loadInterstitial() override {}
  void showInterstitial(std::string_view) override {}
  void showBanner(const BannerView&, std::string_view) override {}
  void hideBanner(const BannerView&) override {}
  void loadRewardedVideo() override {}
  bool isRewardedVideoAvailable(std::string_view) const override { return false; }
  void showRewardedVideo(std::string_view) override {}

  /// One shared instance for callers that found no service.
  static NullAdService& shared();
};

}  // namespace services
