// The run's UI size.
#include "engine/ui/ui_scale.h"

#include <algorithm>

namespace hy {

float UiScale::current_ = 1.0f;

void UiScale::set(float scale) {
  current_ = std::clamp(scale, kChoices.front(), kChoices.back());
}

}  // namespace hy
