// The shared pieces of the selection screens.
#include "content/scenes/selection_pieces.h"

#include <vector>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_build.h"

namespace content::selection {

using hy::Anchor;
using hy::Color;
using hy::GameObject;
using hy::Vec2;
namespace ui = hy::ui;

namespace {

/// Soft grass patches and a track, drawn on a 1920 x 1080 field and stretched to the screen.
std::shared_ptr<const hy::Drawing> fieldDrawing() {
  // Built on the first call and shared by later ones; the drawing is const because every backdrop
  // shows the same one.
  static const std::shared_ptr<const hy::Drawing> field = [] {
    auto d = std::make_shared<hy::Drawing>();
    d->rect({0, 0}, {1920, 1080}, palette::kGrass);
    // Coordinates run from the middle of the field with y upwards: x from -960 to 960, y from -540
    // to 540.
    const struct {
      Vec2 at;
      Vec2 radii;
      float turn;
    } patches[] = {{{-600, 300}, {340, 170}, 0},
                   {{560, 330}, {380, 150}, 0},
                   {{-560, -380}, {380, 140}, 0},
                   {{640, -360}, {300, 160}, 0},
                   {{40, 40}, {560, 240}, 0}};
    for (const auto& p : patches)
      d->ellipse(p.at, p.radii, palette::kGrassLight, p.turn);
    // A dirt track winding across the bottom, its darker edge first.
    const std::vector<Vec2> track{
        {-960, -300}, {-520, -230}, {-80, -330}, {420, -250}, {960, -330}};
    // Both lines follow the same points, so (150 - 122) / 2 = 14 units of the darker colour stay
    // visible along each side.
    d->line(track, 150, palette::kDirtEdge);
    d->line(track, 122, palette::kDirt);
    // Centred at 470 and 140 high, the band covers y from 400 to 540, the top edge of the field.
    d->rect({0, 470}, {1920, 140}, palette::kGrassDark.withAlpha(120));
    return d;
  }();
  return field;
}

}  // namespace

// The panel is what the caller gets and what stops pointers; the drawing is its child and lets
// them through, as picture() switches its raycast target off.
GameObject& fieldBackground(hy::Runtime& rt, GameObject& canvas, std::string name) {
  // A plain grass panel under the drawing, so no edge of the screen ever shows through.
  hy::Image& back =
      ui::makePanel(rt, canvas, std::move(name), Anchor::Stretch, {}, {}, palette::kGrass);
  back.cornerRadius = 0;
  back.shadow = false;
  // The name was moved into the panel above, so it is read back from the object and not from the
  // parameter.
  hy::Image& field = picture(rt, back.gameObject(), back.gameObject().name() + "Field",
                             Anchor::Stretch, {}, {}, fieldDrawing());
  // Lets the 16:9 drawing stretch to other screen shapes; keeping its aspect would leave strips of
  // the plain panel.
  field.preserveAspect = false;
  return back.gameObject();
}

// Makes two texts of the same size and width, the copy first so that the title covers it. Only the
// title is returned: code that changes its words later must also change the text named `name` +
// "Shadow", or the two no longer match.
hy::Text& screenTitle(hy::Runtime& rt, GameObject& parent, const std::string& name,
                      std::string text, float y, float size, float sides) {
  // The text is copied here and moved only into the title below, so this order matters. The
  // negative width is taken off the parent's: 40 on either side makes it 80 narrower.
  hy::Text& under = ui::makeText(rt, parent, name + "Shadow", text, size, Anchor::AcrossTop,
                                 {4, y - 6}, {-2 * sides, 110}, palette::kLeafDark, true);
  // The same lower limit as the title's, so both shrink alike; at size 84 it is 50.4.
  under.minFontSize = size * 0.6f;
  hy::Text& title = ui::makeText(rt, parent, name, std::move(text), size, Anchor::AcrossTop, {0, y},
                                 {-2 * sides, 110}, kLight, true);
  title.minFontSize = size * 0.6f;
  return title;
}

hy::Button& backButton(hy::Runtime& rt, GameObject& parent) {
  hy::Button& b =
      ui::makeButton(rt, parent, "BackButton", "", Anchor::TopLeft, {56, -40}, {124, 124}, kLeave);
  // Stretched over the button less 44 each way, the icon gets 124 - 44 = 80 units, 22 in from each
  // edge.
  picture(rt, b.gameObject(), "BackIcon", Anchor::Stretch, {}, {-44, -44}, backArrowIcon());
  return b;
}

// The count starts at "0" and stays so until the caller sets the returned text.
hy::Text& totalStarsBadge(hy::Runtime& rt, GameObject& parent, const std::string& prefix) {
  hy::Image& badge = ui::makePanel(rt, parent, prefix + "StarsBadge", Anchor::TopRight, {-56, -40},
                                   {300, 124}, Color::hex(0x1B2A33, 175));
  badge.shadow = false;
  badge.raycastTarget = false;
  picture(rt, badge.gameObject(), prefix + "StarsBadgeIcon", Anchor::Left, {18, 0}, {96, 96},
          art::starIcon(true));
  // The star covers 18 to 114, so the count starts 14 after it and ends at 284 of the badge's 300.
  hy::Text& count = ui::makeText(rt, badge.gameObject(), prefix + "StarsTotal", "0", 64,
                                 Anchor::Left, {128, 0}, {156, 96}, kLight, true);
  // Keeps the first digit beside the star however many digits follow.
  count.align = hy::TextAlign::Left;
  return count;
}

// The card is a child of the backdrop, so showing or hiding the backdrop does the same to the
// card.
GameObject& modalCard(hy::Runtime& rt, GameObject& parent, const std::string& panel,
                      const std::string& card, Vec2 size, Color colour, GameObject** panelOut) {
  hy::Image& back = ui::makePanel(rt, parent, panel, Anchor::Stretch, {}, {}, kBackdrop);
  back.cornerRadius = 0;
  back.shadow = false;
  // Null is accepted, for a caller that needs only the card.
  if (panelOut) *panelOut = &back.gameObject();
  return ui::makePanel(rt, back.gameObject(), card, Anchor::Center, {}, size, colour).gameObject();
}

hy::Image& sheet(hy::Runtime& rt, GameObject& parent, std::string name, Anchor anchor,
                 Vec2 position, Vec2 size, Color colour) {
  hy::Image& i = ui::makePanel(rt, parent, std::move(name), anchor, position, size, colour);
  i.shadow = false;
  i.cornerRadius = 18;
  // The sheet is only a surface to read from, so pointers go on to what lies beneath it.
  i.raycastTarget = false;
  return i;
}

hy::Image& picture(hy::Runtime& rt, GameObject& parent, std::string name, Anchor anchor,
                   Vec2 position, Vec2 size, std::shared_ptr<const hy::Drawing> drawing) {
  hy::Image& i =
      ui::makeImage(rt, parent, std::move(name), anchor, position, size, std::move(drawing));
  i.raycastTarget = false;
  return i;
}

// Works only on a button that has a child "Label" with a Text on it; neither is tested for, so do
// not rename or remove that child.
hy::Text& labelOf(hy::Button& button) {
  return *button.gameObject().findChild("Label")->getComponent<hy::Text>();
}

std::shared_ptr<const hy::Drawing> backArrowIcon() {
  static const std::shared_ptr<const hy::Drawing> arrow = [] {
    auto d = std::make_shared<hy::Drawing>();
    d->polygon({{-46, 0}, {-4, 40}, {-4, 16}, {44, 16}, {44, -16}, {-4, -16}, {-4, -40}}, kLight);
    return d;
  }();
  return arrow;
}

std::shared_ptr<const hy::Drawing> playIcon() {
  static const std::shared_ptr<const hy::Drawing> play = [] {
    auto d = std::make_shared<hy::Drawing>();
    // Set off centre on purpose of balance: x runs from -30 to 44, which puts the centroid at (-30
    // - 30 + 44) / 3, about -5, where a triangle from -37 to 37 would have it at about -12.
    d->polygon({{-30, -42}, {44, 0}, {-30, 42}}, kLight);
    return d;
  }();
  return play;
}

// Built anew on each call, unlike the icons above, because the shape depends on `size`.
std::shared_ptr<const hy::Drawing> goldFrame(Vec2 size) {
  auto d = std::make_shared<hy::Drawing>();
  hy::Shape& glow = d->roundedRect({}, size, 30, kGold.withAlpha(90));
  glow.filled = false;
  glow.outline = kGold.withAlpha(90);
  // Glow and ring follow the same path, so the glow's 22 against the ring's 10 leaves 12 units of
  // faint gold showing around the ring.
  glow.outlineWidth = 22;
  hy::Shape& ring = d->roundedRect({}, size, 30, kGold);
  ring.filled = false;
  ring.outline = kGold;
  ring.outlineWidth = 10;
  return d;
}

}  // namespace content::selection
