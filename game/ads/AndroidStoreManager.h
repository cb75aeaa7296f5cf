// Opens the store and policy links for every screen, and carries ad hooks that do nothing (every
// real ad request goes through AdsManager). A plain object, created on first use.
#pragma once

namespace game {

class AndroidStoreManager {
 public:
  /// The one object, created by the first call; it lives until the process ends.
  static AndroidStoreManager* GetInstance();

  /// Opens GameConstants::MORE_APPS_URL, the store page of the maker's other games.
  void OpenMoreAppsLink();
  /// Opens GameConstants::RATE_US_LINK, this game's own store page.
  void OpenRateUsLink();
  /// Opens GameConstants::POLICY_LINK, the privacy policy.
  void OpenPrivacyLink();

  // Ad hooks kept for the screens that call them; they do nothing.
  void LoadMainMenuAds() {}
  void ShowExitAd() {}
  void ShowCompleteAd() {}
  void ShowFailAd() {}
  void ShowPauseBanner() {}
  void ShowPauseInterstial() {}
  void ShowMainMenuAd() {}

 private:
  AndroidStoreManager() = default;

  static AndroidStoreManager* instance;
};

}  // namespace game
