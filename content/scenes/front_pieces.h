// Pieces the front-end scenes share: the farm yard seen behind the menus, buttons that click,
// titles in the house look, and the consent panel with its privacy button.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/ui/ui_rect.h"

namespace hy {
class Button;
class GameObject;
class RichText;
class Runtime;
class Text;
}  // namespace hy

namespace game {
class UserConsentManager;
}

namespace content {

/// A still farm yard around the origin with a camera ("Main Camera") looking at it, wide enough
/// for any landscape screen: the backdrop of the menus.
void buildFrontYard(hy::Runtime& runtime);

/// A button in the house look whose presses play the sound manager's click (its handler plays
/// none of its own). Its label is a child "Label".
hy::Button& makeClickButton(hy::Runtime& runtime, hy::GameObject& parent, std::string name,
                            std::string label, hy::Anchor anchor, hy::Vec2 position, hy::Vec2 size,
                            hy::Color colour);

/// A big bold title in hay yellow on a wooden sign, named PREFIX "Sign" / PREFIX "Title".
hy::Text& makeTitleSign(hy::Runtime& runtime, hy::GameObject& parent, const std::string& prefix,
                        std::string title, hy::Anchor anchor, hy::Vec2 position, hy::Vec2 size,
                        float fontSize);

/// The consent canvas and the component that runs it.
struct ConsentPanel {
  /// "ConsentCanvas".
  hy::GameObject* canvas = nullptr;
  /// "ConsentBackground": the full-screen backdrop of the first scene (title and a loading
  /// line over the dimmed yard); active.
  hy::GameObject* background = nullptr;
  /// "TermsPanel": the question, inactive until the manager shows it.
  hy::GameObject* termsPanel = nullptr;
  /// "ConsentText", with its links "privacy" and "terms".
  hy::RichText* wording = nullptr;
  /// "ConsentYesButton", "ConsentNoButton": the same size, colour and weight.
  hy::Button* yesButton = nullptr;
  hy::Button* noButton = nullptr;
  /// "PrivacyButton", bottom left, inactive; it opens the terms panel again.
  hy::Button* privacyButton = nullptr;
  game::UserConsentManager* manager = nullptr;
};

/// Builds the consent canvas (sort order `sortOrder`) with a UserConsentManager on it, its
/// fields and buttons wired, and a HrefManager on the wording that opens the privacy policy and
/// the terms.
ConsentPanel buildConsentPanel(hy::Runtime& runtime, int sortOrder);

}  // namespace content
