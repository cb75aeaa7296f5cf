// Places the on-screen driving controls for the screen they are shown on: the wheel or the steer
// buttons in the bottom-left corner of the safe area (left thumb), the pedals in the bottom-right
// one (right thumb) and the hook button just above the pedals. A cluster that would reach into
// the strip kept clear (the banner) first slides out towards its edge, and where the screen is
// too narrow for that it moves up to stand above the strip. Laid out again every frame, so a
// window that changes shape or insets carries the controls along.
//
//   auto& layout = controlsCanvas.addComponent<vehicle::ControlsLayout>();
//   layout.keepClear = [](const hy::Screen& s) { return std::optional(bannerStripRect(s)); };
#pragma once

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace vehicle {

class ControlsLayout : public hy::Component {
 public:
  /// Reference pixels between a control and the safe area's side edge, where room allows.
  static constexpr float kSideGap = 80;
  /// The least side gap a cluster slides out to before it moves up instead.
  static constexpr float kMinSideGap = 32;
  /// Reference pixels between the controls and the safe area's bottom edge.
  static constexpr float kBottomGap = 64;
  /// Reference pixels kept between a control and the strip kept clear.
  static constexpr float kClearGap = 24;
  /// Reference pixels between the pedals' top and the hook button.
  static constexpr float kHookGap = 40;

  /// The screen rect (pixels, origin at the bottom left) no control may cover, or nothing.
  std::function<std::optional<hy::Rect>(const hy::Screen&)> keepClear;

  /// The controls, each directly under a full-screen parent (the canvas or a stretched group);
  /// any may be missing.
  hy::Ref<hy::GameObject> steeringWheel;
  hy::Ref<hy::GameObject> steerLeft;
  hy::Ref<hy::GameObject> steerRight;
  hy::Ref<hy::GameObject> gasPedal;
  hy::Ref<hy::GameObject> brakePedal;
  hy::Ref<hy::GameObject> hookButton;

  /// Sets every control's UiRect for `screen`; the sizes are the controls' own.
  void layout(const hy::Screen& screen);

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace vehicle
