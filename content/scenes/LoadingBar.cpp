// The loading bar.
#include "content/scenes/LoadingBar.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace content {

void LoadingBar::onEnable() {
  elapsed_ = 0;
  if (hy::Image* f = fill.get()) f->setFillAmount(0);
}

void LoadingBar::update() {
  elapsed_ += runtime().time().deltaTime();
  // With `seconds` at 3, 1.5 elapsed seconds give 0.5, and 4.5 give 1.5, which the clamp below
  // turns into a full bar.
  const float amount = progress ? progress() : elapsed_ / seconds;
  if (hy::Image* f = fill.get()) f->setFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

}  // namespace content
