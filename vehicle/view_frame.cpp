// The view frame: the largest clear rectangle, and the framing of a box inside it.
#include "vehicle/view_frame.h"

#include <algorithm>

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
      const float size = (x1 - x0) * (y1 - y0);
      if (size > bestArea) {
        bestArea = size;
        best = {{x0, y0}, {x1, y1}};
      }
    }
  }
  return best;
}

hy::Rect viewFrame(const hy::Runtime& runtime, const hy::Screen& screen,
                   std::span<const hy::GameObject* const> overlays,
                   const std::optional<hy::Rect>& keepClear, float gap) {
  const hy::Rect area{
      {static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.bottom)},
      {static_cast<float>(screen.width - screen.safe.right),
       static_cast<float>(screen.height - screen.safe.top)}};
  std::vector<hy::Rect> blocks;
  if (keepClear) blocks.push_back(*keepClear);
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
      blocks.push_back({e.rect.min - grow, e.rect.max + grow});
    }
  }
  return largestClearRect(area, blocks);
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
