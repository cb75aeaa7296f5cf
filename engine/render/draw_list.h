// One frame's drawing, in screen pixels with the origin at the bottom left: shapes and texts,
// each with a sort key. The backend draws them in key order (insertion order among equals).
// World renderers, the UI and the overlays all fill the same list; the layers keep them apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/drawing.h"

namespace hy {

/// The bands of the sort key, bottom to top.
enum class DrawLayer : int {
  World = 0,    ///< the scene, by sorting order
  Ui = 1,       ///< screen-space canvases
  Overlay = 2,  ///< ads and anything that must cover the whole game
};

/// Sort key for `order` within `layer`; orders range over +-1e9.
constexpr int64_t drawKey(DrawLayer layer, int64_t order) {
  return static_cast<int64_t>(layer) * 4'000'000'000LL + order;
}

/// The box holding `local`'s corners under `map`.
Rect mappedBox(const Rect& local, const Affine& map);
/// The boxes overlap (touching counts).
bool meets(const Rect& x, const Rect& y);

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Bottom, Middle, Top };

/// A run of text placed in a box on the screen.
struct TextDraw {
  std::string text;      ///< UTF-8; '\n' breaks lines
  Rect box;              ///< pixels, origin at the bottom left
  float pixelSize = 32;  ///< cap-to-descender size of the font, pixels
  Color color;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;  ///< break lines at spaces to fit the box's width
  /// Spans drawn in another colour and underlined (rich-text links), byte ranges of `text`.
  struct Span {
    size_t begin = 0;
    size_t end = 0;
    Color color;
    bool underline = true;
  };
  std::vector<Span> spans;
};

class DrawList {
 public:
  struct ShapeItem {
    const Shape* shape;  ///< must live until the frame is drawn (renderers own their drawings)
    Affine toScreen;
    Color tint;  ///< multiplied into every colour (alpha fades, hit flashes)
  };
  struct Item {
    int64_t key;
    uint32_t sequence;
    bool isText;
    uint32_t index;  ///< into shapes() or texts()
  };
  /// A sprite of the still world, mapped to world pixels: metres times the view's pixels per
  /// metre, with no camera offset, so its pixels stay the same while the camera pans.
  struct StillSprite {
    const Drawing* drawing;  ///< must live until the frame is drawn
    Affine toWorldPixels;
    int64_t key;
    Color tint;
  };

  void addShape(const Shape& shape, const Affine& toScreen, int64_t key, Color tint = {});
  void addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint = {});
  /// Adds only the shapes of `drawing` whose mapped box meets `visible` (screen pixels).
  void addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint,
                  const Rect& visible);
  void addText(TextDraw text, int64_t key);
  /// Adds a sprite to the still layer, which is drawn beneath every item (in key order, then
  /// the order added); the painter may draw it from its tile cache.
  void addStill(const Drawing& drawing, const Affine& toWorldPixels, int64_t key, Color tint = {});
  /// Where the still layer goes: world pixels at `pixelsPerMetre`, plus `offset` (whole pixels)
  /// to reach the screen.
  void setStillView(float pixelsPerMetre, Vec2 offset);
  void clear();

  /// The items sorted by key, insertion order kept among equal keys.
  std::vector<Item> sorted() const;
  /// The items in the order added (Item::sequence is the position here).
  const std::vector<Item>& items() const { return items_; }
  const std::vector<ShapeItem>& shapes() const { return shapes_; }
  const std::vector<TextDraw>& texts() const { return texts_; }
  size_t size() const { return items_.size(); }
  /// The still sprites in key order (the order added among equals).
  std::vector<StillSprite> stillSorted() const;
  const std::vector<StillSprite>& still() const { return still_; }
  float stillPixelsPerMetre() const { return stillPixelsPerMetre_; }
  Vec2 stillOffset() const { return stillOffset_; }

 private:
  std::vector<StillSprite> still_;
  float stillPixelsPerMetre_ = 0;
  Vec2 stillOffset_;
  std::vector<Item> items_;
  std::vector<ShapeItem> shapes_;
  std::vector<TextDraw> texts_;
};

}  // namespace hy
