// Where a modal card sits: the room a screen's panel keeps for it inside the safe area (off
// rounded corners and cut-outs) and above the banner strip, which stays up, or shows the screen's
// own banner view, while the card is open. Centre the card in the room; the panel's dim
// backdrop still covers the whole screen. The room grows its cards with the player's UI size as
// far as it holds them (CardFit).
//
//   hy::GameObject& room = content::cardRoom(runtime, panel);
//   hy::ui::makePanel(runtime, room, "PauseCard", hy::Anchor::Center, {}, {820, 790}, colour);
#pragma once

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace content {

/// Reference pixels the banner strip takes from the safe area's bottom edge on any screen shape,
/// with a gap above it.
float bannerBand();

/// Makes PANEL + "Safe" (the safe area) under `panel` and PANEL + "Room" in it, the safe area
/// less the banner band, fitted by a CardFit, and returns the room.
hy::GameObject& cardRoom(hy::Runtime& runtime, hy::GameObject& panel);

}  // namespace content
