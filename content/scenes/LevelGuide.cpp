// The level scene's stagehand.
#include "content/scenes/LevelGuide.h"

#include <algorithm>
#include <cmath>

#include "content/art/parking_spot_glow.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "game/fx/ScreenIndicator.h"
#include "game/level/ParkingSpot.h"
#include "game/level/UINController.h"
#include "services/ads/banner_strip.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/Trailer.h"
#include "vehicle/view_frame.h"

namespace content {
namespace {

constexpr float kFlashSeconds = 0.35f;
/// A bump is a short knock; the failure a longer, heavier one.
constexpr hy::RumblePulse kHitRumble{0.55f, 0.75f, 140};
constexpr hy::RumblePulse kFailureRumble{1.0f, 0.5f, 420};
constexpr float kShakeMetres = 0.18f;
/// Metres between the view frame's border and the edge arrow's tip: its widest part (0.85 m
/// either side of its shaft) stays inside the frame at any angle.
constexpr float kArrowInset = 0.9f;
/// Metres added to the target's reach: the arrow goes as the target comes near the frame, so
/// the camera's moves between two placements never bring the target under it.
constexpr float kArrowGrace = 1;
/// The arrow's body as the disc that holds its art (tip 0.25 m short of its origin, tail 2.4 m
/// back, barbs 0.85 m out, and its outline), and the metres kept between it and the rig, which
/// moves on between two placements of the arrow (0.3 m let the arrow touch the rig on frames
/// after a long slide along the border, at the bigger UI sizes most).
constexpr hy::Vec2 kArrowBodyCentre{-1.3f, 0};
constexpr float kArrowBodyRadius = 1.3f;
constexpr float kArrowRigGap = 0.6f;

/// How far the target reaches from its position, metres: its body's farthest corner.
float reachOf(const hy::GameObject& target) {
  std::vector<hy::Vec2> corners;
  vehicle::addBodyCorners(target, true, corners);
  float reach = 0;
  for (const hy::Vec2 p : corners)
    reach = std::max(reach, (p - target.transform().position()).length());
  return reach;
}

}  // namespace

const LevelGuide::Targets* LevelGuide::current() const {
  const game::UINController* c = controller.get();
  if (!c) return nullptr;
  const int n = c->getLevelNo();
  return n >= 1 && n <= static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(n - 1)]
                                                        : nullptr;
}

void LevelGuide::frameRoute() {
  framed_ = true;
  const game::UINController* c = controller.get();
  hy::Camera* cam = camera.get();
  const Targets* t = current();
  if (!c || !cam || !t || !t->spot) return;
  const int id = c->getTractorId();
  if (id < 0 || id >= static_cast<int>(c->Tractors.size()) || !c->Tractors[id]) return;
  // Frame the tractor, its trolleys and the bay, with a margin, on this screen's shape.
  hy::Vec2 lo = c->Tractors[id]->transform().position();
  hy::Vec2 hi = lo;
  auto include = [&](hy::Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  include(t->spot->transform().position());
  for (const auto& trolley : t->trolleys) {
    if (trolley) include(trolley->transform().position());
  }
  const hy::Screen screen = hy::screenOf(runtime());
  const float aspect = screen.height > 0
                           ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                           : 16.0f / 9.0f;
  const hy::Vec2 half = (hi - lo) * 0.5f + hy::Vec2{5, 5};
  cam->orthographicSize = std::max({playSize, half.y, half.x / aspect});
  cam->transform().setPosition((lo + hi) * 0.5f);
  if (vehicle::FollowCamera* f = follow.get()) {
    f->target = c->Tractors[id];
    f->minHalfHeight = playSize;
    const hy::Ref<LevelGuide> self = this;
    f->frame = [self](const hy::Screen& shape) {
      const LevelGuide* guide = self.get();
      return guide ? guide->viewFrameOn(shape) : vehicle::wholeScreen(shape);
    };
    if (game::ScreenIndicator* arrow = indicator.get()) {
      arrow->frame = [self](const hy::Screen& shape) {
        const LevelGuide* guide = self.get();
        return (guide ? guide->viewFrameOn(shape) : vehicle::wholeScreen(shape)).clear;
      };
      // The rig can stand anywhere clear of the controls, the frame's border too: the arrow
      // moves aside for it rather than cover the tractor or its trolley.
      arrow->avoid = [self] {
        const LevelGuide* guide = self.get();
        const vehicle::FollowCamera* following = guide ? guide->follow.get() : nullptr;
        return following ? following->rigBoxes(kArrowRigGap) : std::vector<hy::Rect>{};
      };
      arrow->bodyCentre = kArrowBodyCentre;
      arrow->bodyRadius = kArrowBodyRadius;
    }
    f->setEnabled(false);
  }
}

vehicle::ViewFrame LevelGuide::viewFrameOn(const hy::Screen& screen) const {
  const game::UINController* c = controller.get();
  const hy::GameObject* overlays[] = {c ? c->gamePlay.get() : nullptr,
                                      c ? c->DriveCanvas.get() : nullptr};
  return vehicle::viewFrame(runtime(), screen, overlays, services::bannerStripRect(screen));
}

void LevelGuide::pointAtTarget() {
  game::ScreenIndicator* arrow = indicator.get();
  vehicle::FollowCamera* f = follow.get();
  const game::UINController* c = controller.get();
  const Targets* t = current();
  if (!arrow || !t || !c) return;
  hy::GameObject* target = nullptr;
  for (const auto& trolley : t->trolleys) {
    if (trolley && !trolley->isAttached()) {
      target = &trolley->gameObject();
      break;
    }
  }
  if (!target && t->spot && !t->spot->hasFired()) target = &t->spot->gameObject();
  if (arrow->target.get() != target) arrow->target = target;
  arrow->inset = kArrowInset;
  arrow->targetRadius = target ? reachOf(*target) + kArrowGrace : 0;
  if (!target && arrow->indicator && arrow->indicator->activeSelf())
    arrow->indicator->setActive(false);
  if (f) f->goal = target;
  if (t->spot && t->glow && t->spot->hasFired()) t->glow->parked = true;
}

void LevelGuide::showHits(float realDt) {
  const game::UINController* c = controller.get();
  if (!c) return;
  hy::Input* input = runtime().service<hy::Input>();
  if (c->getHits() > hitsSeen_) {
    hitsSeen_ = c->getHits();
    flash_ = kFlashSeconds;
    if (input) input->rumble(kHitRumble);
  }
  if (!failureFelt_ && c->getFailureCause() != game::FailureCause::None) {
    failureFelt_ = true;
    if (input) input->rumble(kFailureRumble);
  }
  vehicle::FollowCamera* f = follow.get();
  if (f) f->shake({});
  if (flash_ <= 0) return;
  flash_ = std::max(0.0f, flash_ - realDt);
  const float k = flash_ / kFlashSeconds;
  if (hy::Image* veil = hitFlash.get())
    veil->color = veil->color.withAlpha(static_cast<uint8_t>(90 * k));
  if (f && runtime().time().timeScale() > 0) {
    const double t = runtime().time().unscaledTime() * 60;
    f->shake(
        hy::Vec2{static_cast<float>(std::sin(t * 1.7)), static_cast<float>(std::cos(t * 2.3))} *
        (kShakeMetres * k));
  }
}

void LevelGuide::backKey() {
  hy::Input* input = runtime().service<hy::Input>();
  game::UINController* c = controller.get();
  if (!input || !input->backPressed() || !c) return;
  auto up = [](const hy::Ref<hy::GameObject>& o) { return o && o->activeInHierarchy(); };
  // Each press does one thing and is used up by it, so a panel closed by back does not let the
  // same press (or the key held on) pause the play beneath.
  if (up(c->settingPanel)) {
    input->consumeBack();
    c->OnCrossSettingPanel();
  } else if (up(c->RateUsPanel)) {
    input->consumeBack();
    c->OnMayBeLater();
  } else if (up(c->gamePaused)) {
    input->consumeBack();
    c->OnResumeClick();
  } else if (up(c->gamePlay)) {
    input->consumeBack();
    c->OnPauseClick();
  }
}

void LevelGuide::padKeys() {
  hy::Input* input = runtime().service<hy::Input>();
  game::UINController* c = controller.get();
  if (!input || !c) return;
  auto up = [](const hy::Ref<hy::GameObject>& o) { return o && o->activeInHierarchy(); };
  if (input->padPressed(hy::PadButton::Start)) {
    if (up(c->gamePlay)) {
      input->consumePad(hy::PadButton::Start);
      c->OnPauseClick();
    } else if (up(c->gamePaused)) {
      input->consumePad(hy::PadButton::Start);
      c->OnResumeClick();
    }
  }
  if (input->padPressed(hy::PadButton::Back) && up(c->gamePlay)) {
    input->consumePad(hy::PadButton::Back);
    c->OnClickSettingBtn();
  }
}

void LevelGuide::onApplicationPause(bool paused) {
  game::UINController* c = controller.get();
  if (paused && c && c->gamePlay && c->gamePlay->activeInHierarchy()) c->PauseForBackground();
}

void LevelGuide::update() {
  if (!framed_) frameRoute();
  backKey();
  padKeys();
  const game::UINController* c = controller.get();
  const float realDt = runtime().time().unscaledDeltaTime();
  if (!playing_ && c && c->gamePlay && c->gamePlay->activeInHierarchy()) {
    playing_ = true;
    if (vehicle::FollowCamera* f = follow.get()) f->setEnabled(true);
  }
  pointAtTarget();
  showHits(realDt);
}

}  // namespace content
