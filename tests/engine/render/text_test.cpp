// The font: finding it, measuring with it, drawing with it, and running on without it.
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/font_settings.h"
#include "engine/render/offscreen_renderer.h"

namespace hy {
namespace {

// Checks the font against real font files by measuring strings, wrapping them, and drawing them
// into bitmaps whose pixels are then counted. The fixture loads one Font for the whole suite and
// shares it through a static pointer, so what the font keeps, such as drawn runs and opened sizes,
// carries over from one test to the next. Drawing goes through an OffscreenRenderer that is handed
// that font, and rendered frames, even empty ones, are what age its cache. The plain tests at the
// end load fonts of their own to cover a missing bold face and missing files. Bitmap rows count
// upwards from the bottom.
class FontTest : public ::testing::Test {
 protected:
  // release() hands ownership to the raw static pointer, so TearDownTestSuite has to delete it. A
  // failed load leaves it null, which SetUp reports.
  static void SetUpTestSuite() { font = Font::load().release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so the tests can use `font` without
  // checking it.
  void SetUp() override { ASSERT_NE(font, nullptr) << "DejaVu Sans is not installed"; }

  /// Pixels of `image` that differ from `background` inside `box`.
  static int inked(const Bitmap& image, Rect box, Color background) {
    // The upper bounds are exclusive, so boxes that share an edge count no pixel twice. Nothing
    // clips the box to the image, so callers pass one that lies inside it.
    int n = 0;
    for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
      for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x)
        n += !(image.pixel(x, y) == background);
    }
    return n;
  }

  static Font* font;
};
Font* FontTest::font = nullptr;

TEST_F(FontTest, MeasuresTheRealFont) {
  const float w = font->width("PLAY", 48, false);
  EXPECT_GT(w, 48);
  // Four letters at 48 px: less than one em each on average.
  EXPECT_LT(w, 48 * 4);
  EXPECT_GT(font->width("PLAY", 48, true), w) << "bold is wider";
  // Twice the size should be about twice as wide; 1.8 leaves room for advances that do not scale
  // exactly.
  EXPECT_GT(font->width("PLAY", 96, false), 1.8f * w);
  EXPECT_GT(font->lineHeight(32), 32);
  EXPECT_EQ(font->width("", 32, false), 0);
  Runtime rt;
  // Registered under the interface, the font must come back as the same object, hence the pointer
  // comparison.
  rt.provide<TextMetrics>(font);
  EXPECT_EQ(&textMetricsOf(rt), font);
}

TEST_F(FontTest, WrapsAtSpacesToFitTheBox) {
  const std::string text = "back up to the trolley\nand hook it";
  // One spare pixel lets the first three words and "the" fit exactly, while " trolley" no longer
  // does.
  const float wide = font->width("back up to the", 20, false) + 1;
  // Each line is a pair of offsets into `text`, end exclusive, so its length is second - first.
  // The space or newline at a break belongs to neither line.
  const auto lines = font->lines(text, 20, false, wide);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(text.substr(lines[0].first, lines[0].second - lines[0].first), "back up to the");
  EXPECT_EQ(text.substr(lines[1].first, lines[1].second - lines[1].first), "trolley");
  EXPECT_EQ(text.substr(lines[2].first, lines[2].second - lines[2].first), "and hook it");
  // 5 px is narrower than the word, and there is no space to break at.
  EXPECT_EQ(font->lines("unbreakable", 20, false, 5).size(), 1u) << "a long word stays whole";
}

TEST_F(FontTest, DrawsAlignedTextAndUnderlinedLinksAndCachesTheRuns) {
  OffscreenRenderer out(400, 200, font);
  const Color bg = Color::hex(0x263238);
  TextDraw title;
  title.text = "NEXT";
  title.box = {{0, 100}, {400, 200}};
  title.pixelSize = 40;
  title.bold = true;
  title.align = TextAlign::Left;
  title.valign = TextVAlign::Top;
  TextDraw link;
  link.text = "Read the privacy policy";
  link.box = {{0, 0}, {400, 100}};
  link.pixelSize = 20;
  link.color = Color::hex(0xECEFF1);
  // "Read the " is 9 characters and the whole text 23, so the span covers "privacy policy", end
  // exclusive. It splits the text into two runs.
  link.spans.push_back({9, 23, Color::hex(0x4FC3F7), true});
  DrawList list;
  list.addText(title, 0);
  list.addText(link, 0);
  const Bitmap image = out.render(list, bg);
  EXPECT_GT(inked(image, {{0, 150}, {120, 200}}, bg), 100) << "left, top";
  EXPECT_EQ(inked(image, {{200, 150}, {400, 200}}, bg), 0) << "nothing right of a short title";
  // The link's colour shows in the middle line's right part.
  int linkBlue = 0;
  // Only exact matches count, so edge pixels blended with the background are left out. The rows
  // are the middle of the link's box, which spans 0 to 100.
  for (int y = 20; y < 80; ++y) {
    for (int x = 200; x < 400; ++x)
      linkBlue += image.pixel(x, y) == Color::hex(0x4FC3F7);
  }
  EXPECT_GT(linkBlue, 40) << "span colour and its underline";
  EXPECT_EQ(font->cachedTextures(), 3u) << "title, plain run, link run";
  out.render(list, bg);
  EXPECT_EQ(font->cachedTextures(), 3u) << "drawn again from the cache";
  // Both ends are included, which makes kEvictAfterFrames + 2 empty frames, enough to pass the
  // limit.
  for (int i = 0; i <= Font::kEvictAfterFrames + 1; ++i)
    out.render(DrawList{}, bg);
  EXPECT_EQ(font->cachedTextures(), 0u) << "unused runs are let go";
}

TEST_F(FontTest, AGlidingTextKeepsOnlyTheSizesDrawnNow) {
  OffscreenRenderer out(400, 200, font);
  const Color bg = Color::hex(0x263238);
  auto text = [](float size, Rect box) {
    TextDraw t;
    t.text = "LEVEL 1 - 1";
    t.box = box;
    t.pixelSize = size;
    t.color = Color::hex(0xFFFFFF);
    return t;
  };
  // A panel popping in: a new size every frame, each the only one kept.
  for (float size = 20; size <= 40; size += 2) {
    // The run of the previous size has to go in the same frame that draws the new one; otherwise
    // the count would climb to 11 by 40 px.
    DrawList list;
    list.addText(text(size, {{0, 0}, {400, 200}}), 0);
    out.render(list, bg);
    EXPECT_EQ(font->cachedTextures(), 1u) << size << " px";
  }
  // Two sizes of one text on the screen together are both kept.
  DrawList both;
  both.addText(text(40, {{0, 0}, {400, 100}}), 0);
  both.addText(text(24, {{0, 100}, {400, 200}}), 0);
  out.render(both, bg);
  // The second frame shows that neither size pushes the other out when both are in use.
  out.render(both, bg);
  EXPECT_EQ(font->cachedTextures(), 2u);
  // Sizes left unused are closed, and open again as they were when next asked for.
  const float wide = font->width("LEVEL 1 - 1", 30, false);
  // Measuring at 30 px opened that size; these frames outlast the limit, so the next width() has
  // to open it again and return exactly the same number.
  for (int i = 0; i <= Font::kCloseSizeAfterFrames + 1; ++i)
    out.render(DrawList{}, bg);
  EXPECT_EQ(font->width("LEVEL 1 - 1", 30, false), wide);
}

TEST_F(FontTest, AlignsWithinTheBox) {
  OffscreenRenderer out(300, 300, font);
  const Color bg = Color::hex(0x263238);
  struct Case {
    TextAlign align;
    TextVAlign valign;
    Rect inked;  ///< where the text lands
    Rect clear;  ///< where it must not
  };
  // With y pointing up, Bottom means low rows and Top means high ones. No text colour is set
  // below, so the count relies on the default differing from the background.
  const Case cases[] = {
      {TextAlign::Right, TextVAlign::Bottom, {{200, 0}, {300, 50}}, {{0, 0}, {150, 300}}},
      {TextAlign::Center, TextVAlign::Middle, {{120, 130}, {180, 170}}, {{0, 0}, {300, 100}}},
      {TextAlign::Left, TextVAlign::Top, {{0, 250}, {100, 300}}, {{0, 0}, {300, 200}}},
  };
  for (const Case& c : cases) {
    TextDraw t;
    t.text = "MENU";
    t.box = {{0, 0}, {300, 300}};
    t.pixelSize = 30;
    t.align = c.align;
    t.valign = c.valign;
    DrawList list;
    list.addText(t, 0);
    const Bitmap image = out.render(list, bg);
    EXPECT_GT(inked(image, c.inked, bg), 50) << static_cast<int>(c.align);
    EXPECT_EQ(inked(image, c.clear, bg), 0) << static_cast<int>(c.align);
  }
}

TEST(FontWithoutBoldTest, EmboldensTheRegularFace) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "hy_font_regular_only";
  fs::create_directories(dir);
  const fs::path regular = dir / kRegularFontFile;
  // Only the regular face is copied, so the folder offers no bold one beside it. The folder
  // survives between runs, and without overwrite_existing a second run would throw on the existing
  // file.
  fs::copy_file(std::string(kSystemFontFolder) + kRegularFontFile, regular,
                fs::copy_options::overwrite_existing);
  // The capture has to exist before the load, which is when the message is logged.
  LogCapture log;
  auto font = Font::load(regular.string());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->boldPath(), regular.string());
  EXPECT_TRUE(log.contains("emboldened"));
  EXPECT_GT(font->width("OK", 40, true), font->width("OK", 40, false));
}

TEST(FontMissingTest, SaysWhereItLookedAndDrawsWithoutText) {
  LogCapture log;
  EXPECT_EQ(Font::loadFirst({"/nowhere/DejaVuSans.ttf", "/also/nowhere/DejaVuSans.ttf"}), nullptr);
  // One error covers the whole list of places, instead of one for each path.
  ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
  const std::string line = log.texts(LogLevel::Error)[0];
  EXPECT_NE(line.find("/nowhere/DejaVuSans.ttf"), std::string::npos) << line;
  EXPECT_NE(line.find("/also/nowhere/DejaVuSans.ttf"), std::string::npos) << line;
  EXPECT_NE(line.find("--font"), std::string::npos) << line;

  // A file that is not a font is passed over too.
  const std::string junk = testing::TempDir() + "not-a-font.ttf";
  // Opening for writing creates an empty file: the path exists, so the load has to fail on its
  // content.
  std::fclose(std::fopen(junk.c_str(), "w"));
  EXPECT_EQ(Font::loadFirst({junk}), nullptr);

  // A missing preferred font falls back to the next place, with a warning naming it.
  log.clear();
  // The log was cleared first so that only messages from this call are counted.
  auto fallback = Font::loadFirst(
      {"/nowhere/DejaVuSans.ttf", std::string(kSystemFontFolder) + kRegularFontFile});
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.contains("/nowhere/DejaVuSans.ttf"));

  // The preferred path comes first, then the usual places.
  EXPECT_EQ(Font::defaultPaths("/mine/Font.ttf").front(), "/mine/Font.ttf");
  EXPECT_EQ(Font::defaultPaths().back(), std::string(kSystemFontFolder) + kRegularFontFile);

  // A renderer with no font leaves texts out instead of failing.
  OffscreenRenderer out(64, 32, nullptr);
  DrawList list;
  TextDraw play;
  play.text = "PLAY";
  play.box = {{0, 0}, {64, 32}};
  list.addText(play, 0);
  const Bitmap image = out.render(list, Color::hex(0x102030));
  EXPECT_EQ(image.pixel(32, 16), Color::hex(0x102030));
}

}  // namespace
}  // namespace hy
