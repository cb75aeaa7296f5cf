// The showcase's own checks: tidy UI, the arrow on the screen's edge, buttons and the link that
// do what they say.
#include <cmath>

#include "content/scenes/Showcase.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_build.h"
#include "game/audio/SoundManager.h"
#include "game/core/Settings.h"
#include "game/fx/CameraZoom.h"
#include "tests/content/scenes/showcase_fixture.h"

namespace content::test {
namespace {

TEST_F(ShowcaseTest, ComesAfterTheGameScenesWithTidyUi) {
  EXPECT_EQ(rt.activeSceneName(), "Showcase");
  EXPECT_EQ(rt.activeSceneIndex(), 9) << "development scenes come after the nine game scenes";
  ASSERT_NE(showcase, nullptr);
  EXPECT_TRUE(hy::ui::duplicateNames(rt).empty());
  EXPECT_TRUE(hy::ui::smallButtons(rt).empty());
}

TEST_F(ShowcaseTest, TheArrowSitsOnTheScreenEdgeTowardTheLostTrolley) {
  for (hy::Screen s : {hy::Screen{1280, 720}, hy::Screen{2400, 1080}}) {
    // The runtime was given this member's address, so assigning to it resizes the running scene
    // without loading it again.
    screen = s;
    driver.step(6);  // a few physics steps
    hy::GameObject& arrow = named("IndicatorArrow");
    ASSERT_TRUE(arrow.activeInHierarchy());
    const hy::Camera* camera = hy::Camera::main(rt);
    const hy::Vec2 p = camera->worldToScreen(arrow.transform().position());
    // The trolley lies right of and below the centre, past the right edge on both screens.
    EXPECT_NEAR(p.x, static_cast<float>(s.width), 0.5f) << s.width;
    EXPECT_GT(p.y, 0);
    // Screen y counts up from the bottom, so a point below the centre has a y under half the
    // height.
    EXPECT_LT(p.y, s.height * 0.5f);
    const hy::Vec2 toTarget =
        camera->worldToScreen(Showcase::kLostTrolleyAt) - hy::Vec2{s.width * 0.5f, s.height * 0.5f};
    const float heading = arrow.transform().rotation();
    // atan2 gives radians, and 57.29578 turns them into degrees. The target is right of and below
    // the centre, so the angle is negative; adding 360 brings it into the range the rotation is
    // reported in, for example -30 to 330.
    EXPECT_NEAR(heading, std::atan2(toTarget.y, toTarget.x) * 57.29578f + 360, 0.1f);
  }
}

TEST_F(ShowcaseTest, ButtonsDoWhatTheySay) {
  ASSERT_NE(showcase, nullptr);
  hy::Image& fill = *named("HealthFill").getComponent<hy::Image>();
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f);
  tap("FillButton");
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
  // With the tap above this makes four taps, which bring the fill from 0.75 back to 0.75.
  for (int i = 0; i < 3; ++i)
    tap("FillButton");
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f) << "the steps cycle";

  auto& confetti = *named("Confetti").getComponent<hy::ParticleSystem>();
  EXPECT_TRUE(confetti.isPlaying());
  tap("PartyButton");
  EXPECT_FALSE(confetti.isPlaying());
  tap("PartyButton");
  EXPECT_TRUE(confetti.isPlaying());

  // Frozen, the yard stands still but the confetti goes on.
  tap("FreezeButton");
  EXPECT_EQ(rt.time().timeScale(), 0);
  const float before = confetti.playbackTime();
  driver.step(10);
  // The time scale is 0 during these ten frames, so a playback time that still grows shows that
  // the particles don't run on scaled time.
  EXPECT_GT(confetti.playbackTime(), before);
  tap("FreezeButton");
  EXPECT_EQ(rt.time().timeScale(), 1);

  // LOOK glides to the lost trolley, BACK glides home and drops its CameraZoom.
  tap("LookButton");
  // Three seconds are enough for the glide to finish, so position and view size can be compared
  // with their end values.
  driver.advance(3);
  EXPECT_NEAR((cameraAt() - Showcase::kLostTrolleyAt).length(), 0, 0.01f);
  EXPECT_NEAR(hy::Camera::main(rt)->orthographicSize, Showcase::kLookViewSize, 0.01f);
  // The same button now works as BACK: the camera has to return to the origin, and the zoom
  // component has to be gone, not just idle.
  tap("LookButton");
  driver.advance(3);
  EXPECT_NEAR(cameraAt().length(), 0, 0.01f);
  EXPECT_EQ(named("Main Camera").getComponent<game::CameraZoom>(), nullptr);
  tap("LookButton");
  // Half a second is checked for movement only, not for arrival: an x above 1 means the camera has
  // left home again.
  driver.advance(0.5);
  EXPECT_GT(cameraAt().x, 1) << "a second look starts a fresh glide";
}

TEST_F(ShowcaseTest, TheLinkOpensTheMoreGamesPage) {
  hy::GameObject& link = named("ShowcaseLink");
  const hy::Rect box = *ui.screenRectOf(link);
  auto& text = *link.getComponent<hy::RichText>();
  const float scale = screen.height / 1080.0f;
  // The link covers only part of the text object, so `tap`, which aims at the object's centre,
  // could miss it. The boxes are worked out with the metrics the runtime was given and the scale
  // for a 1080-high design, 720 / 1080 or about 0.67 here.
  const auto boxes = text.linkBoxes(0, box, scale, metrics);
  ASSERT_FALSE(boxes.empty());
  const hy::Vec2 at = boxes[0].center();
  input.feedPointer({1, hy::PointerPhase::Down, at});
  input.feedPointer({1, hy::PointerPhase::Up, at});
  driver.step();
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_EQ(urls.opened[0], game::settings::kMoreAppsUrl);
}

TEST_F(ShowcaseTest, MusicPlaysAndTheSoundsPanelPlaysEachClip) {
  game::SoundManager* manager = game::SoundManager::instance.get();
  ASSERT_NE(manager, nullptr);
  // An empty `clip` matches whatever is playing; null sources in the channel are skipped.
  auto playing = [](const std::vector<game::SoundManager::Source>& channel,
                    const hy::ClipPtr& clip) {
    for (const auto& s : channel)
      if (s && s->isPlaying() && (!clip || s->clip == clip)) return true;
    return false;
  };
  EXPECT_TRUE(playing(manager->audioSourcesBGM, manager->SFX_spounds->GamePlaySound));

  EXPECT_FALSE(named("SoundsPanel").activeSelf());
  tap("SoundsButton");
  ASSERT_TRUE(named("SoundsPanel").activeInHierarchy());
  EXPECT_TRUE(hy::ui::smallButtons(rt).empty());
  // Opening the panel leaves the effects channel silent, so a source found playing after the next
  // tap was started by the park button.
  EXPECT_FALSE(playing(manager->audioSourcesSFX, {}));
  tap("ParkSoundButton");
  bool parked = false;
  for (const auto& s : manager->audioSourcesSFX)
    parked |= s && s->isPlaying();
  EXPECT_TRUE(parked) << "an effects source plays the park sound";
  tap("SoundsButton");
  EXPECT_FALSE(named("SoundsPanel").activeSelf());
}

}  // namespace
}  // namespace content::test
