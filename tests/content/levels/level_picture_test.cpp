// The level cards' yard maps: drawn where the yard has its things, north up, for every level of
// every shipped mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/palette.h"
#include "content/levels/level_file.h"
#include "content/levels/level_picture.h"
#include "engine/core/log.h"
#include "engine/render/affine.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_renderer.h"

namespace content::levels {
namespace {

using hy::Vec2;

/// A level's map drawn at its reference size, and where a yard point lands on it.
struct DrawnMap {
  explicit DrawnMap(const LevelDef& level, YardLook look = YardLook::Farm)
      : picture(levelPicture(level, look)) {
    const hy::Rect b = picture->bounds();
    origin = Vec2{1, 1} - b.min;
    hy::OffscreenRenderer out(static_cast<int>(b.size().x) + 2, static_cast<int>(b.size().y) + 2);
    hy::DrawList list;
    list.addDrawing(*picture, hy::Affine{1, 0, 0, 1, origin.x, origin.y}, 0);
    pixels = out.render(list, hy::Color::hex(0xFFFFFF));
  }
  hy::Color at(Vec2 yardPoint) const {
    const Vec2 p = levelPicturePoint(yardPoint) + origin;
    return pixels.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  std::shared_ptr<const hy::Drawing> picture;
  Vec2 origin;
  hy::Bitmap pixels;
};

bool sameRgb(hy::Color x, hy::Color y) {
  return x.r == y.r && x.g == y.g && x.b == y.b;
}

TEST(LevelPictureTest, TheBayAndThePondsAreDrawnWhereTheyLie) {
  // A yard of nothing but a bay in the north east and a pond in the south west: a map drawn
  // upside down or mirrored shows grass where they are.
  LevelDef made;
  made.spot.pose = {20, 10, 0};
  made.water.push_back({-20, -10, 8, 6});
  std::vector<std::pair<std::string, LevelDef>> levels = {{"made", made}};
  for (int m = 0; m < kModeCount; ++m) {
    const LoadResult r = shippedMode(m);
    if (!r.mode) continue;
    for (const LevelDef& level : r.mode->levels)
      levels.push_back({hy::cat("mode ", m, " level ", level.level), level});
  }
  for (const auto& [name, level] : levels) {
    SCOPED_TRACE(name);
    const DrawnMap map(level);
    ASSERT_FALSE(map.pixels.empty());
    const Vec2 bay{level.spot.pose.x, level.spot.pose.y};
    EXPECT_TRUE(sameRgb(map.at(bay), palette::kSpotGlow)) << "the bay shows, not covered";
    for (const WaterDef& w : level.water)
      EXPECT_TRUE(sameRgb(map.at({w.x, w.y}), palette::kWaterDeep)) << "pond at " << w.x;
  }
  // North up, east right, as the level is seen in play.
  EXPECT_GT(levelPicturePoint({20, 10}).x, 0);
  EXPECT_GT(levelPicturePoint({20, 10}).y, 0);
  const DrawnMap map(made);
  for (Vec2 elsewhere : {Vec2{20, -10}, Vec2{-20, 10}})
    EXPECT_TRUE(sameRgb(map.at(elsewhere), palette::kGrass)) << elsewhere.x << ", " << elsewhere.y;
}

TEST(LevelPictureTest, EachLookTintsTheGroundAndAGuideLineShows) {
  // A bay backed into along a guide line from the south east; the same yard on each look.
  LevelDef made;
  made.spot.pose = {0, 10, 0};
  made.spot.guide = true;
  made.route = {{20, -10}, {12, -6, true}, {4, -2, true}, {0, 10, true}};
  std::vector<hy::Color> grounds;
  for (YardLook look : {YardLook::Farm, YardLook::Pasture, YardLook::Stackyard, YardLook::Dairy}) {
    SCOPED_TRACE(static_cast<int>(look));
    const DrawnMap map(made, look);
    const hy::Color ground = map.at({-20, 12});
    for (const hy::Color& other : grounds)
      EXPECT_FALSE(sameRgb(ground, other)) << "two looks share a ground";
    grounds.push_back(ground);
    EXPECT_TRUE(sameRgb(map.at({8, -4}), palette::kMarker)) << "the guide line on the way in";
    EXPECT_TRUE(sameRgb(map.at({20, -12}), ground)) << "not before the backing starts";
  }
}

}  // namespace
}  // namespace content::levels
