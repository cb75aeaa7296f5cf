// The frame's draw list.
#include "engine/render/draw_list.h"

#include <algorithm>

namespace hy {

// Collects one frame's shapes and texts and can hand them back in key order. Each add puts the
// payload in shapes_ or texts_ and a small Item with its key and index in items_, so sorting never
// moves the payloads. Still sprites go to a list and view of their own, and clear empties it all
// for the next frame.
void DrawList::addShape(const Shape& shape, const Affine& toScreen, int64_t key, Color tint) {
  items_.push_back(
      {key, static_cast<uint32_t>(items_.size()), false, static_cast<uint32_t>(shapes_.size())});
  shapes_.push_back({&shape, toScreen, tint});
}

void DrawList::addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint) {
  for (const Shape& s : drawing.shapes)
    addShape(s, toScreen, key, tint);
}

Rect mappedBox(const Rect& local, const Affine& map) {
  Rect r = Rect::none();
  // A turned map can make any corner the outermost, so all four are mapped: a unit square turned
  // 45 degrees gets a box about 1.41 wide.
  for (Vec2 corner :
       {local.min, Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}}) {
    const Vec2 p = map.apply(corner);
    r = r.united({p, p});
  }
  return r;
}

bool meets(const Rect& x, const Rect& y) {
  return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y;
}

void DrawList::addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint,
                          const Rect& visible) {
  // Boxes and shapes run in parallel, so one index serves both.
  const std::vector<Rect>& boxes = drawing.shapeBounds();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (meets(mappedBox(boxes[i], toScreen), visible))
      addShape(drawing.shapes[i], toScreen, key, tint);
  }
}

void DrawList::addText(TextDraw text, int64_t key) {
  // The index is the size before the push below, which is the place the text is about to take.
  items_.push_back(
      {key, static_cast<uint32_t>(items_.size()), true, static_cast<uint32_t>(texts_.size())});
  texts_.push_back(std::move(text));
}

void DrawList::addStill(const Drawing& drawing, const Affine& toWorldPixels, int64_t key,
                        Color tint) {
  still_.push_back({&drawing, toWorldPixels, key, tint});
}

void DrawList::setStillView(float pixelsPerMetre, Vec2 offset) {
  stillPixelsPerMetre_ = pixelsPerMetre;
  stillOffset_ = offset;
}

std::vector<DrawList::StillSprite> DrawList::stillSorted() const {
  std::vector<StillSprite> out = still_;
  std::stable_sort(out.begin(), out.end(),
                   [](const StillSprite& x, const StillSprite& y) { return x.key < y.key; });
  return out;
}

void DrawList::clear() {
  still_.clear();
  stillPixelsPerMetre_ = 0;
  stillOffset_ = {};
  items_.clear();
  shapes_.clear();
  texts_.clear();
}

std::vector<DrawList::Item> DrawList::sorted() const {
  std::vector<Item> out = items_;
  // Stable, because std::sort could swap equal keys and change which overlapping item ends on top.
  std::stable_sort(out.begin(), out.end(),
                   [](const Item& x, const Item& y) { return x.key < y.key; });
  return out;
}

}  // namespace hy
