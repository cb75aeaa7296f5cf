// An ad service that writes down every request as a line ("showInterstitial OnPause",
// "hideBanner 5") and calls back only when the test says so.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "services/ads/ad_service.h"

namespace game::test {

class RecordingAdService : public services::AdService {
 public:
  mutable std::vector<std::string> requests;  // the availability query is const
  bool rewardedReady = false;

  std::vector<std::string> take() { return std::exchange(requests, {}); }

  void initialize(bool consent) override { requests.push_back(hy::cat("initialize ", consent)); }
  void loadInterstitial() override { requests.push_back("loadInterstitial"); }
  void showInterstitial(std::string_view placement) override {
    requests.push_back(hy::cat("showInterstitial ", placement));
  }
  void showBanner(const services::BannerView& view, std::string_view placement) override {
    requests.push_back(hy::cat("showBanner ", view.id, " ", placement));
  }
  void hideBanner(const services::BannerView& view) override {
    requests.push_back(hy::cat("hideBanner ", view.id));
  }
  void loadRewardedVideo() override { requests.push_back("loadRewardedVideo"); }
  bool isRewardedVideoAvailable(std::string_view placement) const override {
    requests.push_back(hy::cat("isRewardedVideoAvailable ", placement));
    return rewardedReady;
  }
  void showRewardedVideo(std::string_view placement) override {
    requests.push_back(hy::cat("showRewardedVideo ", placement));
  }
};

}  // namespace game::test
