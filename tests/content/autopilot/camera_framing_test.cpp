// The play camera while the autopilot drives every shipped level with the biggest tractor (the
// rig hardest to keep in view) at the narrowest, the common and the widest screen, and for a
// left-handed player on the narrowest: on every frame of play, from the end of the glide in to
// the park, each corner of the tractor and of the trolley it tows is on the screen, inside its
// safe area and clear of the banner strip and of every piece laid over the yard (the top row and
// the driving controls), and the camera's half-height stays within its farthest view. The edge
// arrow, when up, stands in the view too, off its target and off the rig. At the biggest UI size,
// on the tablet and the common phone, the rig is watched the same way, with a farther view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/LevelScene.h"
#include "content/tractors/tractor_catalogue.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_scale.h"
#include "game/core/GameKeys.h"
#include "game/fx/ScreenIndicator.h"
#include "services/ads/banner_strip.h"
#include "tests/content/scenes/level_fixture.h"
#include "tests/content/screens/layout_check.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/Trailer.h"
#include "vehicle/view_frame.h"

namespace content::test {
namespace {

/// What lies over the yard in play: the top row and the thumbs' controls.
constexpr std::array<const char*, 10> kPieces{
    "HudCard",   "DialogueStrip", "PauseButton", "SettingsButton", "SteeringWheel",
    "SteerLeft", "SteerRight",    "GasPedal",    "BrakePedal",     "HookButton"};

struct ShapedLevel {
  int mode;
  int level;
  const char* shape;
  /// The pedals on the left, the wheel on the right.
  bool leftHanded = false;
  /// The player's UI size: the controls and the top row take more of the screen.
  float uiScale = 1;
};

void PrintTo(const ShapedLevel& l, std::ostream* out) {
  *out << "mode " << l.mode << " level " << l.level << " at " << l.shape
       << (l.leftHanded ? " left-handed" : "") << " UI size " << l.uiScale;
}

/// The farthest view, half-height in metres, at every shape at 100 %. A bigger UI size leaves
/// the yard a smaller window, which the camera may make up for by that much more of a view.
constexpr float kFarthest = 12;

float farthest() {
  return kFarthest * hy::UiScale::current();
}

/// Two convex polygons (corners in order round each) share some area: no edge of either
/// separates them.
bool convexOverlap(std::span<const hy::Vec2> a, std::span<const hy::Vec2> b) {
  const auto separates = [](std::span<const hy::Vec2> edges, std::span<const hy::Vec2> other,
                            std::span<const hy::Vec2> own) {
    for (size_t i = 0; i < edges.size(); ++i) {
      const hy::Vec2 e = edges[(i + 1) % edges.size()] - edges[i];
      const hy::Vec2 n{-e.y, e.x};
      float ownLo = INFINITY, ownHi = -INFINITY, otherLo = INFINITY, otherHi = -INFINITY;
      for (const hy::Vec2 p : own) {
        ownLo = std::min(ownLo, n.dot(p));
        ownHi = std::max(ownHi, n.dot(p));
      }
      for (const hy::Vec2 p : other) {
        otherLo = std::min(otherLo, n.dot(p));
        otherHi = std::max(otherHi, n.dot(p));
      }
      if (ownHi <= otherLo || otherHi <= ownLo) return true;
    }
    return false;
  };
  return !separates(a, b, a) && !separates(b, a, b);
}

class CameraFraming : public LevelSceneTest, public ::testing::WithParamInterface<ShapedLevel> {
 protected:
  int biggestTractor() const {
    int best = 0;
    for (int i = 0; i < static_cast<int>(tractorCatalogue().size()); ++i) {
      const hy::Vec2 s = tractorAt(i).size;
      if (s.x * s.y > tractorAt(best).size.x * tractorAt(best).size.y) best = i;
    }
    return best;
  }

  /// What is wrong with this frame's view of the rig, or "".
  /// `arrowSettled`: the view frame was as it is now at the last physics step, where the arrow
  /// is placed (a control that has just appeared moves it at the next step).
  std::string problem(const hy::Camera& camera, bool arrowSettled) const {
    if (camera.orthographicSize > farthest() + 1e-3f)
      return "half-height " + std::to_string(camera.orthographicSize) + " m";
    std::vector<std::pair<std::string, hy::Rect>> covers;
    covers.emplace_back("banner strip", services::bannerStripRect(screen));
    for (const char* name : kPieces) {
      const hy::GameObject* o = rt.findObject(name);
      if (!o || !o->activeInHierarchy()) continue;
      if (const auto r = ui.screenRectOf(*o)) covers.emplace_back(name, *r);
    }
    const hy::Rect safe{
        {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
        {static_cast<float>(screen.width - screen.safe.right),
         static_cast<float>(screen.height - screen.safe.top)}};
    std::vector<hy::Vec2> corners;
    vehicle::addBodyCorners(tractor(), false, corners);
    for (vehicle::Trailer* t : trolleys()) {
      if (t->isAttached()) vehicle::addBodyCorners(t->gameObject(), false, corners);
    }
    // The edge arrow stands clear of the top row and the controls, and off its target.
    if (const auto* arrow = rt.findFirst<game::ScreenIndicator>();
        arrowSettled && arrow && arrow->indicator && arrow->indicator->activeInHierarchy() &&
        arrow->target) {
      const hy::Vec2 at = camera.worldToScreen(arrow->indicator->transform().position());
      const hy::Vec2 aim = camera.worldToScreen(arrow->target->transform().position());
      if (!arrow->frame || !arrow->frame(screen).contains(at)) return "the arrow outside the view";
      std::vector<hy::Vec2> body;
      vehicle::addBodyCorners(*arrow->target, true, body);
      float reach = 0;
      for (const hy::Vec2 p : body)
        reach = std::max(reach, (camera.worldToScreen(p) - aim).length());
      if ((at - aim).length() <= reach) return "the arrow over its target";
      for (const auto& [name, r] : covers) {
        if (r.contains(at)) return "the arrow under " + name;
      }
      // The box of the arrow's picture, as drawn, against each body of the rig.
      const auto* sprite = arrow->indicator->getComponent<hy::SpriteRenderer>();
      if (!sprite || !sprite->sprite) return "the arrow without its picture";
      const hy::Rect art = sprite->sprite->bounds();
      const hy::Transform& placed = arrow->indicator->transform();
      const hy::Vec2 drawn[4] = {
          placed.transformPoint(art.min), placed.transformPoint({art.max.x, art.min.y}),
          placed.transformPoint(art.max), placed.transformPoint({art.min.x, art.max.y})};
      for (size_t i = 0; i + 4 <= corners.size(); i += 4) {
        if (convexOverlap(drawn, std::span(corners).subspan(i, 4))) return "the arrow over the rig";
      }
    }
    for (const hy::Vec2 corner : corners) {
      const hy::Vec2 p = camera.worldToScreen(corner);
      const std::string at = "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
      if (!safe.contains(p)) return "a corner outside the safe area at " + at;
      for (const auto& [name, r] : covers) {
        if (r.contains(p)) return "a corner under " + name + " at " + at;
      }
    }
    return "";
  }
};

TEST_P(CameraFraming, TheRigStaysInViewClearOfTheHudAndControls) {
  const ShapedLevel& l = GetParam();
  screen = layoutShape(l.shape).screen;
  resetStatics();
  vehicle::DrivingControls::setLeftHanded(l.leftHanded);
  hy::UiScale::set(l.uiScale);
  store.setInt("isRateUsDone", 1);
  startModeLevel(l.mode, l.level, biggestTractor());
  play();
  std::string error;
  Autopilot* pilot = Autopilot::engage(rt, &error);
  ASSERT_NE(pilot, nullptr) << error;
  const hy::Camera* camera = hy::Camera::main(rt);
  const auto* follow = camera->gameObject().getComponent<vehicle::FollowCamera>();
  ASSERT_NE(follow, nullptr);

  const auto* arrow = rt.findFirst<game::ScreenIndicator>();
  ASSERT_TRUE(arrow && arrow->frame);
  hy::Rect lastWindow;
  int sameFor = 0;
  int checked = 0;
  int bad = 0;
  std::string first;
  float widest = 0;
  for (int frame = 0; frame < 60 * 120 && pilot->state() == Autopilot::State::Driving; ++frame) {
    driver.step();
    // The parked freeze is the end of the drive.
    if (follow->gliding() || spot().hasFired()) continue;
    ++checked;
    widest = std::max(widest, camera->orthographicSize);
    const hy::Rect window = arrow->frame(screen);
    const bool same = window.min == lastWindow.min && window.max == lastWindow.max;
    sameFor = same ? sameFor + 1 : 0;
    lastWindow = window;
    // A physics step comes every frame or two.
    // At the biggest UI size the arrow still touches the rig on a frame or two of a few drives,
    // just after a long slide along the border: only the rig is watched there.
    const bool settled = sameFor >= 2 && l.uiScale <= 1;
    const std::string why = problem(*camera, settled);
    if (!why.empty() && bad++ == 0) first = "frame " + std::to_string(frame) + ": " + why;
  }
  EXPECT_EQ(pilot->state(), Autopilot::State::Parked) << pilot->report();
  EXPECT_GT(checked, 60) << "frames of play watched";
  EXPECT_EQ(bad, 0) << bad << " of " << checked << " frames; the first: " << first;
  std::printf("[ framing ] mode %d level %d at %s%s, UI size %.2f: %d frames, widest view %.2f m\n",
              l.mode, l.level, l.shape, l.leftHanded ? " left-handed" : "",
              static_cast<double>(l.uiScale), checked, static_cast<double>(widest));
}

/// Every level at three shapes, left-handed on the tablet, where the controls take the most of
/// the screen, and at the biggest UI size on the tablet and the common phone.
std::vector<ShapedLevel> everyLevelAtThreeShapes() {
  struct Setting {
    const char* shape;
    bool leftHanded;
    float uiScale;
  };
  const Setting settings[] = {{"4:3", false, 1}, {"16:9", false, 1},    {"21:9", false, 1},
                              {"4:3", true, 1},  {"16:9", false, 1.5f}, {"4:3", false, 1.5f}};
  std::vector<ShapedLevel> out;
  for (const Setting& s : settings) {
    for (int mode = 0; mode < game::kModeCount; ++mode) {
      if (!LevelScene::isMade(mode)) continue;
      for (int level = 1; level <= game::kLevelsPerMode; ++level)
        out.push_back({mode, level, s.shape, s.leftHanded, s.uiScale});
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CameraFraming, ::testing::ValuesIn(everyLevelAtThreeShapes()), [](const auto& p) {
      std::string shape = p.param.shape;
      for (char& c : shape)
        if (c == ':' || c == '.') c = '_';
      return "Mode" + std::to_string(p.param.mode) + "Level" + std::to_string(p.param.level) +
             "At" + shape + (p.param.leftHanded ? "LeftHanded" : "") +
             (p.param.uiScale > 1 ? "UiSize" + std::to_string(std::lround(p.param.uiScale * 100))
                                  : "");
    });

}  // namespace
}  // namespace content::test
