// Reading the command line.
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const ParseResult r =
      parseOptions({"--headless", "--frames", "120", "--scene", "UIMainMenu", "--data-dir",
                    "/tmp/d", "--set-pref", "a=1", "--set-pref", "key=with=equals=-5"});
  // An empty error means the line was accepted. Every check below depends on that, so this one
  // stops the test.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.scene, "UIMainMenu");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  using Pref = std::pair<std::string, int32_t>;
  // The pair is split at the last '=': "key=with=equals=-5" gives the key "key=with=equals" and
  // the value -5. A split at the first one would leave "with=equals=-5", which is no number.
  // Repeated options add up, in the order given.
  EXPECT_EQ(r.options.setPrefs, (std::vector<Pref>{{"a", 1}, {"key=with=equals", -5}}));
  EXPECT_TRUE(r.options.soundCache);
  // The option turns off something that is on by default, so both states are checked.
  EXPECT_FALSE(parseOptions({"--no-sound-cache"}).options.soundCache);
  // Printing the store goes with storing values first and a folder, not with a run.
  const ParseResult print =
      parseOptions({"--data-dir", "/tmp/d", "--set-pref", "a=1", "--print-prefs"});
  ASSERT_EQ(print.error, "");
  EXPECT_TRUE(print.options.printPrefs);
  EXPECT_TRUE(parseOptions({"--analytics-report", "--data-dir", "/tmp/d"}).error.empty());
}

// The refusals whose wording matters to the user. Rows that only need some error are in the next
// test.
TEST(OptionsTest, RefusesWhatItCannotMeanAndNamesTheOptionInvolved) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, not all of it, so the text around it can change without breaking the
    // row.
    const char* said;
  };
  // Where a value is missing, taking the next word anyway would make "--level" the scene's name
  // and leave "2" as a stray word. Two leading dashes are enough to refuse a value, even one
  // shaped like a stored pair such as "--x=1". The printing modes refuse the options of a run, and
  // the analytics report refuses --set-pref too, which --print-prefs accepts.
  const Case cases[] = {
      // A value that is the next option: the value was left out.
      {{"--data-dir", "--headless"},
       "--data-dir needs a value, but the next word is the option '--headless'"},
      {{"--scene", "--level", "2"}, "--scene needs a value"},
      {{"--headless", "--script", "--frames", "3"}, "--script needs a value"},
      {{"--screenshot", "--headless"}, "--screenshot needs a value"},
      {{"--set-pref", "--x=1"}, "--set-pref needs a value"},
      // Options that do nothing in their combination name what is missing.
      {{"--tractor", "3"}, "add --level N"},
      {{"--scene", "1.TractorParking", "--tractor", "1"}, "add --level N"},
      {{"--level", "2"}, "name it with --scene"},
      {{"--script", "run.txt"}, "add --headless"},
      {{"--headless", "--script", "run.txt", "--frames", "10"}, "--script and --frames"},
      {{"--print-prefs", "--analytics-report"}, "give one of them"},
      {{"--print-prefs", "--headless", "--frames", "9"}, "--print-prefs prints and exits"},
      {{"--print-prefs", "--window", "800x600"}, "--print-prefs prints and exits"},
      {{"--print-prefs", "--ads", "off"}, "--print-prefs prints and exits"},
      {{"--print-prefs", "--no-sound-cache"}, "--print-prefs prints and exits"},
      {{"--analytics-report", "--scene", "Showcase"}, "--analytics-report prints and exits"},
      {{"--analytics-report", "--set-pref", "a=1"}, "it goes with --data-dir alone"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args)
      line += a + " ";
    // Adds the row's whole command line to a failure, since all rows share the same check.
    SCOPED_TRACE(line);
    const std::string error = parseOptions(c.args).error;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
  // A value may start with one dash: it is not an option.
  EXPECT_EQ(parseOptions({"--set-pref", "-k=-1"}).error, "");
}

TEST(OptionsTest, RejectsWhatIsWrongWithAMessage) {
  // Several rows sit right at a limit. 2147483648 is one more than an int32_t can hold. Levels 0
  // and 6 are refused, while level 4 is read further down. Insets of 700 and 600 take 1300 of the
  // default 1280 pixels of width, and 200 with 160 takes exactly the 360 of height, so an area of
  // zero is refused too. "10x10" is well formed but still no accepted window.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--scene"},
      {"--data-dir", ""},
      {"--set-pref", "novalue"},
      {"--set-pref", "k="},
      {"--set-pref", "k=2147483648"},
      {"--set-pref", "k=1.5"},
      {"--windowed"},
      {"--window"},
      {"--window", "1280"},
      {"--window", "1280x"},
      {"--window", "10x10"},
      {"--window", "-1280x720"},
      {"--screenshot"},
      {"--font", ""},
      {"--scene", "1.TractorParking", "--level", "0"},
      {"--scene", "1.TractorParking", "--level", "6"},
      {"--scene", "1.TractorParking", "--level", "1", "--tractor", "-1"},
      {"--level", "2"},
      {"--headless", "--script"},
      {"--script", "run.txt"},
      {"--headless", "--script", "run.txt", "--frames", "10"},
      {"--headless", "--script", "run.txt", "--screenshot", "out.png"},
      {"--capture-audio", "run.wav"},
      {"--headless", "--capture-audio"},
      {"--headless", "--capture-audio", ""},
      {"--safe-area"},
      {"--safe-area", "100,0,40"},
      {"--safe-area", "100,0,40,24,5"},
      {"--safe-area", "100,0,-40,24"},
      {"--safe-area", "100,,40,24"},
      {"--safe-area", "100 0 40 24"},
      {"--safe-area", "700,0,600,0"},                         // nothing left of a 1280-wide screen
      {"--window", "640x360", "--safe-area", "0,200,0,160"},  // nor of a 360-tall one
  };
  for (const auto& args : bad) {
    // Only the presence of a message is checked here. The size test keeps the failure text from
    // reading a second word that a row such as "--frames" does not have.
    EXPECT_NE(parseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

TEST(OptionsTest, ReadsADirectLevelStart) {
  // All three options are needed together: --tractor is refused without --level, and --level
  // without --scene.
  const ParseResult r =
      parseOptions({"--scene", "1.TractorParking", "--level", "4", "--tractor", "2"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.level, 4);
  EXPECT_EQ(r.options.tractor, 2);
}

TEST(OptionsTest, ReadsTheWindowScreenshotAndFont) {
  const ParseResult r =
      parseOptions({"--window", "1920x1080", "--screenshot", "out.png", "--font", "/f/D.ttf"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.windowWidth, 1920);
  EXPECT_EQ(r.options.windowHeight, 1080);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.font, "/f/D.ttf");
  // An empty command line is valid and gives the defaults. The safe-area rows above that name no
  // window are measured against this 1280x720.
  const ParseResult defaults = parseOptions({});
  EXPECT_EQ(defaults.options.windowWidth, 1280);
  EXPECT_EQ(defaults.options.windowHeight, 720);
}

TEST(OptionsTest, ReadsTheSafeAreaInTheOrderLeftTopRightBottom) {
  // Four different numbers, so any two sides swapped in the parser would show.
  const ParseResult r = parseOptions({"--safe-area", "100,8,40,24", "--window", "2340x1080"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.safeArea.left, 100);
  EXPECT_EQ(r.options.safeArea.top, 8);
  EXPECT_EQ(r.options.safeArea.right, 40);
  EXPECT_EQ(r.options.safeArea.bottom, 24);
  const hy::ScreenInsets none = parseOptions({}).options.safeArea;
  EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0) << "a desktop has none";
}

TEST(OptionsTest, ReadsAScriptRunWithTheOtherOptions) {
  // The accepted counterpart of the refusals above: --script and --capture-audio are both refused
  // without --headless, and --script also when it comes with --frames.
  const ParseResult r =
      parseOptions({"--headless", "--script", "run.txt", "--scene", "1.TractorParking", "--level",
                    "1", "--ads", "off", "--capture-audio", "run.wav"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.script, "run.txt");
  EXPECT_EQ(r.options.captureAudio, "run.wav");
  EXPECT_EQ(r.options.level, 1);
}

TEST(OptionsTest, HelpListsEveryOption) {
  const std::string help = helpText();
  // This list is kept by hand, so a new option is checked only once it is added here. "Exit codes"
  // is not an option but a part of the help that has to stay.
  for (const char* option :
       {"--help", "--headless", "--frames", "--scene", "--level", "--tractor", "--data-dir",
        "--print-prefs", "--set-pref", "--window", "--screenshot", "--font", "--script",
        "--capture-audio", "--safe-area", "--no-sound-cache", "Exit codes"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace app
