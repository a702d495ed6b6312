// Every frame an animation table names has its picture, with ink: the rule seen failing on
// slips planted in the tables and the pictures, and its reading of the tables held against
// the tables the game loads from the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "core/resources.h"
#include "data_set.h"
#include "demo_archive_fixture.h"
#include "frame_checks.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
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
      {"a player's frame a single pixel at alpha 1",
       [](demo::DataSet& s) {
         demo::Canvas c(64, 112);
         c.Set(30, 50, demo::Rgba{255, 255, 255, 1});
         s.AddPng("img/player/player03_05_02.png", c);
       },
       "img/player/Player03Anime.csv: motion 5 frame 2 names img/player/player03_05_02.png, which hardly "
       "shows: "
       "0 of its 7168 pixels are at alpha 32 or more, fewer than 10 in 1000"},
      {"an enemy's frame a veil at alpha 3",
       [](demo::DataSet& s) {
         s.AddPng("img/enemy/enemy05_01_01.png", demo::Canvas(96, 96, {90, 60, 40, 3}));
       },
       "img/enemy/Enemy05Anime.csv: motion 1 frame 1 names img/enemy/enemy05_01_01.png, which hardly shows: "
       "0 "
       "of its 9216 pixels are at alpha 32 or more, fewer than 10 in 1000"},
      {"a spark's frame a speck of four opaque pixels",
       [](demo::DataSet& s) {
         demo::Canvas c(48, 48);
         c.FillRect(23, 23, 2, 2, demo::White);
         s.AddPng("img/effect/effect01_02.png", c);
       },
       "img/effect/Effect01Anime.csv: motion 0 frame 2 names img/effect/effect01_02.png, which hardly shows: "
       "4 "
       "of its 2304 pixels are at alpha 32 or more, fewer than 10 in 1000"},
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

// How the picture the game loaded differs from the one the rule read, "" when it does
// not: its size, and its pixels read back by drawing it on a cleared corner of the screen,
// where the rule's picture is opaque (drawn as it is) or clear (leaves the screen alone).
std::string HowTheLoadedPictureDiffers(int image, const demo::Canvas& read) {
  int width = 0, height = 0;
  GetImageDimensions(image, &width, &height);
  if (width != read.Width() || height != read.Height())
    return demo::Format("the game's is %d x %d, the rule's %d x %d", width, height, read.Width(),
                        read.Height());
  constexpr std::uint32_t Ground = 0x00123456;  // a colour no picture's clear pixel would leave
  std::uint32_t* screen = plat::Framebuffer();
  for (int y = 0; y < height; ++y) std::fill_n(screen + y * plat::ScreenWidth, width, Ground);
  DrawImage(0, 0, image, 1);
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const demo::Rgba p = read.Get(x, y);
      const std::uint32_t drawn = screen[y * plat::ScreenWidth + x];
      if (p.a == 255) differ += drawn != (std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
      if (p.a == 0) differ += drawn != Ground;
    }
  return differ == 0 ? "" : demo::Format("%d pixels of the game's differ from the rule's", differ);
}

// The rule reads the tables as the game does: for every table the game loads, the frames
// the rule finds in each motion are the frames the game counts, and every one it names a
// picture for has that very picture loaded in the game (a loader that numbered frames or
// image sets otherwise than the rule would show another frame's picture).
TEST_F(DemoArchiveTest, TheFrameRuleReadsEveryTableAsTheGameHoldsIt) {
  const demo::DataSet set = Animations();
  const std::vector<demo::NamedFrame> frames = demo::NamedFrames(set);
  ASSERT_FALSE(frames.empty());
  std::map<std::string, std::optional<demo::Canvas>> pictures;  // each read once, however many rows name it
  SelectBlendMode(0, 255);
  ResetClipRect();
  std::map<std::tuple<int, int, int>, int> counted;
  std::vector<std::string> notTheRules;
  for (const demo::NamedFrame& f : frames) {
    int& n = counted[{f.kind, f.number, f.motion}];
    n = std::max(n, f.frame + 1);
    if (f.picture.empty()) continue;
    const int image = f.kind == 0 ? BlockAnimTable[static_cast<std::size_t>(f.number)][f.frame].image
                                  : (*FindAnimMotion(f.kind, f.number, f.motion))[f.frame].image;
    EXPECT_GT(image, 0) << f.picture << ", named by " << f.table;
    auto read = pictures.find(f.picture);
    if (read == pictures.end()) {
      // one the archive lacks is the rule's own problem to report
      const auto file = set.files.find(f.picture);
      read = pictures
                 .emplace(f.picture,
                          file == set.files.end() ? std::nullopt : demo::Canvas::DecodePng(file->second))
                 .first;
    }
    if (image <= 0 || !read->second) continue;
    const std::string differs = HowTheLoadedPictureDiffers(image, *read->second);
    if (differs.empty()) continue;
    const std::string row = f.kind == 0 ? demo::Format("tile type %d frame %d", f.number, f.frame)
                                        : demo::Format("motion %d frame %d", f.motion, f.frame);
    notTheRules.push_back(f.table + ": " + row + ": the game's picture is not " + f.picture + ": " + differs);
  }
  constexpr std::size_t Shown = 12;
  EXPECT_TRUE(notTheRules.empty()) << notTheRules.size()
                                   << " frames show another picture than the rule read:\n"
                                   << Joined({notTheRules.begin(),
                                              notTheRules.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                        Shown, notTheRules.size()))});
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
