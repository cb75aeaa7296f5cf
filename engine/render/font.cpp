// SDL_ttf faces, text layout and the cache of rendered runs.
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/font_settings.h"

namespace hy {

// Opens font files at the pixel sizes asked for, breaks text into lines and draws it from cached
// textures. draw gets its line ranges from lines, cuts them where the colour changes and asks run
// for a texture of each piece; measuring and rendering both get their font from face. Each use
// stamps the font size, width or texture with the frame counter, and endFrame moves the counter on
// and drops what has gone unused, so it belongs after a frame's last draw. loadFirst starts
// SDL_ttf and the destructor here stops it.
struct Font::Impl {
  // A font open at one size. endFrame may close it, so the pointer must not be kept from one frame
  // to the next.
  struct Sized {
    TTF_Font* font;
    uint64_t lastUsed;
  };
  using Sizes = std::map<int, Sized>;
  // A font file and its open sizes. For the bold face an empty path means there is none.
  struct Face {
    std::string path;
    Sizes sizes;
  };
  // Alpha is left out because runs are rendered opaque and faded when drawn, so a fade reuses one
  // texture. The renderer is in because a texture works only with the renderer that made it.
  struct Key {
    SDL_Renderer* renderer;
    std::string text;
    int size;
    bool bold;
    uint8_t r, g, b;
    // By hand rather than a defaulted <=>, which libc++ 13 has no std::string for.
    bool operator<(const Key& o) const {
      return std::tie(renderer, text, size, bold, r, g, b) <
             std::tie(o.renderer, o.text, o.size, o.bold, o.r, o.g, o.b);
    }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  // Neither colour nor renderer changes a width, so neither is part of this key.
  struct MeasureKey {
    int size;
    bool bold;
    std::string text;
    bool operator<(const MeasureKey& o) const {
      return std::tie(size, bold, text) < std::tie(o.size, o.bold, o.text);
    }
  };
  struct Measured {
    float width;
    uint64_t lastUsed;
  };
  /// Past this many widths kept, the next new one starts the table afresh (a headless run
  /// never ends a frame).
  static constexpr size_t kMaxMeasured = 4096;

  Face regular;
  Face bold;
  Sizes emboldenedSizes;  // the regular face drawn bold, when bold is missing
  std::map<Key, Entry> cache;
  // Laying out a text measures it and its prefixes at every space, every frame it is drawn;
  // shaping them again each time was a third of a text-heavy first frame.
  std::map<MeasureKey, Measured> measured;
  uint64_t frame = 0;

  ~Impl() {
    for (auto& [key, e] : cache)
      SDL_DestroyTexture(e.texture);
    for (auto* sizes : {&regular.sizes, &bold.sizes, &emboldenedSizes}) {
      for (auto& [size, sized] : *sizes)
        TTF_CloseFont(sized.font);
    }
    // Comes last, since the fonts above must be closed while SDL_ttf is still running.
    TTF_Quit();
  }

  static int sizeOf(float pixelSize) {
    // Fonts, widths and textures all go by this rounded size, so 31.6 and 32 share their entries.
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  }

  TTF_Font* face(float pixelSize, bool wantBold) {
    Face& f = wantBold && !bold.path.empty() ? bold : regular;
    const int size = sizeOf(pixelSize);
    // The bold style is set on the TTF_Font itself, so emboldened fonts are kept apart or regular
    // text of the same size would turn bold too.
    auto& sizes = wantBold && &f == &regular ? emboldenedSizes : f.sizes;
    auto it = sizes.find(size);
    if (it != sizes.end()) {
      it->second.lastUsed = frame;
      return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(f.path.c_str(), size);
    if (!font) {
      Log::error(cat("Cannot open font ", f.path, " at ", size, " px: ", TTF_GetError()));
      // Gives up on the bold file only while none of its sizes is open; otherwise just this size
      // fails. The call below goes no deeper, because the cleared path now selects the regular
      // face.
      if (&f == &bold && bold.sizes.empty()) {
        bold.path.clear();  // a broken bold face: embolden the regular one instead
        measured.clear();   // bold widths from now on are the emboldened face's
        return face(pixelSize, true);
      }
      return nullptr;
    }
    // Bold without its own face: let FreeType embolden the regular one.
    if (wantBold && &f == &regular) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    sizes.emplace(size, Sized{font, frame});
    return font;
  }

  float measure(std::string_view text, float pixelSize, bool wantBold) {
    // Asked for even when the width is already known: it marks the size as used, and a broken bold
    // face clears the widths before the lookup.
    TTF_Font* font = face(pixelSize, wantBold);
    if (!font || text.empty()) return 0;
    MeasureKey key{sizeOf(pixelSize), wantBold, std::string(text)};
    if (auto it = measured.find(key); it != measured.end()) {
      it->second.lastUsed = frame;
      return it->second.width;
    }
    int w = 0;
    int h = 0;
    // Measures the key's copy because a string_view need not end in a null byte. A failure is not
    // stored, so the next call tries again.
    if (TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) return 0;
    if (measured.size() >= kMaxMeasured) measured.clear();
    measured.emplace(std::move(key), Measured{static_cast<float>(w), frame});
    return static_cast<float>(w);
  }

  // Returns the cached texture of a run, rendering it on first use, or null when that fails. The
  // pointer stays good until endFrame or releaseTextures erases the entry, as adding to a std::map
  // moves nothing.
  Entry* run(SDL_Renderer* renderer, const std::string& text, float pixelSize, bool wantBold,
             Color c) {
    Key key{renderer, text, sizeOf(pixelSize), wantBold, c.r, c.g, c.b};
    auto it = cache.find(key);
    if (it == cache.end()) {
      TTF_Font* font = face(pixelSize, wantBold);
      if (!font) return nullptr;
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
      if (!surface) return nullptr;
      Entry e;
      e.texture = SDL_CreateTextureFromSurface(renderer, surface);
      e.width = surface->w;
      e.height = surface->h;
      // Freed before the texture is checked, so the failing path releases it too.
      SDL_FreeSurface(surface);
      if (!e.texture) return nullptr;
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      it = cache.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

// Candidates in order of preference. The preferred and system paths are listed without a check, so
// loadFirst can name them when they are missing.
std::vector<std::string> Font::defaultPaths(const std::string& preferredPath) {
  std::vector<std::string> paths;
  if (!preferredPath.empty()) paths.push_back(preferredPath);
  // Only a build that ships its fonts has the bundled folder: without it, no warning about it.
  if (char* base = SDL_GetBasePath()) {
    std::string bundled = std::string(base) + kBundledFontFolder + kRegularFontFile;
    // SDL_GetBasePath hands over a string that the caller must free.
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_regular_file(bundled, ec)) paths.push_back(std::move(bundled));
  }
  paths.push_back(std::string(kSystemFontFolder) + kRegularFontFile);
  return paths;
}

std::unique_ptr<Font> Font::load(const std::string& preferredPath) {
  return loadFirst(defaultPaths(preferredPath));
}

std::unique_ptr<Font> Font::loadFirst(const std::vector<std::string>& regularPaths) {
  namespace fs = std::filesystem;
  std::string tried;
  for (const std::string& regular : regularPaths) {
    std::error_code ec;
    // With an error code this does not throw, and a path that cannot be examined counts as
    // missing.
    if (!fs::is_regular_file(regular, ec)) {
      tried += (tried.empty() ? "" : ", ") + regular;
      continue;
    }
    if (TTF_Init() != 0) {
      Log::error(cat("Text is off: SDL_ttf did not start (", TTF_GetError(), ")"));
      return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here its destructor balances TTF_Init
    impl->regular.path = regular;
    // The bold face is looked for only beside the regular one, so the two come from the same
    // folder.
    const std::string bold = (fs::path(regular).parent_path() / kBoldFontFile).string();
    if (fs::is_regular_file(bold, ec)) impl->bold.path = bold;
    // Opening one size shows that the file really is a usable font. If not, impl is destroyed at
    // the end of this round, which stops SDL_ttf, and the next path starts it again.
    if (!impl->face(32, false)) {
      tried += (tried.empty() ? "" : ", ") + regular;
      continue;
    }
    if (!tried.empty()) Log::warning(cat("No usable font at ", tried, "; using ", regular));
    Log::info(cat("Font: ", regular, impl->bold.path.empty() ? " (no bold face: emboldened)" : ""));
    return std::unique_ptr<Font>(new Font(std::move(impl)));
  }
  Log::error(cat("No font found, so the game runs without text; tried: ", tried,
                 ". Install fonts-dejavu-core or pass --font PATH to DejaVuSans.ttf"));
  return nullptr;
}

// Loads on the first call only. A failure is kept as well, so later calls return null without
// searching again.
Font* Font::shared() {
  static const std::unique_ptr<Font> font = load();
  return font.get();
}

const std::string& Font::regularPath() const {
  return impl_->regular.path;
}

const std::string& Font::boldPath() const {
  return impl_->bold.path.empty() ? impl_->regular.path : impl_->bold.path;
}

float Font::width(std::string_view text, float pixelSize, bool bold) const {
  return impl_->measure(text, pixelSize, bold);
}

float Font::lineHeight(float pixelSize) const {
  TTF_Font* font = impl_->face(pixelSize, false);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : pixelSize * 1.2f;
}

// Returns byte ranges of the text, leaving out the newline or space at each break. With no
// positive wrapWidth only newlines break lines.
std::vector<std::pair<size_t, size_t>> Font::lines(std::string_view text, float pixelSize,
                                                   bool bold, float wrapWidth) const {
  std::vector<std::pair<size_t, size_t>> out;
  size_t start = 0;
  // The equals sign gives an empty text one empty line, and "a\n" a second, empty one.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t from = start;
    while (wrapWidth > 0 && width(text.substr(from, end - from), pixelSize, bold) > wrapWidth) {
      // Break at the last space that still fits; a word wider than the box gets a line alone.
      size_t cut = std::string_view::npos;
      // Searching from the second byte means a cut never leaves an empty line. If the text up to
      // successive spaces measures 40, 80 and 120 in a box 100 wide, the cut falls at the second
      // space.
      for (size_t sp = text.find(' ', from + 1); sp < end; sp = text.find(' ', sp + 1)) {
        const bool over = width(text.substr(from, sp - from), pixelSize, bold) > wrapWidth;
        if (cut != std::string_view::npos && over) break;
        cut = sp;
        if (over) break;
      }
      // No space is left to break at, so the rest goes out as one line, wider than the box.
      if (cut == std::string_view::npos) break;
      out.emplace_back(from, cut);
      from = cut + 1;
    }
    out.emplace_back(from, end);
    start = end + 1;
  }
  return out;
}

void Font::draw(SDL_Renderer* renderer, const TextDraw& t, int screenHeight) {
  // Span alphas are multiplied by the text's, so zero here hides the links as well.
  if (t.text.empty() || t.color.a == 0) return;
  TTF_Font* font = impl_->face(t.pixelSize, t.bold);
  if (!font) return;
  const float skip = static_cast<float>(TTF_FontLineSkip(font));
  const float height = static_cast<float>(TTF_FontHeight(font));
  const int ascent = TTF_FontAscent(font);
  const auto laidOut = lines(t.text, t.pixelSize, t.bold, t.wrap ? t.box.size().x : 0);
  // The last line counts its own height, not the skip: three lines with skip 38 and height 36 take
  // 112 pixels. lines returns at least one range, so the subtraction cannot wrap.
  const float block = static_cast<float>(laidOut.size() - 1) * skip + height;

  float top = 0;  // of the block, from the top of the screen
  switch (t.valign) {
    case TextVAlign::Top:
      // Boxes count up from the bottom and SDL down from the top: on a screen 720 high, a box top
      // at 700 becomes 20.
      top = screenHeight - t.box.max.y;
      break;
    case TextVAlign::Middle:
      top = screenHeight - t.box.center().y - block * 0.5f;
      break;
    case TextVAlign::Bottom:
      top = screenHeight - t.box.min.y - block;
      break;
  }

  // A stretch of one line drawn in a single colour, as byte positions in the whole text.
  struct Piece {
    size_t begin, end;
    Color color;
    uint8_t alpha;
    bool underline;
  };
  std::vector<Piece> pieces;
  for (size_t li = 0; li < laidOut.size(); ++li) {
    const auto [lb, le] = laidOut[li];
    pieces.clear();
    size_t at = lb;
    while (at < le) {
      const TextDraw::Span* in = nullptr;
      size_t next = le;
      for (const TextDraw::Span& s : t.spans) {
        if (s.begin <= at && at < s.end) {
          in = &s;
          next = std::min(next, s.end);
        } else if (s.begin > at) {
          next = std::min(next, s.begin);
        }
      }
      // Adding 127 rounds to the nearest value: alphas 100 and 130 give 51, where plain division
      // would give 50.
      const uint8_t alpha =
          in ? static_cast<uint8_t>((in->color.a * t.color.a + 127) / 255) : t.color.a;
      pieces.push_back({at, next, in ? in->color : t.color, alpha, in && in->underline});
      at = next;
    }
    float lineWidth = 0;
    // Summed by piece, as the pieces are drawn, since kerning across a border could make the whole
    // line measure differently.
    for (const Piece& p : pieces)
      lineWidth +=
          width(std::string_view(t.text).substr(p.begin, p.end - p.begin), t.pixelSize, t.bold);
    float x = t.box.min.x;
    if (t.align == TextAlign::Center) x = t.box.center().x - lineWidth * 0.5f;
    if (t.align == TextAlign::Right) x = t.box.max.x - lineWidth;
    const float y = std::round(top + static_cast<float>(li) * skip);
    // Whole pixels keep the glyphs sharp, as a texture drawn between pixels may be blurred.
    x = std::round(x);
    for (const Piece& p : pieces) {
      const std::string s = t.text.substr(p.begin, p.end - p.begin);
      Impl::Entry* e = impl_->run(renderer, s, t.pixelSize, t.bold, p.color);
      if (!e) continue;
      // Set on every draw, because texts with different alphas can share this texture.
      SDL_SetTextureAlphaMod(e->texture, p.alpha);
      const SDL_FRect dst{x, y, static_cast<float>(e->width), static_cast<float>(e->height)};
      SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
      if (p.underline) {
        // A 32-pixel font gets a bar 2 pixels thick, and small text never less than 1.
        const float thick = std::max(1.0f, std::round(t.pixelSize / 14));
        const SDL_FRect bar{x, y + static_cast<float>(ascent) + thick, static_cast<float>(e->width),
                            thick};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.alpha);
        SDL_RenderFillRectF(renderer, &bar);
      }
      x += static_cast<float>(e->width);
    }
  }
}

void Font::endFrame() {
  Impl& m = *impl_;
  // A text drawn this frame at another size than before (a panel popping in) will not want its
  // older sizes back soon: they go now rather than piling up for the whole glide.
  auto sameText = [](const Impl::Key& a, const Impl::Key& b) {
    return a.renderer == b.renderer && a.text == b.text && a.bold == b.bold && a.r == b.r &&
           a.g == b.g && a.b == b.b;
  };
  // The pointers into the map hold because nothing is erased until both loops are done.
  std::vector<const Impl::Key*> drawnNow;
  for (const auto& [key, e] : m.cache) {
    if (e.lastUsed == m.frame) drawnNow.push_back(&key);
  }
  // Keys are copied, so each stays valid while its entry is erased below.
  std::vector<Impl::Key> superseded;
  for (const auto& [key, e] : m.cache) {
    if (e.lastUsed == m.frame) continue;
    for (const Impl::Key* now : drawnNow) {
      if (sameText(key, *now)) {
        superseded.push_back(key);
        break;
      }
    }
  }
  for (const Impl::Key& key : superseded) {
    auto it = m.cache.find(key);
    SDL_DestroyTexture(it->second.texture);
    m.cache.erase(it);
  }
  // Must follow the search above, which knows this frame's runs by their stamp being equal to the
  // counter.
  ++m.frame;
  std::erase_if(m.cache, [&](auto& kv) {
    if (m.frame - kv.second.lastUsed <= kEvictAfterFrames) return false;
    // An Entry does not free its texture, so this has to happen before the entry goes.
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  std::erase_if(m.measured,
                [&](const auto& kv) { return m.frame - kv.second.lastUsed > kEvictAfterFrames; });
  // Each size of a face holds its own FreeType and HarfBuzz tables; sizes of a glide are used
  // for a frame or two, so a size unused a little while is closed (and opened again if needed).
  for (Impl::Sizes* sizes : {&m.regular.sizes, &m.bold.sizes, &m.emboldenedSizes}) {
    std::erase_if(*sizes, [&](auto& kv) {
      if (m.frame - kv.second.lastUsed <= kCloseSizeAfterFrames) return false;
      // Textures and widths made at this size stay usable, since they do not refer back to the
      // font.
      TTF_CloseFont(kv.second.font);
      return true;
    });
  }
}

// Has to run before the renderer is destroyed: SDL_DestroyRenderer frees the textures itself, and
// the cache would be left with dead pointers.
void Font::releaseTextures(SDL_Renderer* renderer) {
  std::erase_if(impl_->cache, [&](auto& kv) {
    if (kv.first.renderer != renderer) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

size_t Font::cachedTextures() const {
  return impl_->cache.size();
}

}  // namespace hy
