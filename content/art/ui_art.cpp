// The menu pictures.
#include "content/art/ui_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/animal_art.h"
#include "content/art/art_style.h"
#include "content/art/ground_art.h"
#include "content/art/palette.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"

namespace content::art {

using hy::Color;
using hy::Drawing;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

// Draws the menu pictures in code: side-view tractors, stars, a lock, a coin, a trophy and little
// yard scenes. Shapes paint in the order they are added, so shadows and parts that sit behind go
// in first. The tractor and the yard are composed at their own scale in a scratch Drawing, then
// appended, scaled, to the one handed out. Each public function keeps its finished pictures in
// function-local statics: the first call builds them and later calls return the same shared, const
// drawings.
constexpr float kLine = 7;  // outline of the icons, px
const Color kIconShadow = Color::hex(0x1B2A33, 60);

// Works from the outside in. The lugs straddle the edge: at r = 44 they span about 38 to 48 px,
// and the tyre disc of radius 40.5 then hides their inner ends. Their number grows with the wheel
// but never drops below 10: r = 56 gives 17, while r = 26 would give 8 and gets 10.
void sideWheel(Drawing& d, Vec2 c, float r, Color rim) {
  // Lugs around the rim, the tyre, the rim and the hub.
  const int lugs = std::max(10, static_cast<int>(r / 3.2f));
  for (int i = 0; i < lugs; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(lugs);
    outlined(d.rect(c + hy::rotated({r - 1, 0}, a), {r * 0.22f, r * 0.3f}, palette::kTyre, a), 3);
  }
  outlined(d.circle(c, r * 0.92f, palette::kTyre), kLine * 0.8f);
  outlined(d.circle(c, r * 0.55f, rim), 4);
  d.circle(c, r * 0.3f, rim.shaded(0.8f));
  outlined(d.circle(c, r * 0.14f, palette::kMetal), 3);
}

// Derives every part from the wheels and the ground line, so a changed table row moves hood,
// exhaust and cab together. Row 0 puts the rear hub at (-42, -36), the deck at -30, the hood's top
// at -6 and the cab's top at 64.
Ptr drawTractorIcon(int model) {
  const TractorStyle style = TractorStyle::forModel(model);
  const Color paint = Color::hex(style.bodyColor);
  const Color lit = paint.mixed(Color::hex(0xFFF8E1), 0.3f);
  const Color rim = model == kFast ? Color::hex(0xCFD8DC) : Color::hex(0xFFE082);
  // Proportions per model: rear wheel radius, front wheel radius, cab width, hood height.
  struct P {
    float rear, front, cabW, cabH, hoodH, hoodLen;
  };
  // Rows are indexed by model number and their values follow the order in which P declares its
  // fields. A further model needs a row here and an entry in tractorIcon's array.
  const P table[kTractorModelCount] = {{44, 26, 62, 70, 40, 82},
                                       {40, 27, 56, 64, 36, 70},
                                       {56, 30, 66, 70, 46, 80},
                                       {38, 34, 60, 58, 30, 96},
                                       {52, 34, 76, 80, 46, 86}};
  const P p = table[std::clamp(model, 0, kTractorModelCount - 1)];
  auto d = std::make_shared<Drawing>();
  const float ground = -80;
  // Adding the wheel's own radius to the ground line rests tyres of different sizes on the same
  // level.
  const Vec2 rear{-42, ground + p.rear};
  const Vec2 front{rear.x + 40 + p.hoodLen * 0.82f, ground + p.front};
  const float deck = ground + p.rear + 6;  // top of the chassis
  // Ground shadow.
  d->ellipse({8, ground - 2}, {96, 9}, kIconShadow);
  // Chassis and hood.
  const float hoodTop = deck + p.hoodH * 0.6f;
  // The hood begins behind the cab's front wall: in row 0 it starts at -32 while the cab ends at
  // -1. A closed cab, painted later, covers that joint.
  const float hoodStart = rear.x + 10;
  const float nose = front.x + p.front * 0.7f;
  std::vector<Vec2> hood = {{hoodStart, deck - p.hoodH * 0.5f},
                            {nose, deck - p.hoodH * 0.5f},
                            {nose + 6, hoodTop - (model == kFast ? 14 : 8)},
                            {nose - (model == kFast ? 14 : 4), hoodTop},
                            {hoodStart, hoodTop}};
  outlined(d->polygon(hood, paint), kLine);
  d->rect({(hoodStart + nose) * 0.5f, hoodTop - 8}, {nose - hoodStart - 20, 7}, lit);
  // Grille and headlight at the nose.
  for (int i = 0; i < 3; ++i)
    d->line({{nose - 12, deck - 6 - static_cast<float>(i) * 9},
             {nose - 2, deck - 6 - static_cast<float>(i) * 9}},
            4, paint.shaded(0.6f));
  outlined(d->circle({nose - 4, hoodTop - 14}, 7, palette::kHeadlight), 3.5f);
  if (model == kFast) d->line({{hoodStart + 6, deck}, {nose - 10, deck}}, 7, palette::kSootGrey);
  if (model == kStrong || model == kBig)
    outlined(d->roundedRect({nose + 8, deck - p.hoodH * 0.3f}, {16, p.hoodH * 0.7f}, 4,
                            palette::kSootGrey),
             4);
  // Exhaust.
  const float exX = hoodStart + (nose - hoodStart) * 0.45f;
  // The centre lies half the pipe's length above the hood, so its foot stands on the hood's top
  // edge. Change 22 and 44 together, and likewise 18 and 36 for the second pipe.
  outlined(d->roundedRect({exX, hoodTop + 22}, {9, 44}, 3, palette::kMetal), 4);
  d->rect({exX, hoodTop + 44}, {11, 5}, palette::kSootGrey);
  if (model == kStrong) {
    outlined(d->roundedRect({exX + 16, hoodTop + 18}, {9, 36}, 3, palette::kMetal), 4);
  }
  // Cabin: frame, glass, light roof.
  const float cabL = rear.x - p.cabW * 0.5f + 10;
  const float cabR = cabL + p.cabW;
  const float cabB = deck - 8;
  // The cab's height counts from the hood's top rather than the cab's floor, so a taller hood
  // lifts the roof too.
  const float cabT = hoodTop + p.cabH;
  if (model == kNimble) {
    for (float x : {cabL + 5, cabR - 5})
      d->line({{x, cabB}, {x, cabT}}, 7, palette::kSootGrey);
    outlined(d->roundedRect({(cabL + cabR) * 0.5f, cabB + 18}, {34, 12}, 5, palette::kSootGrey), 3);
  } else {
    outlined(d->polygon({{cabL, cabB}, {cabR, cabB}, {cabR + 6, cabT}, {cabL, cabT}}, paint),
             kLine);
    outlined(d->polygon({{cabL + 9, hoodTop + 2},
                         {cabR - 7, hoodTop + 2},
                         {cabR - 2, cabT - 8},
                         {cabL + 9, cabT - 8}},
                        palette::kGlass),
             3.5f);
    d->line({{cabL + 18, cabT - 18}, {cabL + 30, hoodTop + 14}}, 5, Color::hex(0xE1F5FE));
  }
  // The 3 px shift centres the roof on the closed cab's top edge, whose front corner leans 6 px
  // forward.
  outlined(
      d->roundedRect({(cabL + cabR) * 0.5f + 3, cabT + 4}, {p.cabW + 22, 12}, 5, palette::kRoof),
      5);
  if (model == kBig)
    outlined(d->roundedRect({cabL + 12, cabT + 15}, {14, 10}, 4, Color::hex(0xFFA000)), 3);
  // Fender over the rear wheel, then the wheels.
  sideWheel(*d, rear, p.rear, rim);
  sideWheel(*d, front, p.front, rim);
  // The outline runs out along an arc from 160 to 20 degrees, 8 px beyond the wheel's radius, and
  // returns 1 px beyond it, leaving a 7 px band. The single point between the arcs dips 2 px
  // inside the radius and forms a small lip at the front end.
  std::vector<Vec2> fender;
  for (int i = 0; i <= 10; ++i) {
    const float a = hy::degToRad(160.0f - 140.0f * static_cast<float>(i) / 10);
    fender.push_back(rear + Vec2{std::cos(a), std::sin(a)} * (p.rear + 8));
  }
  fender.push_back(rear + Vec2{std::cos(hy::degToRad(20.0f)), std::sin(hy::degToRad(20.0f))} *
                              (p.rear - 2));
  for (int i = 10; i >= 0; --i) {
    const float a = hy::degToRad(160.0f - 140.0f * static_cast<float>(i) / 10);
    fender.push_back(rear + Vec2{std::cos(a), std::sin(a)} * (p.rear + 1));
  }
  outlined(d->polygon(fender, paint), 5);
  // Fit into the icon box.
  const hy::Rect b = d->bounds();
  // Only ever shrinks: a drawing 240 px wide gets 192 / 240 = 0.8, a small one keeps 1. The offset
  // is the scaled centre negated, so the picture's middle lands on the origin.
  const float k = std::min(1.0f, (kIconSize - 8) / std::max(b.size().x, b.size().y));
  auto fitted = std::make_shared<Drawing>();
  fitted->append(*d, b.center() * -k, 0, {k, k});
  return fitted;
}

// Alternates outer and inner corners every 36 degrees, starting with the tip at the top. A star's
// tip reaches higher than its feet reach down, so it is lowered by 5 % of the outer radius: at 92
// it spans about -79 to 87 instead of -74 to 92.
std::vector<Vec2> starPoints(float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = hy::degToRad(90.0f + 36.0f * static_cast<float>(i));
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({std::cos(a) * r, std::sin(a) * r - outer * 0.05f});
  }
  return pts;
}

Ptr drawLevelPreview(int mode) {
  // Built in metres (16 x 10.7 m of yard), then scaled to the button's pixels.
  const float k = kLevelPreviewSize.x / 16.0f;
  const Vec2 half = kLevelPreviewSize * (0.5f / k);
  Drawing yard;
  yard.roundedRect({}, half * 2, 0.8f, palette::kGrass);
  // Seeding from the mode gives each mode its own grass patches, the same on every run. All draws
  // share this one sequence, so adding or reordering one changes the patches after it.
  Rng rng(0x1E7E1 + static_cast<uint64_t>(mode));
  for (int i = 0; i < 5; ++i) {
    const Vec2 c{rng.range(-half.x, half.x) * 0.7f, rng.range(-half.y, half.y) * 0.7f};
    yard.polygon(blobPoints(c, rng.range(1.2f, 2.2f), 0.2f, rng, 20), palette::kGrassLight);
  }
  // The track's round ends stay just inside the frame.
  yard.append(
      *dirtTrack({{-half.x + 1.75f, -1.2f}, {-1, -1.5f}, {3, 0}, {half.x - 1.75f, 0.2f}}, 3));
  // The glow lies under the bay and shares its place, angle and scale; move both together.
  yard.append(*parkingGlow(), {5.2f, 0.2f}, -90, {0.62f, 0.62f});
  yard.append(*parkingBay(), {5.2f, 0.2f}, -90, {0.62f, 0.62f});
  yard.append(*tree(mode % 3, 1.5f), {-5.2f, 3.2f});
  yard.append(*fenceSegment(6), {1.5f, 4.5f});
  // Modes 1, 2 and 3 show models 2, 3 and 4.
  const TractorStyle style = TractorStyle::forModel(mode == 0 ? kStarter : mode + 1);
  if (mode == 0) {
    yard.append(*tractorPicture(style), {-1.5f, -1.3f}, -78);
  } else {
    const TrolleyKind kind =
        mode == 1 ? TrolleyKind::Animal : (mode == 2 ? TrolleyKind::Hay : TrolleyKind::Milk);
    // The trolley's and tractor's places are fixed numbers, not worked out from the style's
    // ring(), so new trolley measures mean checking here that the two still meet.
    yard.append(*trolleyPicture(TrolleyStyle::forKind(kind)), {-4.6f, -1.6f}, -92);
    yard.append(*tractorPicture(style), {0.1f, -1.1f}, -74);
  }
  if (mode == 1) {
    yard.append(*cow(0), {-1.5f, 3.3f}, 200);
    yard.append(*cow(2), {0.5f, 2.6f}, 150);
  } else if (mode == 2) {
    yard.append(*roundBale(), {-1.8f, 3.0f});
    yard.append(*roundBale(), {-0.4f, 3.2f});
  } else if (mode == 3) {
    yard.append(*cow(1), {-1.2f, 3.0f}, 120);
  }
  auto d = std::make_shared<Drawing>();
  d->roundedRect({6, -8}, kLevelPreviewSize, 18, kIconShadow);
  d->append(yard, {}, 0, {k, k});
  // A frame over the edge hides anything that leans out of the yard.
  auto frame = roundedBoxPoints({}, kLevelPreviewSize, 18);
  // line() leaves its ends open, as the lock's arch shows, so the first point is repeated to close
  // the frame.
  frame.push_back(frame.front());
  // Half of the 8 px falls on each side of the edge. That also covers the yard's corners, which
  // are squarer (0.8 m is 12 px) than the frame's 18 px ones and stick out about 2.5 px past its
  // centre line.
  d->line(frame, 8, palette::kGrassDark.shaded(0.7f));
  return d;
}

}  // namespace

std::shared_ptr<const Drawing> levelPreview(int mode) {
  static const Ptr previews[4] = {drawLevelPreview(0), drawLevelPreview(1), drawLevelPreview(2),
                                  drawLevelPreview(3)};
  // An unknown mode falls back to parking, so 9 gives picture 0; tractorIcon clamps instead, and 9
  // gives its last model.
  return previews[mode >= 0 && mode < 4 ? mode : 0];
}

std::shared_ptr<const Drawing> tractorIcon(int model) {
  static const Ptr icons[kTractorModelCount] = {drawTractorIcon(0), drawTractorIcon(1),
                                                drawTractorIcon(2), drawTractorIcon(3),
                                                drawTractorIcon(4)};
  return icons[std::clamp(model, 0, kTractorModelCount - 1)];
}

std::shared_ptr<const Drawing> starIcon(bool filled) {
  static const Ptr stars[2] = {[] {
                                 auto d = std::make_shared<Drawing>();
                                 outlined(d->polygon(starPoints(92, 42), palette::kEmptyStar), 9);
                                 d->polygon(starPoints(64, 28), palette::kEmptyStar.shaded(0.88f));
                                 return d;
                               }(),
                               [] {
                                 auto d = std::make_shared<Drawing>();
                                 auto shadow = starPoints(92, 42);
                                 for (Vec2& q : shadow)
                                   q += Vec2{5, -7};
                                 d->polygon(shadow, kIconShadow);
                                 d->polygon(starPoints(92, 42), palette::kGold).outline =
                                     palette::kGoldDark;
                                 // Relies on the gold star still being the last shape added; a
                                 // shape put in between would take this width instead.
                                 d->shapes.back().outlineWidth = 9;
                                 d->polygon(starPoints(64, 28), palette::kGoldLight);
                                 d->ellipse({-24, 30}, {14, 7}, Color::hex(0xFFF8E1, 220), 35);
                                 return d;
                               }()};
  return stars[filled ? 1 : 0];
}

std::shared_ptr<const Drawing> lockIcon() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    // Shackle as a thick arch, then the body with a keyhole.
    std::vector<Vec2> arch;
    // Goes from right (44, 10) over the top (0, 60) to left (-44, 10). The leg ends are then added
    // at the front and back to keep the points in drawing order; they stop at -10, hidden behind
    // the body, whose top is at 20.
    for (int i = 0; i <= 16; ++i) {
      const float a = hy::kPi * static_cast<float>(i) / 16;
      arch.push_back({std::cos(a) * 44, 10 + std::sin(a) * 50});
    }
    arch.insert(arch.begin(), Vec2{44, -10});
    arch.push_back({-44, -10});
    d->roundedRect({6, -42}, {150, 112}, 22, kIconShadow);
    // The wider dark stroke under the narrower light one leaves a 6 px edge on both sides.
    d->line(arch, 28, palette::kMetalDark);
    d->line(arch, 16, palette::kMetal);
    outlined(d->roundedRect({0, -36}, {150, 112}, 22, palette::kGold), 8);
    d->roundedRect({-10, -24}, {112, 70}, 16, palette::kGoldLight.withAlpha(160));
    d->circle({0, -26}, 16, palette::kGoldDark.shaded(0.6f));
    d->polygon({{-9, -30}, {9, -30}, {13, -66}, {-13, -66}}, palette::kGoldDark.shaded(0.6f));
    return d;
  }();
  return cached;
}

std::shared_ptr<const Drawing> coinIcon() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    d->circle({6, -8}, 88, kIconShadow);
    outlined(d->circle({0, 0}, 88, palette::kGold), 8);
    d->circle({0, 0}, 66, palette::kGoldDark);
    // Moved up and left by about 4.2 px inside a ring 4 px wider, this disc hides the dark edge at
    // the upper left and leaves about 8 px of it at the lower right, which makes the face look
    // sunken.
    d->circle({-3, 3}, 62, palette::kGold);
    // An embossed star in the middle, with a shine.
    d->polygon(starPoints(40, 17), palette::kGoldDark);
    d->polygon(starPoints(34, 14), palette::kGoldLight);
    d->ellipse({-42, 42}, {18, 9}, Color::hex(0xFFF8E1, 200), 45);
    return d;
  }();
  return cached;
}

std::shared_ptr<const Drawing> trophyIcon() {
  static const Ptr cached = [] {
    auto d = std::make_shared<Drawing>();
    const Color cup = palette::kGold;
    d->ellipse({6, -92}, {70, 8}, kIconShadow);
    // Handles behind the cup.
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vec2> handle;
      for (int i = 0; i <= 12; ++i) {
        const float a = hy::degToRad(-80.0f + 160.0f * static_cast<float>(i) / 12);
        // `side` mirrors the x coordinate only, so one formula serves both handles; they bulge out
        // to 78 px.
        handle.push_back({side * (48 + std::cos(a) * 30), 40 + std::sin(a) * 30});
      }
      d->line(handle, 20, palette::kGoldDark);
      d->line(handle, 10, cup);
    }
    // Base, stem, bowl, rim and a shine.
    outlined(d->roundedRect({0, -78}, {110, 24}, 8, Color::hex(0x8D6E63)), 7);
    outlined(d->roundedRect({0, -56}, {70, 20}, 6, cup), 7);
    // The stem spans -50 to -10, overlapping the collar below (top at -46) and the bowl above
    // (bottom at -12), so no gap shows.
    outlined(d->rect({0, -30}, {22, 40}, cup), 7);
    // The top edge runs left to right, so the curve must come back from right to left through (0,
    // -12); the other way round the outline would cross itself.
    std::vector<Vec2> bowl = {{-60, 80}, {60, 80}};
    for (int i = 0; i <= 12; ++i) {
      const float a = hy::degToRad(-180.0f * static_cast<float>(i) / 12);
      bowl.push_back({std::cos(a) * 60, 40 + std::sin(a) * 52});
    }
    outlined(d->polygon(bowl, cup), 8);
    d->ellipse({-26, 42}, {10, 26}, palette::kGoldLight, 0);
    d->polygon(starPoints(20, 8), palette::kGoldDark);
    return d;
  }();
  return cached;
}

}  // namespace content::art
