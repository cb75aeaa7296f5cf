// The ad and analytics options of the command line.
#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

TEST(ServiceOptionsTest, ReadsAdsModeAndAnalyticsReport) {
  EXPECT_EQ(parseOptions({}).options.ads, "fill");
  for (const char* mode : {"fill", "fail", "off"}) {
    const ParseResult r = parseOptions({"--ads", mode});
    EXPECT_EQ(r.error, "") << mode;
    EXPECT_EQ(r.options.ads, mode);
  }
  EXPECT_NE(parseOptions({"--ads"}).error, "");
  EXPECT_NE(parseOptions({"--ads", "FILL"}).error, "");
  EXPECT_TRUE(parseOptions({"--analytics-report"}).options.analyticsReport);
  const std::string help = helpText();
  EXPECT_NE(help.find("--ads fill|fail|off"), std::string::npos);
  EXPECT_NE(help.find("--analytics-report"), std::string::npos);
}

}  // namespace
}  // namespace app
