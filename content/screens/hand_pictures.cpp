// The moving pictures of the ways to drive.
#include "content/screens/hand_pictures.h"

#include <cmath>

#include "content/art/art_style.h"
#include "content/art/palette.h"
#include "content/art/screen_palette.h"
#include "engine/core/math.h"

namespace content::screens {

using hy::Color;
using hy::Drawing;
using hy::Vec2;

namespace {

const Color kSkin = Color::hex(0xF1C27D);
const Color kNail = Color::hex(0xFBE3C4);
const Color kRim = Color::hex(0x37393B);
const Color kGrip = Color::hex(0x4E5457);
const Color kKey = Color::hex(0x546E7A);
const Color kKeyDown = Color::hex(0x37474F);
const Color kPhone = Color::hex(0x455A64);
const Color kPhoneGlass = Color::hex(0x9CCC65);
const Color kGas = Color::hex(0x43A047);
const Color kBrake = Color::hex(0xE53935);

Vec2 turn(Vec2 v, float degrees) {
  const float r = hy::degToRad(degrees);
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

/// A thumb whose tip is at `tip`, coming in along `degrees` (0: from below, pointing up).
void thumb(Drawing& d, Vec2 tip, float degrees, float length) {
  const Vec2 along = turn({0, -1}, degrees);
  const Vec2 centre = tip + along * (length / 2 - 8);
  art::outlined(d.ellipse(centre, {length * 0.24f, length / 2}, kSkin, degrees), 3);
  d.ellipse(tip + along * 14, {length * 0.13f, length * 0.15f}, kNail, degrees);
}

/// A steering wheel of radius `r` at `c`, turned `degrees`.
void wheel(Drawing& d, Vec2 c, float r, float degrees) {
  d.circle(c, r, kRim);
  d.circle(c, r * 0.77f, Color::hex(0x90A4AE));
  d.line({c + turn({-r * 0.8f, 0}, degrees), c + turn({r * 0.8f, 0}, degrees)}, r * 0.25f, kGrip);
  d.line({c, c + turn({0, -r * 0.83f}, degrees)}, r * 0.25f, kGrip);
  art::outlined(d.circle(c, r * 0.3f, palette::kTractorRed), 3);
  d.roundedRect(c + turn({0, r * 0.88f}, degrees), {r * 0.24f, r * 0.27f}, 3, palette::kMarker,
                degrees);
}

/// 0..1..0 over `period` seconds, eased.
float swing(double seconds, double period) {
  return 0.5f - 0.5f * static_cast<float>(std::cos(seconds / period * 2 * 3.14159265358979));
}

void drawWheel(Drawing& d, double t) {
  const float angle = (swing(t, 2.4) - 0.5f) * 80;
  wheel(d, {0, 6}, 82, angle);
  // The thumb rests on the rim and goes round with it.
  const Vec2 grip = turn({0, 70}, angle + 38) + Vec2{0, 6};
  thumb(d, grip, angle + 38 + 180, 110);
}

void drawButtons(Drawing& d, double t) {
  // Left, then right, a press each second.
  const double phase = std::fmod(t, 2.0);
  const int pressed = phase < 1.0 ? 0 : 1;
  const bool down = std::fmod(phase, 1.0) < 0.55;
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const bool isDown = down && i == pressed;
    const Vec2 c{side * 62, isDown ? 12.0f : 20.0f};
    art::outlined(
        d.roundedRect(c, isDown ? Vec2{96, 96} : Vec2{104, 104}, 18, isDown ? kKeyDown : kKey), 4);
    // The arrow is two strokes, so it reads the same both ways round.
    const Vec2 point = c + Vec2{side * 26, 0};
    const Vec2 back = c + Vec2{-side * 16, 0};
    d.line({back + Vec2{0, 28}, point, back + Vec2{0, -28}}, 14, screen::kLight);
  }
  // On the key's lower edge, so its arrow still shows.
  const float x = pressed == 0 ? -62.0f : 62.0f;
  thumb(d, {x + 10, down ? -22.0f : -8.0f}, pressed == 0 ? -12.0f : 12.0f, 96);
}

/// A phone in landscape with the steering under the `steer` side's thumb (-1 left, 1 right) and
/// the pedals under the other.
void drawHands(Drawing& d, double t, float steer) {
  art::outlined(d.roundedRect({0, 20}, {236, 132}, 20, kPhone), 4);
  d.roundedRect({0, 20}, {204, 108}, 10, kPhoneGlass);
  const float angle = (swing(t, 2.0) - 0.5f) * 60;
  const Vec2 wheelAt{steer * 62, 4};
  wheel(d, wheelAt, 30, angle * steer);
  const bool gasDown = std::fmod(t, 1.6) < 0.8;
  const float pedals = -steer;
  const Vec2 brake{pedals * 44, 4};
  const Vec2 gas{pedals * 78, gasDown ? 0.0f : 6.0f};
  art::outlined(d.roundedRect(brake, {26, 40}, 6, kBrake), 3);
  art::outlined(d.roundedRect(gas, {26, gasDown ? 40.0f : 52.0f}, 6, kGas), 3);
  // The thumbs come in from the phone's lower corners, their tips on the rim and on the gas.
  thumb(d, wheelAt + turn({0, -20}, angle * steer), -steer * 35, 78);
  thumb(d, gas + Vec2{0, gasDown ? -14.0f : -10.0f}, -pedals * 35, 78);
}

}  // namespace

std::shared_ptr<const hy::Drawing> handPicture(HandPicture what, double seconds) {
  auto d = std::make_shared<Drawing>();
  switch (what) {
    case HandPicture::Wheel:
      drawWheel(*d, seconds);
      break;
    case HandPicture::Buttons:
      drawButtons(*d, seconds);
      break;
    case HandPicture::RightHanded:
      drawHands(*d, seconds, -1);
      break;
    case HandPicture::LeftHanded:
      drawHands(*d, seconds, 1);
      break;
  }
  return d;
}

}  // namespace content::screens
