// Drawings and sprite tree of the five tractors.
#include "content/art/tractor_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/art/art_style.h"
#include "content/art/drop_shadow.h"
#include "content/art/palette.h"
#include "content/art/sorting_order.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;

namespace {

/// One model's build at its own nominal size (metres, +y forward).
struct Geometry {
  // The nominal outer box. Every length below is in these metres, and draw stretches them by the
  // ratio of the style's size to this one, so changing it alone rescales the whole model.
  Vec2 size;        // width x length
  // Measured from the middle of the tractor, so positive is ahead of the centre and the rear axles
  // are negative.
  float frontAxle;  // y of the front wheels' pivot
  float rearAxle;   // y of the rear wheels' centre
  // One tyre's size even when dualRear is set; draw adds the second tyre.
  Vec2 rearWheel;   // tyre width x diameter
  Vec2 frontWheel;
  float hoodWidth;
  // Depth of the nose's curve, which draw caps at 40% of the hood's length.
  float hoodRadius;
  float hoodTaper;  // how much narrower the hood's nose is (0: straight)
  Vec2 cabin;       // width x length
  float cabinY;
  float cabinRadius;
  bool dualRear = false;
  bool twinExhaust = false;
  bool frontWeights = false;
  bool stripe = false;
  bool beacon = false;
  bool openCab = false;  // a canopy on posts instead of a closed cab
};

// Any number without its own case, kStarter included, falls to the default, so a Geometry always
// comes back filled in.
Geometry geometryOf(int model) {
  switch (model) {
    case kNimble:  // short wheelbase, open canopy: turns on a coin
      return {.size = {2.1f, 3.4f},
              .frontAxle = 0.95f,
              .rearAxle = -0.6f,
              .rearWheel = {0.46f, 1.2f},
              .frontWheel = {0.3f, 0.72f},
              .hoodWidth = 0.92f,
              .hoodRadius = 0.22f,
              .hoodTaper = 0.1f,
              .cabin = {1.12f, 1.05f},
              .cabinY = -0.55f,
              .cabinRadius = 0.22f,
              .openCab = true};
    case kStrong:  // huge rear tyres, front ballast, two stacks
      return {.size = {2.6f, 4.2f},
              .frontAxle = 1.15f,
              .rearAxle = -0.85f,
              .rearWheel = {0.64f, 1.75f},
              .frontWheel = {0.36f, 0.86f},
              .hoodWidth = 1.22f,
              .hoodRadius = 0.1f,
              .hoodTaper = 0.0f,
              .cabin = {1.34f, 1.3f},
              .cabinY = -0.62f,
              .cabinRadius = 0.16f,
              .twinExhaust = true,
              .frontWeights = true};
    case kFast:  // long low nose, big front tyres, cab set back
      return {.size = {2.3f, 4.2f},
              .frontAxle = 1.15f,
              .rearAxle = -1.1f,
              .rearWheel = {0.5f, 1.1f},
              .frontWheel = {0.44f, 0.96f},
              .hoodWidth = 1.1f,
              .hoodRadius = 0.45f,
              .hoodTaper = 0.3f,
              .cabin = {1.26f, 1.05f},
              .cabinY = -0.45f,
              .cabinRadius = 0.32f,
              .stripe = true};
    case kBig:  // dual rear tyres, a roomy cab with a beacon
      return {.size = {2.9f, 4.8f},
              .frontAxle = 1.45f,
              .rearAxle = -1.15f,
              .rearWheel = {0.42f, 1.6f},
              .frontWheel = {0.42f, 1.0f},
              .hoodWidth = 1.36f,
              .hoodRadius = 0.16f,
              .hoodTaper = 0.05f,
              .cabin = {1.66f, 1.62f},
              .cabinY = -0.55f,
              .cabinRadius = 0.2f,
              .dualRear = true,
              .frontWeights = true,
              .beacon = true};
    default:  // starter: compact and round
      return {.size = {2.2f, 3.6f},
              .frontAxle = 1.0f,
              .rearAxle = -0.72f,
              .rearWheel = {0.48f, 1.25f},
              .frontWheel = {0.3f, 0.7f},
              .hoodWidth = 1.06f,
              .hoodRadius = 0.42f,
              .hoodTaper = 0.06f,
              .cabin = {1.22f, 1.2f},
              .cabinY = -0.5f,
              .cabinRadius = 0.42f};
  }
}

/// A tyre seen from above with chevron treads.
void addTyre(Drawing& d, Vec2 c, Vec2 size) {
  outlined(d.roundedRect(c, size, size.x * 0.3f, palette::kTyre), outlineFor(size.x));
  // The tread pitch is an eighth of the diameter but at least 14 cm, so small tyres don't clog
  // with lines. A 0.7 m front tyre would get 0.0875, is raised to 0.14 and ends up with four
  // chevrons, at y -0.252, -0.112, 0.028 and 0.168.
  const float step = std::max(0.14f, size.y / 8);
  // Stops the chevrons 5 cm short of the tyre's edges, so they don't run over its outline.
  const float hw = size.x * 0.5f - 0.05f;
  for (float y = -size.y * 0.5f + step * 0.7f; y < size.y * 0.5f - step * 0.4f; y += step) {
    // The middle point lies 0.35 of a step ahead of the two ends, so each chevron points along +y,
    // the driving direction.
    d.line({c + Vec2{-hw, y - step * 0.2f}, c + Vec2{0, y + step * 0.15f},
            c + Vec2{hw, y - step * 0.2f}},
           std::max(0.05f, step * 0.4f), palette::kTread);
  }
  // A glint along the tyre's shoulder.
  d.line({c + Vec2{-hw + 0.04f, -size.y * 0.3f}, c + Vec2{-hw + 0.04f, size.y * 0.3f}}, 0.04f,
         palette::kTread.shaded(1.3f).withAlpha(150));
}

/// Scales a nominal geometry to the style's outer size.
struct Scaler {
  // The two axes scale separately: widths go through x, lengths through y, and corner radii are
  // scaled as widths.
  Vec2 k;
  Vec2 p(Vec2 v) const { return v.scaled(k); }
  float x(float v) const { return v * k.x; }
  float y(float v) const { return v * k.y; }
};

// Expects the style already clamped by tractorDrawings, since a zero size would collapse the
// scale. The wheel centres are worked out first because the shadow, fenders, axle beam and hood
// all build on them.
TractorDrawings draw(const TractorStyle& style) {
  const Geometry g = geometryOf(style.model);
  // A starter drawn 2.42 m wide instead of 2.2 gets k.x = 1.1, so its 1.22 m cab becomes 1.342 m
  // wide while its length stays as it was.
  const Scaler s{{style.width / g.size.x, style.length / g.size.y}};
  const Color paint = Color::hex(style.bodyColor);
  const Color lit = paint.mixed(Color::hex(0xFFF8E1), 0.28f);
  const Color shade = paint.shaded(0.78f);
  const float W = style.width, L = style.length;
  const float line = outlineFor(std::min(W, L)) * 0.85f;
  const float front = L * 0.5f, back = -L * 0.5f;

  TractorDrawings out;
  const Vec2 rearTyre = s.p(g.rearWheel);
  const Vec2 frontTyre = s.p(g.frontWheel);
  // Puts the outer tyre flush with the tractor's width. A single tyre sits half its width in
  // (starter: 1.1 - 0.24 = 0.86); a pair is centred a whole tyre width in (big: 1.45 - 0.42 =
  // 1.03).
  const float rearX = W * 0.5f - rearTyre.x * (g.dualRear ? 1.0f : 0.5f);
  out.rearWheelCentre = {-rearX, s.y(g.rearAxle)};
  const float hoodW = s.x(g.hoodWidth);
  // The front wheels stand 10 cm clear of the hood, unless that would push them past the outer
  // width. For the starter the choice is between 0.95 and 0.53 + 0.15 + 0.1 = 0.78, and 0.78 wins.
  const float frontX =
      std::min(W * 0.5f - frontTyre.x * 0.5f, hoodW * 0.5f + frontTyre.x * 0.5f + 0.1f);
  out.frontWheelPivot = {-frontX, s.y(g.frontAxle)};
  // The 12 cm is half the depth of the hitch's jaw, so the jaw's rear edge lands exactly on the
  // tractor's back edge.
  out.hitchPoint = {0, back + 0.12f};

  // Shadow: the outline of rear track, cab and nose in one shape.
  {
    auto d = std::make_shared<Drawing>();
    const float rearTop = out.rearWheelCentre.y + rearTyre.y * 0.5f;
    const float rearBot = out.rearWheelCentre.y - rearTyre.y * 0.5f;
    const float noseX = frontX + frontTyre.x * 0.5f;
    // The points run counterclockwise round the outline from the left rear tyre. Keep that order
    // when adding one, or the shape crosses itself.
    std::vector<Vec2> sil = {{-W * 0.5f, rearBot},
                             {-W * 0.15f, back},
                             {W * 0.15f, back},
                             {W * 0.5f, rearBot},
                             {W * 0.5f, rearTop},
                             {noseX, out.frontWheelPivot.y - 0.4f},
                             {noseX, front - 0.15f},
                             {hoodW * 0.3f, front},
                             {-hoodW * 0.3f, front},
                             {-noseX, front - 0.15f},
                             {-noseX, out.frontWheelPivot.y - 0.4f},
                             {-W * 0.5f, rearTop}};
    addSoftShadow(*d, sil, {}, 0.14f);
    out.shadow = d;
  }

  // Wheels, each centred on its pivot.
  {
    // Drawn around the origin so that turning the wheel's object spins it about its own pivot
    // instead of swinging it round the tractor.
    auto d = std::make_shared<Drawing>();
    addTyre(*d, {}, frontTyre);
    out.frontWheel = d;
    auto r = std::make_shared<Drawing>();
    // The pair is symmetric about the origin with a 4 cm gap, so the same drawing serves both
    // sides. On the big model the tyres sit at x -0.23 and 0.23.
    if (g.dualRear) {
      addTyre(*r, {-rearTyre.x * 0.5f - 0.02f, 0}, rearTyre);
      addTyre(*r, {rearTyre.x * 0.5f + 0.02f, 0}, rearTyre);
    } else {
      addTyre(*r, {}, rearTyre);
    }
    out.rearWheel = r;
  }

  // Body: rear frame, fenders, hood with lights, grille, exhaust.
  {
    auto d = std::make_shared<Drawing>();
    const float cabFront = s.y(g.cabinY) + s.y(g.cabin.y) * 0.5f;
    // The rear frame below runs from 22.5 cm ahead of the back edge to 32.5 cm past the axle,
    // which leaves the hitch's jaw showing behind it.
    const float rearY = out.rearWheelCentre.y;
    // Rear frame and the drawbar housing.
    outlined(d->roundedRect({0, (rearY + back + 0.35f) * 0.5f + 0.1f},
                            {s.x(g.cabin.x) * 0.7f, rearY - back + 0.1f}, 0.12f, shade),
             line);
    // Fenders over the inner part of each rear tyre.
    const float innerEdge = rearX - rearTyre.x * (g.dualRear ? 1.0f : 0.5f);
    // A single tyre is covered almost to its middle, while a pair is covered only a little way
    // into its inner tyre, so the outer one stays in full view.
    const float fenderOuter = rearX - rearTyre.x * (g.dualRear ? 0.85f : 0.05f);
    // The extra 0.2 carries the fender inward past the tyre toward the cab. On the starter it
    // spans x 0.42 to 0.836 over a tyre from 0.62 to 1.1.
    const float fenderW = fenderOuter - innerEdge + 0.2f;
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 c{side * (innerEdge - 0.2f + fenderW * 0.5f), rearY + 0.05f};
      outlined(d->roundedRect(c, {fenderW, rearTyre.y * 0.74f}, fenderW * 0.45f, paint), line);
      d->roundedRect(c + Vec2{-side * fenderW * 0.12f, rearTyre.y * 0.08f},
                     {fenderW * 0.4f, rearTyre.y * 0.5f}, fenderW * 0.2f, lit.withAlpha(170));
      // Rear work lights on the fender tips.
      outlined(d->roundedRect(c + Vec2{side * fenderW * 0.1f, -rearTyre.y * 0.34f}, {0.2f, 0.12f},
                              0.04f, Color::hex(0xEF5350)),
               0.04f);
    }
    // Front axle beam under the hood.
    d->rect({0, out.frontWheelPivot.y}, {frontX * 2, 0.16f}, palette::kMetalDark);
    if (g.frontWeights) {
      // The block reaches from 43 cm to 1 cm behind the front edge. The hood's nose then stops 40
      // cm back, so it overlaps the block by 3 cm and no gap shows between them.
      const float wy = front - 0.22f;
      outlined(d->roundedRect({0, wy}, {hoodW * 1.15f, 0.42f}, 0.08f, palette::kSootGrey), line);
      for (int i = -2; i <= 2; ++i)
        d->line({{static_cast<float>(i) * hoodW * 0.2f, wy - 0.16f},
                 {static_cast<float>(i) * hoodW * 0.2f, wy + 0.16f}},
                0.05f, palette::kMetalDark);
    }
    // Hood: tapering toward its nose, a lit crown and a shaded flank for roundness.
    const float nose = front - (g.frontWeights ? 0.4f : 0.02f);
    // The hood starts 10 cm behind the cab's front edge; the cabin is drawn later and hides the
    // joint.
    const float tail = cabFront - 0.1f;
    const float nw = hoodW * (1 - g.hoodTaper);
    const float r = s.x(g.hoodRadius);
    std::vector<Vec2> hood;
    {
      const int steps = 8;
      hood.push_back({hoodW * 0.5f, tail});
      // Nine points sweep half an ellipse from the right side over the tip to the left, between
      // the two tail corners. The middle one (i = 4, 90 degrees) lands on y = nose, so the curve
      // never lengthens the tractor.
      for (int i = 0; i <= steps; ++i) {  // the rounded nose
        const float a = hy::kPi * static_cast<float>(i) / steps;
        const float rx = nw * 0.5f;
        // The cap keeps a straight flank on a short hood. The starter's hood is 1.78 long, so its
        // 0.42 radius stays below the 0.712 limit and is used as it is.
        const float ry = std::min(r, (nose - tail) * 0.4f);
        hood.push_back({std::cos(a) * rx, nose - ry + std::sin(a) * ry});
      }
      hood.push_back({-hoodW * 0.5f, tail});
    }
    outlined(d->polygon(hood, paint), line);
    {
      // The crown is the hood's own outline squeezed to 45% of its width and moved left by 8%, so
      // it follows any nose shape and leaves the wider dark flank on the right.
      std::vector<Vec2> crown;
      for (Vec2 p : hood)
        crown.push_back({p.x * 0.45f - hoodW * 0.08f, tail + (p.y - tail) * 0.92f + 0.02f});
      d->polygon(crown, lit);
    }
    // Both stripes draw closer to the middle toward the nose, in keeping with the hood's taper.
    if (g.stripe) {
      d->line({{hoodW * 0.12f, tail + 0.1f}, {nw * 0.1f, nose - 0.12f}}, 0.12f, palette::kSootGrey);
      d->line({{-hoodW * 0.12f - 0.05f, tail + 0.1f}, {-nw * 0.1f - 0.05f, nose - 0.12f}}, 0.08f,
              palette::kSootGrey);
    }
    // Grille slots near the nose, and the headlights at its shoulders.
    for (int i = 0; i < 3; ++i) {
      const float y = nose - 0.18f - static_cast<float>(i) * 0.13f;
      d->line({{-nw * 0.28f, y}, {nw * 0.28f, y}}, 0.06f, shade.shaded(0.75f));
    }
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 c{side * (nw * 0.5f - 0.12f), nose - 0.1f};
      outlined(d->ellipse(c, {0.13f, 0.1f}, palette::kHeadlight), 0.045f);
      d->circle(c + Vec2{-0.03f, 0.02f}, 0.04f, Color::hex(0xFFFDE7));
    }
    // Exhaust stacks, round from above, with soot in the pipe.
    const float ex = hoodW * 0.5f - 0.2f;
    // Leaves the back of the pipe 5 cm ahead of the cab's front, so the cabin doesn't cover it.
    const float ey = tail + 0.28f;
    out.exhaustPoint = {-ex, ey};
    // A single stack stands on the right.
    for (float side : g.twinExhaust ? std::vector<float>{-1, 1} : std::vector<float>{1}) {
      const Vec2 c{side * ex, ey};
      d->circle(c + Vec2{0.07f, -0.08f}, 0.14f, palette::kShadow.faded(0.9f));
      outlined(d->circle(c, 0.13f, palette::kMetal), 0.045f);
      d->circle(c, 0.07f, palette::kSootGrey);
      // Moves the smoke to the stack that is really drawn; for the starter that is {0.33, 0.28}.
      if (side > 0 && !g.twinExhaust) out.exhaustPoint = c;
    }
    if (g.twinExhaust) out.exhaustPoint = {-ex, ey};
    out.body = d;
  }

  // Cabin: frame in body colour, windscreen, light roof with a highlight.
  {
    auto d = std::make_shared<Drawing>();
    // Unlike the wheels, the cabin is drawn at its place in the tractor's frame, so its sprite
    // stays at the parent's origin. Moving that sprite as well would shift the cab twice.
    const Vec2 c{0, s.y(g.cabinY)};
    const Vec2 size = s.p(g.cabin);
    const float cr = s.x(g.cabinRadius);
    d->polygon(roundedBoxPoints(c + Vec2{0.16f, -0.18f}, size, cr), palette::kShadow.faded(0.7f));
    if (g.openCab) {
      // Seat and wheel visible under a canopy on four posts.
      outlined(d->roundedRect(c, size * 0.9f, cr, shade), line);
      outlined(
          d->roundedRect(c + Vec2{0, -size.y * 0.15f}, {0.55f, 0.5f}, 0.12f, palette::kSootGrey),
          0.05f);
      outlined(d->circle(c + Vec2{0, size.y * 0.22f}, 0.2f, palette::kSootGrey), 0.05f);
      outlined(d->roundedRect(c + Vec2{0, size.y * 0.05f}, size * 0.95f, cr,
                              palette::kRoof.withAlpha(235)),
               line * 0.8f);
      d->roundedRect(c + Vec2{-size.x * 0.12f, size.y * 0.12f}, size * 0.5f, cr * 0.6f,
                     Color::hex(0xFAFAFA).withAlpha(150));
    } else {
      outlined(d->roundedRect(c, size, cr, paint.shaded(0.9f)), line);
      // Glass shows around the roof: a deeper windscreen at the front.
      d->roundedRect(c + Vec2{0, 0.02f}, size - Vec2{0.12f, 0.12f}, cr * 0.8f, palette::kGlass);
      d->line({{-size.x * 0.3f, c.y + size.y * 0.42f}, {-size.x * 0.1f, c.y + size.y * 0.42f}},
              0.05f, Color::hex(0xE1F5FE));
      // The roof is smaller than the glass and set back, which leaves about 24 cm of windscreen at
      // the front, 7 cm at each side and none at the rear.
      const Vec2 roof = size - Vec2{0.26f, 0.36f};
      outlined(d->roundedRect(c + Vec2{0, -0.1f}, roof, cr * 0.7f, palette::kRoof), line * 0.7f);
      d->roundedRect(c + Vec2{-roof.x * 0.18f, -0.1f + roof.y * 0.12f}, roof * 0.5f, cr * 0.5f,
                     Color::hex(0xFAFAFA));
    }
    if (g.beacon) {
      const Vec2 b = c + Vec2{size.x * 0.28f, size.y * 0.22f};
      outlined(d->circle(b, 0.13f, Color::hex(0xFFA000)), 0.045f);
      d->circle(b + Vec2{-0.03f, 0.03f}, 0.05f, Color::hex(0xFFE082));
    }
    out.cabin = d;
  }

  // Hitch: a drawbar tongue with an open jaw that the trolley's ring drops into.
  {
    // The origin is the middle of the jaw and the tongue reaches 47 cm forward, where the body
    // covers its end.
    auto d = std::make_shared<Drawing>();
    outlined(d->roundedRect({0, 0.22f}, {0.26f, 0.5f}, 0.06f, palette::kMetalDark), 0.05f);
    outlined(d->roundedRect({0, 0}, {0.4f, 0.24f}, 0.1f, palette::kMetal), 0.05f);
    d->circle({0, -0.02f}, 0.06f, palette::kSootGrey);
    out.hitch = d;
  }
  return out;
}

}  // namespace

TractorStyle TractorStyle::forModel(int model) {
  // Indexed by model, so the order must match TractorModel.
  static constexpr hy::Color colours[kTractorModelCount] = {
      palette::kTractorRed, palette::kTractorGreen, palette::kTractorBlue, palette::kTractorYellow,
      palette::kTractorOrange};
  // Must come before the lookup below, which would otherwise read outside the array.
  if (model < 0 || model >= kTractorModelCount) model = kStarter;
  const Geometry g = geometryOf(model);
  const hy::Color c = colours[model];
  // Packs the channels as 0xRRGGBB, the form draw hands to Color::hex: 0x12, 0x34, 0x56 become
  // 0x123456.
  const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  // Length comes before width in TractorStyle, the reverse of Geometry's size. Both are floats, so
  // a swap would still compile.
  return {model, rgb, g.size.y, g.size.x};
}

const TractorDrawings& tractorDrawings(const TractorStyle& style) {
  // Entries are never removed and a std::map keeps its elements in place as it grows, so the
  // returned references stay valid.
  static std::map<std::tuple<int, uint32_t, int, int>, TractorDrawings> cache;
  TractorStyle s = style;
  // The clamping comes before the key, so every out-of-range model shares the starter's entry for
  // its colour and size.
  if (s.model < 0 || s.model >= kTractorModelCount) s.model = kStarter;
  s.length = std::max(s.length, 1.0f);
  s.width = std::max(s.width, 0.8f);
  // Sizes are compared in whole centimetres: lengths 3.6 and 3.601 both give 360 and share
  // whichever drawing was made first. The mask ignores bits above the colour's 24.
  const auto key = std::make_tuple(s.model, s.bodyColor & 0xFFFFFFu,
                                   static_cast<int>(std::lround(s.length * 100)),
                                   static_cast<int>(std::lround(s.width * 100)));
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, draw(s)).first;
  return it->second;
}

// Makes a new Drawing on each call from the cached parts. The append order stands in for the
// sorting orders of buildTractorArt, so keep the two in step.
std::shared_ptr<const Drawing> tractorPicture(const TractorStyle& style) {
  const TractorDrawings& t = tractorDrawings(style);
  auto d = std::make_shared<Drawing>();
  // A flat picture has no DropShadow component, so the offset is applied here.
  d->append(*t.shadow, kShadowOffset);
  const Vec2 rl = t.rearWheelCentre, fl = t.frontWheelPivot;
  d->append(*t.rearWheel, rl);
  d->append(*t.rearWheel, {-rl.x, rl.y});
  d->append(*t.frontWheel, fl);
  d->append(*t.frontWheel, {-fl.x, fl.y});
  d->append(*t.hitch, t.hitchPoint);
  d->append(*t.body);
  d->append(*t.cabin);
  return d;
}

TractorParts buildTractorArt(hy::Runtime& runtime, hy::GameObject& parent,
                             const TractorStyle& style) {
  const TractorDrawings& t = tractorDrawings(style);
  TractorParts parts;
  // Creates one child at a local position. The drawing is shared through its pointer, so both
  // wheels of an axle, and other tractors of the style, show the same one.
  auto sprite = [&](const char* name, std::shared_ptr<const Drawing> d, int order,
                    Vec2 at) -> hy::GameObject& {
    hy::GameObject& o = runtime.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<hy::SpriteRenderer>(std::move(d), order);
    return o;
  };
  hy::GameObject& shadow = sprite("Shadow", t.shadow, sorting::kShadows, {});
  shadow.addComponent<DropShadow>().follow();
  parts.shadow = shadow;
  const Vec2 rl = t.rearWheelCentre, fl = t.frontWheelPivot;
  parts.wheelRearLeft = sprite("WheelRearLeft", t.rearWheel, sorting::kWheels, rl);
  // Only the position is mirrored; the drawing itself is not flipped.
  parts.wheelRearRight = sprite("WheelRearRight", t.rearWheel, sorting::kWheels, {-rl.x, rl.y});
  parts.wheelFrontLeft = sprite("WheelFrontLeft", t.frontWheel, sorting::kWheels, fl);
  parts.wheelFrontRight = sprite("WheelFrontRight", t.frontWheel, sorting::kWheels, {-fl.x, fl.y});
  // One below the body, so the rear frame hides the front of the tongue.
  parts.hitch = sprite("Hitch", t.hitch, sorting::kVehicle - 1, t.hitchPoint);
  parts.body = sprite("Body", t.body, sorting::kVehicle, {});
  parts.cabin = sprite("Cabin", t.cabin, sorting::kCabin, {});
  parts.exhaustPoint = t.exhaustPoint;
  return parts;
}

}  // namespace content::art
