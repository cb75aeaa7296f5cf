// Trolleys from above, drawbar toward local +y: the livestock trailer with its sheep, the long hay
// trailer with its stacked bales and the milk tanker, each drawn at its own measures with a
// drawbar ending in the ring that drops onto a tractor's hitch.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object_db.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::art {

enum class TrolleyKind { Animal, Hay, Milk };

/// How a trolley looks: what it carries and its measures, metres.
struct TrolleyStyle {
  TrolleyKind kind = TrolleyKind::Animal;
  /// The body (bed or tank, with the tyres peeking out beside it), centred on the origin.
  hy::Vec2 size{2.2f, 3.5f};
  /// From the body's front edge to the ring's centre.
  float drawbarLength = 1.2f;
  /// The middle of the wheel set along y.
  float axle = -0.2f;

  /// The centre of the hitch ring, local to the trolley.
  hy::Vec2 ring() const { return {0, size.y * 0.5f + drawbarLength}; }
  /// The kind's own measures, as the trolley catalogue builds it (for icons and previews that
  /// show a kind without building one).
  static TrolleyStyle forKind(TrolleyKind kind);
};

/// The trolley without its shadow (wheels, bed, load, drawbar and ring), cached per style.
std::shared_ptr<const hy::Drawing> trolleyBody(const TrolleyStyle& style);
/// Its soft shadow, centred like the body (DropShadow offsets it).
std::shared_ptr<const hy::Drawing> trolleyShadow(const TrolleyStyle& style);
/// Body and shadow in one picture, for icons and previews.
std::shared_ptr<const hy::Drawing> trolleyPicture(const TrolleyStyle& style);

struct TrolleyParts {
  hy::Ref<hy::GameObject> shadow;
  hy::Ref<hy::GameObject> body;
  hy::Ref<hy::GameObject> ring;  ///< at the ring's centre, drawing the hitch marker
};

/// Builds "Shadow", "Body" and "HitchRing" under `parent`.
TrolleyParts buildTrolleyArt(hy::Runtime& runtime, hy::GameObject& parent,
                             const TrolleyStyle& style);

}  // namespace content::art
