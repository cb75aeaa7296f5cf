// The page's icons: every file the manifest and the page name, at its size, and art that a
// launcher's mask never cuts and that fills a plain icon.
#include "app/icons/app_icon.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app::icons {
namespace {

// What web/page/manifest.webmanifest and index.html ask for.
struct Wanted {
  const char* fileName;
  int size;
};
constexpr Wanted kWanted[] = {
    {"icon-192.png", 192},         {"icon-512.png", 512},  {"icon-maskable-512.png", 512},
    {"apple-touch-icon.png", 180}, {"favicon-32.png", 32},
};

// A PNG's width and height from its header chunk; {0, 0} for anything else.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> head((std::istreambuf_iterator<char>(in)), {});
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head.size() < 24 || !std::equal(std::begin(signature), std::end(signature), head.begin()) ||
      std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
    return {0, 0};
  }
  const auto word = [&head](std::size_t at) {
    return static_cast<int>((uint32_t{head[at]} << 24U) | (uint32_t{head[at + 1]} << 16U) |
                            (uint32_t{head[at + 2]} << 8U) | uint32_t{head[at + 3]});
  };
  return {word(16), word(20)};
}

TEST(AppIcons, WritesEveryIconThePageNamesAtItsSize) {
  std::string pattern = (std::filesystem::path(testing::TempDir()) / "hy_icons_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = std::filesystem::path(pattern) / "site";
  ASSERT_EQ(writePageIcons(folder), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> wantedNames;
  for (const Wanted& w : kWanted) {
    wantedNames.push_back(w.fileName);
    EXPECT_EQ(pngSize(folder / w.fileName), std::make_pair(w.size, w.size)) << w.fileName;
  }
  std::sort(wantedNames.begin(), wantedNames.end());
  EXPECT_EQ(names, wantedNames) << "no temporaries or extra files left";
  std::filesystem::remove_all(pattern);
}

// Drawn over a colour the art never uses, without the grass, the art's own pixels show.
TEST(AppIcons, TheArtStaysInTheMaskSafeCircleAndFillsAPlainIcon) {
  const hy::Color clear = hy::Color::hex(0xFF00FF);
  struct Case {
    bool maskable;
    float innerShare;  // the art reaches at least this far from the centre (a share of the side)
    float outerShare;  // and no further than this
  };
  const Case cases[] = {
      {true, 0.3f, kMaskableSafeShare / 2},
      {false, 0.45f, 1.0f},
  };
  constexpr int kSize = 160;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maskable ? "maskable" : "plain");
    const hy::Bitmap icon = drawIcon(kSize, c.maskable, false, clear);
    ASSERT_EQ(icon.width, kSize);
    ASSERT_EQ(icon.height, kSize);
    float reach = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const hy::Color p = icon.pixel(x, y);
        if (p.r == clear.r && p.g == clear.g && p.b == clear.b) continue;
        const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
        const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
        reach = std::max(reach, std::sqrt(dx * dx + dy * dy) / kSize);
      }
    }
    EXPECT_GE(reach, c.innerShare);
    EXPECT_LE(reach, c.outerShare);
  }
  // With the grass the whole square is painted: no corner shows what is behind.
  const hy::Bitmap full = drawIcon(kSize, false, true, clear);
  for (const auto& [x, y] :
       {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
    EXPECT_NE(full.pixel(x, y).b, clear.b) << x << "," << y;
}

}  // namespace
}  // namespace app::icons
