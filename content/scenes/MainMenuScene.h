// The main menu scene, "UIMainMenu": the yard behind the game's name, PLAY, MORE GAMES and EXIT
// with its Yes/No panel, and a PRIVACY button that reopens the consent question.
#pragma once

namespace hy {
class Runtime;
}

namespace content {

struct MainMenuScene {
  static constexpr const char* kSceneName = "UIMainMenu";
  static void build(hy::Runtime& runtime);
};

}  // namespace content
