// The main menu's buttons and its back-key rule.
#include "game/frontend/UIMainMenu.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AndroidStoreManager.h"
#include "game/ads/GameServices.h"

namespace game {
namespace {

AdsManager& menuAds() {
  return *AdsManager::Instance.get();
}

void showMenuPanel(const hy::Ref<hy::GameObject>& object, bool active) {
  if (hy::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void UIMainMenu::start() {
  ExitShown = false;
  menuAds().ShowDefaultBanner();
  GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Screen_Open:MainMenu");
  CanExit = false;
  invoke("ExitTrue", kBackKeyArmDelay, [this] { ExitTrue(); });
}

void UIMainMenu::update() {
  hy::Input* input = runtime().service<hy::Input>();
  if (!input) return;
  // Escape is tested while held; a phone's back key arrives as a single press. Panels over the
  // menu take their back presses before this runs, and a press used there reads as up here.
  const bool back = input->keyHeld(hy::Key::Escape) || input->backPressed();
  if (back && !ExitShown && CanExit) {
    ExitShown = true;
    // The press that opened the panel is used: it does not also answer it.
    input->consumeBack();
    OnExitClick();
  }
}

void UIMainMenu::OnPlayClick() {
  runtime().loadScene(kPlayScene);
  menuAds().ShowMainMenuAd();
  GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Btn_Click:Play_Btn");
}

void UIMainMenu::OnMoreGamesClick() {
  AndroidStoreManager::GetInstance()->OpenMoreAppsLink();
}

void UIMainMenu::OnExitClick() {
  AdsManager& a = menuAds();
  a.HideDefaultBanner();
  a.ShowExitBanner();
  a.ShowExitInterstitial();
  showMenuPanel(gamePanel, false);
  showMenuPanel(exitPanel, true);
}

void UIMainMenu::OnNoClick() {
  AdsManager& a = menuAds();
  a.HideExitBanner();
  a.ShowDefaultBanner();
  showMenuPanel(exitPanel, false);
  showMenuPanel(gamePanel, true);
  ExitShown = false;
  CanExit = false;
  invoke("ExitTrue", kBackKeyArmDelay, [this] { ExitTrue(); });
}

void UIMainMenu::OnYesClick() {
  runtime().quit();
}

void UIMainMenu::ExitTrue() {
  CanExit = true;
}

}  // namespace game
