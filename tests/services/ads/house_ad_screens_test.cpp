// The house ads as a player sees them: the banner strip, the interstitial card and the rewarded
// countdown drawn offscreen over a game screen, with the real font. Set HITCHYARD_SHOT_DIR to
// keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "services/ads/house_ad_overlay.h"
#include "services/ads/house_ad_service.h"
#include "tests/engine/ui/ui_fixture.h"

namespace services {
namespace {

class HouseAdScreensTest : public hy::test::UiTest {
 protected:
  HouseAdScreensTest() {
    setScreen(1280, 720);
    if (hy::Font* font = hy::Font::shared()) rt.provide<hy::TextMetrics>(font);
    rt.addSystem(ads);
    // A plain game screen beneath, so the frames show what the ad covers.
    hy::Canvas& game = hy::ui::makeCanvas(rt, "GameCanvas");
    hy::ui::makePanel(rt, game.gameObject(), "GamePanel", hy::Anchor::Stretch, {}, {},
                      hy::Color::hex(0x7CB342));
    HouseAdOverlay::create(rt, ads);
    ads.initialize(true);
    ads.loadInterstitial();
    ads.loadRewardedVideo();
    driver.advance(HouseAdService::kSessionGrace + 1);
  }
  ~HouseAdScreensTest() override { rt.removeSystem(ads); }

  /// Draws the frame and keeps it when asked to.
  hy::Bitmap shoot(const std::string& name) {
    hy::DrawSource* sources[] = {&ui};
    hy::Bitmap frame = out.render(rt, sources);
    if (const char* dir = std::getenv("HITCHYARD_SHOT_DIR")) {
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(hy::savePng(frame, (std::filesystem::path(dir) / name).string()));
    }
    return frame;
  }
  static bool isGameGreen(hy::Color c) { return c.g > c.r && c.g > c.b && c.r > 90; }

  HouseAdService ads{HouseAdMode::Fill};
  hy::OffscreenRenderer out{1280, 720, hy::Font::shared()};
};

TEST_F(HouseAdScreensTest, BannerIsAStripAtTheBottomOverTheGame) {
  ads.showBanner(BannerView{.id = 1, .size = {}, .position = {}}, "MainMenu");
  driver.step(2);
  const hy::Bitmap frame = shoot("ad-banner.png");
  EXPECT_TRUE(isGameGreen(frame.pixel(640, 400)));  // the game stays visible above the strip
  const hy::Rect strip = *ui.screenRectOf(*rt.findObject("AdBannerStrip"));
  EXPECT_LT(strip.size().y, 200);
  EXPECT_FALSE(isGameGreen(
      frame.pixel(static_cast<int>(strip.center().x) - 200, static_cast<int>(strip.center().y))));
}

TEST_F(HouseAdScreensTest, InterstitialCardCoversTheGame) {
  ads.showInterstitial("OnPause");
  driver.step(2);
  const hy::Bitmap frame = shoot("ad-interstitial.png");
  // The backdrop dims the whole game: no plain game green is left in the corners.
  for (auto [x, y] : {std::pair{5, 5}, {1275, 5}, {5, 715}, {1275, 715}})
    EXPECT_FALSE(isGameGreen(frame.pixel(x, y))) << x << "," << y;
  driver.advance(HouseAdService::kInterstitialCloseDelay);
  driver.step(1);
  shoot("ad-interstitial-closable.png");
  EXPECT_NE(rt.findObject("AdInterstitialClose"), nullptr);
}

TEST_F(HouseAdScreensTest, RewardedVideoShowsItsCountdown) {
  ads.showRewardedVideo("onReward");
  driver.step(1);
  driver.advance(6);
  const hy::Bitmap frame = shoot("ad-rewarded.png");
  EXPECT_FALSE(isGameGreen(frame.pixel(640, 360)));
  EXPECT_EQ(rt.findObject("AdRewardedCountdown")->getComponent<hy::Text>()->text, "Reward in 9 s");
}

}  // namespace
}  // namespace services
