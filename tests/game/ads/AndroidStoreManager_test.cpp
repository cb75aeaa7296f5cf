// The store manager: one lazily made object, its links, and ad hooks that request nothing.
#include "game/ads/AndroidStoreManager.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/core/GameConstants.h"
#include "tests/game/ads/recording_ad_service.h"
#include "tests/services/url/recording_url_opener.h"

namespace game {
namespace {

// The ad service is provided although no request is expected: the empty list at the end then shows
// that the hooks themselves do nothing, not that they lacked a service to call.
TEST(AndroidStoreManager, OneObjectOpensTheLinksAndItsAdHooksRequestNothing) {
  GameConstants::ResetToInitialValues();
  hy::Runtime runtime;
  test::RecordingAdService ads;
  services::test::RecordingUrlOpener urls;
  runtime.provide<services::AdService>(&ads);
  runtime.provide<services::UrlOpener>(&urls);

  AndroidStoreManager* store = AndroidStoreManager::GetInstance();
  ASSERT_NE(store, nullptr);
  // The first call made the object; the second must return that same one and not build another.
  EXPECT_EQ(AndroidStoreManager::GetInstance(), store);

  store->OpenRateUsLink();
  store->OpenMoreAppsLink();
  store->OpenPrivacyLink();
  // The opener records in call order, so this also checks that each method opens its own link.
  EXPECT_EQ(urls.opened,
            (std::vector<std::string>{GameConstants::RATE_US_LINK, GameConstants::MORE_APPS_URL,
                                      GameConstants::POLICY_LINK}));

  store->LoadMainMenuAds();
  store->ShowExitAd();
  store->ShowCompleteAd();
  store->ShowFailAd();
  store->ShowPauseBanner();
  store->ShowPauseInterstial();
  store->ShowMainMenuAd();
  EXPECT_TRUE(ads.requests.empty());
}

}  // namespace
}  // namespace game
