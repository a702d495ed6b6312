// The demo data's interface pictures read as what they stand for where the game draws
// them: a cut-in shows the one who casts, a tab's label fills its tab, and the hidden
// dungeon's clear mark reads at the scale the save slots draw it. Each rule holds on the
// demo data and is seen refusing a picture with the slips it guards against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "image_checks.h"
#include "platform/image_store.h"
#include "size_checks.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

Picture Decoded(const demo::DataSet& set, const std::string& path) {
  Picture p;
  const auto it = set.files.find(path);
  if (it != set.files.end()) plat::DecodePng(it->second.data(), it->second.size(), p.width, p.height, p.argb);
  return p;
}

int Alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
bool IsColour(std::uint32_t p, demo::Rgba c) {
  return Alpha(p) == 255 && (p & 0xFFFFFF) == (std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
}

// The box of the pixels `ink` picks; empty when there are none.
template <typename Ink>
demo::PixelBox InkBox(const Picture& p, Ink ink) {
  return demo::InkBox(p.width, p.height, [&](int x, int y) { return ink(p.At(x, y)); })
      .value_or(demo::PixelBox{});
}

void Replace(demo::DataSet& set, const std::string& path, const demo::Canvas& c) {
  set.files.erase(path);
  set.AddPng(path, c);
}

// ---- cut-ins ----

// The battle draws a cut-in over the whole screen, behind its windows, which cover it from
// y 500; a cut-in is the picture of the one whose spell it starts.
constexpr int WindowsTop = 500, BandTop = 200;
constexpr int PlayableCharacters = 9;

struct CutInOwner {
  const char* path;
  int character;
};
constexpr CutInOwner CutIns[] = {{"img/ui/09.png", 0},
                                 {"img/ui/12.png", 1},
                                 {"img/ui/17.png", 4},
                                 {"img/ui/18.png", 6},
                                 {"img/ui/15.png", 8}};

// "" when the picture shows its caster: her robe's colour, and no one else's, fills much
// of what shows above the windows (a robe at battle size is some 1300 px), and the white
// mark on her chest shows whole there.
std::string CutInProblem(const demo::DataSet& set, const CutInOwner& owner) {
  const Picture p = Decoded(set, owner.path);
  if (p.height < WindowsTop) return "no picture";
  std::vector<int> robe(PlayableCharacters, 0);
  int markBottom = 0, mark = 0;
  // the band's rows, inside its white rims
  for (int y = BandTop; y < WindowsTop + 20; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t px = p.At(x, y);
      for (int c = 0; c < PlayableCharacters; ++c)
        robe[static_cast<std::size_t>(c)] += y < WindowsTop && IsColour(px, demo::CharacterColour(c));
      if (IsColour(px, demo::White)) {
        ++mark;
        markBottom = std::max(markBottom, y + 1);
      }
    }
  const int own = robe[static_cast<std::size_t>(owner.character)];
  if (own < 3000) return demo::Format("shows only %d px of character %d's robe", own, owner.character);
  for (int c = 0; c < PlayableCharacters; ++c)
    if (c != owner.character && robe[static_cast<std::size_t>(c)] * 4 > own)
      return demo::Format("shows character %d as much as character %d", c, owner.character);
  if (mark < 100) return "shows no mark";
  if (markBottom > WindowsTop) return demo::Format("its mark reaches y %d, under the windows", markBottom);
  return "";
}

// A stand-in for a cut-in: the band, and a figure of the character with its top at y.
demo::Canvas BandWithFigure(int character, int top) {
  demo::Canvas c(1280, 720);
  c.FillRect(0, BandTop, 1280, 320, demo::Rgba{40, 40, 60, 235});
  demo::Canvas figure(64 * 5, 112 * 5);
  demo::DrawCharacter(figure, character, 0, 0);
  for (int y = 0; y < figure.Height(); ++y)
    for (int x = 0; x < figure.Width(); ++x)
      if (top + y >= BandTop && top + y < 520) c.Blend(500 + x, top + y, figure.Get(x, y));
  return c;
}

// Every cut-in's problem, by its picture; "" when each shows its caster.
std::string CutInsProblem(const demo::DataSet& set) {
  for (const CutInOwner& owner : CutIns)
    if (const std::string problem = CutInProblem(set, owner); !problem.empty())
      return std::string(owner.path) + ": " + problem;
  return "";
}

// A stand-in for a cut-in: a band with a caption and no one in it.
demo::Canvas EmptyBand() {
  demo::Canvas c(1280, 720);
  c.FillRect(0, BandTop, 1280, 320, demo::Rgba{120, 40, 40, 230});
  c.TextCentred(640, 360, "CUT IN 9", 8, demo::White);
  return c;
}

// ---- item tabs ----

// The generator's own rule: a label's ink inside the tab frame's inside, its letters half
// as tall as that inside at least.
std::string TabLabelsProblem(const demo::DataSet& set) {
  const std::vector<std::string> problems = demo::CheckTabLabels(set);
  return problems.empty() ? "" : problems.front();
}

// A label in the tiny font, outlined as the labels are, centred on a picture of its own.
demo::Canvas Label(int width, int height, const std::string& text, int scaleX, int scaleY) {
  demo::Canvas c(width, height);
  const int inkWidth = demo::Canvas::TextWidth(text, scaleX);
  c.Text((width - inkWidth) / 2, (height - 7 * scaleY) / 2, text, scaleX, scaleY, demo::White);
  c.Outline(demo::Black);
  return c;
}

// ---- the hidden dungeon's clear mark ----

// A save slot draws the hidden dungeon's mark (effect set 58's first frame) where its room
// says, beside the cleared game's trophy. "" when the mark, as drawn, is at least 20 px
// across and its ink keeps to its room.
std::string ClearMarkProblem(const demo::DataSet& set) {
  constexpr const char* Path = "img/effect/effect58_00.png";
  const std::vector<demo::Room> rooms = demo::Rooms();
  const auto room = std::find_if(rooms.begin(), rooms.end(), [](const demo::Room& r) {
    return std::any_of(r.patterns.begin(), r.patterns.end(),
                       [](const char* pattern) { return demo::Matches(pattern, Path); });
  });
  if (room == rooms.end()) return "no room";
  const Picture mark = Decoded(set, Path);
  if (mark.width == 0) return "no picture";
  const demo::PixelBox ink = InkBox(mark, [](std::uint32_t p) { return Alpha(p) >= 128; });
  const demo::ScreenBox d = demo::DrawnPart(room->at, mark.width, mark.height, ink);
  const demo::ScreenBox& r = room->room;
  if (d.right - d.left < 20 || d.bottom - d.top < 20)
    return demo::Format("is drawn %d x %d px, a speck", d.right - d.left, d.bottom - d.top);
  if (d.right > r.right) return demo::Format("reaches x %d, past its room's right at x %d", d.right, r.right);
  if (d.left < r.left) return demo::Format("reaches x %d, past its room's left at x %d", d.left, r.left);
  if (d.top < r.top) return demo::Format("reaches y %d, past its room's top at y %d", d.top, r.top);
  if (d.bottom > r.bottom)
    return demo::Format("reaches y %d, past its room's foot at y %d", d.bottom, r.bottom);
  return "";
}

// A badge of the given size standing in for the mark.
demo::Canvas Badge(int width, int height) {
  demo::Canvas c(width, height);
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  c.Ellipse(cx, cy, cx * 0.9f, cy * 0.9f, demo::Rgba{200, 30, 80, 255});
  return c;
}

// ---- the rules and their slips ----

struct Slip {
  const char* what;
  std::function<demo::Canvas()> draw;
  const char* expected;  // "" when the picture passes
};

struct Rule {
  const char* name;
  std::function<std::string(const demo::DataSet&)> problem;
  const char* picture;  // the picture each slip replaces
  std::vector<Slip> slips;
};

TEST(DemoInterface, EachRuleHoldsOnTheDemoDataAndRefusesItsSlips) {
  demo::DataSet set;
  demo::AddInterfaceImages(set);
  demo::AddEffectAnimations(set);
  const std::vector<Rule> rules = {
      {"each cut-in shows who casts above the windows",
       CutInsProblem,
       "img/ui/09.png",
       {
           {"a caption over an empty band", EmptyBand, "shows only 0 px"},
           {"another member's picture", [] { return BandWithFigure(2, BandTop - 40); },
            "shows only 0 px of character 0"},
           {"her figure low in the band, the mark under the windows",
            [] { return BandWithFigure(0, BandTop + 30); }, "under the windows"},
           {"her figure as it should stand", [] { return BandWithFigure(0, BandTop - 40); }, ""},
       }},
      {"tab labels fill their tabs",
       TabLabelsProblem,
       "img/sorttext/01.png",
       {
           {"letters of the tiny font at their own size", [] { return Label(48, 24, "HEAL", 1, 1); },
            "letters are 7 px tall"},
           {"a label wider than the tab", [] { return Label(60, 30, "HEAL", 3, 3); },
            "runs past the tab's inside"},
           {"a label wider than the tab's inside", [] { return Label(64, 24, "FIELD", 2, 2); },
            "runs past the tab's inside"},
           {"letters twice as wide and three times as tall as the tiny font's",
            [] { return Label(50, 30, "HEAL", 2, 3); }, ""},
           {"a label on a wider picture, its ink inside", [] { return Label(80, 30, "HEAL", 2, 3); }, ""},
       }},
      {"the hidden dungeon's clear mark reads on the save slot",
       ClearMarkProblem,
       "img/effect/effect58_00.png",
       {
           {"a sparkle of 32 px, as the set once was", [] { return Badge(32, 32); }, "a speck"},
           {"a badge too wide for its place", [] { return Badge(280, 96); }, "past its room's right"},
           {"a badge too tall for its place", [] { return Badge(96, 280); }, "past its room's top"},
           {"a badge of 96 px", [] { return Badge(96, 96); }, ""},
       }},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.name);
    EXPECT_EQ(rule.problem(set), "");
    for (const Slip& s : rule.slips) {
      demo::DataSet planted = set;
      Replace(planted, rule.picture, s.draw());
      const std::string problem = rule.problem(planted);
      if (*s.expected == '\0') {
        EXPECT_EQ(problem, "") << s.what;
      } else {
        EXPECT_NE(problem.find(s.expected), std::string::npos) << s.what << ": " << problem;
      }
    }
  }
}

}  // namespace
