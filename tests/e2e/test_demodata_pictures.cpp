// The demo data's pictures as the game lays them out: the ones it repeats at a step or
// stretches over an area are big enough, the marks on the figures it mirrors read the
// same either way, the mirror witch's copies cannot be told from her, and the portraits
// leave the play results' rows readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "name_checks.h"
#include "picture_layout.h"
#include "platform/image_store.h"
#include "size_checks.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

demo::DataSet Pictures() {
  demo::DataSet set;
  demo::AddBlockAnimations(set);
  demo::AddInterfaceImages(set);
  demo::AddTitleImages(set);
  demo::AddEffectAnimations(set);
  return set;
}

struct Shrink {
  const char* what;
  const char* path;
  int width, height;  // 0 x 0: not a PNG; -1: the file is taken away
  const char* expected;
};

TEST(DemoDataChecks, PicturesSmallerThanTheGameLaysThemOutAreCaught) {
  const demo::DataSet set = Pictures();
  EXPECT_TRUE(demo::CheckPictureSizes(set).empty()) << Joined(demo::CheckPictureSizes(set));

  const std::vector<Shrink> cases = {
      {"a lawn tile one field cell high", "img/block/Block69_00.png", 64, 64, "Block69_00.png is 64 x 64"},
      {"a back wall that stops short of the lawn", "img/block/Block02_00.png", 64, 128, "at least 64 x 192"},
      {"a field tile narrower than its cell", "img/block/Block00_00.png", 48, 64,
       "Block00_00.png is 48 x 64"},
      {"a digit narrower than its step", "img/num/04/07.png", 16, 30, "at least 18 x 1"},
      {"wipe strips with gaps between them", "img/effect/effect152_00.png", 1280, 30,
       "effect152_00.png is 1280 x 30"},
      {"a wipe strip that leaves its half open", "img/effect/effect152_00.png", 990, 40,
       "at least 1000 x 32"},
      {"a battle ground smaller than the screen", "img/battlebg/03.png", 1280, 700,
       "battlebg/03.png is 1280 x 700"},
      {"a shaken opening ground as wide as the screen", "img/title/02.png", 1280, 720, "at least 1290 x 720"},
      {"a gauge filling too short", "img/ui/05.png", 300, 11, "ui/05.png is 300 x 11"},
      {"a lawn tile that is no picture", "img/block/Block69_00.png", 0, 0, "Block69_00.png is no PNG"},
      {"no battle grounds at all", "img/battlebg/00.png", -1, -1, "no picture img/battlebg/*.png"},
  };
  for (const Shrink& c : cases) {
    demo::DataSet broken = set;
    if (c.width < 0) {
      std::erase_if(broken.files, [](const auto& f) { return f.first.rfind("img/battlebg/", 0) == 0; });
    } else if (c.width == 0) {
      broken.AddText(c.path, "not a picture");
    } else {
      broken.AddPng(c.path, demo::Canvas(c.width, c.height));
    }
    const std::vector<std::string> problems = demo::CheckPictureSizes(broken);
    ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << Joined(problems);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
  }

  // Digits exactly as wide as their step are what the game wants.
  demo::DataSet digits = set;
  digits.AddPng("img/num/00/00.png", demo::Canvas(18, 24));
  EXPECT_TRUE(demo::CheckPictureSizes(digits).empty()) << Joined(demo::CheckPictureSizes(digits));
}

// The first difference between the picture and its mirror image inside the area, or "".
std::string MirrorDifference(const demo::Canvas& c, const demo::MarkArea& a) {
  EXPECT_GE(a.left, 0);
  EXPECT_LE(a.left + a.width, c.Width());
  EXPECT_EQ(a.left * 2 + a.width, c.Width()) << "the area is off the mirror axis";
  for (int y = a.top; y < a.top + a.height; ++y)
    for (int x = a.left; x < a.left + a.width; ++x) {
      const demo::Rgba p = c.Get(x, y), q = c.Get(c.Width() - 1 - x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs from its mirror";
    }
  return "";
}

// Characters stand facing left and are mirrored to face right; enemies are mirrored to
// face the party. The mark must read the same both ways in every pose that shows it, on
// every canvas size the game mirrors them at (the animations, the field's figures, the
// bosses).
TEST(DemoFigures, TheirMarksReadTheSameMirrored) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{64, 112}, Size{96, 128}})
    for (int character = 0; character <= 10; ++character)
      for (int motion = 0; motion < 17; ++motion)
        for (int frame = 0; frame < 8; ++frame) {
          if (motion == 7) continue;  // lying knocked out, no mark to show
          demo::Canvas c(size.width, size.height);
          demo::DrawCharacter(c, character, motion, frame);
          EXPECT_EQ(MirrorDifference(c, demo::CharacterMarkArea(c, frame)), "")
              << "character " << character << " motion " << motion << " frame " << frame << " at "
              << size.width << " x " << size.height;
        }
  for (const int size : {72, 112, 160})
    for (int type = 0; type < 46; ++type)
      for (int motion = 0; motion < 2; ++motion)
        for (int frame = 0; frame < 2; ++frame) {
          demo::Canvas c(size, size);
          demo::DrawMonster(c, type, motion, frame, size > 72);
          EXPECT_EQ(MirrorDifference(c, demo::MonsterMarkArea(c)), "")
              << "monster " << type << " motion " << motion << " frame " << frame << " at " << size;
        }
}

// She asks which of the three of her is real: nothing the battle shows of the copies may
// give it away. A copy named apart, or one whose animation differs from hers in its frames,
// its pace or where it stands, is reported.
TEST(DemoFigures, TheMirrorWitchsCopiesCannotBeToldFromHer) {
  demo::DataSet set;
  demo::AddCharacterTables(set);
  demo::AddActorAnimations(set);
  ASSERT_TRUE(demo::CheckMirrorWitchCopies(set).empty()) << Joined(demo::CheckMirrorWitchCopies(set));

  const std::string enemies = "img/script/EnemyData.csv", copyAnimation = "img/enemy/Enemy32Anime.csv";
  // The copy's first line of its table, its standing motion's first frame.
  const auto firstFrame = [&](const demo::DataSet& s) {
    const demo::Bytes& b = s.files.at(copyAnimation);
    const std::string text(b.begin(), b.end());
    const std::size_t start = text.find('\n', text.find('\n') + 1) + 1;
    return std::make_pair(start, text.find('\n', start) - start);
  };
  struct Slip {
    const char* what;
    std::string path;
    std::string (*change)(const std::string& text, std::size_t at, std::size_t length);
    const char* reported;
  };
  const Slip slips[] = {
      {"the copies named apart", enemies,
       [](const std::string& text, std::size_t, std::size_t) {
         const std::string copy = std::string("カガミノマジョ,");
         const std::size_t at = text.rfind(copy);  // the second of the two names is the copies'
         return text.substr(0, at) + "カガミノニセモノ" + text.substr(at + copy.size() - 1);
       },
       "the mirror witch's copies are named"},
      {"a copy standing at a slower pace", copyAnimation,
       [](const std::string& text, std::size_t at, std::size_t length) {
         const std::string line = text.substr(at, length);
         const std::size_t ticks = line.find(',') + 1;
         return text.substr(0, at) + line.substr(0, ticks) + "24" + line.substr(line.find(',', ticks)) +
                text.substr(at + length);
       },
       "ticks (pace) 24, hers 16"},
      {"a copy drawn lower", copyAnimation,
       [](const std::string& text, std::size_t at, std::size_t length) {
         std::string line = text.substr(at, length);
         const std::size_t y = line.find(',', line.find(',', line.find(',') + 1) + 1) + 1;
         line = line.substr(0, y) + "6" + line.substr(line.find(',', y));
         return text.substr(0, at) + line + text.substr(at + length);
       },
       "y offset 6, hers 0"},
      {"a copy with a frame more", copyAnimation,
       [](const std::string& text, std::size_t at, std::size_t length) {
         return text.substr(0, at + length + 1) + text.substr(at, length + 1) + text.substr(at + length + 1);
       },
       "has a motion 0 frame 2 she lacks"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    demo::DataSet changed = set;
    const auto [at, length] = firstFrame(changed);
    const demo::Bytes& before = changed.files.at(slip.path);
    changed.AddText(slip.path, slip.change(std::string(before.begin(), before.end()), at, length));
    const std::vector<std::string> problems = demo::CheckMirrorWitchCopies(changed);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(slip.reported), std::string::npos) << problems[0];
  }
}

// The play results write their right column in white over the portraits from y 300 to
// about 610; there a portrait must be a dark, even ground, not a figure in bright colours.
TEST(DemoFigures, PortraitsAreAQuietGroundUnderTheResultsRows) {
  demo::DataSet set;
  demo::AddTitleImages(set);
  for (int who = 0; who <= 10; ++who) {
    const std::string path = demo::Format("img/title/chara/%02d.png", who);
    ASSERT_TRUE(set.Has(path)) << path;
    const demo::Bytes& png = set.files.at(path);
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(plat::DecodePng(png.data(), png.size(), width, height, argb)) << path;
    ASSERT_EQ(width, demo::PortraitSize.width) << path;
    ASSERT_EQ(height, demo::PortraitSize.height) << path;
    int darkest = 255, brightest = 0;
    for (int y = demo::PortraitRowsTop; y < demo::PortraitRowsBottom; ++y)
      for (int x = 2; x < width - 2; ++x) {  // inside the frame
        const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
        const int light =
            static_cast<int>((299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF)) / 1000);
        darkest = std::min(darkest, light);
        brightest = std::max(brightest, light);
      }
    EXPECT_LE(brightest, 110) << path << ": too light under white writing";
    EXPECT_LE(brightest - darkest, 40)
        << path << ": shapes of lightness " << darkest << " to " << brightest << " under the rows";
  }
}

}  // namespace
