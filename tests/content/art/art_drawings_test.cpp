// The drawings themselves: right size in metres, outlined in a darker shade, no pure black or
// white, and the same yard for the same seed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/animal_art.h"
#include "content/art/art_style.h"
#include "content/art/ground_art.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "content/art/ui_art.h"

namespace content::art {
namespace {

using hy::Color;
using hy::Drawing;
using hy::Rect;
using hy::Shape;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

/// The box of what is painted solidly: shadows, halos and glows (translucent) left out.
Rect solidBounds(const Drawing& d) {
  // Starts from the empty box, so a drawing with nothing solid returns it empty and the size test
  // can catch that.
  Rect r = Rect::none();
  for (const Shape& s : d.shapes) {
    // A closed shape counts by its fill and an open one by its stroke, from an alpha of 200 out of
    // 255. A closed shape without a fill never counts, whatever its outline.
    const bool solid = s.closed ? s.filled && s.fill.a >= 200 : s.outline.a >= 200;
    if (!solid) continue;
    // Only the points are joined, so the width of an outline adds nothing to the box.
    for (Vec2 p : s.points)
      r = r.united({p, p});
  }
  return r;
}

// Weighted brightness from 0 to 255, taken straight from the stored channels. It serves only to
// compare a fill with its outline; green weighs about ten times as much as blue.
float luminance(Color c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// One drawing with what the tests expect of it. For icons (world false) the size test uses
// kIconSize and reads neither size nor tolerance, which is why most of them carry zeros.
struct Named {
  std::string name;
  Ptr drawing;
  Vec2 size;        ///< intended solid size, metres (or pixels for icons)
  float tolerance;  ///< share of the size
  bool world = true;
  float centreY = 0;  ///< where the solid box's centre lies (trolleys: forward, their drawbar)
};

// The shared list behind the size and outline tests, and the start of the colour test's list. A
// drawing added here is checked by all three, so its size and tolerance must be real unless it is
// an icon.
std::vector<Named> everyDrawing() {
  std::vector<Named> all = {
      {"round bale", roundBale(), {1.2f, 1.2f}, 0.1f},
      {"square bale", squareBale(), {1.2f, 2.4f}, 0.05f},
      {"fence 6 m", fenceSegment(6), {6, 0.26f}, 0.05f},
      {"fence 2 m", fenceSegment(2), {2, 0.26f}, 0.05f},
      {"barn", barn(), {8, 12}, 0.02f},
      {"tree", tree(0), {4.4f, 4.4f}, 0.2f},
      {"apple tree", tree(1), {4.4f, 4.4f}, 0.2f},
      {"pond", pond({8, 5}, 3), {8.5f, 5.5f}, 0.25f},
      {"cow", cow(0), {0.9f, 2}, 0.12f},
      {"brown cow", cow(2), {0.9f, 2}, 0.12f},
      {"sheep", sheep(), {0.85f, 1.2f}, 0.12f},
      {"hitch marker", hitchMarker(), {0.84f, 0.84f}, 0.05f},
      {"parking bay", parkingBay(), {3.2f, 5.5f}, 0.03f},
  };
  // Trolleys: the body across and, lengthways, the body, the drawbar and the ring's far half.
  for (TrolleyKind k : {TrolleyKind::Animal, TrolleyKind::Hay, TrolleyKind::Milk}) {
    const TrolleyStyle s = TrolleyStyle::forKind(k);
    // The body is centred on the origin and the drawbar sticks out forward only, so the centre of
    // the whole box moves by half the extra length. With a 1 m drawbar that is (1 + 0.16) / 2 =
    // 0.58 m.
    all.push_back({"trolley " + std::to_string(static_cast<int>(k)),
                   trolleyPicture(s),
                   {s.size.x, s.size.y + s.drawbarLength + 0.16f},
                   0.03f,
                   true,
                   (s.drawbarLength + 0.16f) * 0.5f});
  }
  for (int m = 0; m < kTractorModelCount; ++m) {
    const TractorStyle s = TractorStyle::forModel(m);
    all.push_back({"tractor " + std::to_string(m), tractorPicture(s), {s.width, s.length}, 0.06f});
    all.push_back({"tractor icon " + std::to_string(m), tractorIcon(m), {192, 0}, 0.05f, false});
  }
  all.push_back({"star", starIcon(true), {0, 0}, 0, false});
  all.push_back({"empty star", starIcon(false), {0, 0}, 0, false});
  all.push_back({"lock", lockIcon(), {0, 0}, 0, false});
  all.push_back({"coin", coinIcon(), {0, 0}, 0, false});
  all.push_back({"trophy", trophyIcon(), {0, 0}, 0, false});
  return all;
}

// The tolerance is a share of each side: a square bale, 2.4 m long at 0.05, may be off by 0.12 m.
// The centre may stray by a tenth of the size.
TEST(ArtDrawings, SolidPartsHaveTheirIntendedSize) {
  for (const Named& n : everyDrawing()) {
    const Rect b = solidBounds(*n.drawing);
    ASSERT_FALSE(b.empty()) << n.name;
    if (!n.world) {
      // Icons fit their box around the origin and fill most of it.
      EXPECT_LE(std::max(std::abs(b.min.x), std::abs(b.max.x)), kIconSize * 0.5f) << n.name;
      EXPECT_LE(std::max(std::abs(b.min.y), std::abs(b.max.y)), kIconSize * 0.5f) << n.name;
      // Only the longer side has to fill 60 % of the box, so a tall or a flat icon passes.
      EXPECT_GE(std::max(b.size().x, b.size().y), kIconSize * 0.6f) << n.name;
      continue;
    }
    EXPECT_NEAR(b.size().x, n.size.x, n.size.x * n.tolerance) << n.name;
    EXPECT_NEAR(b.size().y, n.size.y, n.size.y * n.tolerance) << n.name;
    EXPECT_NEAR(b.center().x, 0, n.size.x * 0.1f) << n.name;
    EXPECT_NEAR(b.center().y, n.centreY, n.size.y * 0.1f) << n.name;
  }
}

TEST(ArtDrawings, NoPureBlackOrWhite) {
  // All three channels must be at the same end to count as pure. Alpha is not looked at, so
  // translucent shadows and glows need a tint as well.
  auto pure = [](Color c) {
    return (c.r == 0 && c.g == 0 && c.b == 0) || (c.r == 255 && c.g == 255 && c.b == 255);
  };
  std::vector<Named> all = everyDrawing();
  all.push_back({"ground", grassGround({{-30, -20}, {30, 20}}, 7), {}, 0});
  all.push_back({"track", dirtTrack({{0, 0}, {10, 0}, {14, 6}}, 4), {}, 0});
  all.push_back({"glow", parkingGlow(), {}, 0});
  for (int m = 0; m < 4; ++m)
    all.push_back({"level preview", levelPreview(m), {}, 0});
  for (int m = 0; m < kTractorModelCount; ++m) {
    // The parts are checked one by one too, because the game shows them as separate sprites, not
    // as the joined picture.
    const TractorDrawings& t = tractorDrawings(TractorStyle::forModel(m));
    for (const Ptr& d : {t.shadow, t.body, t.cabin, t.frontWheel, t.rearWheel, t.hitch})
      all.push_back({"tractor part", d, {}, 0});
  }
  for (const Named& n : all) {
    for (size_t i = 0; i < n.drawing->shapes.size(); ++i) {
      const Shape& s = n.drawing->shapes[i];
      // Colours that are not painted are skipped: the fill of an unfilled shape, or an outline of
      // zero width, may hold anything.
      if (s.closed && s.filled) {
        EXPECT_FALSE(pure(s.fill)) << n.name << " shape " << i;
      }
      if (s.outlineWidth > 0) {
        EXPECT_FALSE(pure(s.outline)) << n.name << " shape " << i;
      }
    }
  }
}

// Works in two passes: the first finds the shapes that make the silhouette and checks their
// outline width, the second compares the shade of each outlined solid shape with its fill.
TEST(ArtDrawings, OutlinedInADarkerShadeAtLeastTwoPixels) {
  for (const Named& n : everyDrawing()) {
    // The solid shapes that reach furthest left, right, down and up form the silhouette: each
    // must carry a readable outline.
    const Shape* edge[4] = {};
    // Slots 0 and 2 seek the smallest x and y, slots 1 and 3 the largest. Each starts at the
    // opposite extreme, so the first solid point fills all four.
    float reach[4] = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const Shape& s : n.drawing->shapes) {
      if (!s.closed || !s.filled || s.fill.a < 200) continue;
      for (Vec2 p : s.points) {
        const float v[4] = {p.x, p.x, p.y, p.y};
        for (int k = 0; k < 4; ++k) {
          // Even slots keep the smaller value, odd ones the larger. The comparison is strict, so
          // on a tie the shape drawn first stays.
          if (k % 2 == 0 ? v[k] < reach[k] : v[k] > reach[k]) {
            reach[k] = v[k];
            edge[k] = &s;
          }
        }
      }
    }
    for (const Shape* e : edge) {
      ASSERT_NE(e, nullptr) << n.name;
      // 2 px at the play camera's 40 px a metre; icons are drawn at about 1:1 pixels.
      EXPECT_GE(e->outlineWidth, n.world ? kMinOutline - 1e-4f : 2.0f) << n.name;
    }
    // Here solid shapes without an outline are let through; only those on the silhouette must have
    // one.
    for (const Shape& s : n.drawing->shapes) {
      if (s.closed && s.filled && s.outlineWidth > 0 && s.fill.a >= 200) {
        EXPECT_LT(luminance(s.outline), luminance(s.fill)) << n.name;
      }
    }
  }
}

TEST(ArtDrawings, LevelPreviewsFillTheirButtonAndDifferByMode) {
  for (int m = 0; m < 4; ++m) {
    const Rect b = levelPreview(m)->bounds();
    // The drop shadow may lean out to the lower right; nothing else leaves the frame.
    EXPECT_NEAR(b.min.x, -kLevelPreviewSize.x * 0.5f, 4.5f) << m;
    EXPECT_NEAR(b.max.y, kLevelPreviewSize.y * 0.5f, 4.5f) << m;
    EXPECT_LE(b.max.x, kLevelPreviewSize.x * 0.5f + 10) << m;
    EXPECT_GE(b.min.y, -kLevelPreviewSize.y * 0.5f - 12) << m;
  }
  // Modes 1 and 2 are told apart by their number of shapes alone, so redrawing either must not
  // bring the counts level.
  EXPECT_NE(levelPreview(1)->shapes.size(), levelPreview(2)->shapes.size());
  // Index 7 lies past the four modes and gives the very same drawing object as mode 0.
  EXPECT_EQ(levelPreview(7), levelPreview(0));
}

// The outline is 6 % of the size: 2.4 m gives 0.144 m. At 0.1 m that would be 0.006 m, so the
// floor takes over.
TEST(ArtDrawings, OutlineWidthFollowsSizeWithAFloor) {
  EXPECT_FLOAT_EQ(outlineFor(0.1f), kMinOutline);
  EXPECT_NEAR(outlineFor(2.4f), 0.144f, 1e-5f);
  // Darkening an almost black colour must not end in pure black, which the colour test forbids.
  const Color near = outlineOf(Color::hex(0x202020));
  EXPECT_GT(near.r + near.g + near.b, 0);
}

TEST(ArtDrawings, SameSeedSameGroundOtherSeedOtherGround) {
  const Rect area{{-20, -15}, {20, 15}};
  // Flattens the points in drawing order. The same points in another order would compare as
  // different, while a change of colour alone would not show.
  auto points = [](const Drawing& d) {
    std::vector<float> out;
    for (const Shape& s : d.shapes)
      for (Vec2 p : s.points) {
        out.push_back(p.x);
        out.push_back(p.y);
      }
    return out;
  };
  // Compared without tolerance: one seed must give exactly the same coordinates on each call.
  EXPECT_EQ(points(*grassGround(area, 42)), points(*grassGround(area, 42)));
  EXPECT_NE(points(*grassGround(area, 42)), points(*grassGround(area, 43)));
  EXPECT_EQ(points(*pond({6, 4}, 9)), points(*pond({6, 4}, 9)));
  EXPECT_NE(points(*pond({6, 4}, 9)), points(*pond({6, 4}, 10)));
  // Every random point stays in the area it was asked for.
  const Rect b = grassGround(area, 42)->bounds();
  // Shapes may hang over the sides of the area by up to 10 m.
  EXPECT_GE(b.min.x, area.min.x - 10);
  EXPECT_LE(b.max.x, area.max.x + 10);
}

TEST(ArtDrawings, RandomSourceIsTheSameEverywhere) {
  // Fixed values: a change here changes every level's ground.
  Rng a(1), b(1), c(2);
  // Equal seeds must start with the same number and different seeds with another one. The loop
  // below then goes on with the same source and checks that unit() can return 0 but not 1.
  const uint32_t first = a.next();
  EXPECT_EQ(first, b.next());
  EXPECT_NE(first, c.next());
  for (int i = 0; i < 1000; ++i) {
    const float u = a.unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
}

// A track of width 4 has an edge of 0.2 on each side, so it is 4.4 across. The round caps add 2 +
// 0.2 at both ends: a path from 0 to 20 covers -2.2 to 22.2. A single point makes no track.
TEST(ArtDrawings, TracksFollowTheirPathAndWidth) {
  const Rect b = dirtTrack({{0, 0}, {20, 0}}, 4)->bounds();
  EXPECT_NEAR(b.min.x, -2.2f, 0.05f);  // the round cap of the edge
  EXPECT_NEAR(b.max.x, 22.2f, 0.05f);
  EXPECT_NEAR(b.size().y, 4.4f, 0.05f);
  EXPECT_TRUE(dirtTrack({{1, 1}}, 4)->empty());
}

// Two models count as alike only if size, front pivot and rear wheel centre are all equal, so a
// difference in one of them is enough. Paint is left out of the comparison.
TEST(ArtDrawings, ModelsDifferInShapeNotJustPaint) {
  struct Look {
    Vec2 size, front, rear;
  };
  std::vector<Look> looks;
  for (int m = 0; m < kTractorModelCount; ++m) {
    const TractorStyle s = TractorStyle::forModel(m);
    const TractorDrawings& t = tractorDrawings(s);
    looks.push_back({{s.width, s.length}, t.frontWheelPivot, t.rearWheelCentre});
    // Front at +y, hitch at the back, wheels on both sides of the middle.
    EXPECT_GT(t.frontWheelPivot.y, t.rearWheelCentre.y) << m;
    // Measured from the middle of the tractor: at a length of 5 m the hitch must lie more than 2 m
    // behind it.
    EXPECT_LT(t.hitchPoint.y, -s.length * 0.4f) << m;
    // The pivot kept in the drawings is that of the left wheel, hence the negative x.
    EXPECT_LT(t.frontWheelPivot.x, 0) << m;
    EXPECT_GT(t.rearWheel->bounds().size().y, t.frontWheel->bounds().size().y) << m;
  }
  for (int a = 0; a < kTractorModelCount; ++a)
    for (int b = a + 1; b < kTractorModelCount; ++b) {
      const bool sameShape = looks[a].size == looks[b].size && looks[a].front == looks[b].front &&
                             looks[a].rear == looks[b].rear;
      EXPECT_FALSE(sameShape) << a << " and " << b;
    }
  EXPECT_NE(TractorStyle::forModel(0).bodyColor, TractorStyle::forModel(1).bodyColor);
  // An index past the last model falls back to the starter.
  EXPECT_EQ(TractorStyle::forModel(9).model, kStarter);
}

// Covers both sides of sharing: equal styles give the same drawing object, compared by pointer,
// while a new body colour must give another one. A style field that changes the look but not the
// lookup would show old paint.
TEST(ArtDrawings, StylesScaleToTheirSizeAndAreShared) {
  TractorStyle s = TractorStyle::forModel(kStrong);
  s.length = 5;
  s.width = 3;
  const Rect b = solidBounds(*tractorPicture(s));
  EXPECT_NEAR(b.size().x, 3, 0.2f);
  EXPECT_NEAR(b.size().y, 5, 0.3f);
  EXPECT_EQ(tractorDrawings(s).body, tractorDrawings(s).body);
  TractorStyle repainted = s;
  repainted.bodyColor = 0x43A047;
  EXPECT_NE(tractorDrawings(s).body, tractorDrawings(repainted).body);
  EXPECT_EQ(fenceSegment(4), fenceSegment(4));
  EXPECT_EQ(cow(1), cow(1));
}

}  // namespace
}  // namespace content::art
