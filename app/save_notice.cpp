// The save-problem card.
#include "app/save_notice.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_rect.h"
#include "vehicle/OnScreenControls.h"

namespace app {
namespace {

/// Above the screens, below the ads' full-screen cards.
constexpr int kSortOrder = 900;
/// Reference pixels left free in each top corner of the safe area.
constexpr float kCornerRoom = 360;

}  // namespace

SaveNotice& SaveNotice::create(hy::Runtime& runtime, Problem problem) {
  hy::Canvas& canvas = hy::ui::makeCanvas(runtime, "SaveNoticeCanvas", kSortOrder, true);
  // It grows with the UI size as the in-play top row does, so its corners stay clear of the
  // buttons there.
  canvas.minReference = {vehicle::kPlayMinReference.x, 0};
  hy::GameObject& root = canvas.gameObject();
  SaveNotice& notice = root.addComponent<SaveNotice>();
  notice.problem_ = std::move(problem);
  // Along the top of the safe area, spanning it less both top corners, where screens keep their
  // pause, back and settings buttons: the card lets pointers through, but it should not hide
  // what they would press. At 4:3 its longest reason wraps into three lines.
  hy::GameObject& safe =
      hy::ui::makeGroup(runtime, root, "SaveNoticeSafe", hy::Anchor::Stretch, {}, {}).gameObject();
  safe.addComponent<hy::SafeArea>();
  hy::Image& card = hy::ui::makePanel(runtime, safe, "SaveNotice", hy::Anchor::Top, {0, -28},
                                      {-2 * kCornerRoom, 170}, hy::Color::hex(0xC62828, 235));
  hy::UiRect& cardRect = *card.gameObject().getComponent<hy::UiRect>();
  cardRect.anchorMin = {0, 1};
  cardRect.anchorMax = {1, 1};
  card.raycastTarget = false;
  hy::Text& text =
      hy::ui::makeText(runtime, card.gameObject(), "SaveNoticeText", " ", 34, hy::Anchor::Stretch,
                       {}, {-64, -24}, hy::Color::hex(0xFFF8E1), true);
  text.wrap = true;
  // At a big UI size the corners' buttons take more of the top row: the reason shrinks to fit.
  text.minFontSize = 22;
  text.raycastTarget = false;
  card.gameObject().setActive(false);
  notice.card_ = &card.gameObject();
  notice.text_ = &text;
  runtime.dontDestroyOnLoad(root);
  return notice;
}

void SaveNotice::update() {
  hy::GameObject* card = card_.get();
  if (!card || !problem_) return;
  if (card->activeSelf()) {
    shownFor_ += runtime().time().unscaledDeltaTime();
    if (shownFor_ >= kShownSeconds) {
      card->setActive(false);
    } else {
      runtime().wakeWithin(kShownSeconds - shownFor_);
    }
  }
  const std::string problem = problem_();
  // A save that goes through again ends the problem: should it come back, it is told again.
  if (problem.empty()) {
    told_.clear();
    return;
  }
  if (problem == told_) return;
  told_ = problem;
  if (hy::Text* t = text_.get()) t->text = "Progress could not be saved: " + problem;
  shownFor_ = 0;
  card->setActive(true);
}

}  // namespace app
