// Moves a first-launch picture: draws its Image's picture anew each frame from the real time the
// panel has been open (not the game's time scale), so the hand keeps moving while anything else
// is paused; a frame with it on screen is always drawn.
#pragma once

#include "content/screens/hand_pictures.h"
#include "engine/core/component.h"

namespace content {

class HandPictureMotion : public hy::Copyable<HandPictureMotion> {
 public:
  screens::HandPicture what = screens::HandPicture::Wheel;

 protected:
  void onEnable() override;
  void update() override;

 private:
  void draw();
  double since_ = 0;
};

}  // namespace content
