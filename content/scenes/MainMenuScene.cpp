// The main menu scene, laid out at the 1920x1080 reference: the title sign at the top, the
// menu's card in the middle clear of the banner strip along the bottom, the settings gear in the
// top-right corner of the safe area, the privacy button in the bottom-left corner, and on the
// first launch the question of how to drive over them.
#include "content/scenes/MainMenuScene.h"

#include "content/art/screen_palette.h"
#include "content/scenes/BackKeyButtons.h"
#include "content/scenes/FirstLaunchChoice.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/first_launch_panel.h"
#include "content/scenes/front_pieces.h"
#include "content/scenes/scene_pieces.h"
#include "content/screens/screen_icons.h"
#include "content/screens/settings_panel.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_build.h"
#include "game/frontend/UIMainMenu.h"

namespace content {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
namespace ui = hy::ui;

// Named rather than anonymous: the unity build puts other scenes' helpers beside these.
namespace mainmenu {

const Color kMenuGreen = Color::hex(0x43A047);
const Color kExitRed = Color::hex(0xE53935);
using screen::kBackdrop;
using screen::kExtra;
using screen::kGo;
using screen::kLeave;
using screen::kLight;
using screen::kPlay;

void bind(hy::Button& button, game::UIMainMenu& menu, void (game::UIMainMenu::*handler)()) {
  const hy::Ref<game::UIMainMenu> ref = &menu;
  button.onClick.addListener([ref, handler] {
    if (game::UIMainMenu* m = ref.get()) (m->*handler)();
  });
}

}  // namespace mainmenu

void MainMenuScene::build(hy::Runtime& rt) {
  sounds::addSoundManager(rt);
  addAdsManager(rt);
  buildFrontYard(rt);

  hy::Runtime::Build build(rt);
  hy::Canvas& menuCanvas = ui::makeCanvas(rt, "MainMenuCanvas", 10);
  // The title and the menu's card fill the reference height; its panels' cards grow instead.
  menuCanvas.followsUiScale = false;
  GameObject& canvas = menuCanvas.gameObject();
  auto& menu = canvas.addComponent<game::UIMainMenu>();

  GameObject& gamePanel =
      ui::makeGroup(rt, canvas, "GamePanel", Anchor::Stretch, {}, {}).gameObject();
  makeTitleSign(rt, gamePanel, "Menu", "HITCHYARD", Anchor::Top, {0, -40}, {1060, 240}, 150);
  GameObject& card = ui::makePanel(rt, gamePanel, "MenuCard", Anchor::Center, {0, -70}, {660, 540},
                                   mainmenu::kMenuGreen)
                         .gameObject();
  mainmenu::bind(makeClickButton(rt, card, "PlayButton", "PLAY", Anchor::Top, {0, -50}, {540, 170},
                                 mainmenu::kPlay),
                 menu, &game::UIMainMenu::OnPlayClick);
  mainmenu::bind(makeClickButton(rt, card, "MoreGamesButton", "MORE GAMES", Anchor::Top, {0, -250},
                                 {540, 124}, mainmenu::kExtra),
                 menu, &game::UIMainMenu::OnMoreGamesClick);
  mainmenu::bind(makeClickButton(rt, card, "ExitButton", "EXIT", Anchor::Top, {0, -394}, {540, 124},
                                 mainmenu::kLeave),
                 menu, &game::UIMainMenu::OnExitClick);

  hy::Image& dim =
      ui::makePanel(rt, canvas, "ExitPanel", Anchor::Stretch, {}, {}, mainmenu::kBackdrop);
  dim.cornerRadius = 0;
  dim.shadow = false;
  GameObject& exitPanel = dim.gameObject();
  GameObject& exitCard = ui::makePanel(rt, exitPanel, "ExitCard", Anchor::Center, {0, 40},
                                       {900, 560}, mainmenu::kExitRed)
                             .gameObject();
  ui::makeText(rt, exitCard, "ExitTitleShadow", "LEAVING?", 84, Anchor::Top, {4, -42}, {840, 100},
               mainmenu::kExitRed.shaded(0.7f), true);
  ui::makeText(rt, exitCard, "ExitTitle", "LEAVING?", 84, Anchor::Top, {0, -36}, {840, 100},
               mainmenu::kLight, true);
  ui::makeText(rt, exitCard, "ExitSubtitle", "Do you want to quit the game?", 46, Anchor::Top,
               {0, -160}, {840, 64}, mainmenu::kLight);
  mainmenu::bind(makeClickButton(rt, exitCard, "ExitYesButton", "YES", Anchor::Bottom, {-190, 60},
                                 {320, 136}, mainmenu::kLeave),
                 menu, &game::UIMainMenu::OnYesClick);
  hy::Button& no = makeClickButton(rt, exitCard, "ExitNoButton", "NO", Anchor::Bottom, {190, 60},
                                   {320, 136}, mainmenu::kGo);
  mainmenu::bind(no, menu, &game::UIMainMenu::OnNoClick);
  // Asked to leave, a pad's focus starts on staying.
  no.focusStart = true;
  exitPanel.setActive(false);

  menu.gamePanel = &gamePanel;
  menu.exitPanel = &exitPanel;

  // The level's settings, opened by a gear in the top-right corner: clear of the title sign in
  // the middle and of the banner strip along the bottom, inside the rounded corners and notches.
  auto& settings = canvas.addComponent<MenuSettings>();
  GameObject& corner =
      ui::makeGroup(rt, gamePanel, "MenuSafeArea", Anchor::Stretch, {}, {}).gameObject();
  corner.addComponent<hy::SafeArea>();
  hy::Button& gear = makeClickButton(rt, corner, "MenuSettingsButton", "", Anchor::TopRight,
                                     {-40, -40}, {124, 124}, mainmenu::kLeave);
  ui::makeImage(rt, gear.gameObject(), "MenuGearIcon", Anchor::Stretch, {}, {-50, -50},
                screens::gearIcon())
      .raycastTarget = false;
  const hy::Ref<MenuSettings> settingsRef = &settings;
  gear.onClick.addListener([settingsRef] {
    if (MenuSettings* m = settingsRef.get()) m->OnClickSettingBtn();
  });
  const SettingsPanel panel = buildSettingsPanel(rt, canvas);
  settings.bind(panel);

  // On the first launch, how the player likes to drive, over the menu and its settings.
  canvas.addComponent<FirstLaunchChoice>().bind(buildFirstLaunchPanel(rt, canvas));

  // The back key closes what is open over the menu: the settings, then the exit question (as No).
  auto& keys = canvas.addComponent<BackKeyButtons>();
  keys.buttons = {panel.closeButton, &no};

  // Above the menu and its exit panel: the consent question, reopened by the privacy button.
  buildConsentPanel(rt, 20);
}

}  // namespace content
