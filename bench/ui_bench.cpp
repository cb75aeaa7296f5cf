// The cost of the UI per frame: drawing a busy in-play screen (two canvases, 80 elements: panels
// with shadows, labelled buttons, a filled health bar, a rich text) and routing a tap through it,
// alone and over a level of 1,000 other objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace {

class Prop : public hy::Component {};

struct BusyHud {
  explicit BusyHud(int worldObjects = 0) {
    rt.provide<hy::Screen>(&screen);
    // The level under the HUD: objects the UI must not spend time on.
    for (int i = 0; i < worldObjects; ++i) {
      hy::GameObject& o = rt.createObject("Prop");
      o.addComponent<Prop>();
      o.addComponent<Prop>();
    }
    using hy::Anchor;
    hy::GameObject& hud = hy::ui::makeCanvas(rt, "HUD").gameObject();
    for (int i = 0; i < 24; ++i) {
      hy::Button& b =
          hy::ui::makeButton(rt, hud, "Button" + std::to_string(i), "GO", Anchor::BottomLeft,
                             {40.0f + 70 * i, 40}, {120, 120}, hy::Color::hex(0x43A047));
      target = &b.gameObject();
    }
    hy::Image& bar = hy::ui::makePanel(rt, hud, "HealthBar", Anchor::Top, {0, -40}, {600, 40},
                                       hy::Color::hex(0xE53935));
    bar.setFillAmount(0.6f);
    hy::GameObject& popup = hy::ui::makeCanvas(rt, "Popup", 5).gameObject();
    hy::GameObject& panel = hy::ui::makePanel(rt, popup, "Panel", Anchor::TopRight, {-40, -120},
                                              {500, 700}, hy::Color::hex(0x1E88E5))
                                .gameObject();
    for (int i = 0; i < 6; ++i)
      hy::ui::makeButton(rt, panel, "Row" + std::to_string(i), "OPTION", Anchor::Top,
                         {0, -40.0f - 100 * i}, {400, 90}, hy::Color::hex(0xFB8C00));
    hy::ui::makeRichText(rt, panel, "Terms",
                         "Read our <link=\"privacy\">privacy policy</link> and "
                         "<link=\"terms\">terms</link> before you play.",
                         32, Anchor::Bottom, {0, 40}, {440, 120});
  }
  hy::Screen screen{2400, 1080};
  hy::Input input;
  hy::Runtime rt;
  hy::UiSystem ui{rt, &input};
  hy::GameObject* target = nullptr;
};

void BM_UiDrawBusyHud(benchmark::State& state) {
  BusyHud hud(static_cast<int>(state.range(0)));
  hy::DrawList list;
  for (auto _ : state) {
    list.clear();
    hud.ui.draw(list, hud.screen);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_UiDrawBusyHud)->Arg(0)->Arg(1000);

void BM_UiTapThroughBusyHud(benchmark::State& state) {
  BusyHud hud(static_cast<int>(state.range(0)));
  const hy::Vec2 at = hud.ui.screenRectOf(*hud.target)->center();
  for (auto _ : state) {
    hud.ui.pointerDown({1, hy::PointerPhase::Down, at});
    hud.ui.pointerUp({1, hy::PointerPhase::Up, at});
  }
}
BENCHMARK(BM_UiTapThroughBusyHud)->Arg(0)->Arg(1000);

}  // namespace
