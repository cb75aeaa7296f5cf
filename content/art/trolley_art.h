// Trolleys from above, drawbar toward local +y: the animal box, the hay bed and the milk tanker,
// each 2.2 x 3.5 m plus a 1.2 m drawbar ending in the ring that drops onto a tractor's hitch.
#pragma once

#include <memory>

#include "engine/core/object_db.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::art {

enum class TrolleyKind { Animal, Hay, Milk };

/// The trolley's box, centred on the origin.
inline constexpr hy::Vec2 kTrolleySize{2.2f, 3.5f};
inline constexpr float kDrawbarLength = 1.2f;
/// The centre of the hitch ring, local to the trolley.
inline constexpr hy::Vec2 kTrolleyRing{0, kTrolleySize.y * 0.5f + kDrawbarLength};

/// The trolley without its shadow (wheels, bed, load, drawbar and ring).
std::shared_ptr<const hy::Drawing> trolleyBody(TrolleyKind kind);
/// Its soft shadow, centred like the body (DropShadow offsets it).
std::shared_ptr<const hy::Drawing> trolleyShadow();
/// Body and shadow in one picture, for icons and previews.
std::shared_ptr<const hy::Drawing> trolleyPicture(TrolleyKind kind);

struct TrolleyParts {
  hy::Ref<hy::GameObject> shadow;
  hy::Ref<hy::GameObject> body;
  hy::Ref<hy::GameObject> ring;  ///< an empty object at the ring's centre
};

/// Builds "Shadow", "Body" and "HitchRing" under `parent`.
TrolleyParts buildTrolleyArt(hy::Runtime& runtime, hy::GameObject& parent, TrolleyKind kind);

}  // namespace content::art
