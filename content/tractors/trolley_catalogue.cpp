// The trolley table.
#include "content/tractors/trolley_catalogue.h"

#include <array>

namespace content {
namespace {

// The livestock box is the size every trolley had before kinds; the hay trailer is long and
// light for its length; the full tanker is the heaviest thing a tractor tows here (about the
// mass of the strong tractor), so it brakes itself rather than shoving its tractor along.
constexpr std::array<TrolleySpec, 3> kTrolleys{{
    {"Livestock trailer", art::TrolleyKind::Animal, 700, {2.2f, 3.5f}, 1.2f, -0.2f, 1.0f, false},
    {"Hay trailer", art::TrolleyKind::Hay, 900, {2.4f, 5.0f}, 1.5f, -0.3f, 0.95f, false},
    {"Milk tanker", art::TrolleyKind::Milk, 2400, {2.3f, 4.2f}, 1.3f, -0.45f, 1.1f, true},
}};

}  // namespace

std::span<const TrolleySpec> trolleyCatalogue() {
  return kTrolleys;
}

const TrolleySpec& trolleyOf(art::TrolleyKind kind) {
  for (const TrolleySpec& t : kTrolleys) {
    if (t.kind == kind) return t;
  }
  return kTrolleys[0];
}

hy::Vec2 ringOf(const TrolleySpec& t) {
  return artStyleOf(t).ring();
}

art::TrolleyStyle artStyleOf(const TrolleySpec& t) {
  return {t.kind, t.size, t.drawbarLength, t.axle};
}

}  // namespace content
