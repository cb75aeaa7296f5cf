// Tractors from above, driving along local +y: five models that differ in shape and
// proportions, built as a tree of sprites whose front wheels the vehicle controller steers.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object_db.h"
#include "engine/render/drawing.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content::art {

/// The five tractors, in shop order.
enum TractorModel : int { kStarter = 0, kNimble = 1, kStrong = 2, kFast = 3, kBig = 4 };
inline constexpr int kTractorModelCount = 5;

/// How a tractor looks: its model's shape, its paint and its outer size in metres (width
/// across the rear wheels, length from the front weights to the hitch).
struct TractorStyle {
  int model = kStarter;
  uint32_t bodyColor = 0xE53935;
  float length = 3.6f;
  float width = 2.2f;

  /// The model's own colour and size (starter red, nimble green, strong blue, fast yellow,
  /// big orange); a model outside 0..4 is the starter.
  static TractorStyle forModel(int model);
};

/// The drawings of one tractor, all in its local frame except the wheels (centred on their own
/// pivot) and the shadow (placed by DropShadow).
struct TractorDrawings {
  std::shared_ptr<const hy::Drawing> shadow;
  std::shared_ptr<const hy::Drawing> body;  ///< chassis, fenders, hood, lights, exhaust
  std::shared_ptr<const hy::Drawing> cabin;
  std::shared_ptr<const hy::Drawing> frontWheel;
  std::shared_ptr<const hy::Drawing> rearWheel;  ///< a pair of tyres on the big model
  std::shared_ptr<const hy::Drawing> hitch;
  hy::Vec2 frontWheelPivot;  ///< the left front wheel; the right one is mirrored
  hy::Vec2 rearWheelCentre;  ///< the left rear wheel (or pair); the right one is mirrored
  hy::Vec2 hitchPoint;       ///< where a trolley's ring hooks on
  hy::Vec2 exhaustPoint;     ///< the top of the exhaust (the left one of a pair), for smoke
};

/// The drawings for a style, cached: tractors of one style share them.
const TractorDrawings& tractorDrawings(const TractorStyle& style);
/// The whole tractor as one picture, for icons and level previews.
std::shared_ptr<const hy::Drawing> tractorPicture(const TractorStyle& style);

/// The objects buildTractorArt made.
struct TractorParts {
  hy::Ref<hy::GameObject> shadow;
  hy::Ref<hy::GameObject> body;
  hy::Ref<hy::GameObject> cabin;
  hy::Ref<hy::GameObject> wheelFrontLeft;  ///< turn these to the steer angle
  hy::Ref<hy::GameObject> wheelFrontRight;
  hy::Ref<hy::GameObject> wheelRearLeft;
  hy::Ref<hy::GameObject> wheelRearRight;
  hy::Ref<hy::GameObject> hitch;  ///< sits at the hitch point
  hy::Vec2 exhaustPoint;          ///< local to the parent
};

/// Builds the tractor's sprites as children of `parent` ("Shadow", "Body", "Cabin",
/// "WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight", "Hitch").
TractorParts buildTractorArt(hy::Runtime& runtime, hy::GameObject& parent,
                             const TractorStyle& style);

}  // namespace content::art
