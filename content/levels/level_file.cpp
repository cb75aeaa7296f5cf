// Reading mode files: every field checked, every fault reported as one line naming the file, the
// level and the field.
#include "content/levels/level_file.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "content/levels/embedded_levels.h"

namespace content::levels {
namespace {

using LevelJson = nlohmann::json;

/// The first fault found; thrown inside the reader only, caught before the loader returns.
struct LevelFault {
  // Dotted path from the level's root, such as stars.two or props[2].angle. It is empty when the
  // document itself is not an object, and parseModeFile then leaves that part out of the message.
  std::string field;
  std::string what;
};

/// Farther than this from the yard's centre is a typo, not a level (metres).
constexpr double kFarthest = 1000;
/// The largest prop, pond or barn side, metres.
constexpr double kLargest = 200;
/// The longest star time, seconds.
constexpr double kLongestTime = 3600;
/// The most room a bay leaves beside its vehicle, metres.
constexpr double kWidestMargin = 3;

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string joined(std::initializer_list<const char*> names) {
  std::string out;
  for (const char* n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// Streams the value rather than using std::to_string, so a limit reads as 1000 in a message and
// not as 1000.000000.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

/// One JSON object being read: its unknown keys are faults, and every read names its path.
class Fields {
 public:
  // Keeps a reference to the JSON, not a copy, so the parsed document must outlive each Fields
  // made from it; parseModeFile holds it for the whole read. Keys are checked here, before any
  // field is read, so a misspelt optional key is a fault instead of silently giving its default.
  Fields(const LevelJson& json, std::string path, std::initializer_list<const char*> known)
      : json_(json), path_(std::move(path)) {
    if (!json_.is_object()) throw LevelFault{path_, "must be an object {...}"};
    for (const auto& [key, value] : json_.items()) {
      bool found = false;
      for (const char* k : known)
        found = found || key == k;
      if (!found)
        throw LevelFault{at(key), "unknown key " + inQuotes(key) + " (" + joined(known) + ")"};
    }
  }

  /// The path of a field of this object.
  std::string at(std::string_view key) const {
    // The root has an empty path, so its fields get no leading dot: at("stars") is stars there,
    // while at("angle") under spot is spot.angle.
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  // A key holding null counts as present, so an optional field set to null is a fault of type and
  // does not take its fallback.
  bool has(const char* key) const { return json_.contains(key); }
  const LevelJson& required(const char* key) const {
    if (!json_.contains(key)) throw LevelFault{at(key), "missing"};
    return json_.at(key);
  }

  /// A finite number from `lo` to `hi`; `above` makes `lo` itself out of range.
  float real(const char* key, double lo, double hi, bool above = false) const {
    const LevelJson& v = required(key);
    // The 0 only stands in for a non-number, since get would throw the library's own exception.
    // The is_number test below still rejects it, whatever the range.
    const double d = v.is_number() ? v.get<double>() : 0;
    const bool inRange = v.is_number() && std::isfinite(d) && (above ? d > lo : d >= lo) &&
                         d <= hi && std::isfinite(static_cast<float>(d));
    if (!inRange) {
      throw LevelFault{at(key), std::string("must be a number ") + (above ? "above " : "from ") +
                                    number(lo) + (above ? " up to " : " to ") + number(hi)};
    }
    return static_cast<float>(d);
  }
  // The type of the fourth argument picks the overload: a float is a fallback and makes the field
  // optional, a bool is `above` and leaves it required. So 0.0f must stay a float; a plain 0 or
  // 10.0 would convert equally well to both and not compile. The fallback itself is not checked
  // against the range.
  float real(const char* key, double lo, double hi, float fallback, bool above = false) const {
    return has(key) ? real(key, lo, hi, above) : fallback;
  }
  float coordinate(const char* key) const { return real(key, -kFarthest, kFarthest); }
  float size(const char* key) const { return real(key, 0, kLargest, true); }

  int whole(const char* key, int lo, int hi) const {
    const LevelJson& v = required(key);
    const double d = v.is_number() ? v.get<double>() : 0.5;
    // The range is compared as doubles before the cast, so a huge number is refused instead of
    // overflowing the int. A whole value written as 3.0 passes as 3, while 2.5 fails the floor
    // test.
    if (!v.is_number() || d != std::floor(d) || d < lo || d > hi) {
      // INT32_MAX as `hi` means no upper limit worth telling: pointsToContact gives "of at least
      // 1" instead of a range ending in 2147483647.
      const std::string range = hi == INT32_MAX
                                    ? "of at least " + std::to_string(lo)
                                    : "from " + std::to_string(lo) + " to " + std::to_string(hi);
      throw LevelFault{at(key), "must be a whole number " + range};
    }
    return static_cast<int>(d);
  }
  bool flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    const LevelJson& v = json_.at(key);
    if (!v.is_boolean()) throw LevelFault{at(key), "must be true or false"};
    return v.get<bool>();
  }
  std::string text(const char* key, bool allowEmpty) const {
    const LevelJson& v = required(key);
    if (!v.is_string()) throw LevelFault{at(key), "must be a string \"...\""};
    std::string s = v.get<std::string>();
    if (!allowEmpty && s.empty()) throw LevelFault{at(key), "must not be empty"};
    return s;
  }
  /// A list; `optional` ones may be left out (then empty).
  const LevelJson& list(const char* key, bool optional) const {
    // Static because a reference is returned: a local array would be gone before the caller could
    // loop over it.
    static const LevelJson kEmpty = LevelJson::array();
    if (optional && !has(key)) return kEmpty;
    const LevelJson& v = required(key);
    if (!v.is_array()) throw LevelFault{at(key), "must be a list [...]"};
    return v;
  }
  /// A string naming one of `names`, as its index.
  int choice(const char* key, std::initializer_list<const char*> names) const {
    // Lets an empty string through, so that it fails below with the list of valid names rather
    // than with "must not be empty".
    const std::string s = text(key, true);
    int i = 0;
    for (const char* n : names) {
      if (s == n) return i;
      ++i;
    }
    throw LevelFault{at(key), "unknown kind " + inQuotes(s) + " (" + joined(names) + ")"};
  }

 private:
  const LevelJson& json_;
  std::string path_;
};

// Counts from 0, as in the JSON array: the third prop is props[2]. Level numbers in messages count
// from 1.
std::string item(const Fields& parent, const char* key, size_t index) {
  return parent.at(key) + "[" + std::to_string(index) + "]";
}

// The braces evaluate from left to right, so with several bad fields x is reported first, then y,
// then the angle. The angle may be left out and is then 0.
Pose readPose(const Fields& f) {
  return {f.coordinate("x"), f.coordinate("y"), f.real("angle", -360, 360, 0.0f)};
}

// Calls `read` on each element with its indexed path, so faults deep inside name the element. The
// first fault thrown abandons the whole list; no partial list reaches the caller.
template <class T>
std::vector<T> readList(const Fields& f, const char* key, bool optional,
                        T (*read)(const LevelJson&, std::string)) {
  const LevelJson& list = f.list(key, optional);
  std::vector<T> out;
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(read(list[i], item(f, key, i)));
  return out;
}

PropDef readProp(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"kind", "x", "y", "angle", "length", "size", "variant"});
  PropDef p;
  // The cast takes the position in this list as the enum's value, so the names must stay in
  // PropKind's order: fence is 0, roundBale 1. The same holds for the other kinds and for the yard
  // look.
  p.kind = static_cast<PropKind>(f.choice(
      "kind", {"fence", "roundBale", "squareBale", "barn", "tree", "shed", "silo", "machine"}));
  p.pose = readPose(f);
  // Faults a key that is given on a prop of another kind, where its value would otherwise be
  // ignored without a word.
  const auto only = [&](const char* key, PropKind kind, const char* what) {
    if (f.has(key) && p.kind != kind) throw LevelFault{f.at(key), std::string("only ") + what};
  };
  only("length", PropKind::Fence, "fences have a length");
  if (f.has("size") && p.kind != PropKind::Barn && p.kind != PropKind::Shed)
    throw LevelFault{f.at("size"), "only barns and sheds have a size"};
  if (f.has("variant") && p.kind != PropKind::Tree && p.kind != PropKind::Machine)
    throw LevelFault{f.at("variant"), "only trees and machines have a variant"};
  // A fence must have a length, as size() faults a missing key. The size of a barn or shed and the
  // variant of a tree or machine may be left out, which keeps PropDef's own defaults.
  if (p.kind == PropKind::Fence) p.length = f.size("length");
  if (f.has("size")) {
    const LevelJson& s = f.required("size");
    // Returns 0 for anything unusable: not a number, not above 0, or over the limit. The test
    // below can then treat 0 as the one sign of a bad side.
    const auto side = [&](size_t i) {
      const double d = s[i].is_number() ? s[i].get<double>() : 0;
      return std::isfinite(d) && d > 0 && d <= kLargest ? static_cast<float>(d) : 0.0f;
    };
    // The order of the tests matters: side() indexes the array, so it may only run once `s` is
    // known to be an array of exactly two.
    if (!s.is_array() || s.size() != 2 || side(0) == 0 || side(1) == 0)
      throw LevelFault{f.at("size"), "must be [width, depth], each above 0 up to 200"};
    p.size = {side(0), side(1)};
  }
  // Only trees and machines get this far with a variant, so the upper limit of 2 is the tree's.
  if (f.has("variant"))
    p.variant = f.whole("variant", 0, p.kind == PropKind::Machine ? kMachineVariants - 1 : 2);
  return p;
}

TrolleyDef readTrolley(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"kind", "x", "y", "angle", "autoAttach"});
  TrolleyDef t;
  t.kind = static_cast<TrolleyKind>(f.choice("kind", {"animal", "hay", "milk"}));
  t.pose = readPose(f);
  t.autoAttach = f.flag("autoAttach", false);
  return t;
}

/// The fastest an animal walks, m/s: a brisk trot.
constexpr double kFastestWalk = 3;
/// The longest stand at a corner, seconds.
constexpr double kLongestWait = 30;

hy::Vec2 readLoopPoint(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"x", "y"});
  return {f.coordinate("x"), f.coordinate("y")};
}

// Takes the animal's Fields rather than the bare JSON so that paths nest: a bad speed on the
// second animal is reported as animals[1].loop.speed. One point is enough for a loop.
AnimalLoop readLoop(const Fields& animal) {
  const Fields f(animal.required("loop"), animal.at("loop"), {"points", "speed", "wait"});
  AnimalLoop loop;
  loop.points = readList<hy::Vec2>(f, "points", false, readLoopPoint);
  if (loop.points.empty()) throw LevelFault{f.at("points"), "must hold at least one point"};
  loop.speed = f.real("speed", 0, kFastestWalk, true);
  loop.wait = f.real("wait", 0, kLongestWait, 0.0f);
  return loop;
}

AnimalDef readAnimal(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"kind", "x", "y", "angle", "loop"});
  AnimalDef a;
  a.kind = static_cast<AnimalKind>(f.choice("kind", {"cow", "sheep"}));
  a.pose = readPose(f);
  if (f.has("loop")) a.loop = readLoop(f);
  return a;
}

WaterDef readWater(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"x", "y", "w", "h"});
  // Filled by position, so this order must match the order of WaterDef's members.
  return {f.coordinate("x"), f.coordinate("y"), f.size("w"), f.size("h")};
}

Waypoint readWaypoint(const LevelJson& json, std::string path) {
  const Fields f(json, std::move(path), {"x", "y", "reverse", "hook"});
  return {f.coordinate("x"), f.coordinate("y"), f.flag("reverse", false), f.flag("hook", false)};
}

// `number` is the level's place in the file, from 1. The root path is empty because parseModeFile
// puts "level N: " in front of the field.
LevelDef readLevel(const LevelJson& json, int number) {
  const Fields f(json, "",
                 {"level", "objective", "stars", "tractor", "spot", "props", "trolleys", "animals",
                  "water", "dialogues", "route"});
  LevelDef l;
  l.level = f.whole("level", 1, kLevelsPerMode);
  if (l.level != number)
    throw LevelFault{"level", "must be " + std::to_string(number) + ": levels come in order"};
  l.objective = f.text("objective", false);

  const Fields stars(f.required("stars"), "stars", {"one", "two", "three"});
  // Only the one-star time has a fallback, 10 seconds. The two calls below pass a bool fourth,
  // which makes their times required, above 0 and up to 3600.
  l.oneStar = stars.real("one", 0, kLongestTime, 10.0f, true);
  l.twoStar = stars.real("two", 0, kLongestTime, true);
  l.threeStar = stars.real("three", 0, kLongestTime, true);
  // Equal times pass; only a three-star time longer than the two-star one is refused.
  if (l.threeStar > l.twoStar) throw LevelFault{"stars.three", "must not be longer than stars.two"};

  l.tractor = readPose(Fields(f.required("tractor"), "tractor", {"x", "y", "angle"}));
  const Fields spot(f.required("spot"), "spot",
                    {"x", "y", "angle", "pointsToContact", "detectTag", "tag", "margin", "guide"});
  l.spot.pose = readPose(spot);
  l.spot.pointsToContact = spot.whole("pointsToContact", 1, INT32_MAX);
  l.spot.margin = spot.real("margin", 0, kWidestMargin, l.spot.margin);
  // flag() would quietly turn a missing key into false, so this field, which every level must
  // state, is tested by hand first.
  if (!spot.has("detectTag")) throw LevelFault{"spot.detectTag", "missing"};
  l.spot.detectTag = spot.flag("detectTag", false);
  if (spot.has("tag")) l.spot.tag = spot.text("tag", false);
  l.spot.guide = spot.flag("guide", false);

  l.props = readList<PropDef>(f, "props", true, readProp);
  l.trolleys = readList<TrolleyDef>(f, "trolleys", true, readTrolley);
  l.animals = readList<AnimalDef>(f, "animals", true, readAnimal);
  l.water = readList<WaterDef>(f, "water", true, readWater);

  const LevelJson& lines = f.list("dialogues", false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].is_string()) throw LevelFault{item(f, "dialogues", i), "must be a string"};
    l.dialogues.push_back(lines[i].get<std::string>());
  }
  // The second line is shown once a trolley is hooked, so a level with trolleys needs two and one
  // without needs only one.
  const size_t needed = l.trolleys.empty() ? 1 : 2;
  if (l.dialogues.size() < needed) {
    throw LevelFault{"dialogues", l.trolleys.empty()
                                      ? "must hold at least one line"
                                      : "must hold at least two lines: the second shows once "
                                        "the trolley is hooked"};
  }
  l.route = readList<Waypoint>(f, "route", false, readWaypoint);
  if (l.route.empty()) throw LevelFault{"route", "must hold at least one waypoint"};
  // Must come after the empty check above, as back() on an empty route is undefined. Only the last
  // waypoint's reverse flag counts here.
  if (l.spot.guide && !l.route.back().reverse)
    throw LevelFault{"spot.guide", "needs a route that ends backing into the bay"};
  return l;
}

/// Reads the whole file; faults inside a level carry its number in `level`.
ModeDef readMode(const LevelJson& json, int& level) {
  const Fields f(json, "", {"mode", "scene", "look", "levels"});
  ModeDef m;
  // Read while `level` is still 0, so faults in mode, scene or look are reported without a level
  // number.
  m.mode = f.whole("mode", 0, kModeCount - 1);
  m.scene = f.text("scene", false);
  if (f.has("look"))
    m.look = static_cast<YardLook>(f.choice("look", {"farm", "pasture", "stackyard", "dairy"}));
  const LevelJson& list = f.list("levels", false);
  // Stops at kLevelsPerMode even when the list is longer; the surplus is reported below. A fault
  // within a level is therefore found before a wrong count is.
  for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kLevelsPerMode); ++i) {
    // Set before the level is read: when readLevel throws, this is how parseModeFile learns which
    // level was at fault.
    level = static_cast<int>(i) + 1;
    m.levels.push_back(readLevel(list[i], level));
  }
  if (list.size() < static_cast<size_t>(kLevelsPerMode)) {
    // Points at the first level that is not there. With three levels found, the fault is at level
    // 4 and names levels[3].
    level = static_cast<int>(list.size()) + 1;
    throw LevelFault{"levels[" + std::to_string(list.size()) + "]",
                     "missing: a mode file holds " + std::to_string(kLevelsPerMode) +
                         " levels, found " + std::to_string(list.size())};
  }
  if (list.size() > static_cast<size_t>(kLevelsPerMode)) {
    level = static_cast<int>(kLevelsPerMode) + 1;
    throw LevelFault{"levels", "too many: a mode file holds " + std::to_string(kLevelsPerMode) +
                                   " levels, found " + std::to_string(list.size())};
  }
  return m;
}

/// `text` on one line whatever a quoted value holds: control characters as \n, \r, \t or \xNN.
std::string oneLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and the bytes of UTF-8 text from 0x80 up would then be negative
    // and pass the < 0x20 test. As unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      // High half first, then low, always two digits: byte 0x1b becomes \x1b and 0x07 becomes
      // \x07.
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xfU];
    } else {
      out += c;
    }
  }
  return out;
}

// Every failed load goes through here, so a result without a mode carries a one-line error,
// whatever the file name or a quoted value contained.
LoadResult failure(const std::string& error) {
  return {std::nullopt, oneLine(error)};
}

}  // namespace

LoadResult parseModeFile(std::string_view json, std::string_view fileName) {
  const std::string file(fileName);
  // Declared outside the try so that the handlers can still read it; readMode updates it by
  // reference.
  int level = 0;
  try {
    LevelJson doc;
    // A try of its own, so that only syntax errors are called invalid JSON. Exceptions while the
    // fields are read go to the outer handlers.
    try {
      doc = LevelJson::parse(json.begin(), json.end());
    } catch (const LevelJson::exception& e) {
      // "[json.exception.parse_error.101] parse error at line 1, ...": keep what follows the tag.
      std::string what = e.what();
      if (const size_t cut = what.find("] "); cut != std::string::npos) what.erase(0, cut + 2);
      return failure(file + ": not valid JSON: " + what);
    }
    return {readMode(doc, level), {}};
  } catch (const LevelFault& fault) {
    // Builds messages such as "mode1.json: level 3: stars.two: missing". A part that does not
    // apply, the level at 0 or an empty field, is left out together with its colon.
    std::string where = level > 0 ? "level " + std::to_string(level) + ": " : "";
    if (!fault.field.empty()) where += fault.field + ": ";
    return failure(file + ": " + where + fault.what);
  } catch (const std::exception& e) {
    return failure(file + ": " + e.what());
  }
}

LoadResult loadModeFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  try {
    // With an error code, status does not throw for a missing path. Such a file passes both tests
    // below and is reported when opening it fails.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return failure(name + ": cannot be read: a folder");
    // A FIFO or device would block the read or never end.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      return failure(name + ": cannot be read: not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(name + ": cannot be read");
    std::ostringstream text;
    // An empty file leaves `text` empty, and parseModeFile then reports it as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) return failure(name + ": cannot be read");
    return parseModeFile(text.str(), name);
  } catch (const std::exception& e) {
    return failure(name + ": cannot be read: " + e.what());
  }
}

std::string shippedFileName(int mode) {
  return "content/levels/mode" + std::to_string(mode) + ".json";
}

// Reads the text built into the library; the path made here only names the file in messages.
LoadResult shippedMode(int mode) {
  const std::string name = shippedFileName(mode);
  const std::string_view text = embeddedModeFile(mode);
  if (text.empty()) return failure(name + ": no level file for mode " + std::to_string(mode));
  LoadResult r = parseModeFile(text, name);
  // The parser accepts any valid mode number, so text filed under the wrong mode shows up only
  // here. A failed parse has no mode to compare and its own error is returned as it is.
  if (r.mode && r.mode->mode != mode)
    return failure(name + ": mode: must be " + std::to_string(mode) + ", found " +
                   std::to_string(r.mode->mode));
  return r;
}

}  // namespace content::levels
