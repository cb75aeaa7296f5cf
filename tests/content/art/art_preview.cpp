// Lays out every drawing of the procedural art and renders it offscreen to PNG files, to look
// at while tuning the art. Not a test: run it by hand, then open the pictures.
//
//   art_preview [folder]      (default /tmp/art)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/art/animal_art.h"
#include "content/art/fx_art.h"
#include "content/art/ground_art.h"
#include "content/art/parking_spot_art.h"
#include "content/art/prop_art.h"
#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "content/art/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using content::art::TractorStyle;
using content::art::TrolleyKind;
using hy::GameObject;
using hy::Runtime;
using hy::Vec2;
namespace art = content::art;
namespace sorting = content::sorting;

// Puts one drawing into the scene as an object of its own. The order decides what covers what, so
// anything not on the props layer must pass its own; scale is the same on both axes.
GameObject& place(Runtime& rt, std::shared_ptr<const hy::Drawing> d, Vec2 at, float degrees = 0,
                  int order = sorting::kProps, float scale = 1) {
  GameObject& o = rt.createObject("Prop");
  o.transform().setPositionAndRotation(at, degrees);
  o.transform().setLocalScale({scale, scale});
  o.addComponent<hy::SpriteRenderer>(std::move(d), order);
  return o;
}

// Adds the view, tagged as the main camera. A smaller size brings the scene closer: the yard is
// shown at 9 and its zoom at 4.
void camera(Runtime& rt, Vec2 at, float size) {
  GameObject& o = rt.createObject("Camera");
  o.setTag("MainCamera");
  o.transform().setPosition(at);
  o.addComponent<hy::Camera>().orthographicSize = size;
}

// Builds the whole tractor from its parts, as the game does, not from the single joined picture.
// The steering angle is set last and locally, so it adds to the heading of the body.
GameObject& tractor(Runtime& rt, const TractorStyle& style, Vec2 at, float heading,
                    float steer = 0) {
  GameObject& t = rt.createObject("Tractor");
  t.transform().setPositionAndRotation(at, heading);
  const art::TractorParts parts = art::buildTractorArt(rt, t, style);
  parts.wheelFrontLeft->transform().setLocalRotation(steer);
  parts.wheelFrontRight->transform().setLocalRotation(steer);
  return t;
}

GameObject& trolley(Runtime& rt, TrolleyKind kind, Vec2 at, float heading) {
  GameObject& t = rt.createObject("Trolley");
  t.transform().setPositionAndRotation(at, heading);
  art::buildTrolleyArt(rt, t, art::TrolleyStyle::forKind(kind));
  return t;
}

/// The yard a player sees in the first tractor-parking level.
void yard(Runtime& rt) {
  // The ground is given a fixed seed, so each run paints the same yard and two runs can be
  // compared picture by picture.
  art::buildGround(rt, nullptr, {{-45, -30}, {45, 30}}, 2026);
  art::buildTrack(rt, nullptr, {{-40, -3}, {-16, -3}, {-6, -1}, {4, 3}, {14, 4}, {40, 4}}, 4.5f);
  art::buildTrack(rt, nullptr, {{-6, -1}, {-4, -12}, {-3, -30}}, 3.5f);
  // Segments of 6 m set 6 m apart join into one fence. Their centres run from -27 to 3, so it
  // reaches from -30 to 6.
  for (int i = 0; i < 6; ++i)
    place(rt, art::fenceSegment(6), {-27 + 6.0f * static_cast<float>(i), 7.2f});
  place(rt, art::fenceSegment(6), {9.2f, -4.5f}, 90);
  place(rt, art::barn(), {-17.5f, 0.8f}, 90);
  place(rt, art::tree(0), {-8, 7.5f});
  place(rt, art::tree(1, 1.8f), {-3, 8.5f});
  place(rt, art::tree(2, 2.6f), {13, -7.5f});
  place(rt, art::tree(0, 1.6f), {6, 8.2f});
  // Water, animals, markers and puffs each pass their own layer here; left at the default they
  // would share the layer of the bales and trees.
  place(rt, art::pond({8, 5}, 5), {-12, -7.5f}, 0, sorting::kWater);
  place(rt, art::cow(0), {1.5f, -6.5f}, 30, sorting::kAnimals);
  place(rt, art::cow(2), {4, -7.8f}, -60, sorting::kAnimals);
  place(rt, art::cow(1), {-4, 10.5f}, 100, sorting::kAnimals);
  place(rt, art::sheep(), {-0.5f, -8.8f}, 200, sorting::kAnimals);
  place(rt, art::sheep(), {0.8f, -8.9f}, 160, sorting::kAnimals);
  place(rt, art::roundBale(), {-9.5f, 4.6f});
  place(rt, art::roundBale(), {-8.1f, 5.0f});
  place(rt, art::squareBale(), {-11.5f, 4.9f}, 80);
  GameObject& spot = rt.createObject("ParkingSpot");
  spot.transform().setPositionAndRotation({11.5f, -0.2f}, -90);
  art::buildParkingSpotArt(rt, spot);
  // The tractor is drawn in the middle of a turn, with its front wheels steered, so that the
  // separate wheels can be judged.
  tractor(rt, TractorStyle::forModel(art::kStarter), {-1, 0.6f}, -72, 18);
  trolley(rt, TrolleyKind::Animal, {-5.6f, -0.7f}, -78);
  // Lies between the trolley and the tractor.
  place(rt, art::hitchMarker(), {-2.7f, 0.1f}, 0, sorting::kMarker);
  // A trail of four puffs going left: x falls from -8.6 to -11.3, y switches between -0.2 and
  // -0.7, and the scale shrinks from 1 to 0.55.
  for (int i = 0; i < 4; ++i)
    place(rt, art::dustPuff(),
          {-8.6f - 0.9f * static_cast<float>(i), -0.2f - 0.5f * static_cast<float>(i % 2)}, 0,
          sorting::kFx, 1.0f - 0.15f * static_cast<float>(i));
  place(rt, art::smokePuff(), {-0.4f, 1.6f}, 0, sorting::kFx);
  place(rt, art::smokePuff(), {-0.1f, 2.2f}, 0, sorting::kFx, 1.4f);
}

// All tractor models in one row and the three trolleys below. Three pictures are cut from this
// scene, so moving a vehicle may push it out of a zoom whose camera position is written in main.
void tractorsAndTrolleys(Runtime& rt) {
  art::buildGround(rt, nullptr, {{-20, -12}, {20, 12}}, 4);
  // The models stand 4.1 m apart from x = -10.4. Model 1 steers by 25 degrees and model 3 by -20,
  // the others straight, so one row shows wheels turned both ways.
  for (int m = 0; m < art::kTractorModelCount; ++m)
    tractor(rt, TractorStyle::forModel(m), {-10.4f + 4.1f * static_cast<float>(m), 3.0f}, 0,
            m == 1 ? 25 : (m == 3 ? -20 : 0));
  trolley(rt, TrolleyKind::Animal, {-8, -4.2f}, 0);
  trolley(rt, TrolleyKind::Hay, {-4, -4.2f}, 0);
  trolley(rt, TrolleyKind::Milk, {0, -4.2f}, 0);
  GameObject& spot = rt.createObject("ParkingSpot");
  spot.transform().setPosition({6.5f, -3.8f});
  art::buildParkingSpotArt(rt, spot);
  place(rt, art::hitchMarker(), {10.5f, -2}, 0, sorting::kMarker);
}

// Each prop on its own, mostly unturned, for a look at its details. The overview, the animals and
// the barn pictures all use this scene with different cameras.
void props(Runtime& rt) {
  art::buildGround(rt, nullptr, {{-20, -12}, {20, 12}}, 9);
  art::buildTrack(rt, nullptr, {{-16, -8}, {-6, -6}, {4, -8.5f}, {16, -7}}, 3.5f);
  place(rt, art::barn(), {-10, 2});
  place(rt, art::tree(0), {-2.5f, 5});
  place(rt, art::tree(1), {2.5f, 5});
  place(rt, art::tree(2), {7.5f, 5});
  place(rt, art::pond({7, 4.5f}, 11), {-0.5f, -1.5f}, 0, sorting::kWater);
  place(rt, art::roundBale(), {5, -1});
  place(rt, art::roundBale(), {6.4f, -0.7f});
  place(rt, art::squareBale(), {8.5f, -1.2f});
  place(rt, art::squareBale(), {10, -1.2f});
  place(rt, art::fenceSegment(8), {11.5f, 2.5f}, 90);
  place(rt, art::fenceSegment(4), {14, 6.5f});
  place(rt, art::cow(0), {4.5f, -4.5f}, 10, sorting::kAnimals);
  place(rt, art::cow(1), {6.5f, -4.5f}, -20, sorting::kAnimals);
  place(rt, art::cow(2), {8.5f, -4.5f}, 0, sorting::kAnimals);
  place(rt, art::sheep(), {10.5f, -4.5f}, 0, sorting::kAnimals);
  place(rt, art::sheep(), {12, -4.2f}, 40, sorting::kAnimals);
  place(rt, art::hitchMarker(), {14, -4.5f}, 0, sorting::kMarker);
}

// Icons are drawn in pixels, not metres, so each is placed at a small scale on a plain coloured
// panel instead of the ground.
void icons(Runtime& rt) {
  GameObject& back = rt.createObject("Panel");
  auto panel = std::make_shared<hy::Drawing>();
  panel->roundedRect({}, {17, 9}, 0.5f, hy::Color::hex(0x1565C0));
  // Order -10 keeps the panel behind the icons, which are placed at 0.
  back.addComponent<hy::SpriteRenderer>(panel, -10);
  // An icon 200 pixels wide becomes 2.4 m, which fits the 3.2 m between columns.
  const float k = 0.012f;  // reference pixels to metres here
  // The columns start at -6.4 and go up by 3.2, the same places as the five icons in the row
  // below.
  for (int m = 0; m < art::kTractorModelCount; ++m)
    place(rt, art::tractorIcon(m), {-6.4f + 3.2f * static_cast<float>(m), 1.8f}, 0, 0, k);
  place(rt, art::starIcon(true), {-6.4f, -2}, 0, 0, k);
  place(rt, art::starIcon(false), {-3.2f, -2}, 0, 0, k);
  place(rt, art::lockIcon(), {0, -2}, 0, 0, k);
  place(rt, art::coinIcon(), {3.2f, -2}, 0, 0, k);
  place(rt, art::trophyIcon(), {6.4f, -2}, 0, 0, k);
}

// The four previews in two rows of two: 0 and 1 above, 2 and 3 below, even numbers on the left.
void levelButtons(Runtime& rt) {
  GameObject& back = rt.createObject("Panel");
  auto panel = std::make_shared<hy::Drawing>();
  panel->roundedRect({}, {17, 9}, 0.5f, hy::Color::hex(0xFB8C00));
  back.addComponent<hy::SpriteRenderer>(panel, -10);
  // More than twice the scale of the icons, as only four pictures share a panel of the same size.
  const float k = 0.026f;
  for (int m = 0; m < 4; ++m)
    place(rt, art::levelPreview(m), {(m % 2 == 0 ? -3.4f : 3.4f), (m < 2 ? 2.2f : -2.2f)}, 0, 0, k);
}

// Makes one picture from a fresh runtime. Nothing is carried over from the last scene, so "yard"
// and "yard_zoom" show the same objects and differ only in the camera.
bool render(const std::string& folder, const char* name, const std::function<void(Runtime&)>& build,
            Vec2 at, float size) {
  Runtime rt;
  build(rt);
  // The scene builders add no camera; it has to be there before the frame and the drawing.
  camera(rt, at, size);
  rt.frame(1 / 60.0f);  // wakes everything; shadows take their places
  const std::string path = folder + "/" + name + ".png";
  const bool ok = hy::renderToPng(rt, path, 1280, 720);
  // A failure is printed and returned, not thrown, so the remaining pictures can still be made.
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

// Takes the target folder as its only argument and returns 1 if any picture could not be written.
int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/art";
  // Creates missing parent folders too and accepts an existing one. If it cannot, it throws, and
  // the program ends before the first picture.
  std::filesystem::create_directories(folder);
  bool ok = true;
  // With &= the call on the right runs even after a failure; writing ok && render(...) would skip
  // all later pictures.
  ok &= render(folder, "yard", yard, {0, 0}, 9);
  ok &= render(folder, "yard_zoom", yard, {-2.5f, 0}, 4);
  ok &= render(folder, "vehicles", tractorsAndTrolleys, {0, -0.4f}, 7);
  ok &= render(folder, "vehicles_zoom", tractorsAndTrolleys, {-6.2f, 2.6f}, 3.2f);
  ok &= render(folder, "trolleys_zoom", tractorsAndTrolleys, {-4, -4.2f}, 3.6f);
  ok &= render(folder, "props", props, {2, -1}, 8);
  // Camera places and sizes are tuned by hand to the positions in the builders, so the two have to
  // change together. This one frames the row of cows and sheep near y = -4.5.
  ok &= render(folder, "animals_zoom", props, {8.2f, -3.8f}, 2.2f);
  ok &= render(folder, "barn_zoom", props, {-8, 1}, 7.5f);
  ok &= render(folder, "icons", icons, {0, 0}, 5);
  ok &= render(folder, "level_buttons", levelButtons, {0, 0}, 5);
  return ok ? 0 : 1;
}
