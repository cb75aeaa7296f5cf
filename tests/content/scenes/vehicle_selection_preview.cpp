// Pictures of the tractor shop (an owned tractor, one for sale, the not-enough-cash toast, a
// purchase) for looking at while tuning, not checks: the tests are disabled and run by hand.
//
//   vehicle_selection_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/shop-preview).
#include "engine/ui/ui_build.h"
#include "tests/content/scenes/scene_preview.h"
#include "tests/content/scenes/vehicle_selection_fixture.h"

namespace content::test {
namespace {

class VehicleSelectionPreview : public ScenePreview<VehicleSelectionTest> {
 protected:
  VehicleSelectionPreview() : ScenePreview("/tmp/shop-preview") {}
};

TEST_F(VehicleSelectionPreview, DISABLED_Shop) {
  store.setInt("PlayerTotalCash", 3200);
  store.setInt("car_1", 1);
  open();
  driver.advance(0.7);
  shoot("shop-owned");
  tap("ForwardButton");
  driver.advance(0.2);
  shoot("shop-owned-browsed");
  tap("ForwardButton");
  driver.advance(0.6);
  shoot("shop-for-sale");
  tap("ForwardButton");
  tap("BuyButton");
  driver.advance(0.4);
  shoot("shop-not-enough-cash");
  tap("PreviousButton");
  tap("BuyButton");
  driver.advance(0.5);
  shoot("shop-bought");

  // Where the house ads' default banner, up since the main menu, would sit.
  hy::Canvas& over = hy::ui::makeCanvas(rt, "BannerStandInCanvas", 50);
  hy::ui::makePanel(rt, over.gameObject(), "BannerStandIn", hy::Anchor::Bottom, {0, 12},
                    {1100, 140}, hy::Color::hex(0x43A047, 200));
  driver.step();
  shoot("shop-with-banner");
}

}  // namespace
}  // namespace content::test
