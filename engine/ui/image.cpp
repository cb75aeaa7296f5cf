// Image fill amount.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace hy {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hy
