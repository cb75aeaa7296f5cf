// The tractor table and the ratings derived from it.
#include "content/tractors/tractor_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/tractor_art.h"

namespace content {
namespace {

// A small starter, a nimble one, a strong one, a fast one, a big one.
constexpr std::array<TractorSpec, 5> kTractors{{
    {"Sprout", 0, {2.2f, 3.6f}, 1500, 42, 6.5f, 3.0f, 7.0f, 36, 0xE53935, 0},
    {"Hopper", 1000, {2.2f, 3.7f}, 1400, 50, 7.5f, 3.2f, 8.0f, 42, 0x43A047, 1},
    {"Ox", 2500, {2.5f, 4.2f}, 2600, 105, 7.0f, 3.0f, 8.0f, 34, 0x1E88E5, 2},
    {"Comet", 4500, {2.4f, 4.0f}, 1800, 92, 10.0f, 3.5f, 9.0f, 33, 0xFDD835, 3},
    {"Titan", 7000, {2.7f, 4.6f}, 3200, 150, 9.0f, 3.2f, 9.5f, 35, 0xFB8C00, 4},
}};

float unit(float v, float lo, float hi) {
  return std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
}

}  // namespace

std::span<const TractorSpec> tractorCatalogue() {
  return kTractors;
}

const TractorSpec& tractorAt(int index) {
  if (index < 0 || index >= static_cast<int>(kTractors.size())) return kTractors[0];
  return kTractors[static_cast<size_t>(index)];
}

float driveForceOf(const TractorSpec& t) {
  return t.power * 1000 / 10;
}

art::TractorStyle artStyleOf(const TractorSpec& t) {
  art::TractorStyle style;
  style.model = t.model;
  style.bodyColor = t.colour;
  style.width = t.size.x;
  style.length = t.size.y;
  return style;
}

float frontAxleOf(const TractorSpec& t) {
  return art::tractorDrawings(artStyleOf(t)).frontWheelPivot.y;
}

float rearAxleOf(const TractorSpec& t) {
  return art::tractorDrawings(artStyleOf(t)).rearWheelCentre.y;
}

float wheelbaseOf(const TractorSpec& t) {
  return frontAxleOf(t) - rearAxleOf(t);
}

float turnRadiusOf(const TractorSpec& t) {
  return wheelbaseOf(t) / std::tan(hy::degToRad(t.steerLock));
}

TractorRatings ratingsOf(const TractorSpec& t) {
  // Bars start at a fifth so the weakest still shows something; each spans the range a farm
  // tractor in this game can have.
  auto bar = [](float f) { return 0.2f + 0.8f * f; };
  const float pull = unit(t.power, 30, 160);
  const float accel = unit(driveForceOf(t) / t.mass, 2.5f, 5.5f);
  const float turning = 1 - unit(turnRadiusOf(t), 2.0f, 4.5f);
  const float stopping = unit(t.brakes, 6, 10);
  const float nimble = 1 - unit(t.mass, 1200, 3400);
  return {bar(unit(t.topSpeed, 5, 10)), bar(0.7f * pull + 0.3f * accel),
          bar(0.5f * turning + 0.25f * stopping + 0.25f * nimble)};
}

}  // namespace content
