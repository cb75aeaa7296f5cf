// The probe on a small yard of buttons: rects converted from the screen's pixels (bottom-left
// origin) to the canvas's CSS pixels (top-left origin) at any pixel ratio, the button lookup's
// errors and tappability, active objects, stored values, and queries it cannot read.
#include "app/probe/probe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/probe/steer_only_pilot.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace {

using hy::Anchor;
using nlohmann::json;

/// "Yard": a button near the top left, one at the bottom right, one under a panel, one that
/// cannot be pressed, and an object that starts hidden.
hy::BuildList probeScenes() {
  hy::BuildList list;
  list.add("Yard", [](hy::Runtime& rt) {
    hy::GameObject& canvas = hy::ui::makeCanvas(rt, "Canvas").gameObject();
    const hy::Color c = hy::Color::hex(0x43A047);
    auto button = [&](const char* name, const char* label, Anchor a, hy::Vec2 at) -> hy::Button& {
      return hy::ui::makeButton(rt, canvas, name, label, a, at, {240, 120}, c);
    };
    button("UpLeft", "PLAY", Anchor::Left, {600, 300});
    button("DownRight", "YES, I AGREE", Anchor::Right, {-200, -300});
    button("Under", "Hidden", Anchor::Center, {0, 0});
    hy::ui::makePanel(rt, canvas, "Cover", Anchor::Center, {60, 0}, {300, 300}, c);
    button("Locked", "Locked", Anchor::Top, {0, -100}).setInteractable(false);
    rt.createObject("CompletePanel").setActive(false);
  });
  return list;
}

class ProbeTest : public ::testing::Test {
 protected:
  ProbeTest() {
    rt.provide<hy::Screen>(&screen);
    rt.addSystem(input);
    rt.provide<hy::Input>(&input);
    rt.loadSceneNow(0);
    driver.step();
  }

  json ask(const json& query) const { return ask(query.dump()); }
  json ask(const std::string& query) const {
    return json::parse(app::answerProbe(rt, store, nullptr, query));
  }

  hy::Screen screen{1280, 720};
  hy::Input input;
  hy::Runtime rt{probeScenes()};
  hy::UiSystem ui{rt, &input};
  hy::HeadlessDriver driver{rt};
  hy::PrefStore store = hy::PrefStore::inMemory();
};

TEST_F(ProbeTest, ButtonRectsAreInTheCanvasCssPixelsFromTheTopLeftAtAnyPixelRatio) {
  // The reference canvas is 1920x1080 scaled to the screen's height: at 1280x720 a 240x120
  // button is 160x80 screen pixels.
  struct Case {
    hy::Screen screen;
    json css;  ///< the canvas's CSS size, or null: none given
    const char* button;
    double x, y, width, height;
  };
  const Case cases[] = {
      {{1280, 720}, {{"width", 1280}, {"height", 720}}, "UpLeft", 400, 120, 160, 80},
      // A device pixel ratio of 2: twice the screen pixels, the same CSS box.
      {{2560, 1440}, {{"width", 1280}, {"height", 720}}, "UpLeft", 400, 120, 160, 80},
      // A canvas drawn at twice its CSS size (the page's own scaling).
      {{1280, 720}, {{"width", 640}, {"height", 360}}, "UpLeft", 200, 60, 80, 40},
      {{1280, 720}, nullptr, "UpLeft", 400, 120, 160, 80},
      {{2560, 1440}, {{"width", 1280}, {"height", 720}}, "YES, I AGREE", 987, 520, 160, 80},
  };
  for (const Case& c : cases) {
    screen = c.screen;
    json query = {{"buttons", {c.button}}};
    if (!c.css.is_null()) query["css"] = c.css;
    const json reply = ask(query);
    const json& b = reply["buttons"][c.button];
    const std::string at = std::string(c.button) + " on " + std::to_string(c.screen.width) + "x" +
                           std::to_string(c.screen.height) + " css " + c.css.dump();
    ASSERT_TRUE(b.contains("x")) << at << ": " << b.dump();
    EXPECT_NEAR(b["x"].get<double>(), c.x, 1) << at;
    EXPECT_NEAR(b["y"].get<double>(), c.y, 1) << at;
    EXPECT_NEAR(b["width"].get<double>(), c.width, 1) << at;
    EXPECT_NEAR(b["height"].get<double>(), c.height, 1) << at;
    EXPECT_NEAR(b["centreX"].get<double>(), c.x + c.width / 2, 1) << at;
    EXPECT_NEAR(b["centreY"].get<double>(), c.y + c.height / 2, 1) << at;
    EXPECT_EQ(b["tappable"], true) << at;
    EXPECT_EQ(reply["screen"], json({{"width", c.screen.width}, {"height", c.screen.height}}));
  }
}

TEST_F(ProbeTest, ButtonsThatATapWouldNotClickSayWhy) {
  struct Case {
    const char* button;
    bool found;  ///< a rect is given
    const char* error;
  };
  const Case cases[] = {
      {"Nothing", false,
       "no visible button is named or labelled 'Nothing'; the visible buttons are: UpLeft "
       "\"PLAY\", DownRight \"YES, I AGREE\", Under \"Hidden\", Locked \"Locked\""},
      {"Under", true, "Under is covered at its centre by 'Cover'"},
      {"Locked", true, "Locked is not interactable"},
      {"yes, i agree", true, ""},
  };
  for (const Case& c : cases) {
    const json b = ask(json{{"buttons", {c.button}}})["buttons"][c.button];
    EXPECT_EQ(b.contains("x"), c.found) << c.button << ": " << b.dump();
    EXPECT_EQ(b.value("error", ""), c.error) << c.button;
    if (c.found) {
      EXPECT_EQ(b["tappable"], std::string(c.error).empty()) << c.button;
    }
  }
}

TEST_F(ProbeTest, ActiveObjectsStoredValuesAndTheSceneAreAnsweredTogether) {
  store.setInt("userConsent", 1);
  store.setInt("PlayerTotalCash", 0);
  const json query = {{"active", {"CompletePanel", "Canvas", "Nowhere"}},
                      {"prefs", {"userConsent", "PlayerTotalCash", "Stars_Mode0Level1"}}};
  json reply = ask(query);
  EXPECT_EQ(reply["scene"], "Yard");
  EXPECT_EQ(reply["loading"], false);
  EXPECT_EQ(reply["quit"], false);
  EXPECT_EQ(reply["frame"], 1);
  EXPECT_EQ(reply["active"],
            json({{"CompletePanel", false}, {"Canvas", true}, {"Nowhere", false}}));
  EXPECT_EQ(reply["prefs"],
            json({{"userConsent", 1}, {"PlayerTotalCash", 0}, {"Stars_Mode0Level1", nullptr}}));
  EXPECT_EQ(reply["pilot"]["state"], "none");
  EXPECT_EQ(reply["saveProblem"], "");
  store.disableSaving("the game is open in another tab");
  EXPECT_EQ(ask(query)["saveProblem"], "the game is open in another tab");

  rt.findObject("CompletePanel", true)->setActive(true);
  rt.loadScene("Yard");
  driver.step(30);
  reply = ask(query);
  EXPECT_EQ(reply["active"]["CompletePanel"], false) << "the load made the yard anew";
  EXPECT_NEAR(reply["time"].get<double>(), 31.0 / 60, 1e-6);
}

TEST_F(ProbeTest, AQueryItCannotReadGetsAnErrorAndAnEmptyOneTheBasics) {
  EXPECT_EQ(ask(std::string("{\"buttons\": [")), json({{"error", "the query is not JSON"}}));
  EXPECT_EQ(ask(std::string("[\"PlayButton\"]")),
            json({{"error", "the query is not a JSON object"}}));
  const json basics = ask(std::string());
  EXPECT_EQ(basics["scene"], "Yard");
  EXPECT_EQ(basics["buttons"], json::object());
  // Lists of something other than names are skipped, not fatal.
  EXPECT_EQ(ask(json{{"buttons", {1, nullptr}}, {"prefs", "userConsent"}})["buttons"],
            json::object());
}

TEST_F(ProbeTest, ThePilotCannotStartWithoutALevel) {
  app::SteerOnlyPilot pilot;
  EXPECT_EQ(json::parse(app::startPilot(rt, pilot)), json({{"error", "no level scene is loaded"}}));
  EXPECT_EQ(pilot.state(), "none");
}

}  // namespace
