// Places the on-screen driving controls for the screen they are shown on: the wheel or the steer
// buttons in one bottom corner of the safe area and the pedals, with the hook button just above
// them, in the other; the pedals under the right thumb, or under the left one for a left-handed
// player (DrivingControls::leftHanded). Where a corner is too narrow for a cluster beside the
// strip kept clear (the banner), as on a tablet, the cluster shrinks to fit beside it, down to
// a size a thumb still hits; then it slides out towards its edge, and where even that cannot keep
// it clear it moves up to stand above the strip. At a UI size above 100 % a cluster that would
// shrink a little beside the strip (a phone's) stands above it instead, as big as it can below
// the top row, and the
// hook button moves beside the pedals where above them it would run under the top row. Laid out
// again every frame, so a window that changes shape or insets, a change of hand or of UI size
// carries the controls along.
//
//   auto& layout = controlsCanvas.addComponent<vehicle::ControlsLayout>();
//   layout.keepClear = [](const hy::Screen& s) { return std::optional(bannerStripRect(s)); };
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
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
  /// The least a shrunk control measures either way, reference pixels: about 9 mm on a 10"
  /// tablet, what a thumb hits without looking.
  static constexpr float kMinControl = 110;

  /// The screen rect (pixels, origin at the bottom left) no control may cover, or nothing.
  std::function<std::optional<hy::Rect>(const hy::Screen&)> keepClear;
  /// The screen rects (pixels) of the pieces along the top no control may reach, or none.
  std::function<std::vector<hy::Rect>(const hy::Screen&)> topRow;

  /// The controls, each directly under a full-screen parent (the canvas or a stretched group);
  /// any may be missing.
  hy::Ref<hy::GameObject> steeringWheel;
  hy::Ref<hy::GameObject> steerLeft;
  hy::Ref<hy::GameObject> steerRight;
  hy::Ref<hy::GameObject> gasPedal;
  hy::Ref<hy::GameObject> brakePedal;
  hy::Ref<hy::GameObject> hookButton;

  /// Sets every control's UiRect for `screen`: where it stands, and its size, which is the one
  /// it had when first laid out, shrunk where its corner is narrow.
  void layout(const hy::Screen& screen);

 protected:
  void onEnable() override;
  void update() override;

 private:
  /// Each control's size as built, in the order of the fields above; zero until first seen.
  std::array<hy::Vec2, 6> builtSize_{};
};

}  // namespace vehicle
