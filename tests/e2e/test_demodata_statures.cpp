// Figures stand as tall on the screen as the game's world needs: every character one height
// in the party's pictures and as a figure on the field, the floor-6 boss's copies as tall
// as she, and no boss shorter than a person. Held on the demo data, and on the slips that
// once stood in it, each redrawn as it was: the field's figures a third taller than the
// party's pictures, the copies drawn on a canvas smaller than their boss's, the mirror
// witch on the canvas of her old trio.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "stature_checks.h"
#include "support/problem_lines.h"

namespace {

demo::DataSet Figures() {
  demo::DataSet set;
  demo::AddActorAnimations(set);
  demo::AddEffectAnimations(set);
  return set;
}

// A character drawn as every picture of hers once was: filling its canvas.
demo::Canvas Filling(int width, int height, int character, int frame) {
  demo::Canvas c(width, height);
  demo::DrawCharacter(c, character, 0, frame);
  return c;
}

// A boss drawn on a square canvas of `size`, at the foot of a picture `height` tall.
demo::Canvas BossAtFoot(int width, int height, int size, int type, int frame) {
  demo::Canvas boss(size, size), c(width, height);
  demo::DrawMonster(boss, type, 0, frame, true);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) c.Blend((width - size) / 2 + x, height - size + y, boss.Get(x, y));
  return c;
}

TEST(DemoDataStatures, EveryCharacterStandsOneHeightAndEveryBossAtLeastAsTall) {
  const std::vector<std::string> problems = demo::CheckStatures(Figures());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DemoDataStatures, AFigureOfAnotherHeightIsNamedWithItsPictures) {
  struct Slip {
    const char* what;
    std::function<void(demo::DataSet&)> plant;
    std::vector<std::string> named;  // each must appear in one line
    std::size_t lines;
  };
  const std::vector<Slip> slips = {
      {"a recruit's field figure filling its canvas, a third taller than her party's picture",
       [](demo::DataSet& s) {
         for (int f = 0; f < 4; ++f)
           s.AddPng(demo::Format("img/effect/effect164_%02d.png", f), Filling(96, 128, 3, f));
       },
       {"character 3 stands 11", "as her figure on the field (img/effect/effect164_0", "a person stands 9"},
       1},
      {"one character's party pictures filling the old 64 x 96 frame, a child among adults",
       [](demo::DataSet& s) {
         for (int f = 0; f < 4; ++f) {
           demo::Canvas c(120, 128), small = Filling(64, 96, 5, f);
           for (int y = 0; y < 96; ++y)
             for (int x = 0; x < 64; ++x) c.Blend(28 + x, 12 + y, small.Get(x, y));
           s.AddPng(demo::Format("img/player/player05_00_%02d.png", f), c);
         }
       },
       {"character 5 stands 8", "in the party's pictures (img/player/player05_00_0"},
       1},
      {"the keeper's figure filling its canvas",
       [](demo::DataSet& s) {
         for (int f = 0; f < 4; ++f)
           s.AddPng(demo::Format("img/effect/effect184_%02d.png", f), Filling(96, 128, 8, f));
       },
       {"character 8 stands 11", "(img/effect/effect184_0"},
       1},
      {"the floor-6 boss's copies on an 80-px canvas",
       [](demo::DataSet& s) {
         for (int f = 0; f < 4; ++f)
           s.AddPng(demo::Format("img/effect/effect205_%02d.png", f), BossAtFoot(96, 128, 80, 30, f / 2));
       },
       {"the boss of floor 6's copies stand 8", "(img/effect/effect205_0", "she 12",
        "(img/enemy/enemy30_00_0"},
       1},
      {"the mirror witch on her old trio's 64-px canvas",
       [](demo::DataSet& s) {
         for (int f = 0; f < 2; ++f) {
           demo::Canvas c(64, 64);
           demo::DrawMonster(c, 31, 0, f, true);
           s.AddPng(demo::Format("img/enemy/enemy31_00_%02d.png", f), c);
         }
       },
       {"the boss of floor 11 stands 8", "(img/enemy/enemy31_00_0", "shorter than a person"},
       1},
  };
  for (const Slip& slip : slips) {
    demo::DataSet set = Figures();
    slip.plant(set);
    const std::vector<std::string> problems = demo::CheckStatures(set);
    EXPECT_EQ(problems.size(), slip.lines) << slip.what << ":\n" << Joined(problems);
    for (const std::string& words : slip.named)
      EXPECT_NE(Joined(problems).find(words), std::string::npos) << slip.what << ": " << words << "\n"
                                                                 << Joined(problems);
  }
}

}  // namespace
