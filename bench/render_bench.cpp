// The cost of drawing one frame of a busy yard at 1280x720 with SDL's software renderer: about
// 500 triangles of filled and outlined shapes (fences, bales, a barn, a tractor, a trolley, the
// parking bay) and 20 cached texts (the in-play UI).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/draw_source.h"
#include "engine/render/font.h"
#include "engine/render/frame_painter.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene_collector.h"
#include "engine/render/sprite_renderer.h"

namespace {

using hy::Color;
using hy::Drawing;
using hy::Vec2;

// Shapes are added back to front: the dark translucent disc, offset by 0.1 each way, then the
// bale, then its smaller core.
std::shared_ptr<Drawing> bale() {
  auto d = std::make_shared<Drawing>();
  d->circle({0.1f, -0.1f}, 0.6f, Color::hex(0x000000, 50));
  d->circle({}, 0.6f, Color::hex(0xF2C94C)).outline = Color::hex(0xD9A93A);
  // back() is still the disc just outlined; once the core is added, it would name the core
  // instead.
  d->shapes.back().outlineWidth = 0.07f;
  d->circle({}, 0.3f, Color::hex(0xD9A93A));
  return d;
}

// A rail 4 long with a post at -2, 0 and 2. The frame benchmark places fences 4 apart, so their
// rails join end to end.
std::shared_ptr<Drawing> fence() {
  auto d = std::make_shared<Drawing>();
  d->rect({0, 0}, {4, 0.15f}, Color::hex(0x8D6E63)).outline = Color::hex(0x6D4C41);
  d->shapes.back().outlineWidth = 0.05f;
  for (float x : {-2.0f, 0.0f, 2.0f})
    d->rect({x, 0}, {0.25f, 0.25f}, Color::hex(0x6D4C41));
  return d;
}

std::shared_ptr<Drawing> tractor() {
  auto d = std::make_shared<Drawing>();
  for (Vec2 w : {Vec2{-1.1f, -1}, Vec2{1.1f, -1}})
    d->roundedRect(w, {0.6f, 1.3f}, 0.15f, Color::hex(0x37474F));
  for (Vec2 w : {Vec2{-0.9f, 1.3f}, Vec2{0.9f, 1.3f}})
    d->roundedRect(w, {0.35f, 0.7f}, 0.1f, Color::hex(0x37474F));
  // Eight corners, counter-clockwise with y up: 1.6 wide up to y = 0.6, then 1 wide to the nose at
  // y = 2. The step makes the outline concave at (0.5, 0.6) and (-0.5, 0.6), so it can't be filled
  // as a convex fan.
  d->polygon({{-0.8f, -1.8f},
              {0.8f, -1.8f},
              {0.8f, 0.6f},
              {0.5f, 0.6f},
              {0.5f, 2},
              {-0.5f, 2},
              {-0.5f, 0.6f},
              {-0.8f, 0.6f}},
             Color::hex(0xE53935))
      .outline = Color::hex(0x8E1B1B);
  d->shapes.back().outlineWidth = 0.08f;
  d->roundedRect({0, -0.7f}, {1.3f, 1.2f}, 0.2f, Color::hex(0xECEFF1));
  d->line({{-0.3f, 2}, {0, 2.3f}, {0.3f, 2}}, 0.08f, Color::hex(0xFDD835));
  return d;
}

std::shared_ptr<Drawing> bay() {
  auto d = std::make_shared<Drawing>();
  d->roundedRect({}, {3.4f, 5.7f}, 0.3f, Color::hex(0x00E676, 80));
  // Dashes at y = -2.5 to 2.5 in steps of 1; each is 0.6 long, which leaves gaps of 0.4.
  for (int i = 0; i < 6; ++i)
    d->rect({-1.6f, -2.5f + i * 1.0f}, {0.15f, 0.6f}, Color::hex(0xECEFF1));
  return d;
}

/// The in-play UI: timer, health, buttons and labels, 20 texts.
class Hud final : public hy::DrawSource {
 public:
  // Builds the same 20 strings, sizes and colours on each call, so texts cached by one frame can
  // serve the next.
  void draw(hy::DrawList& list, const hy::Screen& screen) override {
    for (int i = 0; i < 20; ++i) {
      hy::TextDraw t;
      t.text = i == 0 ? "01:23" : "LABEL " + std::to_string(i);
      t.pixelSize = i < 4 ? 40.0f : 24.0f;
      t.bold = i < 4;
      t.color = Color::hex(0xFFFFFF);
      // Five columns and four rows, filled from the top: on a 720-high screen text 7 is in column
      // 2, row 1, at (520, 600). A box of 200 by 50 leaves gaps of 40 across and 10 between rows.
      const float x = static_cast<float>(40 + (i % 5) * 240);
      const float y = static_cast<float>(screen.height - 60 - (i / 5) * 60);
      t.box = {{x, y}, {x + 200, y + 50}};
      // The index gives each text its own key within the Ui layer. t is moved from here, so
      // nothing may read it afterwards.
      list.addText(std::move(t), hy::drawKey(hy::DrawLayer::Ui, i));
    }
  }
};

// The runtime is never stepped, so the scene stands still and each iteration draws the same
// picture.
void BM_BusyYardFrameSoftware1280x720(benchmark::State& state) {
  hy::Runtime rt;
  rt.createObject("Main Camera").addComponent<hy::Camera>();
  auto add = [&](std::shared_ptr<Drawing> d, Vec2 at, float deg, int order) {
    hy::GameObject& o = rt.createObject("Prop");
    o.transform().setPosition(at);
    o.transform().setRotation(deg);
    o.addComponent<hy::SpriteRenderer>(std::move(d), order);
  };
  // One drawing is shared by all four bales, and one by all ten fences.
  const auto baleArt = bale();
  const auto fenceArt = fence();
  // Orders run from the ground up: bay 0, bales and fences 1, tractor 2.
  add(bay(), {6, 0}, 0, 0);
  for (int i = 0; i < 4; ++i)
    add(baleArt, {-12.0f + i * 2.5f, 5}, 0, 1);
  for (int i = 0; i < 7; ++i)
    add(fenceArt, {-14.0f + i * 4, -8}, 0, 1);
  for (int i = 0; i < 3; ++i)
    add(fenceArt, {14, -6.0f + i * 4}, 90, 1);
  add(tractor(), {0, 0}, 20, 2);

  hy::Font* font = hy::Font::shared();
  hy::OffscreenRenderer out(1280, 720, font);
  hy::Screen screen = out.screen();
  // The runtime is handed a pointer to this local, which has to stay alive while frames are
  // composed.
  rt.provide<hy::Screen>(&screen);
  Hud hud;
  hy::DrawSource* sources[] = {&hud};
  hy::DrawList list;
  hy::FramePainter painter;
  // What RenderSystem does each frame, less the present: compose, tessellate, draw.
  auto frame = [&] {
    // composeFrame fills the list and returns the background, so it has to come before paint.
    const Color background = hy::composeFrame(rt, sources, list);
    painter.paint(out.renderer(), list, background, font, screen);
    if (font) font->endFrame();
  };
  frame();  // texts cached
  for (auto _ : state)
    frame();
  // Read after the loop, so these counts describe the last frame drawn, not a sum over the
  // iterations.
  state.counters["triangles"] = static_cast<double>(painter.trianglesDrawn());
  state.counters["texts"] = static_cast<double>(list.texts().size());
}
BENCHMARK(BM_BusyYardFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
