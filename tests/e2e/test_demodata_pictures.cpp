// The demo data's pictures as the game lays them out: the ones it repeats at a step or
// stretches over an area are big enough, the marks on the figures it mirrors read the
// same either way, the mirror witch's copies cannot be told from her, and the portraits
// leave the play results' rows readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "covers.h"
#include "data_set.h"
#include "figures.h"
#include "name_checks.h"
#include "platform/image_store.h"
#include "size_checks.h"
#include "support/problem_lines.h"

namespace {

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
}

// Pictures the game draws into a box or at a pitch: one larger than its place sticks out
// of its window, covers its neighbour or runs off the screen, and is refused by name.
TEST(DemoDataChecks, PicturesLargerThanTheirPlaceAreCaught) {
  const demo::DataSet set = Pictures();
  struct Grow {
    const char* what;
    const char* path;
    int width, height;
    const char* expected;  // "" when the picture fits
  };
  const std::vector<Grow> cases = {
      {"a face taller than its box, over the message window", "img/charaface/03.png", 220, 100,
       "too large for the face box (40, 365)-(287, 465)"},
      {"a face wide enough to cover the next member's", "img/charaface/00.png", 250, 84,
       "too large for the camp menu's party header"},
      {"a face that fills its box", "img/charaface/00.png", 233, 87, ""},
      {"an item tab wider than the tabs' 60-px pitch", "img/ui/00.png", 64, 40, "tabs 60 px apart"},
      {"a chosen tab over the line under the shop's tabs", "img/ui/01.png", 56, 56, "the shop's sell window"},
      {"a tab that fills its pitch", "img/ui/01.png", 60, 52, ""},
      {"a wearer's face wider than their 50-px pitch", "img/charaface/dot/02.png", 56, 32,
       "its wearers' faces 50 px apart"},
      {"a member's face over the battle's command words", "img/charaface/dot/02.png", 32, 48,
       "between its four words"},
      {"a digit wider than the game's 18-px pitch", "img/num/01/03.png", 22, 30, "18 px apart"},
      {"a digit as wide as its step", "img/num/00/00.png", 18, 24, ""},
      {"a results picture over the heading and the first row", "img/ui/25.png", 400, 240,
       "between the heading (to y 72), the first row"},
      {"a results picture between them", "img/ui/24.png", 400, 200, ""},
      {"a portrait wider than the results set them apart", "img/title/chara/04.png", 220, 720,
       "200 px apart from x 480"},
      {"a menu word taller than the menu's rows", "img/title/text/02.png", 400, 70, "65 px apart"},
      {"a logo reaching down over the menu", "img/title/01.png", 640, 260, "above the menu's first word"},
      {"a trophy banner taller than its band", "img/ui/21.png", 300, 70, "the trophy banner at (1124, 33)"},
      {"a floor banner running off the screen", "img/ui/13.png", 240, 40, "the floor banner at (1050, 10)"},
      {"a clear mark over the hidden dungeon's", "img/ui/20.png", 96, 48, "its clear mark at (600, 130)"},
      {"a hidden dungeon's mark over the clear mark", "img/effect/effect58_00.png", 160, 32,
       "its hidden dungeon's mark"},
      {"a full gauge larger than the filling", "img/ui/06.png", 320, 11, "cut up to 315 x 11"},
      {"a manual page under the viewer's page number", "img/manual/03.png", 1100, 620,
       "below its page number"},
      {"a pointer taller than the camp header leaves it", "img/ui/03.png", 40, 110, "its pointers"},
      {"a turn marker reaching down to its member's home point", "img/ui/02.png", 32, 64, "turn marker"},
      {"a trophy list's heading down over its first row", "img/title/text/03a.png", 400, 120,
       "trophy list's heading"},
      {"a cut-in past the screen's bottom", "img/ui/17.png", 1280, 760, "a cut-in, over the whole battle"},
      {"a floor digit wider than the banner's slot", "img/num/03/07.png", 40, 30, "floor banner's one digit"},
      {"a face larger than face 0, out of the opening's box", "img/charaface/07.png", 224, 84,
       "larger than face 00"},
      {"a logo letter wide enough to push the last off the screen", "img/cp/ZezozivLogo_12.png", 300, 100,
       "runs off the screen"},
  };
  for (const Grow& c : cases) {
    demo::DataSet grown = set;
    grown.AddPng(c.path, demo::Canvas(c.width, c.height));
    const std::vector<std::string> problems = demo::CheckPictureSizes(grown);
    if (*c.expected == '\0') {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << Joined(problems);
      continue;
    }
    ASSERT_FALSE(problems.empty()) << c.what;
    for (const std::string& p : problems) EXPECT_EQ(p.rfind(c.path, 0), 0u) << c.what << ": " << p;
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(c.expected) != std::string::npos; }))
        << c.what << ":\n"
        << Joined(problems);
  }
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
          if (motion == 7) continue;  // down, she kneels and is never turned round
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

// The play results stand the portraits from x 480, 200 px apart, and write their right
// column's rows in white over them, from y 300 down to the last row's foot at about 615;
// there a portrait must be a dark, even ground, not a figure in bright colours. A frame
// line down a portrait's edge may stay light: the rows' outline keeps them readable on it.
TEST(DemoFigures, PortraitsAreAQuietGroundUnderTheResultsRows) {
  constexpr int RowsTop = 300, RowsBottom = 615;
  demo::DataSet set;
  demo::AddTitleImages(set);
  for (int who = 0; who <= 10; ++who) {
    const std::string path = demo::Format("img/title/chara/%02d.png", who);
    ASSERT_TRUE(set.Has(path)) << path;
    const demo::Bytes& png = set.files.at(path);
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(plat::DecodePng(png.data(), png.size(), width, height, argb)) << path;
    ASSERT_GE(height, RowsBottom) << path << ": the rows would stand on the bare screen";
    const auto at = [&](int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; };
    const auto lightness = [&](int x, int y) {
      const std::uint32_t p = at(x, y);
      return static_cast<int>((299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF)) / 1000);
    };
    // A frame line stands apart from the middle of the picture all the way down the band.
    const auto frameLine = [&](int x) {
      for (int y = RowsTop; y < RowsBottom; ++y)
        if (std::abs(lightness(x, y) - lightness(width / 2, y)) <= 20) return false;
      return true;
    };
    int left = 0, right = width;
    while (left < width / 4 && frameLine(left)) ++left;
    while (right > width - width / 4 && frameLine(right - 1)) --right;
    int darkest = 255, brightest = 0;
    for (int y = RowsTop; y < RowsBottom; ++y)
      for (int x = left; x < right; ++x) {
        const int light = lightness(x, y);
        darkest = std::min(darkest, light);
        brightest = std::max(brightest, light);
      }
    EXPECT_LE(brightest, 110) << path << ": too light under white writing";
    EXPECT_LE(brightest - darkest, 40)
        << path << ": shapes of lightness " << darkest << " to " << brightest << " under the rows";
  }
}

}  // namespace

// Pictures laid over the scene to hide it are opaque where they must hide: a hole, a
// translucent wash or a see-through band lets the screen under them read through.
TEST(DemoDataChecks, CoveringPicturesWithHolesAreCaught) {
  const demo::DataSet set = Pictures();
  ASSERT_EQ(Joined(demo::CheckCovers(set)), "");
  struct Slip {
    const char* what;
    const char* path;
    int x, y, w, h;  // the part made see-through
    std::uint8_t alpha;
    bool caught;
  };
  const std::vector<Slip> slips = {
      {"a pinhole in the trophy banner", "img/ui/21.png", 150, 30, 1, 1, 0, true},
      {"the all-trophies banner washed translucent", "img/ui/22.png", 0, 0, 300, 66, 230, true},
      {"the floor banner's digit slot left see-through", "img/ui/13.png", 150, 0, 40, 32, 0, true},
      {"a cut-in whose band lets the battle through", "img/ui/18.png", 0, 300, 1280, 20, 200, true},
      {"a cut-in's white edge broken", "img/ui/09.png", 600, 197, 8, 2, 0, true},
      {"an item tab with a clear corner", "img/ui/01.png", 0, 0, 2, 2, 0, true},
      {"the start wipe with holes down its edge", "img/ui/08.png", 1, 300, 1, 40, 0, true},
      {"an event picture's sky left see-through", "img/ui/26.png", 0, 0, 1280, 100, 120, true},
      {"a cut-in clear above its band, as it is", "img/ui/12.png", 0, 0, 1280, 190, 0, false},
  };
  for (const Slip& s : slips) {
    demo::DataSet slipped = set;
    std::optional<demo::Canvas> c = demo::Canvas::DecodePng(slipped.files.at(s.path));
    ASSERT_TRUE(c) << s.path;
    for (int y = s.y; y < s.y + s.h; ++y)
      for (int x = s.x; x < s.x + s.w; ++x) c->Set(x, y, demo::WithAlpha(c->Get(x, y), s.alpha));
    slipped.AddPng(s.path, *c);
    const std::vector<std::string> problems = demo::CheckCovers(slipped);
    if (!s.caught) {
      EXPECT_TRUE(problems.empty()) << s.what << ":\n" << Joined(problems);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << s.what << ":\n" << Joined(problems);
    EXPECT_EQ(problems[0].rfind(std::string(s.path) + " lets what is under it show through", 0), 0u)
        << s.what << ": " << problems[0];
  }
}

// The covers' list is the drawing's: a cut-in hides the battle on the rows its cover names
// and on no more, so a band drawn taller than its cover, or a cover claiming rows its band
// leaves open, is caught either way.
TEST(DemoDataChecks, ACutInsBandHidesJustTheRowsItsCoverNames) {
  const demo::DataSet set = Pictures();
  // The first row next to the cover's rows that hides as well; none when both show through.
  const auto hidesPast = [](const demo::Canvas& c, const demo::Cover& cover) -> std::optional<int> {
    for (const int y : {cover.top - 1, cover.bottom}) {
      bool hides = y >= 0 && y < c.Height();
      for (int x = 0; x < c.Width() && hides; ++x) hides = c.Get(x, y).a == 255;
      if (hides) return y;
    }
    return std::nullopt;
  };
  int bands = 0;
  for (const demo::Cover& cover : demo::Covers) {
    if (cover.bottom == demo::WholeHeight) continue;
    ++bands;
    std::optional<demo::Canvas> c = demo::Canvas::DecodePng(set.files.at(cover.path));
    ASSERT_TRUE(c) << cover.path;
    EXPECT_EQ(hidesPast(*c, cover), std::nullopt) << cover.path << " hides past the rows its cover names";
    // Planted: the band drawn 20 px taller than its cover.
    for (int y = cover.bottom; y < cover.bottom + 20; ++y)
      for (int x = 0; x < c->Width(); ++x) c->Set(x, y, demo::White);
    EXPECT_EQ(hidesPast(*c, cover), cover.bottom) << cover.path << " drawn taller than its cover";
  }
  EXPECT_EQ(bands, 5);
}
