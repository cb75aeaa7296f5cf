// Rich text: link tags parsed into spans, laid out where the backend draws them, and tapped.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hy::test {
namespace {

TEST(RichTextParse, StripsLinkTagsAndRemembersWhereTheLabelsAre) {
  const struct {
    const char* markup;
    const char* shown;
    std::vector<std::string> ids;
    std::vector<std::pair<size_t, size_t>> ranges;
  } cases[] = {
      {"plain words", "plain words", {}, {}},
      {"Read the <link=\"privacy\">policy</link>.", "Read the policy.", {"privacy"}, {{9, 15}}},
      {"<a href=\"https://x.example/t\">terms</a> and <link=faq>help</link>",
       "terms and help",
       {"https://x.example/t", "faq"},
       {{0, 5}, {10, 14}}},
      {"a < b and <b>bold</b>", "a < b and <b>bold</b>", {}, {}},
      {"open <link=\"x\">to the end", "open to the end", {"x"}, {{5, 15}}},
      {"<link=\"e\"></link>", "", {"e"}, {{0, 0}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.markup);
    const RichText::Parsed p = RichText::parse(k.markup);
    EXPECT_EQ(p.shown, k.shown);
    ASSERT_EQ(p.links.size(), k.ids.size());
    for (size_t i = 0; i < p.links.size(); ++i) {
      EXPECT_EQ(p.links[i].id, k.ids[i]);
      EXPECT_EQ(p.links[i].begin, k.ranges[i].first);
      EXPECT_EQ(p.links[i].end, k.ranges[i].second);
    }
  }
}

TEST(TextLayout, WrapsAtSpacesAndAlignsLinesInTheBox) {
  HalfEmMetrics m;  // 10 px a glyph at 20 px, lines 25 px apart
  TextDraw t;
  t.text = "one two three\nfour";
  t.box = {{0, 0}, {100, 100}};
  t.pixelSize = 20;
  t.wrap = true;
  t.align = TextAlign::Left;
  t.valign = TextVAlign::Top;
  std::vector<TextLine> lines = layoutText(t, m);
  ASSERT_EQ(lines.size(), 3u) << "\"one two\" fits 100 px, \"three\" does not";
  EXPECT_EQ(t.text.substr(lines[0].begin, lines[0].end - lines[0].begin), "one two");
  EXPECT_EQ(t.text.substr(lines[1].begin, lines[1].end - lines[1].begin), "three");
  EXPECT_EQ(t.text.substr(lines[2].begin, lines[2].end - lines[2].begin), "four");
  EXPECT_FLOAT_EQ(lines[0].box.max.y, 100);
  EXPECT_FLOAT_EQ(lines[2].box.min.y, 25);
  EXPECT_FLOAT_EQ(lines[1].box.max.x, 50);

  t.align = TextAlign::Right;
  t.valign = TextVAlign::Middle;
  t.text = "a verylongwordhere b";
  lines = layoutText(t, m);
  ASSERT_EQ(lines.size(), 3u) << "a word wider than the box gets a line of its own";
  EXPECT_FLOAT_EQ(lines[0].box.min.x, 90);
  EXPECT_FLOAT_EQ(lines[0].box.max.y, 50 + 37.5f);
}

TEST(TextLayout, BreaksLinesWhereTheFontDrawsThem) {
  // Link boxes are only right if the layout breaks exactly where the backend's font does,
  // double spaces and words wider than the box included.
  const std::unique_ptr<Font> font = Font::load();
  ASSERT_NE(font, nullptr) << "DejaVu Sans is not installed";
  const struct {
    const char* text;
    const char* fitting;  // the box is as wide as this, plus a pixel
  } cases[] = {
      {"back up to the trolley and hook it", "back up to the"},
      {"mmmmmmmmmm  mmmmmmmmmmmm mm", "mmmmmmmmmm"},
      {"a  b  c  d  e  f", "a  b"},
      {"  leading spaces and trailing  ", "leading"},
      {"unbreakable", "un"},
      {"two\n\nparagraphs with  gaps\n", "paragraphs"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    TextDraw t;
    t.text = k.text;
    t.pixelSize = 20;
    t.wrap = true;
    t.box = {{0, 0}, {font->width(k.fitting, t.pixelSize, false) + 1, 400}};
    std::vector<std::pair<size_t, size_t>> laidOut;
    for (const TextLine& line : layoutText(t, *font))
      laidOut.emplace_back(line.begin, line.end);
    EXPECT_EQ(laidOut, font->lines(t.text, t.pixelSize, false, t.box.size().x));
  }
}

class RichTextTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject& c = ui::makeCanvas(rt, "Consent").gameObject();
    // 20 px glyphs at 40 px: "See the policy and terms" in a 1000-px box, centred.
    text = &ui::makeRichText(
        rt, c, "Wording", "See the <link=\"policy\">policy</link> and <a href=\"terms\">terms</a>",
        40, Anchor::Center, {}, {1000, 200});
    text->onLinkClick.addListener([&](const std::string& id) { clicked.push_back(id); });
    driver.step();
  }
  /// The middle of link `i` as laid out.
  Vec2 linkCentre(size_t i) {
    const std::vector<Rect> boxes =
        text->linkBoxes(i, *ui.screenRectOf(text->gameObject()), 1, metrics);
    return boxes.at(0).center();
  }

  RichText* text = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(RichTextTest, ATapOnALinkFiresItsIdAndTheRestOfTheTextFiresNothing) {
  // 24 glyphs, 480 px wide from x 720: "policy" is glyphs 8 to 14, x 880 to 1000.
  EXPECT_NEAR(linkCentre(0).x, 940, 0.01f);
  EXPECT_NEAR(linkCentre(0).y, 540, 0.01f);
  tap(linkCentre(0));
  tap(linkCentre(1));
  tap({730, 540} /* "See the", left of the first link */);
  tap({1050, 540} /* " and " */);
  EXPECT_EQ(clicked, (std::vector<std::string>{"policy", "terms"}));
  EXPECT_EQ(world.downs, 0) << "the text catches taps off its links too";

  // Pressed on one link and released on the other: no link fires.
  down(1, linkCentre(0));
  up(1, linkCentre(1));
  driver.step();
  EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(RichTextTest, ALinkInSmallPrintIsTappedOverItsTapHeightWithinTheText) {
  // The words' line is 50 px tall about y 540; the text's rect runs from 440 to 640.
  const Vec2 word = linkCentre(0);
  const struct {
    float tapHeight;
    float above;
    bool fires;
  } cases[] = {
      {0, 20, true},     // on the words
      {0, 40, false},    // just above them
      {110, 40, true},   // within the 110 px tap height
      {110, 60, false},  // past it
      {400, 99, true},   // a tap height taller than the text stops at its rect
      {400, 101, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.tapHeight << " px, " << k.above << " above");
    text->linkTapHeight = k.tapHeight;
    clicked.clear();
    tap(word + Vec2{0, k.above});
    EXPECT_EQ(clicked.size(), k.fires ? 1u : 0u);
  }
}

TEST_F(RichTextTest, DrawsTheShownTextWithUnderlinedLinkSpansAtTheScreenScale) {
  setScreen(1280, 720);
  DrawList list;
  ui.draw(list, screen);
  ASSERT_EQ(list.texts().size(), 1u);
  const TextDraw& d = list.texts()[0];
  EXPECT_EQ(d.text, "See the policy and terms");
  EXPECT_NEAR(d.pixelSize, 40 * 720.0f / 1080, 0.01f);
  ASSERT_EQ(d.spans.size(), 2u);
  EXPECT_EQ(d.text.substr(d.spans[0].begin, d.spans[0].end - d.spans[0].begin), "policy");
  EXPECT_EQ(d.text.substr(d.spans[1].begin, d.spans[1].end - d.spans[1].begin), "terms");
  EXPECT_TRUE(d.spans[0].underline);
  EXPECT_EQ(d.spans[0].color, text->linkColor);

  // Links still land under the finger on this screen.
  const Rect box = *ui.screenRectOf(text->gameObject());
  const Vec2 at = text->linkBoxes(1, box, 720.0f / 1080, metrics).at(0).center();
  tap(at);
  EXPECT_EQ(clicked, (std::vector<std::string>{"terms"}));
}

}  // namespace
}  // namespace hy::test
