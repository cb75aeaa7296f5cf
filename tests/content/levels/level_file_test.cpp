// The mode files: the shipped one reads as authored, every kind of fault is reported on one line
// naming the file, the level and the field, and no input makes the loader crash or throw.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/level_file.h"

namespace content::levels {
namespace {

using FileJson = nlohmann::json;

// Returns the mode file's text from the source tree, in the folder the build passes in as
// HY_LEVELS_SOURCE_DIR. The stream isn't checked: a file that can't be opened gives an empty
// string, and the caller meets the problem when it parses that. Binary mode hands over the bytes
// without line-end translation.
std::string shippedText(int mode = 0) {
  std::ifstream in(std::string(HY_LEVELS_SOURCE_DIR) + "/mode" + std::to_string(mode) + ".json",
                   std::ios::binary);
  // The stream buffer iterator takes every character as it comes, white space included; a plain
  // istream_iterator would skip spaces and line breaks. The empty braces are the end-of-stream
  // iterator.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the waypoints flagged as the hitching point. The tests want 0 on a level with nothing to
// tow and exactly 1 on a level with a trolley, so a second hook on a route is a failure too.
int hookCount(const LevelDef& l) {
  int n = 0;
  for (const Waypoint& w : l.route)
    n += w.hook ? 1 : 0;
  return n;
}

/// What every shipped mode keeps to: star times in the rule's ratio, every level its own yard,
/// and the built-in copy the file in the source tree.
void expectAShippedMode(const ModeDef& m) {
  // The ratio 2.8 / 1.7 is about 1.65, and the tolerance lets it run from about 1.55 to 1.75. With
  // a three-star time of 17, a two-star time from roughly 26.3 to 29.7 passes, which leaves room
  // for rounded times in the files.
  for (const LevelDef& l : m.levels) {
    EXPECT_NEAR(l.twoStar / l.threeStar, 2.8f / 1.7f, 0.1f)
        << "level " << l.level << ": two stars for a run 2.8 / 1.7 times as long";
  }

  // Every level is its own yard: its own start, bay, props and route.
  for (size_t a = 0; a < m.levels.size(); ++a) {
    // Starting at a + 1 compares each pair once and no level with itself: five levels make 10
    // pairs.
    for (size_t b = a + 1; b < m.levels.size(); ++b) {
      const LevelDef& x = m.levels[a];
      const LevelDef& y = m.levels[b];
      // One equal part is enough to fail the pair. The comparison is exact and covers whole lists,
      // so moving a single prop makes two lists differ, while two levels with no props at all
      // count as sharing them.
      EXPECT_FALSE(x.tractor == y.tractor || x.spot.pose == y.spot.pose || x.props == y.props ||
                   x.route == y.route)
          << "levels " << a + 1 << " and " << b + 1 << " share a layout";
    }
  }

  // The built-in copy is the file in the source tree.
  const LoadResult onDisk = parseModeFile(shippedText(m.mode), shippedFileName(m.mode));
  // A failed ASSERT leaves this helper, not the test that called it. It has to come before the
  // next line, which reads through the optional.
  ASSERT_TRUE(onDisk.mode) << onDisk.error;
  // Parsed records are compared, not bytes, so a change of layout or spacing in the JSON passes,
  // while a changed value fails until the built-in copy is made again.
  EXPECT_EQ(*onDisk.mode, m);
}

TEST(LevelFile, ShippedModeZeroReadsAsAuthored) {
  const LoadResult r = shippedMode(0);
  // Reading through an empty optional is undefined, so each test stops here when the load failed,
  // and prints the loader's own message.
  ASSERT_TRUE(r.mode) << r.error;
  const ModeDef& m = *r.mode;
  EXPECT_EQ(m.mode, 0);
  EXPECT_EQ(m.scene, "1.TractorParking");
  // The size is asserted, not just expected, because the lines below index up to levels[3]. List
  // positions count from 0 and level numbers from 1, so levels[3] is level 4.
  ASSERT_EQ(m.levels.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(m.levels[static_cast<size_t>(i)].level, i + 1);

  const LevelDef& park = m.levels[0];
  EXPECT_TRUE(park.spot.detectTag);
  EXPECT_EQ(park.spot.tag, "TractorProbe");
  EXPECT_EQ(park.spot.pointsToContact, 4);
  EXPECT_TRUE(park.trolleys.empty());
  EXPECT_EQ(hookCount(park), 0);
  EXPECT_LT(park.threeStar, park.twoStar);

  const LevelDef& tow = m.levels[3];
  ASSERT_EQ(tow.trolleys.size(), 1u);
  EXPECT_EQ(tow.trolleys[0].kind, TrolleyKind::Hay);
  EXPECT_TRUE(tow.spot.detectTag);
  EXPECT_EQ(tow.spot.tag, "Trolly");
  EXPECT_EQ(tow.spot.pointsToContact, 4);
  // Must stop the test when there are fewer than two lines, as the next checks read entries 0 and
  // 1.
  ASSERT_GE(tow.dialogues.size(), 2u);
  EXPECT_EQ(tow.dialogues[0], "Back up to the trolley and hook it.");
  EXPECT_EQ(tow.dialogues[1], "Now drive in with the whole trolley inside the lines.");
  EXPECT_EQ(hookCount(tow), 1);
  // The count of 1 just above keeps this loop from passing without checking anything: there is one
  // hook waypoint, and it must be reached in reverse.
  for (const Waypoint& w : tow.route) {
    if (w.hook) {
      EXPECT_TRUE(w.reverse) << "the hitch is reached backing up";
    }
  }

  expectAShippedMode(m);
}

TEST(LevelFile, ShippedModeOneTowsTheLivestockTrailerInEveryLevel) {
  const LoadResult r = shippedMode(1);
  ASSERT_TRUE(r.mode) << r.error;
  const ModeDef& m = *r.mode;
  EXPECT_EQ(m.mode, 1);
  EXPECT_EQ(m.scene, "2.AnimalTranport");
  ASSERT_EQ(m.levels.size(), 5u);
  for (const LevelDef& l : m.levels) {
    SCOPED_TRACE(l.level);
    ASSERT_EQ(l.trolleys.size(), 1u);
    EXPECT_EQ(l.trolleys[0].kind, TrolleyKind::Animal);
    EXPECT_EQ(l.spot.tag, "Trolly");
    EXPECT_TRUE(l.spot.detectTag);
    EXPECT_EQ(l.spot.pointsToContact, 4);
    EXPECT_EQ(hookCount(l), 1);
    EXPECT_GE(l.dialogues.size(), 2u);
  }
  // The pen levels back the trolley in: their route ends backing up.
  EXPECT_FALSE(m.levels[2].route.back().reverse);
  EXPECT_TRUE(m.levels[3].route.back().reverse);
  EXPECT_TRUE(m.levels[4].route.back().reverse);
  expectAShippedMode(m);
}

// Hay and milk transport tow their own trailer in every level, and back it in on the levels
// that say so: the barn's bay, the dock, and each mode's last level.
TEST(LevelFile, ShippedHayAndMilkModesTowTheirOwnTrailer) {
  // One row for each mode under test. The numbers in backedIn are level numbers counted from 1, as
  // in the file, not list positions.
  struct Case {
    int mode;
    const char* scene;
    TrolleyKind kind;
    YardLook look;
    std::vector<int> backedIn;
  };
  const Case cases[] = {
      {2, "3.HaylageTransport", TrolleyKind::Hay, YardLook::Stackyard, {3, 5}},
      {3, "4..MilkTransport", TrolleyKind::Milk, YardLook::Dairy, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const LoadResult r = shippedMode(c.mode);
    ASSERT_TRUE(r.mode) << r.error;
    const ModeDef& m = *r.mode;
    EXPECT_EQ(m.scene, c.scene);
    EXPECT_EQ(m.look, c.look);
    ASSERT_EQ(m.levels.size(), 5u);
    for (const LevelDef& l : m.levels) {
      SCOPED_TRACE(l.level);
      ASSERT_EQ(l.trolleys.size(), 1u);
      EXPECT_EQ(l.trolleys[0].kind, c.kind);
      EXPECT_EQ(l.spot.tag, "Trolly");
      EXPECT_TRUE(l.spot.detectTag);
      EXPECT_EQ(l.spot.pointsToContact, 4);
      EXPECT_EQ(hookCount(l), 1);
      EXPECT_GE(l.dialogues.size(), 2u);
      // For mode 2 the list is {3, 5}: level 3 is found, so its last waypoint must be reversed;
      // level 4 is not, so its last waypoint must be driven forwards.
      const bool backed =
          std::find(c.backedIn.begin(), c.backedIn.end(), l.level) != c.backedIn.end();
      // Equality checks both ways, so a level that backs in without being listed fails as well.
      // Calling back() needs a route with at least one waypoint; the loader refuses an empty one.
      EXPECT_EQ(l.route.back().reverse, backed);
    }
    expectAShippedMode(m);
  }
}

// Each mode has its own yard look, and no two of the twenty levels share a start, a bay, props
// or a route, across the modes as within each.
TEST(LevelFile, EveryModeHasItsOwnLookAndNoTwoLevelsShareALayout) {
  std::vector<YardLook> looks;
  // Holds copies, each with a label such as "3-2" for the second level of mode 2. The load result
  // lasts for one turn of the loop, so pointers into it would dangle by the time the levels are
  // compared.
  std::vector<std::pair<std::string, LevelDef>> levels;
  for (int mode = 0; mode < kModeCount; ++mode) {
    const LoadResult r = shippedMode(mode);
    ASSERT_TRUE(r.mode) << r.error;
    // Must run before the look is added to the list; the other way round each mode would find its
    // own look and fail.
    EXPECT_EQ(std::count(looks.begin(), looks.end(), r.mode->look), 0) << "mode " << mode;
    looks.push_back(r.mode->look);
    for (const LevelDef& l : r.mode->levels)
      levels.push_back({std::to_string(mode + 1) + "-" + std::to_string(l.level), l});
  }
  // Goes over all modes at once, where expectAShippedMode compares levels inside one mode. Twenty
  // levels make 190 pairs.
  for (size_t a = 0; a < levels.size(); ++a) {
    for (size_t b = a + 1; b < levels.size(); ++b) {
      const LevelDef& x = levels[a].second;
      const LevelDef& y = levels[b].second;
      EXPECT_FALSE(x.tractor == y.tractor || x.spot.pose == y.spot.pose || x.props == y.props ||
                   x.route == y.route)
          << "levels " << levels[a].first << " and " << levels[b].first << " share a layout";
    }
  }
}

TEST(LevelFile, ModesWithoutAShippedFileAreErrors) {
  // The two values just outside the valid modes 0 to 3, one on each side.
  for (int mode : {-1, 4}) {
    const LoadResult r = shippedMode(mode);
    EXPECT_FALSE(r.mode);
    // The whole message is compared, and its start comes from shippedFileName, so that function
    // has to give a name for modes out of range too.
    EXPECT_EQ(r.error, shippedFileName(mode) + ": no level file for mode " + std::to_string(mode));
  }
}

// Removes optional fields from level 4 of the shipped file and checks what the loader puts in
// their place. Starting from a complete file means that whatever is erased here is the one thing
// missing.
TEST(LevelFile, DefaultsFillWhatALevelLeavesOut) {
  FileJson doc = FileJson::parse(shippedText());
  FileJson& l = doc["levels"][3];
  l["stars"].erase("one");
  l["spot"].erase("tag");
  l["spot"].erase("margin");
  l["tractor"].erase("angle");
  l.erase("water");
  // The JSON library turns a brace list into an object when each of its items is a pair that
  // starts with a string. The extra outer braces therefore make a list holding one waypoint;
  // without them this would be a bare object, which the loader refuses.
  l["route"] = {{{"x", 1}, {"y", 2}}};
  l["props"] = {{{"kind", "barn"}, {"x", 0}, {"y", 0}}, {{"kind", "tree"}, {"x", 5}, {"y", 5}}};
  const LoadResult r = parseModeFile(doc.dump(), "t.json");
  ASSERT_TRUE(r.mode) << r.error;
  const LevelDef& d = r.mode->levels[3];
  EXPECT_EQ(d.oneStar, 10);
  EXPECT_EQ(d.spot.tag, "Trolly");
  EXPECT_EQ(d.spot.margin, 0.5f);
  EXPECT_EQ(d.tractor.angle, 0);
  EXPECT_TRUE(d.water.empty());
  EXPECT_EQ(d.route[0], (Waypoint{1, 2, false, false}));
  EXPECT_EQ(d.props[0].size, (hy::Vec2{8, 12}));
  // A variant left out stays unset instead of becoming 0, so code that reads the record can tell
  // "not given" from variant 0.
  EXPECT_FALSE(d.props[1].variant.has_value());
  EXPECT_FALSE(d.trolleys[0].autoAttach);
}

TEST(LevelFile, AnimalsMayWalkALoop) {
  FileJson doc = FileJson::parse(shippedText());
  FileJson& animals = doc["levels"][4]["animals"];
  animals[0]["loop"] = {
      {"points", {{{"x", 3}, {"y", -6}}, {{"x", 9}, {"y", -6}}}}, {"speed", 1.1}, {"wait", 1.5}};
  // Sits on two limits at once: a single point is enough, since the animal's own pose is the
  // loop's other corner, and 3 is the highest speed allowed.
  animals[1]["loop"] = {{"points", {{{"x", -4}, {"y", 2}}}}, {"speed", 3}};
  const LoadResult r = parseModeFile(doc.dump(), "t.json");
  ASSERT_TRUE(r.mode) << r.error;
  const std::vector<AnimalDef>& a = r.mode->levels[4].animals;
  ASSERT_TRUE(a[0].loop);
  EXPECT_EQ(a[0].loop->points, (std::vector<hy::Vec2>{{3, -6}, {9, -6}}));
  // The file's 1.1 is read as a double and kept as a float, so it is compared with a float's
  // tolerance.
  EXPECT_FLOAT_EQ(a[0].loop->speed, 1.1f);
  EXPECT_FLOAT_EQ(a[0].loop->wait, 1.5f);
  ASSERT_TRUE(a[1].loop);
  EXPECT_EQ(a[1].loop->points.size(), 1u);
  EXPECT_EQ(a[1].loop->wait, 0) << "no wait unless asked";
  EXPECT_FALSE(a[2].loop) << "an animal without a loop stands";
}

// One fault and the message it must cause. A row gives a whole text, or an edit to the shipped
// file; when both are null, the test puts an oversized number into the raw text itself. If both
// were set, the text would win.
struct BadCase {
  const char* what;
  std::function<void(FileJson&)> edit;  ///< applied to the shipped file
  const char* text;                     ///< or the whole file, when set
  std::string expected;                 ///< after "bad.json: "
};

TEST(LevelFile, FaultsNameTheFileTheLevelAndTheField) {
  // Messages count levels from 1 but list entries from 0, so an edit to levels[3], trolleys[0]
  // reads "level 4: trolleys[0]". The edits rely on the shipped layout: in level 1, for example,
  // props[0] must be a fence, props[2] a bale and props[7] a tree. Reordering props in that file
  // can make a row test something else.
  const BadCase cases[] = {
      {"invalid JSON", nullptr, "{\"mode\": 0,,}", "not valid JSON: parse error at line 1"},
      {"not an object", nullptr, "[1, 2]", "must be an object {...}"},
      {"missing field", [](FileJson& d) { d["levels"][1].erase("objective"); }, nullptr,
       "level 2: objective: missing"},
      {"missing spot flag", [](FileJson& d) { d["levels"][0]["spot"].erase("detectTag"); }, nullptr,
       "level 1: spot.detectTag: missing"},
      {"wrong type", [](FileJson& d) { d["levels"][0]["tractor"]["x"] = "3"; }, nullptr,
       "level 1: tractor.x: must be a number from -1000 to 1000"},
      {"flag as text", [](FileJson& d) { d["levels"][3]["trolleys"][0]["autoAttach"] = "yes"; },
       nullptr, "level 4: trolleys[0].autoAttach: must be true or false"},
      {"list as object", [](FileJson& d) { d["levels"][2]["props"] = FileJson::object(); }, nullptr,
       "level 3: props: must be a list [...]"},
      {"unknown key", [](FileJson& d) { d["levels"][2]["spot"]["pointsToContat"] = 2; }, nullptr,
       "level 3: spot.pointsToContat: unknown key \"pointsToContat\" (x, y, angle, "
       "pointsToContact, detectTag, tag, margin, guide)"},
      {"bay margin too wide", [](FileJson& d) { d["levels"][1]["spot"]["margin"] = 4; }, nullptr,
       "level 2: spot.margin: must be a number from 0 to 3"},
      {"unknown top key", [](FileJson& d) { d["modes"] = 0; }, nullptr,
       "modes: unknown key \"modes\" (mode, scene, look, levels)"},
      {"unknown look", [](FileJson& d) { d["look"] = "beach"; }, nullptr,
       "look: unknown kind \"beach\" (farm, pasture, stackyard, dairy)"},
      // A quoted value keeps the message on one line, whatever it holds.
      {"look with a line break", [](FileJson& d) { d["look"] = "beach\nday\r\x01"; }, nullptr,
       "look: unknown kind \"beach\\nday\\r\\x01\" (farm, pasture, stackyard, dairy)"},
      {"key with a line break", [](FileJson& d) { d["le\nvels"] = 0; }, nullptr,
       "le\\nvels: unknown key \"le\\nvels\" (mode, scene, look, levels)"},
      {"raw line break in a string", nullptr, "{\"look\": \"a\nb\"}",
       "not valid JSON: parse error at line 2, column 0"},
      {"unknown kind", [](FileJson& d) { d["levels"][1]["props"][3]["kind"] = "windmill"; },
       nullptr,
       "level 2: props[3].kind: unknown kind \"windmill\" (fence, roundBale, squareBale, barn, "
       "tree, shed, silo, machine)"},
      {"size on a silo",
       [](FileJson& d) {
         // Replaces the whole prop, so no key left from the authored kind can raise a different
         // fault first.
         d["levels"][1]["props"][3] = {{"kind", "silo"}, {"x", 0}, {"y", 0}, {"size", {4, 4}}};
       },
       nullptr, "level 2: props[3].size: only barns and sheds have a size"},
      {"machine variant",
       [](FileJson& d) {
         d["levels"][1]["props"][3] = {{"kind", "machine"}, {"x", 0}, {"y", 0}, {"variant", 3}};
       },
       nullptr, "level 2: props[3].variant: must be a whole number from 0 to 2"},
      {"guide without backing in", [](FileJson& d) { d["levels"][0]["spot"]["guide"] = true; },
       nullptr, "level 1: spot.guide: needs a route that ends backing into the bay"},
      {"unknown animal", [](FileJson& d) { d["levels"][4]["animals"][1]["kind"] = "pig"; }, nullptr,
       "level 5: animals[1].kind: unknown kind \"pig\" (cow, sheep)"},
      {"loop without points",
       [](FileJson& d) {
         // An explicit empty array is needed: empty braces would become null, which is a different
         // fault from a list with no points.
         d["levels"][4]["animals"][1]["loop"] = {{"points", FileJson::array()}, {"speed", 1}};
       },
       nullptr, "level 5: animals[1].loop.points: must hold at least one point"},
      {"loop as a list",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {1, 2};
       },
       nullptr, "level 5: animals[0].loop: must be an object {...}"},
      {"loop key",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {
             {"points", {{{"x", 1}, {"y", 1}}}}, {"speed", 1}, {"pause", 2}};
       },
       nullptr, "level 5: animals[0].loop.pause: unknown key \"pause\" (points, speed, wait)"},
      {"loop point",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {{"points", {{{"x", 1}, {"y", "north"}}}},
                                                 {"speed", 1}};
       },
       nullptr, "level 5: animals[0].loop.points[0].y: must be a number from -1000 to 1000"},
      {"loop point key",
       [](FileJson& d) {
         // The key "wait" is valid on the loop but not on one of its points; accepted keys depend
         // on the level of nesting.
         d["levels"][4]["animals"][0]["loop"] = {{"points", {{{"x", 1}, {"y", 1}, {"wait", 1}}}},
                                                 {"speed", 1}};
       },
       nullptr, "level 5: animals[0].loop.points[0].wait: unknown key \"wait\" (x, y)"},
      {"loop without speed",
       [](FileJson& d) {
         // Speed has no default, unlike wait, which falls back to 0.
         d["levels"][4]["animals"][0]["loop"] = {{"points", {{{"x", 1}, {"y", 1}}}}};
       },
       nullptr, "level 5: animals[0].loop.speed: missing"},
      {"standing loop",
       [](FileJson& d) {
         // The lower limit is open and the upper one closed: 0 is refused, while 3 is accepted.
         d["levels"][4]["animals"][0]["loop"] = {{"points", {{{"x", 1}, {"y", 1}}}}, {"speed", 0}};
       },
       nullptr, "level 5: animals[0].loop.speed: must be a number above 0 up to 3"},
      {"galloping loop",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {{"points", {{{"x", 1}, {"y", 1}}}},
                                                 {"speed", 3.5}};
       },
       nullptr, "level 5: animals[0].loop.speed: must be a number above 0 up to 3"},
      {"negative wait",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {
             {"points", {{{"x", 1}, {"y", 1}}}}, {"speed", 1}, {"wait", -1}};
       },
       nullptr, "level 5: animals[0].loop.wait: must be a number from 0 to 30"},
      {"long wait",
       [](FileJson& d) {
         d["levels"][4]["animals"][0]["loop"] = {
             {"points", {{{"x", 1}, {"y", 1}}}}, {"speed", 1}, {"wait", "1"}};
       },
       nullptr, "level 5: animals[0].loop.wait: must be a number from 0 to 30"},
      {"no contacts", [](FileJson& d) { d["levels"][3]["spot"]["pointsToContact"] = 0; }, nullptr,
       "level 4: spot.pointsToContact: must be a whole number of at least 1"},
      {"half a contact", [](FileJson& d) { d["levels"][3]["spot"]["pointsToContact"] = 1.5; },
       nullptr, "level 4: spot.pointsToContact: must be a whole number of at least 1"},
      {"huge number", [](FileJson& d) { d["levels"][0]["route"][2]["y"] = 1e30; }, nullptr,
       "level 1: route[2].y: must be a number from -1000 to 1000"},
      {"overflowing number", nullptr, nullptr, "not valid JSON: number overflow parsing '-9e999'"},
      {"NaN",
       [](FileJson& d) {
         // JSON has no NaN, and dump() writes it as null, so what the loader meets is null where a
         // number is due.
         d["levels"][0]["water"][0]["w"] = std::numeric_limits<double>::quiet_NaN();
       },
       nullptr, "level 1: water[0].w: must be a number above 0 up to 200"},
      {"zero-length fence", [](FileJson& d) { d["levels"][0]["props"][0]["length"] = 0; }, nullptr,
       "level 1: props[0].length: must be a number above 0 up to 200"},
      {"length on a bale", [](FileJson& d) { d["levels"][0]["props"][2]["length"] = 3; }, nullptr,
       "level 1: props[2].length: only fences have a length"},
      {"barn size", [](FileJson& d) { d["levels"][3]["props"][0]["size"] = {8}; }, nullptr,
       "level 4: props[0].size: must be [width, depth]"},
      {"tree variant", [](FileJson& d) { d["levels"][0]["props"][7]["variant"] = 3; }, nullptr,
       "level 1: props[7].variant: must be a whole number from 0 to 2"},
      {"star order", [](FileJson& d) { d["levels"][0]["stars"]["three"] = 30; }, nullptr,
       "level 1: stars.three: must not be longer than stars.two"},
      {"no two-star time", [](FileJson& d) { d["levels"][1]["stars"].erase("two"); }, nullptr,
       "level 2: stars.two: missing"},
      {"four levels", [](FileJson& d) { d["levels"].erase(4); }, nullptr,
       "level 5: levels[4]: missing: a mode file holds 5 levels, found 4"},
      {"six levels", [](FileJson& d) { d["levels"].push_back(d["levels"][4]); }, nullptr,
       "level 6: levels: too many"},
      {"out of order", [](FileJson& d) { d["levels"][2]["level"] = 4; }, nullptr,
       "level 3: level: must be 3: levels come in order"},
      {"one line for a trolley", [](FileJson& d) { d["levels"][3]["dialogues"] = {"Hook it."}; },
       nullptr, "level 4: dialogues: must hold at least two lines"},
      {"no lines", [](FileJson& d) { d["levels"][0]["dialogues"] = FileJson::array(); }, nullptr,
       "level 1: dialogues: must hold at least one line"},
      {"empty route", [](FileJson& d) { d["levels"][0]["route"] = FileJson::array(); }, nullptr,
       "level 1: route: must hold at least one waypoint"},
      {"mode out of range", [](FileJson& d) { d["mode"] = 7; }, nullptr,
       "mode: must be a whole number from 0 to 3"},
  };
  const std::string shipped = shippedText();
  for (const BadCase& c : cases) {
    std::string text;
    if (c.text) {
      text = c.text;
    } else if (!c.edit) {  // a number too big for a double: only the raw text can hold it
      text = shipped;
      // Takes the first match and swaps its seven characters, so the test depends on the file's
      // spacing. The digit must end the number: from -95 the result would be -9e9995, and the
      // quoted number in the expected message would no longer match.
      const size_t at = text.find("\"y\": -9");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, 7, "\"y\": -9e999");
    } else {
      // Parsed afresh for each row, so that one edit can't leak into the next.
      FileJson doc = FileJson::parse(shipped);
      c.edit(doc);
      text = doc.dump();
    }
    const LoadResult r = parseModeFile(text, "bad.json");
    EXPECT_FALSE(r.mode) << c.what;
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a "starts with" check. Whatever follows the expected text, such as the JSON
    // parser's further detail, is free to vary.
    EXPECT_EQ(r.error.rfind("bad.json: " + c.expected, 0), 0u) << c.what << "\n  " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(LevelFile, LoadsFromDiskAndNamesAFileItCannotRead) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hy_levels";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "mode0.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded below.
  std::ofstream(file, std::ios::binary) << shippedText();
  const LoadResult r = loadModeFile(file);
  ASSERT_TRUE(r.mode) << r.error;
  EXPECT_EQ(*r.mode, *shippedMode(0).mode);

  // A FIFO would block the read until a writer came.
  const std::filesystem::path fifo = dir / "fifo.json";
  // An earlier run that stopped at an ASSERT skips the clean-up at the end and can leave the pipe
  // behind; mkfifo fails when the path already exists.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A path that doesn't exist, a folder and a pipe must all be refused with the same message,
  // which starts with the full path given.
  for (const std::filesystem::path& bad : {dir / "nothing.json", dir, fifo}) {
    const LoadResult missing = loadModeFile(bad);
    EXPECT_FALSE(missing.mode);
    EXPECT_EQ(missing.error.rfind(bad.string() + ": cannot be read", 0), 0u) << missing.error;
  }
  std::filesystem::remove_all(dir);
}

TEST(LevelFile, DamagedFilesNeverCrashTheLoader) {
  const std::string shipped = shippedText();
  // The fixed seed gives the same damage on every run, so a failure can be repeated. The
  // generator's sequence is set by the C++ standard, and taking remainders avoids the library's
  // distributions, whose results may differ between platforms.
  std::mt19937 rng(20261223);
  int accepted = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string text = shipped;
    // Of the 1000 rounds, 334 cut the text short and 666 overwrite bytes.
    if (i % 3 == 0) {
      // The new length runs from 0 to one less than the full size, so at least the last byte goes,
      // and an empty text is possible.
      text.resize(rng() % text.size());
    } else {
      // One to four bytes are overwritten. A new byte may equal the old one, so a text can come
      // through unchanged and is then rightly accepted.
      const int flips = 1 + static_cast<int>(rng() % 4);
      for (int f = 0; f < flips; ++f)
        text[rng() % text.size()] = static_cast<char>(rng() % 256);
    }
    // An exception that escaped from here would fail the test, so this call also checks that the
    // loader reports damage through its result.
    const LoadResult r = parseModeFile(text, "fuzz.json");
    if (r.mode) {
      ++accepted;  // a flip inside a string, or a digit for a digit: it must still be whole
      ASSERT_EQ(r.mode->levels.size(), 5u);
      for (const LevelDef& l : r.mode->levels)
        EXPECT_FALSE(l.route.empty() || l.dialogues.empty());
    } else {
      EXPECT_EQ(r.error.rfind("fuzz.json: ", 0), 0u) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
  }
  // Keeps the test from passing with a loader that accepts everything. There is no lower limit, as
  // refusing every damaged text would be fine.
  EXPECT_LT(accepted, 1000);
}

}  // namespace
}  // namespace content::levels
