// Where the game's typeface lives: DejaVu Sans and DejaVu Sans Bold. `--font PATH` picks another
// regular face (its bold is looked for beside it); otherwise these places are tried in order.
#pragma once

namespace hy {

/// The folder of the fonts shipped beside the executable (relative to SDL's base path).
inline constexpr const char* kBundledFontFolder = "fonts/";
/// Debian's fonts-dejavu-core folder.
inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
inline constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";

}  // namespace hy
