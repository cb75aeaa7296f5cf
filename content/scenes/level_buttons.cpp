// The level screens' buttons and the controller's handlers they call.
#include "content/scenes/level_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/object_db.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/level/UINController.h"

namespace content {

// The field's name is taken from the code, so a message never names a field that is not there.
#define HY_LEVEL_BUTTON(field) #field, &LevelScreens::field

// Ties the level screens' buttons to the controller through one table of field name, pointer to
// the screens' field and pointer to the handler. The binder walks that table, so a new button
// needs just a new row. Several buttons may share a handler, as the three restart buttons do.
std::span<const LevelButton> levelButtons() {
  using C = game::UINController;
  // Static, because the returned span only points at the rows and must outlive the call.
  static const LevelButton kButtons[] = {
      {HY_LEVEL_BUTTON(playButton), &C::OnPlayClick},
      {HY_LEVEL_BUTTON(pauseButton), &C::OnPauseClick},
      {HY_LEVEL_BUTTON(settingsButton), &C::OnClickSettingBtn},
      {HY_LEVEL_BUTTON(resumeButton), &C::OnResumeClick},
      {HY_LEVEL_BUTTON(pauseRestartButton), &C::OnRestartClick},
      {HY_LEVEL_BUTTON(pauseMenuButton), &C::OnMenuClick},
      {HY_LEVEL_BUTTON(moreGamesButton), &C::OnMoreGamesClick},
      {HY_LEVEL_BUTTON(nextButton), &C::OnNextClick},
      {HY_LEVEL_BUTTON(homeButton), &C::OnMenuClick},
      {HY_LEVEL_BUTTON(completeRestartButton), &C::OnRestartClick},
      {HY_LEVEL_BUTTON(failedRestartButton), &C::OnRestartClick},
      {HY_LEVEL_BUTTON(failedMenuButton), &C::OnMenuClick},
      {HY_LEVEL_BUTTON(skipLevelButton), &C::OnSkipLevelClick},
      {HY_LEVEL_BUTTON(rateUsButton), &C::OnRateUsClick},
      {HY_LEVEL_BUTTON(mayBeLaterButton), &C::OnMayBeLater},
      {HY_LEVEL_BUTTON(steeringWheelChoice), &C::OnClickSteeringWheel},
      {HY_LEVEL_BUTTON(buttonsChoice), &C::OnClickBtns},
      {HY_LEVEL_BUTTON(settingsCloseButton), &C::OnCrossSettingPanel},
  };
  return kButtons;
}

#undef HY_LEVEL_BUTTON

void bindLevelButtons(hy::Runtime& runtime, const LevelScreens& screens,
                      game::UINController& controller) {
  // The object a missing button is reported against; without a canvas the controller's own object
  // stands in.
  const hy::GameObject& owner = screens.canvas ? *screens.canvas : controller.gameObject();
  // The listeners hold this reference and test it on each press, so a press after the controller
  // is gone does nothing.
  const hy::Ref<game::UINController> ref = &controller;
  for (const LevelButton& b : levelButtons()) {
    hy::Button* button = screens.*b.button;
    // Listed before the null test below; the other way round, a missing button would be skipped
    // without a report.
    runtime.requireWired(owner, b.field, [button] { return button != nullptr; });
    if (!button) continue;
    // The handler is copied into the listener, and nothing here removes earlier listeners, so bind
    // a set of screens once.
    button->onClick.addListener([ref, handler = b.handler] {
      if (game::UINController* c = ref.get()) (c->*handler)();
    });
  }
}

}  // namespace content
