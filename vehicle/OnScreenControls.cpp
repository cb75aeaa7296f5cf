// The driving canvas and the pictures of its controls (plain shapes that read on a phone).
#include "vehicle/OnScreenControls.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "vehicle/ControlsLayout.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/SteeringWheel.h"

namespace vehicle {
namespace {

using hy::Color;
using hy::Vec2;

constexpr Color kInk = Color::hex(0xFAFAFA);
constexpr Color kDark = Color::hex(0x37474F);

std::shared_ptr<hy::Drawing> wheelPicture() {
  auto d = std::make_shared<hy::Drawing>();
  d->circle({}, 200, kDark.withAlpha(210));
  d->circle({}, 165, Color::hex(0x90A4AE, 90));
  for (float deg : {90.0f, 210.0f, 330.0f}) {
    d->rect(hy::rotated({0, 90}, deg - 90), {40, 170}, kDark.withAlpha(230), deg - 90);
  }
  d->circle({}, 55, Color::hex(0x546E7A));
  d->circle({}, 22, Color::hex(0xFDD835));
  d->roundedRect({0, 182}, {46, 30}, 8, Color::hex(0xFDD835));  // shows where straight is
  return d;
}

std::shared_ptr<hy::Drawing> chevrons(float degrees, int count) {
  auto d = std::make_shared<hy::Drawing>();
  for (int i = 0; i < count; ++i) {
    const float y = (i - (count - 1) * 0.5f) * 46;
    d->line({hy::rotated({-36, y - 18}, degrees), hy::rotated({0, y + 18}, degrees),
             hy::rotated({36, y - 18}, degrees)},
            16, kInk);
  }
  d->rect({0, 0}, {100, 150}, kInk.withAlpha(0));  // a frame so the arrows keep their size
  return d;
}

hy::Button& pictureButton(hy::Runtime& rt, hy::GameObject& parent, const char* name,
                          hy::Anchor anchor, Vec2 at, Vec2 size, Color colour,
                          std::shared_ptr<const hy::Drawing> picture) {
  hy::Button& b = hy::ui::makeButton(rt, parent, name, "", anchor, at, size, colour);
  b.pressedShade = 0.75f;
  // Steer buttons and pedals are the pad's own sticks and triggers: never its focus.
  b.focusable = false;
  hy::Image& arrow = hy::ui::makeImage(rt, b.gameObject(), std::string(name) + "Arrow",
                                       hy::Anchor::Stretch, {}, {-40, -40}, std::move(picture));
  arrow.raycastTarget = false;
  return b;
}

}  // namespace

OnScreenControls buildOnScreenControls(hy::Runtime& rt, int sortOrder) {
  OnScreenControls out;
  hy::Canvas& canvas = hy::ui::makeCanvas(rt, "DriveCanvas", sortOrder);
  canvas.minReference = kPlayMinReference;
  hy::GameObject& root = canvas.gameObject();
  out.canvas = &root;
  auto& controls = root.addComponent<DrivingControls>();
  out.controls = &controls;

  // The sizes are set here; where each control stands is ControlsLayout's, from the screen.
  // Left thumb: the wheel or the steer buttons.
  hy::GameObject& wheelGroup =
      hy::ui::makeGroup(rt, root, "SteeringWheelControls", hy::Anchor::Stretch, {}, {})
          .gameObject();
  hy::Image& wheelImage = hy::ui::makeImage(rt, wheelGroup, "SteeringWheel", hy::Anchor::BottomLeft,
                                            {}, {420, 420}, wheelPicture());
  wheelImage.gameObject().addComponent<hy::DragArea>();
  auto& wheel = wheelImage.gameObject().addComponent<SteeringWheel>();
  wheel.picture = wheelImage.picture;
  controls.steeringWheelControls = &wheelGroup;
  controls.steeringWheel = &wheel;

  hy::GameObject& buttonGroup =
      hy::ui::makeGroup(rt, root, "ButtonControls", hy::Anchor::Stretch, {}, {}).gameObject();
  controls.steerLeftButton = &pictureButton(rt, buttonGroup, "SteerLeft", hy::Anchor::BottomLeft,
                                            {}, {220, 220}, kDark.withAlpha(200), chevrons(90, 1));
  controls.steerRightButton =
      &pictureButton(rt, buttonGroup, "SteerRight", hy::Anchor::BottomLeft, {}, {220, 220},
                     kDark.withAlpha(200), chevrons(-90, 1));
  controls.buttonControls = &buttonGroup;

  // Right thumb: the pedals, and the hook above them.
  controls.gasPedal = &pictureButton(rt, root, "GasPedal", hy::Anchor::BottomLeft, {}, {200, 320},
                                     Color::hex(0x43A047), chevrons(0, 2));
  controls.brakePedal = &pictureButton(rt, root, "BrakePedal", hy::Anchor::BottomLeft, {},
                                       {200, 240}, Color::hex(0xE53935), chevrons(180, 1));
  hy::Button& hook = hy::ui::makeButton(rt, root, "HookButton", "HOOK", hy::Anchor::BottomLeft, {},
                                        {230, 150}, Color::hex(0xFB8C00));
  // A little smaller than a label of its height takes, so the word keeps a margin round it; on a
  // tablet, where the layout shrinks the button, the word shrinks with it.
  if (hy::GameObject* label = hook.gameObject().findChild("Label")) {
    label->getComponent<hy::Text>()->fontSize = 54;
    label->getComponent<hy::Text>()->minFontSize = 36;
  }
  DrivingControls* c = &controls;
  hy::Ref<DrivingControls> ref = c;
  hook.onClick.addListener([ref] {
    if (DrivingControls* d = ref.get()) d->pressHook();
  });
  hook.gameObject().setActive(false);
  out.hookButton = &hook;

  auto& layout = root.addComponent<ControlsLayout>();
  layout.steeringWheel = &wheelImage.gameObject();
  layout.steerLeft = &controls.steerLeftButton.get()->gameObject();
  layout.steerRight = &controls.steerRightButton.get()->gameObject();
  layout.gasPedal = &controls.gasPedal.get()->gameObject();
  layout.brakePedal = &controls.brakePedal.get()->gameObject();
  layout.hookButton = &hook.gameObject();
  out.layout = &layout;
  layout.layout(hy::screenOf(rt));
  return out;
}

}  // namespace vehicle
