// Click listeners: added and removed at any time, also by a listener while the click runs.
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

// Checks the listener lists behind a button's click and a toggle's change. Most tests tap the
// button made in SetUp, have the listeners write to calls or a counter, and compare what was heard
// and in what order. They cover removal by id, by owner or all at once, changes made while a click
// is running, and what a copied button takes along. The last test is about repeated object names
// and uses only the tree.
class ListenerTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject& c = ui::makeCanvas(rt, "C").gameObject();
    button = &ui::makeButton(rt, c, "Play", "PLAY", Anchor::Center, {}, {300, 120}, {});
    driver.step();
  }
  void press() { tap(centreOf(button->gameObject())); }

  Button* button = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ListenerTest, ListenersRunInOrderAndCanBeRemovedByIdOwnerOrAll) {
  const ListenerId a = button->onClick.addListener([&] { calls.push_back("a"); });
  // Only the address matters: it is the key that removeOwnedBy finds the listener by.
  int owner = 0;
  button->onClick.addListener([&] { calls.push_back("b"); }, &owner);
  button->onClick.addListener([&] { calls.push_back("c"); });
  press();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_TRUE(button->onClick.removeListener(a));
  EXPECT_FALSE(button->onClick.removeListener(a)) << "already gone";
  EXPECT_EQ(button->onClick.removeOwnedBy(&owner), 1u);
  calls.clear();
  press();
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));

  button->onClick.removeAllListeners();
  calls.clear();
  press();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(ListenerTest, AListenerMayChangeTheListenersOrTheButtonWhileCalled) {
  // The ids are known only after addListener returns, so the listeners capture these variables by
  // reference and read them when the click runs.
  ListenerId self = 0;
  ListenerId later = 0;
  self = button->onClick.addListener([&] {
    calls.push_back("once");
    button->onClick.removeListener(self);
  });
  button->onClick.addListener([&] {
    calls.push_back("remover");
    button->onClick.removeListener(later);
    button->onClick.addListener([&] { calls.push_back("added"); });
    // The button goes inactive in the middle of its own click, and "last" still has to run.
    button->gameObject().setActive(false);
  });
  later = button->onClick.addListener([&] { calls.push_back("removed before its turn"); });
  button->onClick.addListener([&] { calls.push_back("last"); });
  press();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover", "last"}))
      << "removed ones are skipped, added ones wait; the click finishes though the button went";
  EXPECT_FALSE(button->isHeld());

  button->gameObject().setActive(true);
  driver.step();
  calls.clear();
  press();
  // "once" and "removed before its turn" are gone for good, and the "added" from the first click
  // now has its turn. The remover adds another during this click, which waits again, so "added" is
  // heard once.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last", "added"}));
}

TEST_F(ListenerTest, CopiesKeepTheListenersButNotThePress) {
  int n = 0;
  button->onClick.addListener([&] { ++n; });
  down(1, centreOf(button->gameObject()));
  driver.step();
  ASSERT_TRUE(button->isHeld());
  // The copy has the same parent and the same place, so as the later sibling it covers the
  // original. The release then clicks neither: the original is not on top, and the copy was never
  // pressed.
  GameObject& copy = rt.instantiate(button->gameObject(), button->gameObject().parent());
  Button* copied = copy.getComponent<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->isHeld());
  ASSERT_NE(copy.findChild("Label"), nullptr);
  EXPECT_EQ(copy.findChild("Label")->getComponent<Text>()->text, "PLAY");
  up(1, centreOf(button->gameObject()));
  driver.step();
  EXPECT_EQ(n, 0) << "the copy lies on top and took the release";
  // Called directly, without a pointer, to show that the listener came along; it counts in the
  // same n.
  copied->click();
  EXPECT_EQ(n, 1);
}

// Starting on, two taps give false and then true. The checkmark is a child object that is switched
// active and inactive with the value.
TEST_F(ListenerTest, ATogglesFlipsOnEachClickAndShowsItsCheckmark) {
  GameObject& c = *button->gameObject().parent();
  Toggle& music =
      ui::makeToggle(rt, c, "Music", Anchor::TopLeft, {40, -40}, {120, 120}, {}, {}, true);
  std::vector<bool> changes;
  music.onValueChanged.addListener([&](bool on) { changes.push_back(on); });
  driver.step();
  GameObject* mark = c.findChild("Music/MusicCheckmark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  tap(centreOf(music.gameObject()));
  EXPECT_FALSE(music.isOn());
  EXPECT_FALSE(mark->activeSelf());
  tap(centreOf(music.gameObject()));
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  music.setIsOn(true);
  EXPECT_EQ(changes.size(), 2u) << "no change, no event";

  Toggle& sound =
      ui::makeToggle(rt, c, "Sound", Anchor::TopLeft, {200, -40}, {120, 120}, {}, {}, false);
  // There is no step in between, so the mark is already right when makeToggle returns.
  EXPECT_FALSE(c.findChild("Sound/SoundCheckmark")->activeSelf()) << "made off, shown off";
  EXPECT_FALSE(sound.isOn());
}

TEST_F(ListenerTest, DuplicateNamesListsRepeatedButtonAndPanelNames) {
  GameObject& c = *button->gameObject().parent();
  EXPECT_TRUE(ui::duplicateNames(rt).empty()) << "labels named Label do not count";
  ui::makeButton(rt, c, "Back", "BACK", Anchor::TopLeft, {}, {120, 120}, {});
  GameObject& p = ui::makePanel(rt, c, "Play", Anchor::Center, {}, {10, 10}, {}).gameObject();
  p.setActive(false);
  ui::makePanel(rt, c, "Back", Anchor::Center, {}, {10, 10}, {});
  // Buttons and panels are counted together: each name here belongs to one of both. Back comes
  // first although Play was made earlier.
  EXPECT_EQ(ui::duplicateNames(rt), (std::vector<std::string>{"Back", "Play"}))
      << "inactive panels count";
}

}  // namespace
}  // namespace hy::test
