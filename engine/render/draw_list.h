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

  void addShape(const Shape& shape, const Affine& toScreen, int64_t key, Color tint = {});
  void addDrawing(const Drawing& drawing, const Affine& toScreen, int64_t key, Color tint = {});
  void addText(TextDraw text, int64_t key);
  void clear();

  /// The items sorted by key, insertion order kept among equal keys.
  std::vector<Item> sorted() const;
  const std::vector<ShapeItem>& shapes() const { return shapes_; }
  const std::vector<TextDraw>& texts() const { return texts_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Item> items_;
  std::vector<ShapeItem> shapes_;
  std::vector<TextDraw> texts_;
};

}  // namespace hy
