// The store links, handed to the platform's URL opener.
#include "game/ads/AndroidStoreManager.h"

#include "game/ads/GameServices.h"
#include "game/core/GameConstants.h"

namespace game {

// Opens the game's links from one shared object that the first GetInstance call creates. It
// belongs to no runtime, so each link goes to the URL opener of the runtime that is current at
// that moment.
AndroidStoreManager* AndroidStoreManager::instance = nullptr;

AndroidStoreManager* AndroidStoreManager::GetInstance() {
  if (!instance) instance = new AndroidStoreManager();
  return instance;
}

void AndroidStoreManager::OpenMoreAppsLink() {
  GameServices::Urls().open(GameConstants::MORE_APPS_URL);
}

void AndroidStoreManager::OpenRateUsLink() {
  GameServices::Urls().open(GameConstants::RATE_US_LINK);
}

void AndroidStoreManager::OpenPrivacyLink() {
  GameServices::Urls().open(GameConstants::POLICY_LINK);
}

}  // namespace game
