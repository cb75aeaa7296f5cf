// The ad manager, the off-screen arrow and the confetti.
#include "content/scenes/scene_pieces.h"

#include <vector>

#include "content/art/art_style.h"
#include "content/art/palette.h"
#include "content/art/sorting_order.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "game/ads/AdsManager.h"
#include "game/fx/UnscaledTimeParticle.h"

namespace content {

using hy::Vec2;

// Each call creates a new root object and looks for no earlier one.
game::AdsManager& addAdsManager(hy::Runtime& runtime) {
  return runtime.createObject("AdsManager").addComponent<game::AdsManager>();
}

/// An arrow pointing along +x with its tip just short of the origin, so that placed on the
/// screen's edge it stays whole on the screen.
std::shared_ptr<const hy::Drawing> indicatorArrow() {
  auto d = std::make_shared<hy::Drawing>();
  // The tip stops 0.25 short of the origin, which leaves room for the 0.14 outline and for the
  // shadow's 0.12 shift to the right.
  const std::vector<Vec2> outline{{-0.25f, 0},     {-1.35f, 0.85f}, {-1.35f, 0.36f},
                                  {-2.4f, 0.36f},  {-2.4f, -0.36f}, {-1.35f, -0.36f},
                                  {-1.35f, -0.85f}};
  // The shadow goes in before the arrow so that it lies under it.
  art::addSoftShadow(*d, outline, {0.12f, -0.14f}, 0.1f);
  art::outlined(d->polygon(outline, palette::kMarker), 0.14f);
  // A lighter facet inside the upper half only: it runs from the middle line up to 0.45, where the
  // head reaches 0.85.
  d->polygon({{-0.6f, 0}, {-1.2f, 0.45f}, {-1.2f, 0.12f}, {-2.1f, 0.12f}, {-2.1f, 0}},
             palette::kGoldLight);
  return d;
}

/// Confetti: a gold system with three coloured children.
hy::ParticleSystem& buildConfetti(hy::Runtime& rt, hy::GameObject* parent, Vec2 position) {
  // Shared by all four systems, so that they differ in nothing but colour and seed.
  auto setUp = [](hy::ParticleSystem& p, hy::Color colour, uint32_t seed) {
    p.duration = 2.4f;
    p.rateOverTime = 6;
    // With 6 a second besides, 2.4 s give about 22 + 14 pieces. Even if runs follow each other, a
    // piece lives 3 s at most, so no more than two bursts overlap: 44 + 18 = 62, under the cap of
    // 80.
    p.bursts = {{0, 22}};
    p.startLifetime = {2.0f, 3.0f};
    p.startSpeed = {3, 6};
    p.drag = 1.8f;
    p.gravity = {0, -1.2f};
    p.startSize = {0.3f, 0.48f};
    p.endSizeFactor = 0.75f;
    p.startColor = colour;
    p.endColor = colour.withAlpha(40);
    p.shape = hy::ParticleSystem::EmitShape::Circle;
    p.shapeRadius = 0.5f;
    p.squareParticles = true;
    p.sortingOrder = sorting::kFx;
    p.maxParticles = 80;
    p.seed = seed;
  };
  hy::GameObject& root = rt.createObject("Confetti", parent);
  root.transform().setLocalPosition(position);
  auto& gold = root.addComponent<hy::ParticleSystem>();
  setUp(gold, palette::kGold, 11);
  root.addComponent<game::UnscaledTimeParticle>();
  const hy::Color colours[] = {palette::kTractorRed, palette::kTractorBlue,
                               hy::Color::hex(0xEC407A)};
  // Gold has seed 11 and the children take 12, 13 and 14, so no two colours fly in the same
  // pattern.
  uint32_t seed = 12;
  for (hy::Color c : colours) {
    // Parented to the gold root with no position of its own set here, so moving the root moves all
    // the colours.
    hy::GameObject& child = rt.createObject("ConfettiColour", &root);
    setUp(child.addComponent<hy::ParticleSystem>(), c, seed++);
  }
  return gold;
}

}  // namespace content
