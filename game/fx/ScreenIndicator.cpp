// The off-screen target indicator: edge choice by direction, then a line-edge intersection.
#include "game/fx/ScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;

/// Steps of the slide along the frame's border, as a share of its length: fine enough that the
/// arrow moves aside by little more than the rig's reach.
constexpr int kSlideSteps = 240;

float degreesOf(hy::Vec2 d) {
  float theta = std::atan2(d.y, d.x) * kRadToDeg;
  return theta < 0 ? theta + 360 : theta;
}

/// The point `t` pixels along the border of `r`, counter-clockwise from its bottom-left corner,
/// for any t (it wraps round).
hy::Vec2 alongBorder(const hy::Rect& r, float t) {
  const float w = r.size().x;
  const float h = r.size().y;
  const float around = 2 * (w + h);
  t = std::fmod(t, around);
  if (t < 0) t += around;
  if (t < w) return {r.min.x + t, r.min.y};
  if (t < w + h) return {r.max.x, r.min.y + (t - w)};
  if (t < 2 * w + h) return {r.max.x - (t - w - h), r.max.y};
  return {r.min.x, r.max.y - (t - 2 * w - h)};
}

/// How far along the border of `r` its point `q` lies, as alongBorder counts.
float borderPosition(const hy::Rect& r, hy::Vec2 q) {
  const float w = r.size().x;
  const float h = r.size().y;
  const float left = std::abs(q.x - r.min.x);
  const float right = std::abs(q.x - r.max.x);
  const float bottom = std::abs(q.y - r.min.y);
  const float top = std::abs(q.y - r.max.y);
  const float nearest = std::min({left, right, bottom, top});
  if (nearest == bottom) return q.x - r.min.x;
  if (nearest == right) return w + (q.y - r.min.y);
  if (nearest == top) return w + h + (r.max.x - q.x);
  return 2 * w + h + (r.max.y - q.y);
}

/// An edge as the line a·x + b·y = c.
struct EdgeLine {
  float a;
  float b;
  float c;
};

}  // namespace

void ScreenIndicator::SetIndicatorPosition() {
  hy::GameObject* arrow = indicator.get();
  hy::GameObject* aim = target.get();
  if (!aim) {
    if (arrow) arrow->setActive(false);
    return;
  }
  hy::Camera* camera = hy::Camera::main(runtime());
  if (!camera || !arrow) return;

  const hy::Vec2 p = camera->worldToScreen(aim->transform().position());
  if (frame) {
    placeInFrame(*arrow, *camera, p, frame(hy::screenOf(runtime())));
    return;
  }
  arrow->setActive(true);

  const hy::Screen screen = hy::screenOf(runtime());
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const hy::Vec2 c{w * 0.5f, h * 0.5f};
  // A target on the centre gives no direction: keep the arrow where it was.
  if (p == c) return;

  float theta = std::atan2(p.y - c.y, p.x - c.x) * kRadToDeg;
  if (theta < 0) theta += 360;
  const float phi = std::atan2(h - c.y, w - c.x) * kRadToDeg;

  int edge = 0;
  if (theta < phi) {
    edge = 0;
  } else if (theta < 180 - phi) {
    edge = 1;
  } else if (theta < 180 + phi) {
    edge = 2;
  } else if (theta < 360 - phi) {
    edge = 3;
  }

  const hy::Vec2 q = Intersect(edge, c, p);
  arrow->transform().setPosition(camera->screenToWorld(q));
  arrow->transform().setRotation(theta);
}

void ScreenIndicator::placeInFrame(hy::GameObject& arrow, const hy::Camera& camera, hy::Vec2 p,
                                   const hy::Rect& f) {
  const float ppm = camera.pixelsPerMetre();
  const hy::Vec2 nearest{std::clamp(p.x, f.min.x, f.max.x), std::clamp(p.y, f.min.y, f.max.y)};
  const float reach = targetRadius * ppm;
  if ((p - nearest).length() <= reach) {
    if (arrow.activeSelf()) arrow.setActive(false);
    return;
  }
  // The tip on the border of the frame drawn in by the inset, on the line from its centre.
  const float in = std::min(inset * ppm, std::min(f.size().x, f.size().y) * 0.5f);
  const hy::Vec2 c = f.center();
  const hy::Vec2 half = f.size() * 0.5f - hy::Vec2{in, in};
  const hy::Vec2 d = p - c;
  const float tx = d.x != 0 ? half.x / std::abs(d.x) : INFINITY;
  const float ty = d.y != 0 ? half.y / std::abs(d.y) : INFINITY;
  hy::Vec2 q = c + d * std::min(tx, ty);
  float theta = degreesOf(d);
  if (avoid) {
    std::vector<hy::Rect> keep;
    for (const hy::Rect& box : avoid()) {
      const hy::Vec2 a = camera.worldToScreen(box.min);
      const hy::Vec2 b = camera.worldToScreen(box.max);
      keep.push_back(
          {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    if (!bodyClear(q, theta, ppm, keep)) {
      // The nearest place along the border, one way or the other, that keeps the body off them.
      const hy::Rect border{c - half, c + half};
      const float from = borderPosition(border, q);
      const float step = 2 * (border.size().x + border.size().y) / kSlideSteps;
      bool found = false;
      for (int k = 1; k <= kSlideSteps / 2 && !found; ++k) {
        for (const float t :
             {from + step * static_cast<float>(k), from - step * static_cast<float>(k)}) {
          const hy::Vec2 at = alongBorder(border, t);
          const float turned = degreesOf(p - at);
          if (bodyClear(at, turned, ppm, keep)) {
            q = at;
            theta = turned;
            found = true;
            break;
          }
        }
      }
      // Nowhere on the border is clear of them: better no arrow than one over the rig.
      if (!found) {
        if (arrow.activeSelf()) arrow.setActive(false);
        return;
      }
    }
  }
  arrow.setActive(true);
  arrow.transform().setPosition(camera.screenToWorld(q));
  arrow.transform().setRotation(theta);
}

bool ScreenIndicator::bodyClear(hy::Vec2 at, float degrees, float ppm,
                                const std::vector<hy::Rect>& keep) const {
  const hy::Vec2 centre = at + hy::rotated(bodyCentre, degrees) * ppm;
  const float r = bodyRadius * ppm;
  return std::none_of(keep.begin(), keep.end(), [&](const hy::Rect& box) {
    const hy::Vec2 nearest{std::clamp(centre.x, box.min.x, box.max.x),
                           std::clamp(centre.y, box.min.y, box.max.y)};
    return (centre - nearest).length() < r;
  });
}

hy::Vec2 ScreenIndicator::Intersect(int edgeLine, hy::Vec2 line2point1,
                                    hy::Vec2 line2point2) const {
  const hy::Screen screen = hy::screenOf(runtime());
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const EdgeLine edges[4] = {
      {-h, 0, -w * h},  // right: x = w
      {0, -w, -w * h},  // top: y = h
      {h, 0, 0},        // left: x = 0
      {0, w, 0},        // bottom: y = 0
  };
  const EdgeLine& e = edges[edgeLine];

  const hy::Vec2 p1 = line2point1;
  const hy::Vec2 p2 = line2point2;
  const float a1 = p2.y - p1.y;
  const float b1 = p1.x - p2.x;
  const float c1 = a1 * p1.x + b1 * p1.y;
  const float det = b1 * e.a - a1 * e.b;
  return {(b1 * e.c - c1 * e.b) / det, (c1 * e.a - a1 * e.c) / det};
}

bool ScreenIndicator::onScreen(hy::Vec2 input) const {
  const hy::Screen screen = hy::screenOf(runtime());
  return input.x >= 0 && input.x <= static_cast<float>(screen.width) && input.y >= 0 &&
         input.y <= static_cast<float>(screen.height);
}

}  // namespace game
