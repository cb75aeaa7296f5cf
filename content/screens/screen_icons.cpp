// The screens' small pictures.
#include "content/screens/screen_icons.h"

#include <cmath>

#include "content/art/art_style.h"
#include "content/art/palette.h"
#include "content/art/screen_palette.h"

namespace content::screens {

using hy::Color;
using hy::Drawing;
using hy::Vec2;
using Ptr = std::shared_ptr<const Drawing>;

namespace {

using screen::kLight;

Ptr makePause() {
  auto d = std::make_shared<Drawing>();
  for (float x : {-20.0f, 20.0f})
    d->roundedRect({x, 0}, {24, 84}, 8, kLight);
  return d;
}

Ptr makeGear() {
  auto d = std::make_shared<Drawing>();
  // Teeth first so the body's edge covers their roots.
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    const float r = hy::degToRad(a);
    d->roundedRect({std::cos(r) * 38, std::sin(r) * 38}, {22, 24}, 5, kLight, a);
  }
  d->circle({}, 36, kLight);
  // The hole shows the button's colour through a darker ring.
  d->circle({}, 15, Color::hex(0x546E7A));
  return d;
}

Ptr makeCross() {
  auto d = std::make_shared<Drawing>();
  d->line({{-30, -30}, {30, 30}}, 18, kLight);
  d->line({{-30, 30}, {30, -30}}, 18, kLight);
  return d;
}

Ptr makeWheel() {
  auto d = std::make_shared<Drawing>();
  const Color rim = Color::hex(0x37393B);
  const Color grip = Color::hex(0x4E5457);
  d->circle({}, 60, rim);
  d->circle({}, 46, Color::hex(0x90A4AE));  // the hole inside the rim shows a light dash
  // Spokes to the left, right and bottom, and the hub.
  d->line({{-48, 4}, {48, 4}}, 15, grip);
  d->line({{0, 0}, {0, -50}}, 15, grip);
  art::outlined(d->circle({0, 2}, 18, palette::kTractorRed), 4);
  // A grip mark at the top so turning reads.
  d->roundedRect({0, 53}, {14, 16}, 4, palette::kMarker);
  return d;
}

Ptr makeArrows() {
  auto d = std::make_shared<Drawing>();
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 c{side * 42, 0};
    art::outlined(d->roundedRect(c, {72, 72}, 14, Color::hex(0x546E7A)), 4);
    // Counter-clockwise either way: the mirrored arrow lists its back corners the other way.
    const Vec2 up = c + Vec2{-side * 14, 22 * side};
    const Vec2 down = c + Vec2{-side * 14, -22 * side};
    d->polygon({c + Vec2{side * 20, 0}, up, down}, kLight);
  }
  return d;
}

Ptr makeTick() {
  auto d = std::make_shared<Drawing>();
  d->line({{-30, 2}, {-8, -22}, {32, 26}}, 16, kLight);
  return d;
}

Ptr makeVideo() {
  auto d = std::make_shared<Drawing>();
  d->roundedRect({}, {92, 66}, 14, kLight);
  d->polygon({{-12, -18}, {22, 0}, {-12, 18}}, Color::hex(0x7B1FA2));
  return d;
}

}  // namespace

Ptr pauseIcon() {
  static const Ptr p = makePause();
  return p;
}
Ptr gearIcon() {
  static const Ptr p = makeGear();
  return p;
}
Ptr crossIcon() {
  static const Ptr p = makeCross();
  return p;
}
Ptr steeringWheelIcon() {
  static const Ptr p = makeWheel();
  return p;
}
Ptr arrowButtonsIcon() {
  static const Ptr p = makeArrows();
  return p;
}
Ptr tickIcon() {
  static const Ptr p = makeTick();
  return p;
}
Ptr videoIcon() {
  static const Ptr p = makeVideo();
  return p;
}

}  // namespace content::screens
