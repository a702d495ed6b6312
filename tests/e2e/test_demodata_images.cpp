// The demo data's picture checks: text and signs cut at their edge, digits wider than
// the game sets them, and a results picture over its heading are refused; pictures that
// fill to their edge on purpose are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "image_checks.h"
#include "page_text.h"
#include "picture_layout.h"

namespace {

using demo::Canvas;

bool Mentions(const std::vector<std::string>& problems, const std::string& path) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.compare(0, path.size(), path) == 0; });
}

struct PictureCase {
  const char* what;
  const char* path;
  std::function<Canvas()> draw;
  bool refused;
};

TEST(DemoDataImageChecks, CutTextAndSignsAreCaughtAndFullPicturesAreNot) {
  const std::vector<PictureCase> cases = {
      {"a digit at scale 4 from x 2, as the number fonts once were", "img/num/00/08.png",
       [] {
         Canvas c(18, 30);
         c.Text(2, 1, "8", 4, demo::White);
         c.Outline(demo::Black, 2);
         return c;
       },
       true},
      {"a digit that fits, but whose outline would fall off the left", "img/num/00/00.png",
       [] {
         Canvas c(18, 30);
         c.Text(0, 1, "0", 3, 4, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a digit of 15 x 28 with its rim inside", "img/num/00/02.png",
       [] {
         Canvas c(18, 30);
         c.Text(1, 1, "2", 3, 4, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       false},
      {"a digit wider than the game's 18-px pitch", "img/num/01/03.png",
       [] {
         Canvas c(22, 30);
         c.Text(2, 1, "3", 3, 4, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a label running off a panel", "img/ui/13.png",
       [] {
         Canvas c(148, 40, demo::Black);
         c.TextCentred(74, 20, "FLOORS", 5, demo::White);
         return c;
       },
       true},
      {"a label inside its panel", "img/ui/21.png",
       [] {
         Canvas c(148, 40, demo::Black);
         c.FrameRect(0, 0, 148, 40, demo::White, 2);
         c.TextCentred(74, 20, "FLOOR", 4, demo::White);
         return c;
       },
       false},
      {"an outlined sign touching the edge", "img/ui/02.png",
       [] {
         Canvas c(32, 32);
         c.Polygon({0, 6, 28, 6, 16, 28}, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a ground filling the picture, outlined shapes and all", "img/battlebg/00.png",
       [] {
         Canvas c(64, 32, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       false},
      {"a results picture over the heading and the first row", "img/ui/25.png",
       [] { return Canvas(400, 240); }, true},
      {"a results picture between them", "img/ui/24.png", [] { return Canvas(400, 200); }, false},
  };
  for (const PictureCase& c : cases) {
    demo::DataSet set;
    set.AddPng(c.path, c.draw());
    EXPECT_EQ(Mentions(demo::CheckImages(set), c.path), c.refused) << c.what;
  }
}

// The witch (type 31) and her copies (32) fight side by side: a copy drawn unlike her, or
// three too big for the places they stand at, is refused.
TEST(DemoDataImageChecks, AMirrorWitchCopyThatGivesHerAwayIsCaught) {
  struct TrioCase {
    const char* what;
    int witchSize, copySize, copyType;
    const char* expected;  // "" when the set passes
  };
  const std::vector<TrioCase> cases = {
      {"three alike, small enough to stand apart", demo::MirrorTrioSize, demo::MirrorTrioSize, 31, ""},
      {"copies drawn as another monster", demo::MirrorTrioSize, demo::MirrorTrioSize, 30, "looks unlike her"},
      {"copies of another size", 112, demo::MirrorTrioSize, 31, "looks unlike her"},
      {"three alike, as big as the other bosses", 112, 112, 31, "overlap"},
  };
  for (const TrioCase& c : cases) {
    demo::DataSet set;
    for (int motion = 0; motion < 2; ++motion)
      for (int frame = 0; frame < 2; ++frame) {
        Canvas witch(c.witchSize, c.witchSize), copy(c.copySize, c.copySize);
        demo::DrawMonster(witch, 31, motion, frame, true);
        demo::DrawMonster(copy, c.copyType, motion, frame, true);
        set.AddPng(demo::Format("img/enemy/enemy31_%02d_%02d.png", motion, frame), witch);
        set.AddPng(demo::Format("img/enemy/enemy32_%02d_%02d.png", motion, frame), copy);
      }
    const std::vector<std::string> problems = demo::CheckImages(set);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return *c.expected != '\0' && p.find(c.expected) != std::string::npos;
    });
    const bool witchNamed = Mentions(problems, "img/enemy/enemy32_");
    EXPECT_EQ(witchNamed, *c.expected != '\0') << c.what;
    EXPECT_EQ(found, *c.expected != '\0') << c.what;
  }
}

TEST(DemoDataImageChecks, PageTextPastTheEdgeIsCaught) {
  const demo::PageFont font(24);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  for (const int x : {4, 100}) {
    Canvas c(120, 40);
    font.Draw(c, x, 8, "MANUAL", demo::White);  // six letters of half an em: 72 px
    demo::DataSet set;
    set.AddPng("img/manual/00.png", c);
    EXPECT_EQ(Mentions(demo::CheckImages(set), "img/manual/00.png"), x == 100) << x;
  }
}

}  // namespace
