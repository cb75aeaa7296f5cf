// The save-problem card: told once per problem, gone after its seconds, told again when saving
// fails anew after a save went through; it stays up across a scene load.
#include "app/save_notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/build_list.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

namespace {

class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    hy::BuildList scenes;
    scenes.add("A", [](hy::Runtime&) {});
    scenes.add("B", [](hy::Runtime&) {});
    rt = std::make_unique<hy::Runtime>(std::move(scenes));
    driver = std::make_unique<hy::HeadlessDriver>(*rt);
    rt->loadSceneNow(0);
    notice = &app::SaveNotice::create(*rt, [this] { return problem; });
  }
  bool shown() const {
    const hy::GameObject* card = rt->findObject("SaveNotice", true);
    return card && card->activeInHierarchy();
  }
  std::string text() const {
    return rt->findObject("SaveNoticeText", true)->getComponent<hy::Text>()->text;
  }

  std::string problem;
  std::unique_ptr<hy::Runtime> rt;
  std::unique_ptr<hy::HeadlessDriver> driver;
  app::SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, TellsEachProblemOnceAndAgainAfterASaveWentThrough) {
  driver->step(3);
  EXPECT_FALSE(shown()) << "nothing wrong, nothing said";

  problem = "the device is full";
  driver->step();
  ASSERT_TRUE(shown());
  EXPECT_EQ(text(), "Progress could not be saved: the device is full");

  // It stays through a scene load, then goes; the same problem at later save points is not told
  // again.
  rt->loadScene("B");
  driver->advance(app::SaveNotice::kShownSeconds - 0.5);
  EXPECT_TRUE(shown());
  driver->advance(1);
  EXPECT_FALSE(shown());
  driver->advance(10);
  EXPECT_FALSE(shown());

  // A save that went through, then a new failure: told again.
  problem.clear();
  driver->step();
  problem = "the data folder cannot be written";
  driver->step();
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), "Progress could not be saved: the data folder cannot be written");
}

}  // namespace
