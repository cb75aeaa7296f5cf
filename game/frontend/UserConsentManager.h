// The consent question and the start of the services. In the first scene it asks once (or takes
// the stored answer), starts the ad service with the answer, then analytics, then moves on to the
// next scene. In later scenes it hides its backdrop and shows a privacy button; answering the
// panel there again hands the new answer to the ad service and stays in the scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_db.h"

namespace game {

class UserConsentManager : public hy::Component {
 public:
  /// The build index of the first scene, where the question is asked once and must be answered.
  static constexpr int kConsentSceneIndex = 0;
  /// Seconds from the answer (or the stored one) to the start of analytics.
  static constexpr float kAnalyticsDelay = 5;
  /// Seconds from the start of analytics to the next scene.
  static constexpr float kNextSceneDelay = 2;

  /// The consent panel with its yes and no buttons.
  hy::Ref<hy::GameObject> TermsPanel;
  /// Shown in later scenes.
  hy::Ref<hy::GameObject> PrivacyButton;
  /// The full-screen backdrop of the first scene.
  hy::Ref<hy::GameObject> Background;
  /// The answer in force.
  bool userConsent = false;

  /// The player agrees: stored, handed to the ad service, the panel closes.
  void OnClickYes();
  /// The player declines: the same with consent false.
  void OnClickNo();
  /// Starts analytics, then the next scene follows.
  void InitalizeGA();
  /// Loads the scene after this one in build order.
  void LoadNextScene();

 protected:
  void start() override;

 private:
  void answer(bool consent);
  void initialiseAds();
};

}  // namespace game
