// The level files: one JSON file per mode with its five levels (tractor start, parking spot,
// props, trolleys, animals, water, dialogue lines and the autopilot's route), read into plain
// records. The shipped files are built into the library; a file on disk can be read instead.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/GameKeys.h"

namespace content::levels {

/// A place in the yard: metres, and degrees counter-clockwise (at 0 a vehicle faces +y).
struct Pose {
  float x = 0;
  float y = 0;
  float angle = 0;
  bool operator==(const Pose&) const = default;
};

enum class PropKind { Fence, RoundBale, SquareBale, Barn, Tree, Shed, Silo, Machine };

/// Parked machines: a tractor standing idle, a muck spreader, a slurry tanker.
inline constexpr int kMachineVariants = 3;

struct PropDef {
  PropKind kind = PropKind::Fence;
  /// The prop's centre; a fence runs along its local x.
  Pose pose;
  /// Fences: metres from end to end.
  float length = 6;
  /// Barns and sheds: width and depth along local x and y, metres (the ridge runs along y).
  hy::Vec2 size{8, 12};
  /// Trees and machines: the look, 0..2; none takes one from the prop's place in the list.
  std::optional<int> variant;
  bool operator==(const PropDef&) const = default;
};

enum class TrolleyKind { Animal, Hay, Milk };

struct TrolleyDef {
  TrolleyKind kind = TrolleyKind::Hay;
  /// Its drawbar points along the pose's heading.
  Pose pose;
  /// Hooks on as soon as the tractor's hitch reaches the ring, without the hook button.
  bool autoAttach = false;
  bool operator==(const TrolleyDef&) const = default;
};

enum class AnimalKind { Cow, Sheep };

/// A walk an animal repeats for ever: from its own place through `points` in order and back.
struct AnimalLoop {
  /// The corners after its start, metres; one point makes a there-and-back walk.
  std::vector<hy::Vec2> points;
  /// Metres per second, above 0 up to 3.
  float speed = 1;
  /// Seconds it stands at each corner, its start included.
  float wait = 0;
  bool operator==(const AnimalLoop&) const = default;
};

struct AnimalDef {
  AnimalKind kind = AnimalKind::Cow;
  Pose pose;
  /// None: it stands where it is placed.
  std::optional<AnimalLoop> loop;
  bool operator==(const AnimalDef&) const = default;
};

/// A pond: its centre and its size, metres.
struct WaterDef {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool operator==(const WaterDef&) const = default;
};

struct SpotDef {
  /// The bay's centre; vehicles drive in along the pose's heading.
  Pose pose;
  /// How many counted colliders must be inside at once.
  int pointsToContact = 1;
  /// Room the bay leaves on each side of the vehicle it counts, metres: the bay is that vehicle's
  /// footprint (the biggest tractor's, or the level's trolley's) grown by this all round.
  float margin = 0.5f;
  /// Only colliders tagged `tag` count.
  bool detectTag = false;
  std::string tag = "Trolly";
  /// Paints a guide line on the ground along the route's last stretch backed into the bay, for
  /// the level that teaches backing a trolley in.
  bool guide = false;
  bool operator==(const SpotDef&) const = default;
};

/// A point of the autopilot's route: where the tractor's centre passes.
struct Waypoint {
  float x = 0;
  float y = 0;
  /// Reach this point backing up.
  bool reverse = false;
  /// Hook the trolley on arriving here.
  bool hook = false;
  bool operator==(const Waypoint&) const = default;
};

struct LevelDef {
  int level = 0;
  std::string objective;
  float oneStar = 10;
  float twoStar = 10;
  float threeStar = 10;
  Pose tractor;
  SpotDef spot;
  std::vector<PropDef> props;
  std::vector<TrolleyDef> trolleys;
  std::vector<AnimalDef> animals;
  std::vector<WaterDef> water;
  /// Entry 0 when the level starts, entry 1 once the trolley is hooked.
  std::vector<std::string> dialogues;
  std::vector<Waypoint> route;
  bool operator==(const LevelDef&) const = default;
};

/// The look a mode's yards share: the ground, and the buildings and scenery past the fence.
enum class YardLook { Farm, Pasture, Stackyard, Dairy };

/// A mode's five levels; level n is at index n - 1.
struct ModeDef {
  int mode = 0;
  std::string scene;
  YardLook look = YardLook::Farm;
  std::vector<LevelDef> levels;
  bool operator==(const ModeDef&) const = default;
};

/// Levels in every mode file, and modes 0..kModeCount - 1 that may have one.
using game::kLevelsPerMode;
using game::kModeCount;

/// A mode, or the one-line error that kept it from loading ("file: level n: field: what").
struct LoadResult {
  std::optional<ModeDef> mode;
  std::string error;
};

/// Reads a mode file's text; `fileName` only names it in errors. Never throws.
LoadResult parseModeFile(std::string_view json, std::string_view fileName);
/// Reads a mode file from disk. Never throws.
LoadResult loadModeFile(const std::filesystem::path& path);
/// The mode file built into the game (an error for a mode that has none).
LoadResult shippedMode(int mode);
/// The name a shipped mode file goes by in errors: "content/levels/mode<n>.json".
std::string shippedFileName(int mode);

}  // namespace content::levels
