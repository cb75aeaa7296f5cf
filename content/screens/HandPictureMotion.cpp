// A first-launch picture in motion.
#include "content/screens/HandPictureMotion.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace content {

void HandPictureMotion::onEnable() {
  // Taken anew at each enabling, so the motion starts from its beginning whenever the panel opens.
  since_ = runtime().time().unscaledTime();
  draw();
}

void HandPictureMotion::update() {
  draw();
}

void HandPictureMotion::draw() {
  // Without an Image on the object there is nothing to draw on, and the frame is skipped.
  if (hy::Image* image = gameObject().getComponent<hy::Image>())
    image->picture = screens::handPicture(what, runtime().time().unscaledTime() - since_);
}

}  // namespace content
