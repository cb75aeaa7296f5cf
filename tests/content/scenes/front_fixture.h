// The consent screen and the main menu loaded as the game loads them, with a tap on a link of
// their rich texts.
#pragma once

#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "tests/content/scenes/scene_fixture.h"

namespace content::test {

class FrontSceneTest : public GameSceneTest {
 protected:
  /// A tap in the middle of the first line of link `index` of the rich text named `name`.
  void tapLink(std::string_view name, size_t index) {
    hy::GameObject& o = named(name);
    const auto* text = o.getComponent<hy::RichText>();
    const auto rect = ui.screenRectOf(o);
    ASSERT_TRUE(text && rect) << name;
    const float scale = o.getComponentInParent<hy::Canvas>()->scaleFactor(screen);
    const auto boxes = text->linkBoxes(index, *rect, scale, metrics);
    ASSERT_FALSE(boxes.empty()) << name << " has no link " << index;
    tapAt(boxes.front().center());
  }
};

}  // namespace content::test
