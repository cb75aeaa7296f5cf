// The ad and analytics options of the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
#include "app/platform_services.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {
namespace {

// Without the option the mode is "fill". The mode is case-sensitive, and a missing value is an
// error, reported as a non-empty text.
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

// Which opener the runtime got is told by its address, compared with the two members of the
// services.
TEST(ServiceOptionsTest, OnlyAWindowedRunHandsLinksToTheSystem) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hy-url-choice";
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "windowed");
    Options options;
    // Set before the services are built, as they take the options in their constructor.
    options.headless = headless;
    PlatformServices services(options, dir);
    hy::Runtime runtime;
    services.provideTo(runtime);
    services::UrlOpener* opener = runtime.service<services::UrlOpener>();
    if (!headless) {
      EXPECT_EQ(opener, &services.urls);
      // The windowed pass ends here, before any open(), so the test itself opens no link.
      continue;
    }
    ASSERT_EQ(opener, &services.headlessUrls);
    // The capture must exist before open(), or the logged line would be missed.
    hy::LogCapture log;
    EXPECT_TRUE(opener->open("https://hitchyard.example/more-games"));
    EXPECT_TRUE(log.contains("would open https://hitchyard.example/more-games"));
    // A file URL is refused with false, even when opening would only be logged.
    EXPECT_FALSE(opener->open("file:///etc/passwd"));
  }
}

}  // namespace
}  // namespace app
