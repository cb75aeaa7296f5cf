// Shorthands for scene builders that make dozens of UI objects, and a check that every button
// and panel has a name of its own (tests and scripts find them by name).
//
//   hy::Canvas& canvas = hy::ui::makeCanvas(rt, "HUD");
//   hy::Image& panel = hy::ui::makePanel(rt, canvas.gameObject(), "PausePanel",
//                                        hy::Anchor::Center, {0, 0}, {900, 600},
//                                        hy::Color::hex(0x43A047));
//   hy::Button& play = hy::ui::makeButton(rt, panel.gameObject(), "PlayButton", "PLAY",
//                                         hy::Anchor::Bottom, {0, 60}, {360, 130},
//                                         hy::Color::hex(0xFB8C00));
//   play.onClick.addListener([] { ... });
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace hy {
class GameObject;
class Runtime;
}  // namespace hy

namespace hy::ui {

/// Panels' corner radius, reference pixels.
constexpr float kPanelRadius = 24;
/// The smallest comfortable button side at the reference resolution (about 9 mm on a phone).
constexpr float kMinButtonSize = 110;

/// A root object with a Canvas.
Canvas& makeCanvas(Runtime& runtime, std::string name, int sortOrder = 0, bool overlay = false);
/// A UI object with only a UiRect: a group to lay children out in.
UiRect& makeGroup(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                  Vec2 position, Vec2 size);
/// A group laid out as its parent less the screen's safe insets (see SafeArea): the parent of
/// everything a thumb must reach.
UiRect& makeSafeArea(Runtime& runtime, GameObject& parent, std::string name);
/// A rounded panel with a soft shadow.
Image& makePanel(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                 Vec2 position, Vec2 size, Color color);
/// A picture (no corners, no shadow) fitted into its rect.
Image& makeImage(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                 Vec2 position, Vec2 size, std::shared_ptr<const Drawing> picture);
/// A label; pointers pass through it.
Text& makeText(Runtime& runtime, GameObject& parent, std::string name, std::string text,
               float fontSize, Anchor anchor, Vec2 position, Vec2 size,
               Color color = Color::hex(0x263238), bool bold = false);
/// A rich text with link tags (see RichText).
RichText& makeRichText(Runtime& runtime, GameObject& parent, std::string name, std::string markup,
                       float fontSize, Anchor anchor, Vec2 position, Vec2 size);
/// A rounded button with a bold label child named "Label" (empty label: none).
Button& makeButton(Runtime& runtime, GameObject& parent, std::string name, std::string label,
                   Anchor anchor, Vec2 position, Vec2 size, Color color,
                   Color labelColor = Color::hex(0xFAFAFA));
/// A toggle: a rounded box with a child NAME + "Checkmark" shown while on.
Toggle& makeToggle(Runtime& runtime, GameObject& parent, std::string name, Anchor anchor,
                   Vec2 position, Vec2 size, Color color, Color checkColor, bool on);

/// The object's rect on `screen` (pixels, origin at the bottom left), with the Transform scales
/// of it and its parents; also for inactive objects. Nothing when it is not under a canvas.
std::optional<Rect> rectOf(const GameObject& object, const Screen& screen);

/// Names of the buttons in the loaded scenes (active or not) whose shorter side is under
/// `minSide` reference pixels: too small for a thumb.
std::vector<std::string> smallButtons(const Runtime& runtime, float minSide = kMinButtonSize);

/// Names shared by two or more objects with a Button or an Image in the loaded scenes (active
/// or not), sorted; empty when every button and panel has a name of its own.
std::vector<std::string> duplicateNames(const Runtime& runtime);

}  // namespace hy::ui
