// UIDragObject: follows the pointer through its collider, with an offset, inside its clamp box.
#include "game/fx/UIDragObject.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/drag/collider_dragger.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// Feeds pointer events through the input system and the collider dragger, then reads where the
// piece ends up. Input is registered both as a system, so that it is updated, and as a service, so
// that it can be looked up. The piece carries a 2 by 2 box collider at the origin, so a press at
// the screen centre grabs it. Each test sets the fields of dragObject first and then calls drag().
class UIDragObjectTest : public ::testing::Test {
 protected:
  UIDragObjectTest() {
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    camera.addComponent<hy::Camera>().orthographicSize = 9;  // 40 px a metre, (0, 0) at centre
  }
  // Members are destroyed in reverse order, so input goes before rt. Taking it out here keeps rt
  // from holding a system that no longer exists.
  ~UIDragObjectTest() override { rt.removeSystem(input); }

  /// Presses at `from` and drags to `to` (screen pixels from the centre), one frame.
  void drag(hy::Vec2 from, hy::Vec2 to) {
    const hy::Vec2 c{640, 360};
    input.feedPointer({1, hy::PointerPhase::Down, c + from});
    input.feedPointer({1, hy::PointerPhase::Move, c + to});
    input.feedPointer({1, hy::PointerPhase::Up, c + to});
    driver.step(1);
  }

  hy::LogCapture log;
  hy::Runtime rt;
  hy::Input input;
  hy::PhysicsSystem physics{rt};
  hy::ColliderDragger dragger{rt, input};
  hy::HeadlessDriver driver{rt};
  hy::GameObject& camera = rt.createObject("Camera");
  hy::GameObject& piece = rt.createObject("Piece");
  hy::BoxCollider& box = piece.addComponent<hy::BoxCollider>(hy::Vec2{2, 2});
  UIDragObject& dragObject = piece.addComponent<UIDragObject>();
};

TEST_F(UIDragObjectTest, FollowsThePointerWithItsOffset) {
  dragObject.UseOffset = true;
  dragObject.offset = {1, 2};
  // At 40 px a metre the pointer ends at (2, 1), and the offset is added to that.
  drag({0, 0}, {80, 40});
  EXPECT_NEAR(piece.transform().position().x, 2 + 1, 1e-4);
  EXPECT_NEAR(piece.transform().position().y, 1 + 2, 1e-4);
}

TEST_F(UIDragObjectTest, ADisabledColliderIsNotDragged) {
  drag({0, 0}, {80, 40});
  // The first drag shows that the piece can be dragged and leaves it at (2, 1), just where the
  // second press lands. Only the disabled collider can then explain why it stays.
  ASSERT_NEAR(piece.transform().position().x, 2, 1e-4);
  box.setEnabled(false);
  drag({80, 40}, {0, 0});  // nothing under the pointer to grab now
  EXPECT_NEAR(piece.transform().position().x, 2, 1e-4);
}

TEST_F(UIDragObjectTest, TheClampHoldsItsAxesOnTheNextFrame) {
  struct Case {
    ClampType type;
    hy::Vec2 expected;
  };
  // The limits are 1 for x and 2 for y, so a clamped axis stops there and a free one keeps 6 or 5.
  // The value 7 names no clamp type and holds neither axis.
  for (Case c : {Case{ClampType::X, {1, 5}}, Case{ClampType::Y, {6, 2}},
                 Case{ClampType::XY, {1, 2}}, Case{static_cast<ClampType>(7), {6, 5}}}) {
    dragObject.isClamped = true;
    dragObject.clampType = c.type;
    dragObject.Min_X = -1;
    dragObject.Max_X = 1;
    dragObject.Min_Y = -2;
    dragObject.Max_Y = 2;
    // The previous case leaves the piece away from the origin, where a press at the centre could
    // miss its box.
    piece.transform().setPosition({});
    driver.step(1);
    drag({0, 0}, {240, 200});  // to (6, 5)
    driver.step(1);
    EXPECT_NEAR(piece.transform().position().x, c.expected.x, 1e-4);
    EXPECT_NEAR(piece.transform().position().y, c.expected.y, 1e-4);
  }
}

}  // namespace
}  // namespace game
