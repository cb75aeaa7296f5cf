// Frame fingerprints.
#include "engine/render/frame_print.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/render/tessellator.h"

namespace hy {
namespace {

/// FNV-1a over the bytes of each value.
class PrintHash {
 public:
  // Copies the value's raw bytes, padding included, so it suits plain values without padding.
  // Color, Affine and Rect have their own overloads, which overload resolution prefers and which
  // feed named fields in a fixed order.
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char c : bytes)
      h_ = (h_ ^ c) * 1099511628211ull;
  }
  void addBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
      h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  void add(const Color& c) { add(std::array<uint8_t, 4>{c.r, c.g, c.b, c.a}); }
  void add(const Affine& m) { add(std::array<float, 6>{m.a, m.b, m.c, m.d, m.tx, m.ty}); }
  void add(const Rect& r) { add(std::array<float, 4>{r.min.x, r.min.y, r.max.x, r.max.y}); }
  uint64_t value() const { return h_ == 0 ? 1 : h_; }  // 0 is kept for "no frame"

 private:
  uint64_t h_ = 14695981039346656037ull;
};

Rect grownBy(const Rect& r, float dx, float dy) {
  return {{r.min.x - dx, r.min.y - dy}, {r.max.x + dx, r.max.y + dy}};
}

// The hash takes in the draw key, geometry, style, transform and tint, so a change to any of them
// makes the item count as a different one. The box is built from the transformed points and then
// widened for the stroke.
FramePrint::Item printShape(const DrawList::ShapeItem& s, int64_t key) {
  PrintHash hash;
  hash.add(key);
  const Shape& shape = *s.shape;
  // The count goes in ahead of the points so that lists of different lengths do not run into the
  // fields hashed after them.
  hash.add(shape.points.size());
  hash.addBytes(shape.points.data(), shape.points.size() * sizeof(Vec2));
  hash.add(shape.closed);
  hash.add(shape.filled);
  hash.add(shape.fill);
  hash.add(shape.outline);
  hash.add(shape.outlineWidth);
  hash.add(s.toScreen);
  hash.add(s.tint);
  Rect box = Rect::none();
  for (Vec2 p : shape.points) {
    const Vec2 q = s.toScreen.apply(p);
    box = box.united({q, q});
  }
  // An outline reaches half its width out, a miter up to the limit; whole pixels round it.
  const float stroke =
      std::max(shape.outlineWidth * s.toScreen.meanScale(), Tessellator::kMinStrokePixels);
  // Half of the stroke times the miter limit, plus 2 pixels: a 4 pixel stroke gives 2 *
  // kMiterLimit + 2. A zero outline width still counts as kMinStrokePixels.
  const float reach = stroke * 0.5f * Tessellator::kMiterLimit + 2;
  return {hash.value(), grownBy(box, reach, reach), false};
}

// The item is flagged as text, which makes holdingShapes pass over it. Its box is an estimate from
// the character count and pixel size; no glyph is measured.
FramePrint::Item printText(const TextDraw& t, int64_t key, Screen screen) {
  PrintHash hash;
  hash.add(key);
  hash.add(t.text.size());
  hash.addBytes(t.text.data(), t.text.size());
  hash.add(t.box);
  hash.add(t.pixelSize);
  hash.add(t.color);
  hash.add(t.bold);
  hash.add(t.align);
  hash.add(t.valign);
  hash.add(t.wrap);
  for (const TextDraw::Span& span : t.spans) {
    hash.add(span.begin);
    hash.add(span.end);
    hash.add(span.color);
    hash.add(span.underline);
  }
  // A line that does not fit its box runs over it: the box is widened to the screen across
  // (unwrapped) and by its lines up and down, which is more than any text reaches.
  const float width = std::max(t.box.size().x, 1.0f);
  // Estimates the line count high. For 100 characters without a line break, wrapped at pixel size
  // 20 in a box 200 wide, it is 1 + 100 * 20 * 0.7 / 200 = 8 lines, and dy is then at least 8 * 20
  // * 1.5 + 20 = 260. The floor of 1 on width keeps the division finite for a box with no width.
  float lines = static_cast<float>(std::count(t.text.begin(), t.text.end(), '\n') + 1);
  if (t.wrap) lines += static_cast<float>(t.text.size()) * t.pixelSize * 0.7f / width;
  const float dy = std::max(t.box.size().y, lines * t.pixelSize * 1.5f) + t.pixelSize;
  Rect box = grownBy(t.box, t.pixelSize, dy);
  if (!t.wrap) {
    box.min.x = std::min(box.min.x, 0.0f);
    box.max.x = std::max(box.max.x, static_cast<float>(screen.width));
  }
  return {hash.value(), box, true};
}

}  // namespace

// Builds three levels of hash: base_ for what lies under the items, one per item, and whole_ over
// base_ and the item hashes in draw order. Reordering the items therefore changes whole_ even when
// the items themselves are the same.
FramePrint::FramePrint(const DrawList& list, Color background, Screen screen) : screen_(screen) {
  PrintHash base;
  base.add(screen.width);
  base.add(screen.height);
  base.add(background);
  base.add(list.stillPixelsPerMetre());
  base.add(list.stillOffset());
  // Still drawings are not changed once shared (Drawing::shapeBounds): which one, where, is all.
  for (const DrawList::StillSprite& s : list.still()) {
    // Hashes which drawing it is, not its contents, so an equal drawing held elsewhere counts as a
    // change.
    base.add(s.drawing);
    base.add(s.drawing->shapes.size());
    base.add(s.toWorldPixels);
    base.add(s.key);
    base.add(s.tint);
  }
  base_ = base.value();

  items_.reserve(list.items().size());
  for (const DrawList::Item& item : list.items()) {
    items_.push_back(item.isText ? printText(list.texts()[item.index], item.key, screen)
                                 : printShape(list.shapes()[item.index], item.key));
  }
  PrintHash whole;
  whole.add(base_);
  order_.reserve(items_.size());
  for (const DrawList::Item& item : list.sorted()) {
    // items_ is in insertion order, so this lookup needs item.sequence to be the item's position
    // in list.items().
    order_.push_back(items_[item.sequence].hash);
    whole.add(order_.back());
  }
  whole_ = whole.value();
  // A sorted copy, because items_ has to keep insertion order for the lookups by sequence here and
  // in copyMeeting.
  byHash_ = items_;
  std::sort(byHash_.begin(), byHash_.end(),
            [](const Item& x, const Item& y) { return x.hash < y.hash; });
}

Rect FramePrint::changedSince(const FramePrint& before) const {
  if (sameAs(before)) return Rect::none();
  const Rect all{{0, 0}, {static_cast<float>(screen_.width), static_cast<float>(screen_.height)}};
  // A default-constructed print has whole_ 0, a value PrintHash never returns, so the first real
  // frame always differs from it and covers the screen.
  if (before.empty() || base_ != before.base_) return all;
  // The items of one frame that the other lacks (as multisets); equal hashes pair off.
  Rect changed = Rect::none();
  size_t i = 0;
  size_t j = 0;
  const std::vector<Item>& now = byHash_;
  const std::vector<Item>& was = before.byHash_;
  // Merges the two lists sorted by hash. With now {3, 5, 5} and was {3, 5, 8}, the 3s and one pair
  // of 5s cancel, and the boxes of the spare 5 and of the 8 are joined. An item that moved has a
  // new hash, so both its old place and its new one are covered.
  while (i < now.size() || j < was.size()) {
    if (j == was.size() || (i < now.size() && now[i].hash < was[j].hash)) {
      changed = changed.united(now[i++].box);
    } else if (i == now.size() || was[j].hash < now[i].hash) {
      changed = changed.united(was[j++].box);
    } else {
      ++i;
      ++j;
    }
  }
  // Items both frames draw, in another order: drawn over one another differently, anywhere.
  if (changed.empty() || !sameOrderOfCommon(before)) return all;
  return changed;
}

// Grows to a fixed point: a box taken in late may make the region meet a shape already passed
// over, so passes repeat until one adds nothing. From x 0..10, a shape at 8..20 pulls in another
// at 18..30 whichever comes first. It ends because a box once inside stays inside. The result is
// not cut to the screen.
Rect FramePrint::holdingShapes(Rect region) const {
  auto inside = [](const Rect& in, const Rect& out) {
    return in.min.x >= out.min.x && in.min.y >= out.min.y && in.max.x <= out.max.x &&
           in.max.y <= out.max.y;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (const Item& item : items_) {
      if (item.isText || !meets(item.box, region) || inside(item.box, region)) continue;
      region = region.united(item.box);
      grew = true;
    }
  }
  return region;
}

// `from` must be the list this print was made from, since boxes are found by item.sequence. `to`
// is cleared first, so it must be another list. Still sprites are all copied, whatever the region.
void FramePrint::copyMeeting(const DrawList& from, const Rect& region, DrawList& to) const {
  to.clear();
  to.setStillView(from.stillPixelsPerMetre(), from.stillOffset());
  for (const DrawList::StillSprite& s : from.still())
    to.addStill(*s.drawing, s.toWorldPixels, s.key, s.tint);
  for (const DrawList::Item& item : from.items()) {
    if (item.sequence >= items_.size() || !meets(items_[item.sequence].box, region)) continue;
    if (item.isText) {
      to.addText(from.texts()[item.index], item.key);
    } else {
      const DrawList::ShapeItem& s = from.shapes()[item.index];
      to.addShape(*s.shape, s.toScreen, item.key, s.tint);
    }
  }
}

// Reduces each draw order to the hashes the other frame also has, then compares the two. A, B, X
// against B, A, Y leaves A, B and B, A, which differ. Membership is tested, not counts, so a hash
// drawn twice in one frame and once in the other also reads as a different order, and the whole
// screen is drawn.
bool FramePrint::sameOrderOfCommon(const FramePrint& before) const {
  auto common = [](const FramePrint& from, const FramePrint& other) {
    std::vector<uint64_t> out;
    for (uint64_t h : from.order_) {
      // The probe item needs only its hash, as the comparison ignores the box.
      if (std::binary_search(other.byHash_.begin(), other.byHash_.end(), Item{h, {}},
                             [](const Item& x, const Item& y) { return x.hash < y.hash; }))
        out.push_back(h);
    }
    return out;
  };
  return common(*this, before) == common(before, *this);
}

}  // namespace hy
