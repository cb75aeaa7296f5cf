// Marks a UI object as the screen's safe area: whatever its UiRect says, it is laid out as its
// parent's rect less the screen's safe insets (rounded corners, notches, cut-outs), so buttons
// placed under it stay where a thumb can reach them. Put it on a child of the canvas stretched
// over the whole screen; backdrops that should fill the screen stay outside it.
#pragma once

#include "engine/core/component.h"

namespace hy {

class SafeArea : public Copyable<SafeArea> {};

}  // namespace hy
