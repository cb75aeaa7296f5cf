// The tractor shop driven through its flows with taps: the first start, buying with too little,
// exactly enough and more cash, browsing to both ends, select, back and the stored keys.
#include <cctype>
#include <string>
#include <vector>

#include "content/tractors/tractor_catalogue.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_build.h"
#include "tests/content/scenes/vehicle_selection_fixture.h"
#include "tests/content/screens/layout_check.h"

namespace content::test {
namespace {

using Strings = std::vector<std::string>;

// Read from the catalogue, so most expectations follow a price change; the literal cash labels in
// the buy cases don't.
int priceOf(int index) {
  return tractorAt(index).price;
}
/// The name as the card shows it, in capitals.
std::string upperName(int index) {
  std::string out(tractorAt(index).name);
  for (char& ch : out)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}
std::string modelName(int index) {
  return "Tractor" + std::to_string(index);
}

TEST_F(VehicleSelectionTest, FirstStartShowsTheStarterReadyToSelect) {
  open();
  // Comparing the whole list also proves that no second model is shown.
  EXPECT_EQ(modelsShown(), Strings{modelName(0)});
  EXPECT_TRUE(shown("SelectButton"));
  EXPECT_FALSE(shown("BuyButton"));
  EXPECT_FALSE(shown("PreviousButton"));
  EXPECT_TRUE(shown("ForwardButton"));
  EXPECT_FALSE(shown("NoBalancePanel"));
  EXPECT_EQ(textOf("CashText"), "00");
  EXPECT_EQ(textOf("TractorName"), upperName(0));
  // The trailing space is part of the price format. The starter is owned without a "car_0" key and
  // so shows its price of 0 this way, while a tractor with a key shows a plain "0".
  EXPECT_EQ(textOf("PriceText"), "0 ");
  EXPECT_EQ(shop()->endCounter, static_cast<int>(tractorCatalogue().size()));
  // The bars are the catalogue's ratings.
  const TractorRatings r = ratingsOf(tractorAt(0));
  EXPECT_FLOAT_EQ(named("SpeedBar").getComponent<hy::Image>()->fillAmount(), r.speed);
  EXPECT_FLOAT_EQ(named("PowerBar").getComponent<hy::Image>()->fillAmount(), r.power);
  EXPECT_FLOAT_EQ(named("HandlingBar").getComponent<hy::Image>()->fillAmount(), r.handling);
  EXPECT_EQ(ads.requests, Strings{kScreenEvent}) << "no ad calls; one screen event";
  EXPECT_TRUE(hy::ui::duplicateNames(rt).empty());
  EXPECT_TRUE(hy::ui::smallButtons(rt).empty());
  EXPECT_FALSE(store.hasKey("VehicleId")) << "opening stores nothing";

  // The stand turns the tractor; the confetti waits for a purchase.
  const float before = named("StandPlate").transform().rotation();
  // One second passes, so the change in rotation can be compared directly with the speed in
  // degrees per second.
  driver.advance(1.0);
  EXPECT_NEAR(named("StandPlate").transform().rotation() - before,
              VehicleSelectionScene::kStandTurnSpeed, 1.0f);
  EXPECT_FALSE(shop()->CofetiParticles->isPlaying());

  // The scene's own re-check: tractor 0 makes way for the stored one.
  store.setInt("VehicleId", 3);
  // Called by hand because the key was written after the shop had opened. It must move both the
  // index and the visible model from 0 to 3 without loading the scene again.
  shop()->CheckVehicleOnStart();
  EXPECT_EQ(shop()->vehicleIndex_counter, 3);
  EXPECT_EQ(modelsShown(), Strings{modelName(3)});
}

// One purchase attempt. `name` becomes part of the test's name, and `tractor` is both the
// catalogue index and the number of Forward taps needed to reach it from the starter.
struct BuyCase {
  const char* name;
  int tractor;
  int cashOverPrice;  // cash = the tractor's price + this
  bool bought;
  const char* cashLabel;  // the next frame's label
};

class VehicleSelectionBuy : public VehicleSelectionTest,
                            public ::testing::WithParamInterface<BuyCase> {};

TEST_P(VehicleSelectionBuy, BuysOnlyWhenTheCashCoversThePrice) {
  const BuyCase& c = GetParam();
  // For tractor 1 with -1 this gives 999 against a price of 1000, the closest failing case; for
  // tractor 2 with 0 the cash equals the price, which must be enough.
  const int cash = priceOf(c.tractor) + c.cashOverPrice;
  store.setInt("PlayerTotalCash", cash);
  open();
  // No "VehicleId" is stored, so the shop opens at 0 and this many taps land on the tractor.
  // `tapTimes` waits 0.2 s after each tap so that the browsing clicks have ended before the
  // purchase click is counted.
  tapTimes("ForwardButton", c.tractor);
  ASSERT_TRUE(shown("BuyButton"));
  ASSERT_EQ(textOf("PriceText"), std::to_string(priceOf(c.tractor)) + " ");

  tap("BuyButton");
  EXPECT_EQ(sounding(clips().ButtonClip), 1) << "one click";
  EXPECT_EQ(textOf("CashText"), c.cashLabel);
  EXPECT_EQ(textOf("PriceText"), std::to_string(priceOf(c.tractor)) + " ")
      << "the price stays until the player browses away";
  const std::string key = "car_" + std::to_string(c.tractor);
  if (c.bought) {
    // What remains is the cash minus the price, which is `cashOverPrice` again: 0 for tractor 2
    // and 500 for tractor 3.
    EXPECT_EQ(store.getInt("PlayerTotalCash"), c.cashOverPrice);
    // The default of -1 keeps a missing key apart from a stored value.
    EXPECT_EQ(store.getInt(key, -1), 1);
    EXPECT_TRUE(shown("SelectButton"));
    EXPECT_FALSE(shown("BuyButton"));
    EXPECT_FALSE(shown("NoBalancePanel"));
    EXPECT_TRUE(shop()->CofetiParticles->isPlaying());
    EXPECT_EQ(sounding(clips().jointSound), 1);
    EXPECT_EQ(ads.requests,
              (Strings{kScreenEvent, "resource sink vCash " + std::to_string(priceOf(c.tractor)) +
                                         " Tractor Tractor_" + std::to_string(c.tractor)}))
        << "the screen event, then the purchase";
    // Browsing away and back shows an owned tractor's price as "0".
    tap("PreviousButton");
    // Coming back refreshes the card. The purchase has stored the key, so the label changes from
    // the price with its trailing space to a plain "0".
    tap("ForwardButton");
    EXPECT_EQ(textOf("PriceText"), "0");
    EXPECT_TRUE(shown("SelectButton"));
  } else {
    EXPECT_EQ(store.getInt("PlayerTotalCash"), cash);
    // The key must not exist at all, since a key holding 0 would already count as ownership.
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_TRUE(shown("BuyButton"));
    EXPECT_FALSE(shown("SelectButton"));
    EXPECT_TRUE(shown("NoBalancePanel"));
    EXPECT_FALSE(shop()->CofetiParticles->isPlaying());
    EXPECT_EQ(ads.requests, Strings{kScreenEvent}) << "no event without a purchase";
    // A second tap a second later starts a second toast; the first one's end hides the panel.
    driver.advance(1.0);
    tap("BuyButton");
    // This is about 2.7 s after the first tap and 1.7 s after the second. The next 0.2 s pass the
    // 2.8 s mark of the first toast, whereas the second one's own end would come only at about 3.8
    // s.
    driver.advance(1.7);
    EXPECT_TRUE(shown("NoBalancePanel"));
    driver.advance(0.2);
    EXPECT_FALSE(shown("NoBalancePanel")) << "hidden 2.8 s after the first tap";
    EXPECT_EQ(store.getInt("PlayerTotalCash"), cash);
  }
}

// The last case subtracts the full price and so starts with no cash, and the label for zero is
// "00". "999" relies on tractor 1 costing 1000, so a new price there needs a new label here.
INSTANTIATE_TEST_SUITE_P(Cash, VehicleSelectionBuy,
                         ::testing::Values(BuyCase{"OneShortOfTractor1", 1, -1, false, "999"},
                                           BuyCase{"ExactlyTractor2", 2, 0, true, "00"},
                                           BuyCase{"MoreThanTractor3", 3, 500, true, "500"},
                                           BuyCase{"NoCashForTractor4", 4, -priceOf(4), false,
                                                   "00"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleSelectionTest, TheStandStaysInTheRoomBesideTheCardOnEveryScreenShape) {
  for (const LayoutShape& shape : layoutShapes()) {
    SCOPED_TRACE(shape.name);
    // The shape is set before `open`, so each pass loads the shop afresh at that size, with its
    // camera and layout starting from it.
    screen = shape.screen;
    open();
    const hy::Camera& camera = *named("Main Camera").getComponent<hy::Camera>();
    const hy::Rect room = *ui.screenRectOf(named("StandRoom"));
    const hy::Rect card = *ui.screenRectOf(named("InfoCard"));
    // The turntable with its lamps reaches 3.35 m from its middle.
    const hy::Vec2 middle = camera.worldToScreen({0, 0});
    // The distance from the middle to a point 3.35 m to its right, in pixels. Subtracting the
    // middle leaves a length that can be laid off to both sides, whatever the camera's size and
    // offset.
    const float reach = camera.worldToScreen({3.35f, 0}).x - middle.x;
    EXPECT_NEAR(middle.x, room.center().x, 1) << "centred in the room";
    EXPECT_GE(middle.x - reach, room.min.x - 1) << "clear of the safe area's edge";
    EXPECT_LE(middle.x + reach, card.min.x + 1) << "clear of the card";
    // Where the room is wide enough the camera stays as close as the shop was drawn for.
    if (room.size().x > 1000 * static_cast<float>(screen.height) / 1080) {
      EXPECT_FLOAT_EQ(camera.orthographicSize, 4.2f);
    }
  }
}

TEST_F(VehicleSelectionTest, BrowsingStopsAtBothEndsAndShowsOwnership) {
  // Tractor 2's key holds 0: the key's existence makes it owned. Tractor 0 needs no key.
  store.setInt("car_2", 0);
  open();
  // The state expected after tapping `button`. Each step starts where the one before ended, so the
  // order of the rows matters.
  struct Step {
    const char* button;
    int index;
    bool owned;
  };
  const Step steps[] = {
      {"ForwardButton", 1, false},  {"ForwardButton", 2, true},   {"ForwardButton", 3, false},
      {"ForwardButton", 4, false},  {"PreviousButton", 3, false}, {"PreviousButton", 2, true},
      {"PreviousButton", 1, false}, {"PreviousButton", 0, true},
  };
  // There are five tractors, so this is 4; the steps reach it and then walk back to 0.
  const int last = static_cast<int>(tractorCatalogue().size()) - 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.index));
    tap(s.button);
    EXPECT_EQ(shop()->vehicleIndex_counter, s.index);
    EXPECT_EQ(modelsShown(), Strings{modelName(s.index)}) << "one model on the stand";
    EXPECT_EQ(textOf("TractorName"), upperName(s.index));
    EXPECT_EQ(shown("SelectButton"), s.owned);
    EXPECT_EQ(shown("BuyButton"), !s.owned);
    // Only tractor 2 has a key. Tractor 0 is owned too, but its label keeps the price format, so
    // `owned` can't decide which text to expect.
    const bool keyed = s.index == 2;
    EXPECT_EQ(textOf("PriceText"), keyed ? "0" : std::to_string(priceOf(s.index)) + " ");
    EXPECT_EQ(shown("ForwardButton"), s.index < last);
    EXPECT_EQ(shown("PreviousButton"), s.index > 0);
  }

  // At an end the buttons are hidden; called anyway they only click and hide the toast.
  struct End {
    void (game::ItemSelectionScript::*handler)();
    int at;
  };
  for (const End& e : {End{&game::ItemSelectionScript::OnPreviousClick, 0},
                       End{&game::ItemSelectionScript::OnForwardClick, last}}) {
    // Sets only the index; the model and card are not refreshed, which is enough because the
    // handler's limit is what is tested.
    shop()->vehicleIndex_counter = e.at;
    // Shown by hand, so that the handler has something to hide.
    named("NoBalancePanel").setActive(true);
    // Lets earlier clicks fade, so that the count below is the handler's own click.
    driver.advance(0.2);
    (shop()->*e.handler)();
    EXPECT_EQ(shop()->vehicleIndex_counter, e.at) << "no wrap";
    EXPECT_FALSE(shown("NoBalancePanel"));
    EXPECT_EQ(sounding(clips().ButtonClip), 1);
  }
}

TEST_F(VehicleSelectionTest, BrowsingHidesTheToastAtOnce) {
  // Far below tractor 1's price of 1000, so the purchase fails and the toast appears.
  store.setInt("PlayerTotalCash", 10);
  open();
  tap("ForwardButton");
  tap("BuyButton");
  ASSERT_TRUE(shown("NoBalancePanel"));
  tap("ForwardButton");
  EXPECT_FALSE(shown("NoBalancePanel"));
  // Longer than the 2.8 s a toast lasts, so the end of the one started above falls within this
  // wait.
  driver.advance(3.0);
  EXPECT_FALSE(shown("NoBalancePanel")) << "the running toast's end changes nothing";
}

// One way out of the shop. In `stored` and `vehicleId`, -1 stands for an absent key, not for a
// stored number.
struct LeaveCase {
  const char* name;
  int stored;          // "VehicleId" before the screen opens; -1: none
  int forward;         // taps on Forward before leaving
  const char* button;  // null: the device back key
  const char* scene;
  int vehicleId;  // stored after leaving; -1: none
};

class VehicleSelectionLeave : public VehicleSelectionTest,
                              public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(VehicleSelectionLeave, SelectStoresTheTractorAndBackStoresNothing) {
  const LeaveCase& c = GetParam();
  // With -1 nothing is written, so the shop meets a store without the key, as on a first start.
  if (c.stored >= 0) store.setInt("VehicleId", c.stored);
  // Makes tractors 1 to 4 owned, so Select is offered wherever the taps end; tractor 0 needs no
  // key.
  for (int i = 1; i < 5; ++i)
    store.setInt("car_" + std::to_string(i), 1);
  open();
  const int start = c.stored >= 0 ? c.stored : 0;
  EXPECT_EQ(shop()->vehicleIndex_counter, start);
  EXPECT_EQ(modelsShown(), Strings{modelName(start)});
  EXPECT_TRUE(shown("SelectButton"));
  tapTimes("ForwardButton", c.forward);
  log.clear();
  if (c.button) {
    tap(c.button);
  } else {
    // The device key has no button to tap, so it is fed to the input and one frame is run to
    // handle it. It must click and leave just as the Back button does.
    input.feedBack();
    driver.step();
  }
  EXPECT_EQ(sounding(clips().ButtonClip), 1);
  EXPECT_EQ(rt.activeSceneName(), c.scene) << "loading " << c.scene << " was requested";
  // Browsing alone must not be stored: the BackButton case opens at 2, moves on to 3 and still
  // finds 2. In the BackKey case the default of -1 shows that no key was created.
  EXPECT_EQ(store.getInt("VehicleId", -1), c.vehicleId);
  EXPECT_EQ(ads.requests, Strings{kScreenEvent});
}

// SelectStarter expects 0 where no key existed, so selecting must write the key even for the
// default tractor. SelectStored opens at the last tractor and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Leave, VehicleSelectionLeave,
    ::testing::Values(LeaveCase{"SelectStarter", -1, 0, "SelectButton", "ModeSelection", 0},
                      LeaveCase{"SelectBrowsed", -1, 3, "SelectButton", "ModeSelection", 3},
                      LeaveCase{"SelectStored", 4, 0, "SelectButton", "ModeSelection", 4},
                      LeaveCase{"BackButton", 2, 1, "BackButton", "UIMainMenu", 2},
                      LeaveCase{"BackKey", -1, 2, nullptr, "UIMainMenu", -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleSelectionTest, AStoredTractorOutsideTheListShowsTheStarter) {
  // With five tractors the valid indices are 0 to 4: 5 is the first one past the end, 99 lies far
  // beyond it, and -1 is here really written to the store.
  for (int stored : {5, -1, 99}) {
    SCOPED_TRACE(stored);
    store.setInt("VehicleId", stored);
    // Emptied on each pass, so that a message from an earlier value can't satisfy the check below.
    log.clear();
    open();  // a second load: the surviving managers stay, the shop is built afresh
    EXPECT_EQ(shop()->vehicleIndex_counter, 0);
    EXPECT_EQ(modelsShown(), Strings{modelName(0)});
    EXPECT_TRUE(log.contains("is not in the list"));
  }
}

}  // namespace
}  // namespace content::test
