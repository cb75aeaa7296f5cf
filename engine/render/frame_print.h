// Fingerprints of a frame's draw list: whether a frame shows anything the last presented one did
// not, and where on the screen the two differ, so a still screen is not drawn again and a screen
// where one thing moves is drawn again only there.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace hy {

class FramePrint {
 public:
  /// One draw item: a hash of everything that decides its pixels, and the screen box (pixels,
  /// bottom-left origin) it can touch.
  struct Item {
    uint64_t hash;
    Rect box;
    bool isText = false;
  };

  FramePrint() = default;
  /// Prints `list` as it will be drawn over `background` on `screen`.
  FramePrint(const DrawList& list, Color background, Screen screen);

  /// Both frames draw the same pixels (up to a 64-bit hash).
  bool sameAs(const FramePrint& other) const { return whole_ == other.whole_; }
  /// Where this frame's pixels can differ from `before`'s: the boxes of the items one has and
  /// the other has not. The whole screen when the still layer, the background, the screen or
  /// the order of the items changed; Rect::none() when nothing did.
  Rect changedSince(const FramePrint& before) const;
  /// The screen box of each item of the list, in the list's insertion order.
  const std::vector<Item>& items() const { return items_; }
  bool empty() const { return whole_ == 0; }

  /// `region` grown until no shape that meets it reaches out of it: the software renderer
  /// places a triangle cut by a clip a pixel off where it places it whole, so a region drawn
  /// again must hold every triangle it touches. (Texts are copied as pictures, cut exactly.)
  Rect holdingShapes(Rect region) const;
  /// Fills `to` with `from`'s still layer and those of its items (printed here) whose box meets
  /// `region`, in the order added, so they draw in the same order as in `from`.
  void copyMeeting(const DrawList& from, const Rect& region, DrawList& to) const;

 private:
  /// The items both frames have come in the same draw order.
  bool sameOrderOfCommon(const FramePrint& before) const;

  uint64_t whole_ = 0;
  uint64_t base_ = 0;  ///< the still layer, the background and the screen
  Screen screen_;
  std::vector<Item> items_;
  std::vector<Item> byHash_;     ///< items_ sorted by hash, for the difference
  std::vector<uint64_t> order_;  ///< the items' hashes in draw order
};

}  // namespace hy
