// Pictures of the tractor shop (an owned tractor, one for sale, the not-enough-cash toast, a
// purchase) for looking at while tuning, not checks: the tests are disabled and run by hand.
//
//   vehicle_selection_scene_tests --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
//
// writes PNGs to $HITCHYARD_PREVIEW_DIR (default /tmp/shop-preview).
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
  // At every screen shape, with the banner's strip marked.
  shootShapes("shapes/shop-for-sale");
  tap("ForwardButton");
  tap("BuyButton");
  driver.advance(0.4);
  shoot("shop-not-enough-cash");
  tap("PreviousButton");
  tap("BuyButton");
  driver.advance(0.5);
  shoot("shop-bought");
}

}  // namespace
}  // namespace content::test
