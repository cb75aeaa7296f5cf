// The shape and text passes of a frame.
#include "engine/render/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace hy {

static_assert(sizeof(Color) == sizeof(SDL_Color), "colours are handed to SDL as they are");

namespace {

/// FNV-1a over the bytes of each value.
struct Hash {
  uint64_t h = 14695981039346656037ull;
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char c : bytes)
      h = (h ^ c) * 1099511628211ull;
  }
};

/// What the still layer shows, whatever the camera's pan: its sprites, its zoom and the colour
/// beneath.
uint64_t stillSignature(const DrawList& list, Color background) {
  Hash hash;
  hash.add(list.stillPixelsPerMetre());
  hash.add(background.r);
  hash.add(background.g);
  hash.add(background.b);
  for (const DrawList::StillSprite& s : list.still()) {
    hash.add(s.drawing);
    hash.add(s.drawing->shapes.size());
    for (float f : {s.toWorldPixels.a, s.toWorldPixels.b, s.toWorldPixels.c, s.toWorldPixels.d,
                    s.toWorldPixels.tx, s.toWorldPixels.ty})
      hash.add(f);
    hash.add(s.key);
    hash.add(s.tint.r);
    hash.add(s.tint.g);
    hash.add(s.tint.b);
    hash.add(s.tint.a);
  }
  return hash.h;
}

/// The software renderer drops the fraction of each corner: a triangle whose whole-pixel
/// corners lie on one line draws nothing there (a fifth of a yard's, from short outline
/// segments), so it is not sent at all. Checked only where dropping and flooring agree.
bool flatOnThePixelGrid(Vec2 a, Vec2 b, Vec2 c) {
  if (std::min({a.x, a.y, b.x, b.y, c.x, c.y}) < 0) return false;
  const long ax = static_cast<long>(a.x), ay = static_cast<long>(a.y);
  const long bx = static_cast<long>(b.x), by = static_cast<long>(b.y);
  const long cx = static_cast<long>(c.x), cy = static_cast<long>(c.y);
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) == 0;
}

int floorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

FramePainter::FramePainter() = default;

FramePainter::~FramePainter() {
  releaseTiles();
}

void FramePainter::releaseTiles() {
  for (const Tile& t : tiles_)
    SDL_DestroyTexture(t.texture);
  tiles_.clear();
}

void FramePainter::setTileCache(bool on) {
  tileCache_ = on;
  if (!on) releaseTiles();
}

void FramePainter::drawStill(SDL_Renderer* renderer,
                             const std::vector<DrawList::StillSprite>& still, const Rect& area,
                             const Affine& place, Screen size) {
  const Screen screen = screen_;
  screen_ = size;
  for (const DrawList::StillSprite& s : still) {
    const std::vector<Rect>& boxes = s.drawing->shapeBounds();
    const Affine toTarget = place * s.toWorldPixels;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (meets(mappedBox(boxes[i], s.toWorldPixels), area))
        tessellator_.addShape(s.drawing->shapes[i], toTarget, s.tint);
    }
  }
  flush(renderer);
  screen_ = screen;
}

SDL_Texture* FramePainter::tileAt(SDL_Renderer* renderer, int x, int y,
                                  const std::vector<DrawList::StillSprite>& still,
                                  Color background) {
  for (const Tile& t : tiles_) {
    if (t.x == x && t.y == y) return t.texture;
  }
  constexpr int T = kTileSize;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, T, T);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // The clip of a frame drawn in part belongs to the screen; kept on, it would cut the tile.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  if (clipped) {
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderSetClipRect(renderer, nullptr);
  }
  auto restoreClip = [&] {
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
  };
  if (SDL_SetRenderTarget(renderer, texture) != 0) {
    SDL_DestroyTexture(texture);
    restoreClip();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer);
  // Shapes reaching in from a neighbour are drawn too, cut at the tile's edge by the rasterizer.
  constexpr float kMargin = 4;
  const float left = static_cast<float>(x * T);
  const float bottom = static_cast<float>(y * T);
  const Rect area{{left - kMargin, bottom - kMargin}, {left + T + kMargin, bottom + T + kMargin}};
  drawStill(renderer, still, area, Affine{1, 0, 0, -1, -left, bottom + T}, Screen{T, T});
  SDL_SetRenderTarget(renderer, nullptr);
  restoreClip();
  tiles_.push_back({x, y, texture});
  ++tilesDrawn_;
  return texture;
}

bool FramePainter::paintTiles(SDL_Renderer* renderer, const DrawList& list, Color background,
                              bool firstFrame) {
  if (!SDL_RenderTargetSupported(renderer)) return false;
  if (renderer != tileRenderer_) {
    releaseTiles();
    tileRenderer_ = renderer;
  }
  constexpr int T = kTileSize;
  const int ox = static_cast<int>(std::lround(list.stillOffset().x));
  const int oy = static_cast<int>(std::lround(list.stillOffset().y));
  const int x0 = floorDiv(-ox, T);
  const int x1 = floorDiv(screen_.width - 1 - ox, T);
  const int y0 = floorDiv(-oy, T);
  const int y1 = floorDiv(screen_.height - 1 - oy, T);
  // Tiles a tile's width beyond the view are kept for the camera's next steps; the rest go.
  std::erase_if(tiles_, [&](const Tile& t) {
    const bool far = t.x < x0 - 1 || t.x > x1 + 1 || t.y < y0 - 1 || t.y > y1 + 1;
    if (far) SDL_DestroyTexture(t.texture);
    return far;
  });
  auto known = [&](int x, int y) {
    return std::any_of(tiles_.begin(), tiles_.end(),
                       [&](const Tile& t) { return t.x == x && t.y == y; });
  };
  std::vector<DrawList::StillSprite> still;
  // A view that needs many new tiles at once (the first frame, a jump) is drawn straight, which
  // costs about what a few tiles do, and its tiles are made a few a frame until it has them all.
  // The painter's first frame makes none: it is the one the player waits for at start.
  int missing = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x)
      missing += known(x, y) ? 0 : 1;
  }
  if (missing > kNewTilesPerFrame) {
    if (firstFrame) return false;
    still = list.stillSorted();
    int made = 0;
    for (int y = y0; y <= y1 && made < kNewTilesPerFrame; ++y) {
      for (int x = x0; x <= x1 && made < kNewTilesPerFrame; ++x) {
        if (known(x, y)) continue;
        if (!tileAt(renderer, x, y, still, background)) return false;
        ++made;
      }
    }
    return false;
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (still.empty() && !known(x, y)) still = list.stillSorted();
      SDL_Texture* texture = tileAt(renderer, x, y, still, background);
      if (!texture) return false;
      const SDL_Rect to{x * T + ox, screen_.height - (y * T + oy) - T, T, T};
      SDL_RenderCopy(renderer, texture, nullptr, &to);
      ++tilesCopied_;
    }
  }
  return true;
}

void FramePainter::drawRun(SDL_Renderer* renderer, bool blended) {
  if (run_.empty()) return;
  const auto& v = tessellator_.vertices();
  SDL_SetRenderDrawBlendMode(renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometryRaw(renderer, nullptr, &v[0].position.x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(Vertex), nullptr, 0,
                        static_cast<int>(v.size()), run_.data(), static_cast<int>(run_.size()),
                        sizeof(int));
  triangles_ += run_.size() / 3;
  run_.clear();
}

void FramePainter::flush(SDL_Renderer* renderer) {
  // The software renderer blends a triangle through a scratch surface the size of its bounding
  // box, and does that work for triangles off the screen too. So triangles wholly off the screen
  // are left out, and runs of opaque ones are drawn without blending; runs keep the draw order.
  const auto& v = tessellator_.vertices();
  const auto& idx = tessellator_.indices();
  // Where a later big opaque box covers an earlier box, the earlier one is left out there:
  // panels and bodies stand on shadows as big as they are, and blended pixels are dear.
  constexpr int kCoverArea = 600;
  const auto& fills = tessellator_.rects();
  covers_.clear();
  for (size_t j = 0; j < fills.size(); ++j) {
    if (fills[j].color.a == 255 && fills[j].w * fills[j].h >= kCoverArea) covers_.push_back(j);
  }
  std::vector<RectFill>& rects = rects_;
  rects.clear();
  size_t nextCover = 0;
  for (size_t i = 0; i < fills.size(); ++i) {
    while (nextCover < covers_.size() && covers_[nextCover] <= i)
      ++nextCover;
    if (nextCover == covers_.size()) {
      rects.push_back(fills[i]);
      continue;
    }
    const RectFill& f = fills[i];
    cut_.assign(1, f);
    for (size_t k = nextCover; k < covers_.size() && !cut_.empty() && cut_.size() < 16; ++k) {
      const RectFill& o = fills[covers_[k]];
      // The pieces lie within the box they were cut from: a cover that misses it misses them
      // all (most do, and a screen of panels has many covers).
      if (o.x >= f.x + f.w || f.x >= o.x + o.w || o.y >= f.y + f.h || f.y >= o.y + o.h) continue;
      cutScratch_.clear();
      for (const RectFill& c : cut_) {
        const int ox0 = std::max(c.x, o.x), ox1 = std::min(c.x + c.w, o.x + o.w);
        const int oy0 = std::max(c.y, o.y), oy1 = std::min(c.y + c.h, o.y + o.h);
        if (ox0 >= ox1 || oy0 >= oy1) {
          cutScratch_.push_back(c);
          continue;
        }
        auto keep = [&](int x0, int y0, int x1, int y1) {
          if (x1 > x0 && y1 > y0) cutScratch_.push_back({c.at, x0, y0, x1 - x0, y1 - y0, c.color});
        };
        keep(c.x, c.y, c.x + c.w, oy0);        // the rows above the cover
        keep(c.x, oy1, c.x + c.w, c.y + c.h);  // the rows below
        keep(c.x, oy0, ox0, oy1);              // left of it
        keep(ox1, oy0, c.x + c.w, oy1);        // right of it
      }
      cut_.swap(cutScratch_);
    }
    rects.insert(rects.end(), cut_.begin(), cut_.end());
  }
  const float w = static_cast<float>(screen_.width);
  const float h = static_cast<float>(screen_.height);
  bool blended = false;
  size_t r = 0;
  // Boxes in a row of one colour go to SDL in one call.
  auto fillRectsBefore = [&](size_t at) {
    while (r < rects.size() && rects[r].at <= at) {
      const Color c = rects[r].color;
      boxes_.clear();
      for (; r < rects.size() && rects[r].at <= at && rects[r].color == c; ++r) {
        const RectFill& f = rects[r];
        if (f.x >= screen_.width || f.y >= screen_.height || f.x + f.w <= 0 || f.y + f.h <= 0)
          continue;
        boxes_.push_back({f.x, f.y, f.w, f.h});
      }
      if (boxes_.empty()) continue;
      drawRun(renderer, blended);
      SDL_SetRenderDrawBlendMode(renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRects(renderer, boxes_.data(), static_cast<int>(boxes_.size()));
      rectsDrawn_ += boxes_.size();
    }
  };
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    fillRectsBefore(t);
    const Vertex& a = v[idx[t]];
    const Vertex& b = v[idx[t + 1]];
    const Vertex& c = v[idx[t + 2]];
    if (std::max({a.position.x, b.position.x, c.position.x}) < 0 ||
        std::min({a.position.x, b.position.x, c.position.x}) > w ||
        std::max({a.position.y, b.position.y, c.position.y}) < 0 ||
        std::min({a.position.y, b.position.y, c.position.y}) > h)
      continue;
    if (snapsToPixels_ && flatOnThePixelGrid(a.position, b.position, c.position)) continue;
    const bool see = a.color.a < 255 || b.color.a < 255 || c.color.a < 255;
    if (see != blended) {
      drawRun(renderer, blended);
      blended = see;
    }
    run_.insert(run_.end(), {idx[t], idx[t + 1], idx[t + 2]});
  }
  drawRun(renderer, blended);
  fillRectsBefore(idx.size());
  tessellator_.clear();
}

bool FramePainter::paint(SDL_Renderer* renderer, const DrawList& list, Color background, Font* font,
                         Screen screen, const Rect* region) {
  if (renderer != infoRenderer_) {
    SDL_RendererInfo info;
    snapsToPixels_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    infoRenderer_ = renderer;
  }
  triangles_ = 0;
  rectsDrawn_ = 0;
  tilesDrawn_ = 0;
  tilesCopied_ = 0;
  screen_ = screen;
  tessellator_.clear();
  // A region is widened to whole pixels and flipped to SDL's top-left rows.
  SDL_Rect clip{0, 0, screen.width, screen.height};
  if (region) {
    const int x0 = std::max(0, static_cast<int>(std::floor(region->min.x)));
    const int x1 = std::min(screen.width, static_cast<int>(std::ceil(region->max.x)));
    const int y0 = std::max(0, screen.height - static_cast<int>(std::ceil(region->max.y)));
    const int y1 =
        std::min(screen.height, screen.height - static_cast<int>(std::floor(region->min.y)));
    clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &clip);
  }
  auto clearScreen = [&] {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    // A clear ignores the clip: a region is filled instead.
    if (region) {
      SDL_RenderFillRect(renderer, &clip);
    } else {
      SDL_RenderClear(renderer);
    }
  };
  if (list.still().empty()) clearScreen();

  if (!list.still().empty()) {
    const uint64_t signature = stillSignature(list, background);
    // Tiles are drawn for a layer that holds (or on the first frame, a screenshot's), not for
    // one that changes every frame, where each would be drawn only to be thrown away.
    const bool firstFrame = !painted_;
    const bool holds = firstFrame || signature == lastSignature_;
    painted_ = true;
    lastSignature_ = signature;
    if (signature != tileSignature_) {
      releaseTiles();
      tileSignature_ = signature;
    }
    const bool tiled = tileCache_ && holds && paintTiles(renderer, list, background, firstFrame);
    if (!tiled && region) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return false;
    }
    // Tiles cover the whole screen, so only a straight layer needs the screen cleared (also
    // after a tile could not be made part way).
    if (!tiled) {
      clearScreen();
      const float ox = std::round(list.stillOffset().x);
      const float oy = std::round(list.stillOffset().y);
      const float w = static_cast<float>(screen.width);
      const float h = static_cast<float>(screen.height);
      constexpr float kMargin = 4;
      drawStill(renderer, list.stillSorted(),
                {{-ox - kMargin, -oy - kMargin}, {w - ox + kMargin, h - oy + kMargin}},
                Affine{1, 0, 0, -1, ox, h - oy}, screen);
    }
  }

  // The list is bottom-left based; SDL's output is top-left based.
  const Affine flip{1, 0, 0, -1, 0, static_cast<float>(screen.height)};
  for (const DrawList::Item& item : list.sorted()) {
    if (item.isText) {
      flush(renderer);
      if (font) font->draw(renderer, list.texts()[item.index], screen.height);
      continue;
    }
    const DrawList::ShapeItem& s = list.shapes()[item.index];
    tessellator_.addShape(*s.shape, flip * s.toScreen, s.tint);
  }
  flush(renderer);
  if (region) SDL_RenderSetClipRect(renderer, nullptr);
  return true;
}

Bitmap readPixels(SDL_Renderer* renderer, Screen screen) {
  Bitmap image;
  image.width = screen.width;
  image.height = screen.height;
  image.rgba.resize(static_cast<size_t>(screen.width) * screen.height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           screen.width * 4) != 0) {
    Log::error(cat("Cannot read the frame back: ", SDL_GetError()));
    return {};
  }
  // A frame on the screen is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return image;
}

}  // namespace hy
