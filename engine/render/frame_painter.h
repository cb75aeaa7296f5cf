// Draws one frame's draw list on an SDL renderer: the still layer (from a cache of tiles when it
// can), then shapes tessellated into batched triangles (SDL_RenderGeometry) and texts through
// the font, in key order.
#pragma once

#include <vector>

#include <cstdint>

#include "engine/render/bitmap.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/tessellator.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace hy {

class Font;

class FramePainter {
 public:
  /// Tiles of the still layer are this many pixels square.
  static constexpr int kTileSize = 256;
  /// The most tiles made in one frame; a view missing more is drawn straight meanwhile.
  static constexpr int kNewTilesPerFrame = 4;

  FramePainter();
  /// Lets go of the tiles: the renderer they were made on must still be alive.
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  /// Clears `renderer` (whose output is `screen` big) to `background` and draws `list`. Texts
  /// are left out when `font` is null.
  ///
  /// The still layer is drawn from tiles of world pixels kept between frames and copied into
  /// place: each is drawn once at a zoom and copied while it stays near the view. While the
  /// still layer changes (a zoom glide; a still sprite moved) it is drawn straight instead, and
  /// the tiles are drawn afresh once it holds for a frame, a few a frame (the view is drawn
  /// straight until it has them all). The first frame makes no tiles, so it shows soonest.
  ///
  /// With `region` (screen pixels, bottom-left origin) only that part of the target is drawn
  /// again, under a clip, over what the target holds from the frame before: give it the list's
  /// items that meet the region (FramePrint::copyMeeting) and it draws there what a whole paint
  /// of the full list would. It returns false, having drawn nothing, when it cannot: the still
  /// layer is not in tiles yet, and drawn straight it would be cut by the clip (paint whole).
  bool paint(SDL_Renderer* renderer, const DrawList& list, Color background, Font* font,
             Screen screen, const Rect* region = nullptr);
  /// Draws the still layer straight every frame, never from tiles (and drops the tiles).
  void setTileCache(bool on);
  /// Destroys the tiles (call before their renderer goes).
  void releaseTiles();
  /// Triangles drawn in the last paint (those wholly off the screen are not drawn; tiles count
  /// only when they were drawn afresh).
  size_t trianglesDrawn() const { return triangles_; }
  /// Boxes filled whole (the insides of big convex fills) in the last paint.
  size_t rectsDrawn() const { return rectsDrawn_; }
  /// Tiles drawn afresh and tiles copied in the last paint.
  int tilesDrawn() const { return tilesDrawn_; }
  int tilesCopied() const { return tilesCopied_; }
  size_t tilesKept() const { return tiles_.size(); }

 private:
  struct Tile {
    int x;  ///< in tiles, from the world origin
    int y;
    SDL_Texture* texture;
  };

  /// Tessellates the still sprites' shapes that meet `area` (world pixels), mapped by `place`
  /// (world pixels to the target, top-left based), and draws them into a target `size` big.
  void drawStill(SDL_Renderer* renderer, const std::vector<DrawList::StillSprite>& still,
                 const Rect& area, const Affine& place, Screen size);
  /// Draws the still layer from tiles; false when the renderer cannot draw into textures, or
  /// when the view lacks more tiles than a frame makes (on the painter's first frame it makes
  /// none).
  bool paintTiles(SDL_Renderer* renderer, const DrawList& list, Color background, bool firstFrame);
  SDL_Texture* tileAt(SDL_Renderer* renderer, int x, int y,
                      const std::vector<DrawList::StillSprite>& still, Color background);
  /// Draws what the tessellator holds and empties it.
  void flush(SDL_Renderer* renderer);
  /// Draws the triangles in `run` (indices into the tessellator's vertices), blended or not.
  void drawRun(SDL_Renderer* renderer, bool blended);

  Tessellator tessellator_;
  size_t triangles_ = 0;
  size_t rectsDrawn_ = 0;
  Screen screen_;
  std::vector<int> run_;
  std::vector<RectFill> rects_;
  std::vector<RectFill> cut_;
  std::vector<RectFill> cutScratch_;
  std::vector<size_t> covers_;
  std::vector<SDL_Rect> boxes_;

  /// The renderer is SDL's software one, which drops the fraction of each triangle corner.
  bool snapsToPixels_ = false;
  SDL_Renderer* infoRenderer_ = nullptr;
  bool tileCache_ = true;
  std::vector<Tile> tiles_;
  SDL_Renderer* tileRenderer_ = nullptr;
  /// What the tiles show (the still sprites, the zoom, the background), and what the last frame
  /// showed.
  uint64_t tileSignature_ = 0;
  uint64_t lastSignature_ = 0;
  bool painted_ = false;
  int tilesDrawn_ = 0;
  int tilesCopied_ = 0;
};

/// Reads back what `renderer` has drawn so far (before it is presented).
Bitmap readPixels(SDL_Renderer* renderer, Screen screen);

}  // namespace hy
