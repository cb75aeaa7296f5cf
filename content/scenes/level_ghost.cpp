// The ghost's objects in a level scene.
#include "content/scenes/level_ghost.h"

#include <algorithm>
#include <utility>

#include "content/art/sorting_order.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "content/levels/level_file.h"
#include "content/levels/level_fingerprint.h"
#include "content/tractors/tractor_catalogue.h"
#include "content/tractors/trolley_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/LevelsData.h"
#include "game/ghost/GhostPlayer.h"
#include "game/ghost/GhostRecorder.h"
#include "game/level/UINController.h"
#include "vehicle/Trailer.h"

namespace content {
namespace {

// Sets up the level's ghost: one object carries both a player and a recorder, and the recorder is
// given the player. The player gets a callback that builds the ghost's tractor, and its trolley if
// the run towed one, from the run it is handed. The sprites of both are then gathered through
// their child objects and renumbered together, so that they draw below the real vehicles.
void spritesUnder(hy::GameObject& root, std::vector<hy::SpriteRenderer*>& out) {
  for (hy::SpriteRenderer* s : root.getComponents<hy::SpriteRenderer>())
    out.push_back(s);
  for (hy::GameObject* child : root.children())
    spritesUnder(*child, out);
}

/// The ghost's sprites keep their order among themselves but all draw over the animals and under
/// every real vehicle, so the player's own tractor is always the one on top.
void sortUnderTheVehicles(std::vector<hy::GameObject*> roots) {
  std::vector<hy::SpriteRenderer*> sprites;
  for (hy::GameObject* r : roots) {
    if (r) spritesUnder(*r, sprites);
  }
  // Ranks replace the art's own orders, with duplicates dropped so that equal orders share a rank.
  // Orders 10, 10, 40 and 55 become ranks 0, 0, 1 and 2, drawn at kAnimals + 1, + 1, + 2 and + 3.
  std::vector<int> orders;
  for (const hy::SpriteRenderer* s : sprites)
    orders.push_back(s->sortingOrder);
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  for (hy::SpriteRenderer* s : sprites) {
    const auto rank =
        std::lower_bound(orders.begin(), orders.end(), s->sortingOrder) - orders.begin();
    // The cap keeps the ghost under the trolley wheels; if there are more ranks than free orders,
    // the topmost ones share the last.
    s->sortingOrder =
        std::min(sorting::kAnimals + 1 + static_cast<int>(rank), sorting::kTrolleyWheels - 1);
  }
}

/// The look of `tractor`, towing a trolley of `trolley`'s kind (none: towing nothing).
game::GhostLook dressGhost(hy::Runtime& rt, hy::GameObject& parent, int tractor,
                           const art::TrolleyKind* trolley) {
  game::GhostLook look;
  hy::GameObject& t = rt.createObject("GhostTractor", &parent);
  const art::TractorParts parts = art::buildTractorArt(rt, t, artStyleOf(tractorAt(tractor)));
  if (hy::GameObject* shadow = parts.shadow.get()) shadow->setActive(false);
  look.tractor = t;
  look.frontWheels = {parts.wheelFrontLeft, parts.wheelFrontRight};
  hy::GameObject* towed = nullptr;
  if (trolley) {
    towed = &rt.createObject("GhostTrolley", &parent);
    const art::TrolleyParts trolleyParts =
        art::buildTrolleyArt(rt, *towed, artStyleOf(trolleyOf(*trolley)));
    if (hy::GameObject* shadow = trolleyParts.shadow.get()) shadow->setActive(false);
    look.trolley = *towed;
  }
  // Done once both are built and in one call, so that tractor and trolley keep their order
  // relative to each other. The trolley may be null and is then skipped.
  sortUnderTheVehicles({&t, towed});
  return look;
}

// Hay leaves the switch to reach the final return, which also answers for a value outside the
// enum.
art::TrolleyKind artKindOf(levels::TrolleyKind kind) {
  switch (kind) {
    case levels::TrolleyKind::Animal:
      return art::TrolleyKind::Animal;
    case levels::TrolleyKind::Milk:
      return art::TrolleyKind::Milk;
    case levels::TrolleyKind::Hay:
      break;
  }
  return art::TrolleyKind::Hay;
}

}  // namespace

game::GhostRecorder& addLevelGhost(hy::Runtime& rt, const levels::ModeDef& mode,
                                   std::string_view modeFile, game::UINController& controller,
                                   game::LevelsData& levelsData,
                                   std::vector<std::vector<hy::Ref<vehicle::Trailer>>> trolleys) {
  hy::GameObject& ghost = rt.createObject("Ghost");
  auto& player = ghost.addComponent<game::GhostPlayer>();
  player.levelsData = &levelsData;
  // The trolley each level tows, by level number - 1 (a level has at most one).
  std::vector<art::TrolleyKind> towed;
  // Kept beside the kinds because a level without a trolley still fills its place there with Hay,
  // and only this flag tells the two apart.
  std::vector<bool> tows;
  for (const levels::LevelDef& def : mode.levels) {
    tows.push_back(!def.trolleys.empty());
    towed.push_back(def.trolleys.empty() ? art::TrolleyKind::Hay : artKindOf(def.trolleys[0].kind));
  }
  // Both lists are captured by copy, since the callback outlives this function's locals.
  player.dress = [towed, tows](hy::GameObject& parent, const game::GhostRun& run) {
    // Run levels count from 1. Level 1 reads index 0, while level 0 wraps to a huge index that the
    // bounds test rejects, so such a run tows nothing.
    const auto level = static_cast<std::size_t>(run.level - 1);
    // The bounds test must come first, as it guards the lookup after it. A run with no hitched
    // frame gets no trolley, even on a level that has one.
    const bool towing = level < tows.size() && tows[level] &&
                        std::any_of(run.frames.begin(), run.frames.end(),
                                    [](const game::GhostFrame& f) { return f.hitched; });
    return dressGhost(parent.runtime(), parent, run.tractor, towing ? &towed[level] : nullptr);
  };

  auto& recorder = ghost.addComponent<game::GhostRecorder>();
  recorder.controller = &controller;
  recorder.levelsData = &levelsData;
  recorder.trolleys = std::move(trolleys);
  // Taken from the text of the mode's file, so modeFile should be the same file that mode was read
  // from.
  recorder.fingerprints = levels::levelFingerprints(modeFile);
  recorder.player = &player;
  HY_REQUIRE_WIRED(rt, recorder, controller);
  HY_REQUIRE_WIRED(rt, recorder, levelsData);
  HY_REQUIRE_WIRED(rt, recorder, player);
  HY_REQUIRE_WIRED(rt, player, levelsData);
  return recorder;
}

}  // namespace content
