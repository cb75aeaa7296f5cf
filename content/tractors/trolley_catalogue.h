// The three trolleys the levels name, one per load: their measures, weight and handling. The
// builder makes a level's trolley from here and the art draws it at these measures.
#pragma once

#include <span>
#include <string_view>

#include "content/art/trolley_art.h"
#include "engine/core/math.h"

namespace content {

struct TrolleySpec {
  std::string_view name;
  art::TrolleyKind kind;
  float mass;  ///< kg, load included
  /// Body width (across the tyres) and length, metres.
  hy::Vec2 size;
  /// From the body's front edge to the ring's centre, metres.
  float drawbarLength;
  /// The wheel set along the body, metres from its centre (forward, toward the drawbar, is +y).
  float axle;
  /// Sideways grip of its tyres, as a share of its weight.
  float grip;
  /// An over-run / air brake: it brakes at its own axle whenever its tractor brakes.
  bool brakesWithTractor;
};

/// Every kind, in TrolleyKind's order.
std::span<const TrolleySpec> trolleyCatalogue();
const TrolleySpec& trolleyOf(art::TrolleyKind kind);

/// The ring at the drawbar's end, in the trolley's space: where it hooks onto a tractor's hitch.
hy::Vec2 ringOf(const TrolleySpec& t);
/// How the art draws it.
art::TrolleyStyle artStyleOf(const TrolleySpec& t);

}  // namespace content
