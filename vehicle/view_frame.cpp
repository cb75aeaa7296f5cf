// The view frame: the largest clear rectangle, and the framing of a box inside it.
#include "vehicle/view_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace vehicle {
namespace {

/// A piece covering this share of the screen or more is a holder of pieces, not one.
constexpr float kHolderShare = 1.0f / 3;
/// Pixels of the window's shorter side that each pixel of its centre's distance from the
/// screen's middle is worth: the eye rests on the middle, so a window there beats a slightly
/// larger one in a corner.
constexpr float kOffCentreCost = 0.25f;

bool isUnder(const hy::GameObject* object, const hy::GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

hy::Rect clipped(const hy::Rect& r, const hy::Rect& to) {
  return {{std::max(r.min.x, to.min.x), std::max(r.min.y, to.min.y)},
          {std::min(r.max.x, to.max.x), std::min(r.max.y, to.max.y)}};
}

/// The widest stretch of [lo, hi] that none of `spans` (sorted by start) covers.
std::pair<float, float> widestGap(float lo, float hi, std::vector<std::pair<float, float>>& spans) {
  std::sort(spans.begin(), spans.end());
  std::pair<float, float> best{lo, lo};
  float from = lo;
  for (const auto& [a, b] : spans) {
    if (a > from && a - from > best.second - best.first) best = {from, std::min(a, hi)};
    from = std::max(from, b);
  }
  if (hi - from > best.second - best.first) best = {from, hi};
  return best;
}

}  // namespace

hy::Rect largestClearRect(const hy::Rect& area, std::span<const hy::Rect> blocks) {
  std::vector<hy::Rect> inside;
  for (const hy::Rect& b : blocks) {
    const hy::Rect c = clipped(b, area);
    if (c.min.x < c.max.x && c.min.y < c.max.y) inside.push_back(c);
  }
  if (inside.empty()) return area;
  std::vector<float> bottoms{area.min.y};
  std::vector<float> tops{area.max.y};
  for (const hy::Rect& b : inside) {
    bottoms.push_back(b.max.y);
    tops.push_back(b.min.y);
  }
  const hy::Vec2 middle = area.center();
  hy::Rect best{middle, middle};
  float bestSide = -INFINITY;
  float bestArea = 0;
  std::vector<std::pair<float, float>> spans;
  for (const float y0 : bottoms) {
    for (const float y1 : tops) {
      if (y1 <= y0) continue;
      spans.clear();
      for (const hy::Rect& b : inside) {
        if (b.min.y < y1 && b.max.y > y0) spans.emplace_back(b.min.x, b.max.x);
      }
      const auto [x0, x1] = widestGap(area.min.x, area.max.x, spans);
      if (x1 <= x0) continue;
      const hy::Vec2 off = hy::Vec2{(x0 + x1) / 2, (y0 + y1) / 2} - middle;
      const float side = std::min(x1 - x0, y1 - y0) - kOffCentreCost * off.length();
      const float size = (x1 - x0) * (y1 - y0);
      if (side > bestSide || (side == bestSide && size > bestArea)) {
        bestSide = side;
        bestArea = size;
        best = {{x0, y0}, {x1, y1}};
      }
    }
  }
  return best;
}

ViewFrame wholeScreen(const hy::Screen& screen) {
  const hy::Rect all{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
  return {all, {}, all};
}

ViewFrame viewFrame(const hy::Runtime& runtime, const hy::Screen& screen,
                    std::span<const hy::GameObject* const> overlays,
                    const std::optional<hy::Rect>& keepClear, float gap) {
  ViewFrame out;
  out.area = {{static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
              {static_cast<float>(screen.width - screen.safe.right),
               static_cast<float>(screen.height - screen.safe.top)}};
  if (keepClear) out.blocks.push_back(*keepClear);
  const float screenArea = static_cast<float>(screen.width) * static_cast<float>(screen.height);
  if (const hy::UiSystem* ui = runtime.service<hy::UiSystem>()) {
    for (const hy::UiSystem::Element& e : ui->elements()) {
      if (!e.object->getComponent<hy::Image>() && !e.object->getComponent<hy::Button>()) continue;
      const hy::Vec2 size = e.rect.size();
      if (size.x * size.y >= kHolderShare * screenArea) continue;
      const bool over = std::any_of(overlays.begin(), overlays.end(), [&](const hy::GameObject* o) {
        return o && o->activeInHierarchy() && isUnder(e.object, o);
      });
      if (!over) continue;
      const hy::Vec2 grow{gap * e.scale, gap * e.scale};
      out.blocks.push_back({e.rect.min - grow, e.rect.max + grow});
    }
  }
  // A piece inside another (a pedal's picture) adds nothing.
  const auto inside = [](const hy::Rect& a, const hy::Rect& b) {
    return &a != &b && a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x &&
           a.max.y <= b.max.y;
  };
  std::vector<hy::Rect> kept;
  for (const hy::Rect& a : out.blocks) {
    if (std::none_of(out.blocks.begin(), out.blocks.end(),
                     [&](const hy::Rect& b) { return inside(a, b); }))
      kept.push_back(a);
  }
  out.blocks = std::move(kept);
  out.clear = largestClearRect(out.area, out.blocks);
  return out;
}

std::optional<hy::Vec2> placeBoxes(const ViewFrame& frame, const hy::Screen& screen,
                                   std::span<const hy::Rect> boxes, hy::Vec2 centre,
                                   float halfHeight) {
  if (halfHeight <= 0 || screen.height <= 0 || boxes.empty()) return std::nullopt;
  const float ppm = static_cast<float>(screen.height) / (2 * halfHeight);
  const hy::Vec2 middle{static_cast<float>(screen.width) / 2,
                        static_cast<float>(screen.height) / 2};
  // A camera at c draws world point w at w*ppm + u, with u = middle - c*ppm: the search is for
  // the shift u nearest the one now. Each box allows the shifts that keep it in the area, and
  // forbids those that put it over a block (open rects, so touching is allowed).
  const hy::Vec2 from = middle - centre * ppm;
  hy::Rect room{{-INFINITY, -INFINITY}, {INFINITY, INFINITY}};
  std::vector<hy::Rect> banned;
  for (const hy::Rect& box : boxes) {
    const hy::Rect b{box.min * ppm, box.max * ppm};
    room.min = {std::max(room.min.x, frame.area.min.x - b.min.x),
                std::max(room.min.y, frame.area.min.y - b.min.y)};
    room.max = {std::min(room.max.x, frame.area.max.x - b.max.x),
                std::min(room.max.y, frame.area.max.y - b.max.y)};
    for (const hy::Rect& block : frame.blocks)
      banned.push_back({block.min - b.max, block.max - b.min});
  }
  if (room.min.x > room.max.x || room.min.y > room.max.y) return std::nullopt;
  const auto free = [&](hy::Vec2 u) {
    return std::none_of(banned.begin(), banned.end(), [&](const hy::Rect& g) {
      return u.x > g.min.x && u.x < g.max.x && u.y > g.min.y && u.y < g.max.y;
    });
  };
  // The nearest free shift is the start itself, or lies on a border of the room or of a banned
  // rect, level with the start or at a corner.
  std::vector<float> xs{std::clamp(from.x, room.min.x, room.max.x), room.min.x, room.max.x};
  std::vector<float> ys{std::clamp(from.y, room.min.y, room.max.y), room.min.y, room.max.y};
  for (const hy::Rect& g : banned) {
    for (const float x : {g.min.x, g.max.x})
      if (x >= room.min.x && x <= room.max.x) xs.push_back(x);
    for (const float y : {g.min.y, g.max.y})
      if (y >= room.min.y && y <= room.max.y) ys.push_back(y);
  }
  std::optional<hy::Vec2> best;
  float bestDistance = 0;
  for (const float x : xs) {
    for (const float y : ys) {
      const hy::Vec2 u{x, y};
      const float d = (u - from).dot(u - from);
      if ((!best || d < bestDistance) && free(u)) {
        best = u;
        bestDistance = d;
      }
    }
  }
  if (!best) return std::nullopt;
  // Where it may stay, it stays exactly: a round trip through pixels would nudge it.
  if (*best == from) return centre;
  return (middle - *best) / ppm;
}

hy::Rect worldRectOf(const hy::Camera& camera, const hy::Rect& pixels) {
  return {camera.screenToWorld(pixels.min), camera.screenToWorld(pixels.max)};
}

hy::Rect frameInHalfHeights(const hy::Screen& screen, const hy::Rect& pixels) {
  const float half = static_cast<float>(screen.height) / 2;
  if (half <= 0) return {};
  const hy::Vec2 centre{static_cast<float>(screen.width) / 2, half};
  return {(pixels.min - centre) / half, (pixels.max - centre) / half};
}

float halfHeightFor(const hy::Rect& frame, const hy::Rect& box) {
  const hy::Vec2 room = frame.size();
  const hy::Vec2 need = box.size();
  if (room.x <= 0 || room.y <= 0) return 0;
  return std::max(need.x / room.x, need.y / room.y);
}

Framing frameBox(const hy::Rect& frame, const hy::Rect& box, hy::Vec2 focus, float minHalfHeight) {
  const float s = std::max(minHalfHeight, halfHeightFor(frame, box));
  // The centre that puts the focus in the middle of the frame, then pulled just far enough that
  // the box stays inside: c + min*s <= box.min and box.max <= c + max*s.
  const hy::Vec2 wanted = focus - frame.center() * s;
  const hy::Vec2 lo = box.max - frame.max * s;
  const hy::Vec2 hi = box.min - frame.min * s;
  return {{std::clamp(wanted.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
           std::clamp(wanted.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y))},
          s};
}

void addBodyCorners(const hy::GameObject& object, bool triggers, std::vector<hy::Vec2>& out) {
  const size_t before = out.size();
  const hy::Transform& t = object.transform();
  for (const hy::BoxCollider* box : object.getComponents<hy::BoxCollider>()) {
    if (box->isTrigger && !triggers) continue;
    const hy::Vec2 h = box->size * 0.5f;
    for (const hy::Vec2 corner :
         {hy::Vec2{-h.x, -h.y}, hy::Vec2{h.x, -h.y}, hy::Vec2{h.x, h.y}, hy::Vec2{-h.x, h.y}})
      out.push_back(t.transformPoint(box->offset + corner));
  }
  if (out.size() == before) out.push_back(t.position());
}

void addBodyBoxes(const hy::GameObject& object, int slices, float grow,
                  std::vector<hy::Rect>& out) {
  const size_t before = out.size();
  const hy::Transform& t = object.transform();
  const int n = std::max(1, slices);
  for (const hy::BoxCollider* box : object.getComponents<hy::BoxCollider>()) {
    if (box->isTrigger) continue;
    const bool tall = box->size.y >= box->size.x;
    const hy::Vec2 step = tall ? hy::Vec2{0, box->size.y / static_cast<float>(n)}
                               : hy::Vec2{box->size.x / static_cast<float>(n), 0};
    const hy::Vec2 across = tall ? hy::Vec2{box->size.x, 0} : hy::Vec2{0, box->size.y};
    const hy::Vec2 start = box->offset - box->size * 0.5f;
    for (int i = 0; i < n; ++i) {
      const hy::Vec2 a = start + step * static_cast<float>(i);
      const hy::Vec2 corners[4] = {t.transformPoint(a), t.transformPoint(a + step),
                                   t.transformPoint(a + across),
                                   t.transformPoint(a + step + across)};
      out.push_back(boxAround(corners, grow));
    }
  }
  if (out.size() == before) {
    const hy::Vec2 at = t.position();
    out.push_back(boxAround(std::span(&at, 1), grow));
  }
}

hy::Rect boxAround(std::span<const hy::Vec2> points, float margin) {
  if (points.empty()) return {};
  hy::Rect box{points.front(), points.front()};
  for (const hy::Vec2 p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  const hy::Vec2 m{margin, margin};
  return {box.min - m, box.max + m};
}

}  // namespace vehicle
