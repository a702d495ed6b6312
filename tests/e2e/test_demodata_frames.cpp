// Every frame an animation table names has its picture, with ink: the rule seen failing on
// slips planted in the tables and the pictures, and its reading of the tables held against
// the tables the game loads from the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "core/resources.h"
#include "data_set.h"
#include "demo_archive_fixture.h"
#include "frame_checks.h"
#include "support/problem_lines.h"

namespace {

demo::DataSet Animations() {
  demo::DataSet set;
  demo::AddActorAnimations(set);
  demo::AddEffectAnimations(set);
  demo::AddBlockAnimations(set);
  return set;
}

std::string TextOf(const demo::DataSet& set, const std::string& path) {
  const demo::Bytes& b = set.files.at(path);
  return {b.begin(), b.end()};
}

// The text's last line, line feed included.
std::string LastLine(const std::string& text) { return text.substr(text.rfind('\n', text.size() - 2) + 1); }

struct Slip {
  const char* what;
  std::function<void(demo::DataSet&)> plant;
  const char* expected;  // a whole line the rule must report
};

TEST(DemoDataFrameChecks, AFrameWithoutItsPictureOrWithAClearOneIsCaught) {
  const demo::DataSet sound = Animations();
  ASSERT_TRUE(demo::CheckAnimationFrames(sound).empty()) << Joined(demo::CheckAnimationFrames(sound));

  const std::string enemy = "img/enemy/Enemy05Anime.csv", effect = "img/effect/Effect40Anime.csv",
                    blocks = "img/block/BlockAnime.csv";
  const std::vector<Slip> slips = {
      {"an enemy's motion names a frame more than it has pictures",
       [&](demo::DataSet& s) { s.AddText(enemy, TextOf(s, enemy) + LastLine(TextOf(s, enemy))); },
       "img/enemy/Enemy05Anime.csv: motion 1 frame 2 names img/enemy/enemy05_01_02.png, which is not in the "
       "archive"},
      {"a player's frame drawn empty",
       [](demo::DataSet& s) { s.AddPng("img/player/player03_05_02.png", demo::Canvas(64, 112)); },
       "img/player/Player03Anime.csv: motion 5 frame 2 names img/player/player03_05_02.png, which is clear "
       "in "
       "every pixel"},
      {"a boss frame that is no picture",
       [](demo::DataSet& s) { s.AddText("img/boss/boss02_00_01.png", "not a picture"); },
       "img/boss/boss02Anime.csv: motion 0 frame 1 names img/boss/boss02_00_01.png, which is no PNG the game "
       "can "
       "read"},
      {"an effect's second motion longer than the series its motions share",
       [&](demo::DataSet& s) {
         std::string rows;
         for (int f = 0; f < 5; ++f) rows += LastLine(TextOf(s, effect));
         s.AddText(effect, TextOf(s, effect) + "/\n" + rows);
       },
       "img/effect/Effect40Anime.csv: motion 1 frame 4 names img/effect/effect40_04.png, which is not in the "
       "archive"},
      {"an enemy's seventeenth motion, past the motions the game loads pictures for",
       [&](demo::DataSet& s) {
         std::string more;
         for (int m = 2; m <= 16; ++m) more += "/\n" + LastLine(TextOf(s, enemy));
         s.AddText(enemy, TextOf(s, enemy) + more);
       },
       "img/enemy/Enemy05Anime.csv: motion 16 frame 0 has no picture: the game loads pictures for the first "
       "16 "
       "motions only"},
      {"the ice tile given a second frame",
       [&](demo::DataSet& s) {
         std::string text = TextOf(s, blocks);
         const std::size_t at = text.find("\n11,") + 1;
         const std::string row = text.substr(at, text.find('\n', at) + 1 - at);
         s.AddText(blocks, text.insert(at, row));
       },
       "img/block/BlockAnime.csv: tile type 11 frame 1 names img/block/Block11_01.png, which is not in the "
       "archive"},
      {"a spark's frame cleared, which image set 0's exception does not cover",
       [](demo::DataSet& s) { s.AddPng("img/effect/effect01_02.png", demo::Canvas(48, 48)); },
       "img/effect/Effect01Anime.csv: motion 0 frame 2 names img/effect/effect01_02.png, which is clear in "
       "every "
       "pixel"},
      {"a tile's first frame taken away, which gives the type up",
       [](demo::DataSet& s) { s.files.erase("img/block/Block50_00.png"); },
       "img/block/BlockAnime.csv: tile type 50 frame 0 names img/block/Block50_00.png, which is not in the "
       "archive"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    demo::DataSet broken = sound;
    slip.plant(broken);
    const std::vector<std::string> problems = demo::CheckAnimationFrames(broken);
    EXPECT_TRUE(std::find(problems.begin(), problems.end(), slip.expected) != problems.end())
        << Joined(problems);
  }
}

// The rule reads the tables as the game does: for every table the game loads, the frames
// the rule finds in each motion are the frames the game counts, and every one it names a
// picture for has its picture loaded in the game.
TEST_F(DemoArchiveTest, TheFrameRuleReadsEveryTableAsTheGameHoldsIt) {
  const std::vector<demo::NamedFrame> frames = demo::NamedFrames(Animations());
  ASSERT_FALSE(frames.empty());
  std::map<std::tuple<int, int, int>, int> counted;
  for (const demo::NamedFrame& f : frames) {
    int& n = counted[{f.kind, f.number, f.motion}];
    n = std::max(n, f.frame + 1);
    if (f.picture.empty()) continue;
    const int image = f.kind == 0 ? BlockAnimTable[static_cast<std::size_t>(f.number)][f.frame].image
                                  : (*FindAnimMotion(f.kind, f.number, f.motion))[f.frame].image;
    EXPECT_GT(image, 0) << f.picture << ", named by " << f.table;
  }
  for (int kind = 1; kind <= 4; ++kind)
    for (int number = 0; number < 256; ++number)
      for (int motion = 0; motion < 32; ++motion) {
        const auto it = counted.find({kind, number, motion});
        ASSERT_EQ(AnimFrameCount(kind, number, motion), it == counted.end() ? 0 : it->second)
            << "kind " << kind << " number " << number << " motion " << motion;
      }
  for (int type = 0; type < 256; ++type) {
    const auto it = counted.find({0, type, 0});
    ASSERT_EQ(BlockFrameCount(type), it == counted.end() ? 0 : it->second) << "tile type " << type;
  }
}

}  // namespace
