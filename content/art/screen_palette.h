// The colours every screen shares, so buttons that do the same job look the same everywhere:
// green goes on, orange plays, slate leaves, purple is a video or an extra, on cream sheets over
// a dim backdrop. Each screen adds its own strong colour.
#pragma once

#include "engine/render/color.h"

namespace content::screen {

using hy::Color;

/// Labels on coloured buttons and titles.
inline constexpr Color kLight = Color::hex(0xFAFAFA);
/// Text on cream sheets, and a softer brown for secondary lines.
inline constexpr Color kInk = Color::hex(0x263238);
inline constexpr Color kMuted = Color::hex(0x6D5D4B);
/// The cream sheets inside cards, and their deeper band.
inline constexpr Color kSheet = Color::hex(0xFFF8E1);
inline constexpr Color kSheetDeep = Color::hex(0xFCEBC2);
/// Behind a modal card: the game under it recedes.
inline constexpr Color kBackdrop = Color::hex(0x0E1A24, 150);
/// Buttons by what they do.
inline constexpr Color kGo = Color::hex(0x43A047);
inline constexpr Color kPlay = Color::hex(0xFB8C00);
inline constexpr Color kLeave = Color::hex(0x546E7A);
inline constexpr Color kExtra = Color::hex(0x7B1FA2);
/// The ring behind the choice a player has made (a control, a hand, a UI size).
inline constexpr Color kChosenRing = Color::hex(0xFFCA28);

}  // namespace content::screen
