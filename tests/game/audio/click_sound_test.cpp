// Click sounds: the "Cross" rule, and one click per press however often a panel opens.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/audio/ClickSoundButton.h"
#include "tests/game/audio/sound_fixture.h"

namespace game::test {
namespace {

using ClickSoundTest = SoundFixture;

// The rule is an exact match on the object's name: case, added words and a leading space all turn
// "Cross" back into an ordinary button.
TEST_F(ClickSoundTest, CrossNamedButtonsPlayTheCloseClick) {
  SoundManager& m = makeManager();
  const std::vector<std::pair<const char*, bool>> cases = {
      {"Cross", true},     {"cross", false},  {"Cross Button", false},
      {"CrossBtn", false}, {" Cross", false}, {"Play", false}};
  for (auto [name, cross] : cases) {
    SCOPED_TRACE(name);
    auto& button = runtime.createObject(name).addComponent<ClickSoundButton>();
    // Ten frames of 0.02 s, well past the 0.05 s click clips, so the counts below see only this
    // button's voice.
    run(0.2);  // the previous click ends
    button.click();
    EXPECT_EQ(sounding(sounds->CrossClip), cross ? 1 : 0);
    EXPECT_EQ(sounding(sounds->ButtonClip), cross ? 0 : 1);
  }
  // The buttons of all cases are still alive, and each registered itself once.
  EXPECT_EQ(m.ClickSoundButton_Added.size(), cases.size());
}

TEST_F(ClickSoundTest, APanelOpenedManyTimesPlaysOneClickPerPress) {
  SoundManager& m = makeManager();
  hy::GameObject& panel = runtime.createObject("Panel");
  auto& button = runtime.createObject("Ok", &panel).addComponent<ClickSoundButton>();
  int handled = 0;
  button.onClick.addListener([&] { ++handled; });
  // Each round disables and enables the button through its parent. If every enable registered it
  // again, one press would start several voices.
  for (int opening = 0; opening < 5; ++opening) {
    panel.setActive(false);
    panel.setActive(true);
  }
  EXPECT_EQ(m.ClickSoundButton_Added.size(), 1u);
  button.click();
  EXPECT_EQ(sounding(sounds->ButtonClip), 1);
  EXPECT_EQ(handled, 1) << "the button's own handlers run too";
  run(0.2);
  // No frame runs between these two clicks, so the first voice is still sounding when the second
  // starts, and both are counted.
  button.click();
  button.click();
  EXPECT_EQ(sounding(sounds->ButtonClip), 2) << "two presses, two clicks";
}

TEST_F(ClickSoundTest, RegistrationFollowsTheButtonsLife) {
  // Woken before any manager: no click, and none is reported.
  auto& early = runtime.createObject("Early").addComponent<ClickSoundButton>();
  early.click();
  // With no manager to register with, the button has no click listener at all.
  EXPECT_EQ(early.onClick.listenerCount(), 0u);
  SoundManager& m = makeManager();
  // Switching the object off and on makes the button enable again, and that is when it looks for a
  // manager.
  early.gameObject().setActive(false);
  early.gameObject().setActive(true);
  EXPECT_EQ(early.registeredWith(), &m) << "caught up on its next enable";
  EXPECT_EQ(early.onClick.listenerCount(), 1u);

  // A copy registers on its own and does not carry the original's click.
  hy::GameObject& copy = runtime.instantiate(early.gameObject());
  auto* copied = copy.getComponent<ClickSoundButton>();
  ASSERT_NE(copied, nullptr);
  // One listener, not two: a copied listener plus the copy's own would play two clicks per press.
  EXPECT_EQ(copied->onClick.listenerCount(), 1u);
  copied->click();
  EXPECT_EQ(sounding(sounds->ButtonClip), 1);
  EXPECT_EQ(m.ClickSoundButton_Added.size(), 2u);

  runtime.destroy(copy);
  // The frame lets the destruction take effect, after which the copy has left the manager's list.
  runtime.frame(kFrame);
  EXPECT_EQ(m.ClickSoundButton_Added.size(), 1u);
  m.RemoveButton(early);
  EXPECT_EQ(early.onClick.listenerCount(), 0u);
  m.RemoveButton(early);  // no longer registered: left as it is
  EXPECT_TRUE(m.ClickSoundButton_Added.empty());
}

TEST_F(ClickSoundTest, AButtonAheadOfTheManagerInItsSceneStillClicks) {
  // Scene 2 is "ButtonFirst", which creates the button before the manager.
  runtime.loadSceneNow(2);
  run(0.1);
  auto* button = runtime.findObject("Play")->getComponent<ClickSoundButton>();
  ASSERT_NE(SoundManager::instance.get(), nullptr);
  EXPECT_EQ(button->registeredWith(), SoundManager::instance.get());
  button->click();
  EXPECT_EQ(audible(sounds->ButtonClip), 1);
}

TEST_F(ClickSoundTest, ButtonsOfAReloadedSceneClickThroughTheSurvivingManager) {
  runtime.loadSceneNow(0);
  run(0.1);
  // Remembered before the reload, whose scene builds another manager; the new button must register
  // with this one.
  SoundManager* manager = SoundManager::instance.get();
  runtime.loadScene("WithManager");
  run(0.1);
  auto& button = runtime.createObject("Play").addComponent<ClickSoundButton>();
  EXPECT_EQ(button.registeredWith(), manager);
  button.click();
  EXPECT_EQ(audible(sounds->ButtonClip), 1);
}

}  // namespace
}  // namespace game::test
