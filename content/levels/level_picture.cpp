// The level cards' yard maps: each level record drawn once as a flat, bold top-down picture.
#include "content/levels/level_picture.h"

#include <algorithm>
#include <utility>

#include "content/art/art_style.h"
#include "content/art/ground_art.h"
#include "content/art/palette.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/ui_art.h"
#include "content/levels/level_yard.h"
#include "engine/render/color.h"

namespace content::levels {
namespace {

using hy::Color;
using hy::Drawing;
using hy::Rect;
using hy::Vec2;

/// Grass shown past the outer fence, metres.
constexpr float kMargin = 1.5f;
/// Small things (animals, bales, vehicles) are drawn this much bigger than they are: at true
/// size a cow would be a pixel or two on a card. The bay grows less, so it still shows its shape.
constexpr float kSymbolScale = 2.0f;
constexpr float kBayScale = 1.6f;
/// Outlines and fence lines, metres: about 2 px on a 720 p phone's card.
constexpr float kOutline = 0.55f;
constexpr float kFenceWidth = 1.4f;
// From here on sizes are in reference pixels, as the frame and its shadow are drawn after the yard
// has been scaled; drawGround divides the radius back into metres.
constexpr float kFrameWidth = 8;
constexpr float kCornerRadius = 14;
const Color kPictureShadow = Color::hex(0x1B2A33, 60);

// The yard's 70 by 44 m plus the margin on each side: 73 by 47 m, still centred on the origin.
Rect pictureArea() {
  const Rect yard = yardBounds();
  return {yard.min - Vec2{kMargin, kMargin}, yard.max + Vec2{kMargin, kMargin}};
}

// Width alone sets the scale and the height follows from the area's proportions, so a metre is as
// long up as across. levelPicture and levelPicturePoint both use it, which keeps a mapped point on
// the spot where it is drawn.
float pixelsPerMetre() {
  return art::kLevelPreviewSize.x / pictureArea().size().x;
}

hy::Shape& edged(hy::Shape& s, Color outline, float width = kOutline) {
  s.outline = outline;
  s.outlineWidth = width;
  return s;
}

/// The part of the segment a-b inside `box` (Liang-Barsky); false when none is.
bool clipSegment(Vec2& a, Vec2& b, const Rect& box) {
  const Vec2 d = b - a;
  float t0 = 0;
  float t1 = 1;
  // For each side of the box, p is how fast the segment heads out through it and q how far inside
  // it a lies. Negative p means the segment is coming in, so its crossing can only raise t0;
  // positive p means it is going out and can only lower t1. A track from (-62, 2.25) to (20, 2.25)
  // against a left side at -36.5 has p = -82 and q = -25.5, so it enters at t = 0.31.
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - box.min.x, box.max.x - a.x, a.y - box.min.y, box.max.y - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: there is no crossing to divide for, and the segment is either wholly
    // beyond it or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // Both ends are worked out from the old a, so a is overwritten last.
  const Vec2 from = a + d * t0;
  b = a + d * t1;
  a = from;
  return true;
}

/// The runs of `path` inside `box`.
std::vector<std::vector<Vec2>> clipPath(const std::vector<Vec2>& path, const Rect& box) {
  std::vector<std::vector<Vec2>> runs;
  bool open = false;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    Vec2 a = path[i];
    Vec2 b = path[i + 1];
    if (!clipSegment(a, b, box)) {
      open = false;
      continue;
    }
    if (!open) runs.push_back({a});
    runs.back().push_back(b);
    // The run stays open only when the clipped end equals the path's own point exactly. After a
    // cut end the next visible segment starts a run of its own, so no line is drawn across the
    // part outside.
    open = b == path[i + 1];
  }
  return runs;
}

void drawGround(Drawing& d, YardLook look) {
  const Rect area = pictureArea();
  const Rect yard = yardBounds();
  const Color base = art::groundBase(groundLookOf(look));
  // Rounded as the card's frame, so no corner pokes out past it.
  d.roundedRect(area.center(), area.size(), kCornerRadius / pixelsPerMetre(), base.shaded(0.84f));
  d.rect(yard.center(), yard.size(), base);
  // Tracks reach well past the fence, as far as x = -62, so they are cut to the picture first. The
  // edge colour is 0.8 m wider and goes under the dirt, leaving 0.4 m showing on each side.
  const YardTrack& track = yardTrack(look);
  for (const std::vector<Vec2>& run : clipPath(track.points, area)) {
    d.line(run, track.width + 0.8f, palette::kDirtEdge);
    d.line(run, track.width, palette::kDirt);
  }
}

void drawWater(Drawing& d, const WaterDef& w) {
  const Vec2 radii{w.w * 0.5f, w.h * 0.5f};
  d.ellipse({w.x, w.y}, radii + Vec2{0.7f, 0.7f}, palette::kWaterRim);
  d.ellipse({w.x, w.y}, radii, palette::kWater);
  d.ellipse({w.x, w.y}, radii * 0.55f, palette::kWaterDeep);
}

void drawBay(Drawing& d, const LevelDef& level) {
  const SpotDef& spot = level.spot;
  const Vec2 at{spot.pose.x, spot.pose.y};
  const Vec2 size = baySize(level) * kBayScale;
  d.roundedRect(at, size + Vec2{1.6f, 1.6f}, 1.2f, palette::kSpotGlow.withAlpha(110),
                spot.pose.angle);
  edged(d.rect(at, size, palette::kSpotGlow, spot.pose.angle), palette::kPaint);
}

// A wide dark line under a narrower light one: 1.95 m under 1.18 m leaves a dark border of about
// 0.39 m on each side. The points are moved only into the second call because the first still
// needs them.
void drawFenceLine(Drawing& d, std::vector<Vec2> points) {
  d.line(points, kFenceWidth + kOutline, palette::kWoodDark);
  d.line(std::move(points), kFenceWidth - kOutline * 0.4f, palette::kWood);
}

void drawProp(Drawing& d, const PropDef& p) {
  const Vec2 at{p.pose.x, p.pose.y};
  switch (p.kind) {
    case PropKind::Fence: {
      const Vec2 half = hy::rotated({p.length * 0.5f, 0}, p.pose.angle);
      drawFenceLine(d, {at - half, at + half});
      return;
    }
    case PropKind::RoundBale:
      edged(d.circle(at, 0.6f * kSymbolScale, palette::kHay), palette::kHayDark);
      return;
    case PropKind::SquareBale:
      edged(d.rect(at, Vec2{1.2f, 2.4f} * kSymbolScale, palette::kHay, p.pose.angle),
            palette::kHayDark);
      return;
    case PropKind::Barn: {
      edged(d.rect(at, p.size, palette::kBarnRed, p.pose.angle), palette::kBarnRed.shaded(0.6f));
      const Vec2 ridge = hy::rotated({0, p.size.y * 0.5f - 0.6f}, p.pose.angle);
      d.line({at - ridge, at + ridge}, 0.7f, palette::kTrim);
      return;
    }
    case PropKind::Shed: {
      edged(d.rect(at, p.size, palette::kMetalDark, p.pose.angle),
            palette::kMetalDark.shaded(0.6f));
      const Vec2 ridge = hy::rotated({0, p.size.y * 0.5f - 0.6f}, p.pose.angle);
      d.line({at - ridge, at + ridge}, 0.7f, palette::kMetal);
      return;
    }
    case PropKind::Silo:
      edged(d.circle(at, art::kSiloRadius, palette::kMetal), palette::kMetalDark);
      d.circle(at, art::kSiloRadius * 0.3f, palette::kTrim);
      return;
    case PropKind::Machine: {
      const int variant = p.variant.value_or(0);
      const Color paint = variant == 0   ? Color::hex(0x78909C)
                          : variant == 1 ? palette::kWoodDark
                                         : Color::hex(0x2E7D32);
      edged(d.rect(at, art::parkedMachineSize(variant), paint, p.pose.angle), paint.shaded(0.6f));
      return;
    }
    case PropKind::Tree:
      return;  // drawn over everything on the ground, as their canopies are in play
  }
}

void drawTree(Drawing& d, const PropDef& p) {
  const Vec2 at{p.pose.x, p.pose.y};
  edged(d.circle(at, 2.8f, palette::kLeaf), palette::kLeafDark);
  d.circle(at + Vec2{-0.7f, 0.7f}, 1.3f, palette::kLeafLight);
}

Color trolleyColour(TrolleyKind kind) {
  switch (kind) {
    case TrolleyKind::Animal:
      return palette::kWood;
    case TrolleyKind::Milk:
      return palette::kMetal;
    case TrolleyKind::Hay:
      break;
  }
  return palette::kHay;
}

void drawTrolley(Drawing& d, const TrolleyDef& t) {
  const Vec2 at{t.pose.x, t.pose.y};
  const float a = t.pose.angle;
  const float k = kSymbolScale;
  // The drawbar starts at the centre and goes down first, so the body hides all but its end: the
  // tip is 6 m out at symbol scale and a hay body reaches 5 m, leaving 1 m in view.
  const Vec2 tip = at + hy::rotated({0, 3.0f * k}, a);
  d.line({at, tip}, 0.5f * k, palette::kMetalDark);
  const Color body = trolleyColour(t.kind);
  const Vec2 size = t.kind == TrolleyKind::Hay    ? Vec2{2.4f, 5.0f}
                    : t.kind == TrolleyKind::Milk ? Vec2{2.3f, 4.2f}
                                                  : Vec2{2.2f, 3.5f};
  if (t.kind == TrolleyKind::Milk) {  // the tank's rounded ends
    edged(d.roundedRect(at, size * k, size.x * k * 0.45f, body, a), body.shaded(0.6f));
    return;
  }
  edged(d.rect(at, size * k, body, a), body.shaded(0.6f));
}

void drawTractor(Drawing& d, const Pose& pose) {
  const Vec2 at{pose.x, pose.y};
  const float a = pose.angle;
  const float k = kSymbolScale;
  // Offsets are scaled before they are turned, so the parts keep their places relative to each
  // other at symbol scale. The wheels are drawn before the body, which covers their inner edges.
  auto part = [&](Vec2 local, Vec2 size, Color fill) -> hy::Shape& {
    return d.rect(at + hy::rotated(local * k, a), size * k, fill, a);
  };
  for (float side : {-1.0f, 1.0f}) {
    part({side * 1.05f, -0.9f}, {0.75f, 1.6f}, palette::kTyre);
    part({side * 0.85f, 1.3f}, {0.5f, 0.9f}, palette::kTyre);
  }
  edged(part({0, 0.2f}, {1.5f, 3.8f}, palette::kTractorRed), palette::kTractorRed.shaded(0.55f));
  part({0, -0.7f}, {1.3f, 1.3f}, palette::kRoof);
}

void drawAnimal(Drawing& d, const AnimalDef& a) {
  const Vec2 at{a.pose.x, a.pose.y};
  if (a.kind == AnimalKind::Cow) {
    edged(d.ellipse(at, Vec2{0.45f, 1.0f} * kSymbolScale, palette::kCowWhite, a.pose.angle),
          palette::kCowPatch, kOutline * 0.8f);
    return;
  }
  edged(d.circle(at, 0.5f * kSymbolScale, palette::kWool), palette::kSheepFace, kOutline * 0.8f);
}

}  // namespace

// This must stay the same mapping as the append in levelPicture: the area's centre goes to the
// picture's origin, and metres are multiplied by the scale.
hy::Vec2 levelPicturePoint(hy::Vec2 yardPoint) {
  return (yardPoint - pictureArea().center()) * pixelsPerMetre();
}

// The calls run from the bottom layer up, since later shapes cover earlier ones. Trees need a
// second pass over the props at the end, because drawProp leaves them out.
std::shared_ptr<const hy::Drawing> levelPicture(const LevelDef& level, YardLook look) {
  Drawing yard;
  drawGround(yard, look);
  for (const WaterDef& w : level.water)
    drawWater(yard, w);
  // guideLine gives a single point when only the route's last waypoint is backed to, and a line
  // needs two.
  if (const std::vector<Vec2> guide = guideLine(level); guide.size() >= 2)
    yard.line(guide, 0.9f, palette::kMarker);
  drawBay(yard, level);
  const Rect fence = yardBounds();
  drawFenceLine(yard, {{fence.min.x, fence.min.y},
                       {fence.max.x, fence.min.y},
                       {fence.max.x, fence.max.y},
                       {fence.min.x, fence.max.y},
                       {fence.min.x, fence.min.y}});
  for (const PropDef& p : level.props)
    drawProp(yard, p);
  for (const TrolleyDef& t : level.trolleys)
    drawTrolley(yard, t);
  drawTractor(yard, level.tractor);
  for (const AnimalDef& a : level.animals)
    drawAnimal(yard, a);
  for (const PropDef& p : level.props) {
    if (p.kind == PropKind::Tree) drawTree(yard, p);
  }

  // Pixels from here: the yard scaled onto the card, over a shadow and under a frame.
  const float k = pixelsPerMetre();
  const Vec2 size = pictureArea().size() * k;
  auto d = std::make_shared<Drawing>();
  d->roundedRect({6, -8}, size, kCornerRadius, kPictureShadow);
  d->append(yard, pictureArea().center() * -k, 0, {k, k});
  std::vector<Vec2> frame = art::roundedBoxPoints({}, size, kCornerRadius);
  frame.push_back(frame.front());
  d->line(std::move(frame), kFrameWidth, palette::kGrassDark.shaded(0.7f));
  return d;
}

std::vector<std::shared_ptr<const hy::Drawing>> levelCardPictures(int mode) {
  std::vector<std::shared_ptr<const hy::Drawing>> pictures;
  const LoadResult file = shippedMode(mode);
  // A file with some other number of levels is treated like one that failed to load, so callers
  // get kLevelsPerMode pictures either way.
  if (file.mode && file.mode->levels.size() == static_cast<size_t>(kLevelsPerMode)) {
    for (const LevelDef& level : file.mode->levels)
      pictures.push_back(levelPicture(level, file.mode->look));
    return pictures;
  }
  pictures.assign(kLevelsPerMode, art::levelPreview(mode));
  return pictures;
}

}  // namespace content::levels
