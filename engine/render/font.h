// The game's text: DejaVu Sans and Bold through SDL_ttf. Measures text for layout (it is the
// runtime's TextMetrics once loaded) and draws TextDraws with alignment, wrapping and coloured,
// underlined spans. Rendered lines are kept as textures, keyed by text, size, weight and colour,
// and let go once unused for a while.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/text_metrics.h"

struct SDL_Renderer;

namespace hy {

class Font final : public TextMetrics {
 public:
  /// A cached texture unused for this many frames is released (and at once when its text was
  /// drawn at another size meanwhile).
  static constexpr int kEvictAfterFrames = 120;
  /// A size of a face unused for this many frames is closed.
  static constexpr int kCloseSizeAfterFrames = 4;

  /// Opens the regular and bold faces: `preferredPath` first when given (the bold face is
  /// looked for in its folder; the regular one stands in when there is none), then the bundled
  /// and system folders of font_settings.h. Null when no regular face opens, after an error log
  /// line naming every path tried: the game then runs without text.
  static std::unique_ptr<Font> load(const std::string& preferredPath = {});
  /// Opens the first of `regularPaths` that opens (each one's bold face beside it); null, with
  /// the error line, when none does.
  static std::unique_ptr<Font> loadFirst(const std::vector<std::string>& regularPaths);
  /// Where load() looks for the regular face, in order.
  static std::vector<std::string> defaultPaths(const std::string& preferredPath = {});
  /// The font of the default places, loaded on first use and kept for the process; null when
  /// missing (logged once).
  static Font* shared();
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& regularPath() const;
  const std::string& boldPath() const;

  float width(std::string_view text, float pixelSize, bool bold) const override;
  float lineHeight(float pixelSize) const override;
  /// The lines `text` is laid out in, as byte ranges of it: split at '\n' and, with `wrapWidth`
  /// above 0, at spaces so each fits.
  std::vector<std::pair<size_t, size_t>> lines(std::string_view text, float pixelSize, bool bold,
                                               float wrapWidth) const;

  /// Draws `text` on `renderer`, whose output is `screenHeight` pixels tall (the draw's box has
  /// its origin at the bottom left).
  void draw(SDL_Renderer* renderer, const TextDraw& text, int screenHeight);
  /// Counts a frame, releases textures unused for kEvictAfterFrames frames or superseded by
  /// another size, forgets widths unused as long, and closes sizes unused for
  /// kCloseSizeAfterFrames.
  void endFrame();
  /// Releases the textures made for `renderer` (before it is destroyed).
  void releaseTextures(SDL_Renderer* renderer);
  size_t cachedTextures() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace hy
