// Pieces the mode and level selection screens share, in the house look of the level screens
// (1920x1080 reference pixels): the field backdrop, the big title, the back button, the total
// stars badge, a modal panel with its card, and small drawings.
#pragma once

#include <memory>
#include <string>

#include "content/art/screen_palette.h"
#include "engine/render/color.h"
#include "engine/render/drawing.h"
#include "engine/ui/ui_rect.h"

namespace hy {
class Button;
class GameObject;
class Image;
class Runtime;
class Text;
}  // namespace hy

namespace content::selection {

using screen::kBackdrop;
using screen::kExtra;
using screen::kGo;
using screen::kInk;
using screen::kLeave;
using screen::kLight;
using screen::kMuted;
using screen::kPlay;
using screen::kSheet;
using screen::kSheetDeep;
inline constexpr hy::Color kGold = hy::Color::hex(0xFFCA28);
inline constexpr hy::Color kPanelIndigo = hy::Color::hex(0x3949AB);

/// A full-screen field of grass with a dirt track across it; it blocks pointers.
hy::GameObject& fieldBackground(hy::Runtime& runtime, hy::GameObject& canvas, std::string name);
/// Room a screen's title leaves on either side for the back button and the stars badge.
inline constexpr float kTitleBesideTopBar = 56 + 300 + 24;
/// A title along the top of `parent`, with a darker copy under it for depth: as wide as the
/// parent less `sides` on either side, and drawn smaller (down to 60 %) where it is too long.
hy::Text& screenTitle(hy::Runtime& runtime, hy::GameObject& parent, const std::string& name,
                      std::string text, float y = -40, float size = 84, float sides = 40);
/// "BackButton", top left: a slate button with an arrow.
hy::Button& backButton(hy::Runtime& runtime, hy::GameObject& parent);
/// A dark badge at the top right with a star and a count; returns the count's text.
hy::Text& totalStarsBadge(hy::Runtime& runtime, hy::GameObject& parent, const std::string& prefix);
/// A full-screen dim backdrop (the panel object, blocking what is under it) holding a centred
/// card; returns the card.
hy::GameObject& modalCard(hy::Runtime& runtime, hy::GameObject& parent, const std::string& panel,
                          const std::string& card, hy::Vec2 size, hy::Color colour,
                          hy::GameObject** panelOut);
/// A flat cream sheet, for what the player reads.
hy::Image& sheet(hy::Runtime& runtime, hy::GameObject& parent, std::string name, hy::Anchor anchor,
                 hy::Vec2 position, hy::Vec2 size, hy::Color colour = kSheet);
/// A picture that lets pointers through.
hy::Image& picture(hy::Runtime& runtime, hy::GameObject& parent, std::string name,
                   hy::Anchor anchor, hy::Vec2 position, hy::Vec2 size,
                   std::shared_ptr<const hy::Drawing> drawing);
/// The label child of a button made by hy::ui::makeButton.
hy::Text& labelOf(hy::Button& button);

/// A left-pointing arrow, about 100 x 100.
std::shared_ptr<const hy::Drawing> backArrowIcon();
/// A play triangle, about 100 x 100.
std::shared_ptr<const hy::Drawing> playIcon();
/// A rounded gold frame of `size` (reference pixels), to ring a card.
std::shared_ptr<const hy::Drawing> goldFrame(hy::Vec2 size);

}  // namespace content::selection
