// Reading the command line.
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const ParseResult r = parseOptions({"--headless", "--frames", "120", "--scene", "UIMainMenu",
                                      "--data-dir", "/tmp/d", "--set-pref", "a=1", "--set-pref",
                                      "key=with=equals=-5", "--print-prefs"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.scene, "UIMainMenu");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_TRUE(r.options.printPrefs);
  using Pref = std::pair<std::string, int32_t>;
  EXPECT_EQ(r.options.setPrefs, (std::vector<Pref>{{"a", 1}, {"key=with=equals", -5}}));
}

TEST(OptionsTest, RejectsWhatIsWrongWithAMessage) {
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
  };
  for (const auto& args : bad) {
    EXPECT_NE(parseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

TEST(OptionsTest, HelpListsEveryOption) {
  const std::string help = helpText();
  for (const char* option : {"--help", "--headless", "--frames", "--scene", "--data-dir",
                             "--print-prefs", "--set-pref"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace app
