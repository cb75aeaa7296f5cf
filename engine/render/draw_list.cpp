// The frame's draw list.
#include "engine/render/draw_list.h"

#include <algorithm>

namespace hy {

void DrawList::addShape(const Shape& shape, const Affine& toScreen, int64_t key, Color tint) {
  items_.push_back(
      {key, static_cast<uint32_t>(items_.size()), false, static_cast<uint32_t>(shapes_.size())});
  shapes_.push_back({&shape, toScreen, tint});
}

void DrawList::addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint) {
  for (const Shape& s : drawing.shapes)
    addShape(s, toScreen, key, tint);
}

void DrawList::addText(TextDraw text, int64_t key) {
  items_.push_back(
      {key, static_cast<uint32_t>(items_.size()), true, static_cast<uint32_t>(texts_.size())});
  texts_.push_back(std::move(text));
}

void DrawList::clear() {
  items_.clear();
  shapes_.clear();
  texts_.clear();
}

std::vector<DrawList::Item> DrawList::sorted() const {
  std::vector<Item> out = items_;
  std::stable_sort(out.begin(), out.end(),
                   [](const Item& x, const Item& y) { return x.key < y.key; });
  return out;
}

}  // namespace hy
