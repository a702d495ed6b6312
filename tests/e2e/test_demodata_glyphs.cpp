// The generator's own text (manual pages, tab labels, banners, captions) is held to the
// rule the game's is: a character its font has no glyph for would show as a box or not at
// all, and the picture is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "image_checks.h"
#include "page_text.h"
#include "support/problem_lines.h"

namespace {

using demo::Canvas;

// The page font reads UTF-8; the tests' plain literals are code page 932.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(DemoDataGlyphs, AGeneratorTextWithACharacterItsFontLacksIsRefused) {
  const demo::PageFont font(24);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a tab label in the tiny font", [](Canvas& c) { c.Text(4, 4, "ITEMS", 2, demo::White); }, false},
      {"a tiny caption with small letters and signs",
       [](Canvas& c) { c.Text(4, 4, "Lv.3 +10%", 2, demo::White); }, false},
      {"a tiny caption with an ampersand", [](Canvas& c) { c.Text(4, 4, "HP&SP", 2, demo::White); }, true},
      {"a tiny caption with a bracket", [](Canvas& c) { c.TextCentred(60, 20, "(B1)", 2, demo::White); },
       true},
      {"a page line in the page font",
       [&font](Canvas& c) { font.Draw(c, 4, 4, Utf8(u8"マニュアル（１）"), demo::White); }, false},
      {"a page line with a face",
       [&font](Canvas& c) { font.Draw(c, 4, 4, Utf8(u8"たのしい\U0001F600"), demo::White); }, true},
      {"a page line with a character of the private area",
       [&font](Canvas& c) { font.Draw(c, 4, 4, Utf8(u8"地図\uE000"), demo::White); }, true},
      {"a page line broken in its bytes",
       [&font](Canvas& c) { font.Draw(c, 4, 4, std::string("ab\xE3\x81") + "c", demo::White); }, true},
  };
  for (const Case& k : cases) {
    Canvas c(400, 40);
    k.draw(c);
    demo::DataSet set;
    set.AddPng("img/manual/00.png", c);
    const std::vector<std::string> problems = demo::CheckImages(set);
    EXPECT_EQ(AnyProblemMentions(problems, "has a character its font has no glyph for"), k.refused)
        << k.what << "\n"
        << Joined(problems);
  }
}

}  // namespace
