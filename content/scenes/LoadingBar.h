// A loading bar that fills over a fixed time of scaled time from when its object is shown, in
// step with the delayed load it stands for; or, given `progress`, as that wait reports itself.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class Image;
}

namespace content {

class LoadingBar : public hy::Component {
 public:
  /// The horizontal fill that grows.
  hy::Ref<hy::Image> fill;
  /// Seconds from empty to full.
  float seconds = 3;
  /// When set, the fill is this (0 to 1) each frame instead of the bar's own clock.
  std::function<float()> progress;

 protected:
  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace content
