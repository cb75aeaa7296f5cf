// The five tractors of the game, in shop order: their look, price and handling. The level scenes
// build the chosen one from here and the tractor shop shows its price and rating bars.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "content/art/tractor_art.h"
#include "engine/core/math.h"

namespace content {

struct TractorSpec {
  std::string_view name;
  int price;
  /// Body width and length, metres.
  hy::Vec2 size;
  float mass;  ///< kg
  /// Engine power, kW; the drive force is this power at 10 m/s.
  float power;
  float topSpeed;      ///< m/s
  float reverseSpeed;  ///< m/s
  /// Full brake, m/s².
  float brakes;
  /// Front wheel lock at a standstill, degrees.
  float steerLock;
  uint32_t colour;  ///< 0xRRGGBB body colour
  int model;        ///< 0..4: which shape the art draws
};

/// The shop's bars, 0..1, derived from the handling numbers (never typed in).
struct TractorRatings {
  float speed;
  float power;
  float handling;
};

/// The five tractors, index = "VehicleId".
std::span<const TractorSpec> tractorCatalogue();
/// Tractor `index`, or tractor 0 when the index is outside the list.
const TractorSpec& tractorAt(int index);

/// Drive force at the wheels, newtons.
float driveForceOf(const TractorSpec& t);
/// How the art draws it: its model's shape in its paint, at its size.
art::TractorStyle artStyleOf(const TractorSpec& t);
/// The axles along the body, metres from its centre (forward is +y): where the art draws the
/// front wheels' pivot and the rear wheels, so the tractor turns about the wheels you see.
float frontAxleOf(const TractorSpec& t);
float rearAxleOf(const TractorSpec& t);
/// Metres between the axles.
float wheelbaseOf(const TractorSpec& t);
/// The tightest turn at walking pace, metres (radius at the rear axle).
float turnRadiusOf(const TractorSpec& t);
TractorRatings ratingsOf(const TractorSpec& t);

}  // namespace content
