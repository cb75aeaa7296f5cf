// Pictures for short-lived effects: the dust puffs behind the rear wheels and the exhaust's
// smoke. Particles tint and scale them as they fade.
#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace content::art {

/// A soft, roughly round puff of dry earth, 1 m across.
std::shared_ptr<const hy::Drawing> dustPuff();
/// A soft grey puff of exhaust smoke, 0.5 m across.
std::shared_ptr<const hy::Drawing> smokePuff();

}  // namespace content::art
