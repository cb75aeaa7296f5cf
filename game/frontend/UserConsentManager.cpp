// The consent screen's answer, stored and handed to the services.
#include "game/frontend/UserConsentManager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "game/ads/GameServices.h"
#include "game/core/GameKeys.h"

namespace game {
namespace {

// Takes the consent answer from the store or from the panel's buttons and passes it to the ad
// service. In the first scene timed calls then start analytics and load the next scene, 5 + 2 = 7
// seconds after the answer; in other scenes an answer only updates the store and the ad service.
void showConsentPart(const hy::Ref<hy::GameObject>& object, bool active) {
  if (hy::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void UserConsentManager::start() {
  if (runtime().activeSceneIndex() == kConsentSceneIndex) {
    hy::PrefStore& store = hy::prefs(runtime());
    // A separate key records that the question was answered, because a refusal and no answer both
    // read as 0 under kUserConsent.
    if (store.getInt(keys::kTermsShown, 0) != 0) {
      userConsent = store.getInt(keys::kUserConsent, 0) != 0;
      initialiseAds();
      invoke("InitalizeGA", kAnalyticsDelay, [this] { InitalizeGA(); });
    } else {
      showConsentPart(TermsPanel, true);
    }
    return;
  }
  showConsentPart(Background, false);
  showConsentPart(PrivacyButton, true);
}

void UserConsentManager::OnClickYes() {
  answer(true);
}

void UserConsentManager::OnClickNo() {
  answer(false);
}

void UserConsentManager::answer(bool consent) {
  hy::PrefStore& store = hy::prefs(runtime());
  store.setInt(keys::kUserConsent, consent ? 1 : 0);
  store.setInt(keys::kTermsShown, 1);
  // Must be set before initialiseAds, which reads the field and not the store.
  userConsent = consent;
  initialiseAds();
  showConsentPart(TermsPanel, false);
  // InitalizeGA also schedules the next scene, so running it elsewhere would carry the player out
  // of the current scene.
  if (runtime().activeSceneIndex() == kConsentSceneIndex)
    invoke("InitalizeGA", kAnalyticsDelay, [this] { InitalizeGA(); });
}

void UserConsentManager::initialiseAds() {
  hy::Log::info(
      hy::cat("***** Ad service user consent: ", userConsent ? "true" : "false", " *****"));
  GameServices::Ads(&runtime()).initialize(userConsent);
}

void UserConsentManager::InitalizeGA() {
  GameServices::Analytics(&runtime()).initialize();
  invoke("LoadNextScene", kNextSceneDelay, [this] { LoadNextScene(); });
}

void UserConsentManager::LoadNextScene() {
  runtime().loadScene(runtime().activeSceneIndex() + 1);
}

}  // namespace game
