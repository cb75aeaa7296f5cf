// Farm animals from above, facing local +y: cows and sheep, each with outline and shadow.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace content::art {

/// A cow about 0.9 x 2 m, head at +y: white body with dark patches, head, ears, horns, tail.
/// Variants 0..2 place the patches differently (and 2 is a brown cow).
std::shared_ptr<const hy::Drawing> cow(int variant = 0);
/// A sheep about 0.8 x 1.2 m: a woolly blob with a dark face and ears at +y.
std::shared_ptr<const hy::Drawing> sheep();

}  // namespace content::art
