// Only http and https addresses reach the platform; everything else is refused with a warning.
#include "services/url/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/services/url/recording_url_opener.h"

namespace services {
namespace {

// Checks which addresses UrlOpener's open() lets through to the platform step, and what it reports
// back. The recording opener stands in for that step, so an address in its list has passed the
// check; PageUrlOpener hands the address to a function instead, whose answer becomes part of the
// result.
TEST(UrlOpener, OnlyWebAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://hitchyard.example/privacy", true},
      {"http://hitchyard.example/more-games", true},
      {"HTTPS://hitchyard.example/store/details?id=org.hitchyard.game&hl=en", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=org.hitchyard.game", false},
      {"hitchyard.example", false},
      {"https://a.example/; rm -rf ~", false},
      {"https://a.example/$(reboot)\n", false},
      {" https://a.example", false},
  };
  for (const Case& c : cases) {
    // A fresh opener and capture for each case keep the counts at 0 or 1.
    test::RecordingUrlOpener opener;
    hy::LogCapture capture;
    EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
    EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(capture.texts(hy::LogLevel::Warning).size(), c.opens ? 0u : 1u) << c.url;
  }
}

// The page gets only checked addresses, and a page that refuses one (a blocked pop-up) is not
// taken for an opened link.
TEST(UrlOpener, ThePageOpenerHandsOnCheckedAddressesAndReportsARefusal) {
  std::vector<std::string> handed;
  bool pageTakesIt = true;
  // The lambda holds pageTakesIt by reference, so changing it later changes the page's answer
  // without a new opener.
  PageUrlOpener opener([&](const std::string& url) {
    handed.push_back(url);
    return pageTakesIt;
  });
  hy::LogCapture capture;
  EXPECT_TRUE(opener.open("https://hitchyard.example/privacy"));
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  pageTakesIt = false;
  EXPECT_FALSE(opener.open("http://hitchyard.example/terms"));
  // The refused page address is still in the list, since it was handed over before the page said
  // no; the javascript one never got that far.
  EXPECT_EQ(handed, (std::vector<std::string>{"https://hitchyard.example/privacy",
                                              "http://hitchyard.example/terms"}));
  EXPECT_EQ(capture.texts(hy::LogLevel::Warning).size(), 2u);

  // With no function to call, open() must return false even for a good address.
  PageUrlOpener unwired(nullptr);
  EXPECT_FALSE(unwired.open("https://hitchyard.example/privacy"));
}

}  // namespace
}  // namespace services
