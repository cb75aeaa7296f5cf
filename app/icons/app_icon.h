// The app's icon, drawn with the game's own art: the red starter tractor parked in a marked,
// glowing bay on the yard's grass, seen from above. The web page's manifest, the home screen
// and the browser tab use it.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/color.h"

namespace app::icons {

/// One picture the page needs: its file name, its size in pixels (square), and whether it is a
/// maskable icon (a launcher crops it to any shape, so the art stays in the middle circle).
struct IconSpec {
  const char* fileName;
  int size;
  bool maskable;
};

/// The icons of the web page, as its manifest and index.html name them.
std::span<const IconSpec> pageIcons();

/// Share of a maskable icon's width the launcher may show whatever its mask: a centred circle
/// of this diameter.
inline constexpr float kMaskableSafeShare = 0.8f;

/// Draws the icon at `size` x `size`. Without `ground` the grass is left out and the rest is
/// drawn over `clear`, so a check can tell the art from what is behind it.
hy::Bitmap drawIcon(int size, bool maskable, bool ground = true,
                    hy::Color clear = hy::Color::hex(0x7CB342));

/// Writes every page icon into `folder` (made if missing). Returns why one could not be
/// written, or an empty text.
std::string writePageIcons(const std::filesystem::path& folder);

}  // namespace app::icons
