// Canvas scale.
#include "engine/ui/canvas.h"

#include <algorithm>

namespace hy {

float Canvas::scaleFactor(const Screen& screen) const {
  return static_cast<float>(screen.height) / std::max(referenceResolution.y, 1.0f);
}

}  // namespace hy
